// Reading an axis: the device's own value when it is non-zero, else the first
// non-zero value a control registered under the name, else 0.
#include "engine/input/InputAxes.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(InputAxesTest, DeviceFirstThenTheFirstNonZeroRegisteredAxis) {
  const int first = 0, second = 0;  // two controls, known by address only
  InputAxes input;
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

  input.SetAxis("Horizontal", 0.0f, &first);
  input.SetAxis("Horizontal", -0.5f, &second);
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f) << "a zero registered first does not mask a later one";
  input.SetAxis("Horizontal", 0.25f, &first);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f) << "the first registered wins among non-zero ones";

  input.SetAxis("Horizontal", 1.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << "the device's own axis comes first";
  input.SetAxis("Horizontal", 0.0f);
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.25f) << "a key let go leaves the drag in force";
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "names are apart";

  input.Unregister(&first);
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);
  input.SetAxis("Horizontal", 0.75f, &first);  // registers again, now after the second
  EXPECT_EQ(input.GetAxis("Horizontal"), -0.5f);

  input.SetAxis("Horizontal", 7.0f, &second);
  EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f) << "kept in -1..1";
  input.ClearAxes();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace zk
