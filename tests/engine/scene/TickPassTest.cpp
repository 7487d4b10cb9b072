/*
 * Checks which components one update pass of the scene visits, and in what order, when components
 * are disabled, parked or destroyed around it. Three components created in a known order write
 * their labels into a shared journal, and the middle one may run an action inside its own Update.
 * The journal is compared for the frame of the change and for the frame after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scene.h"
#include "tests/engine/scene/Recorder.h"

namespace zk::test {
namespace {

// Notes only its Update, then runs the test's action once.
class Updater : public Component {
 public:
  Updater(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Update() override {
    journal_.push_back(label_);
    // The exchange empties the slot before the call, so the next frame runs without the action and
    // shows only its lasting effect.
    if (action) std::exchange(action, nullptr)();
  }
  std::function<void()> action;

 private:
  Journal& journal_;
  std::string label_;
};

// Early, middle and late in creation order; the middle one acts during its Update.
struct Trio {
  // Scene and journal come first because the initialisers below use both, and the components are
  // created in declaration order.
  Scene scene;
  Journal journal;
  Updater* early = scene.CreateObject("early")->AddComponent<Updater>(journal, "early");
  Updater* middle = scene.CreateObject("middle")->AddComponent<Updater>(journal, "middle");
  Updater* late = scene.CreateObject("late")->AddComponent<Updater>(journal, "late");
  Journal Frame() {
    journal.clear();
    scene.Tick(1.0 / 120);  // no physics tick
    return journal;
  }
};

TEST(TickPass, ChangesDuringAPassActInCreationOrder) {
  struct Case {
    const char* what;
    std::function<void(Trio&)> before;  // between frames
    std::function<void(Trio&)> during;  // in the middle one's Update
    Journal thisPass, nextPass;
  };
  const Case cases[] = {
      {"parked ones come back: the later one in this pass, the earlier one from the next",
       [](Trio& t) {
         t.early->gameObject().SetActive(false);
         t.late->gameObject().SetActive(false);
         t.Frame();
       },
       [](Trio& t) {
         // The pass stands at middle: early lies behind it and waits a frame, late lies ahead and
         // still gets its turn.
         t.early->gameObject().SetActive(true);
         t.late->gameObject().SetActive(true);
       },
       {"middle", "late"},
       {"early", "middle", "late"}},
      {"a later one disabled is skipped", nullptr, [](Trio& t) { t.late->SetEnabled(false); }, {"early", "middle"},
       {"early", "middle"}},
      {"a later one switched off and on is still visited once", nullptr,
       [](Trio& t) {
         t.late->gameObject().SetActive(false);
         t.late->gameObject().SetActive(true);
       },
       {"early", "middle", "late"},
       {"early", "middle", "late"}},
      {"an earlier one switched off and on is not visited again", nullptr,
       [](Trio& t) {
         t.early->SetEnabled(false);
         t.early->SetEnabled(true);
       },
       {"early", "middle", "late"},
       {"early", "middle", "late"}},
      {"the component itself, disabled and back between frames, keeps its place",
       [](Trio& t) {
         // If re-enabling put a component at the back, the pass would read late, early, middle.
         t.early->SetEnabled(false);
         t.early->SetEnabled(true);
         t.middle->gameObject().SetActive(false);
         t.middle->gameObject().SetActive(true);
       },
       nullptr,
       {"early", "middle", "late"},
       {"early", "middle", "late"}},
  };
  for (const Case& c : cases) {
    Trio t;
    ASSERT_EQ(t.Frame(), (Journal{"early", "middle", "late"})) << c.what;
    if (c.before) c.before(t);
    // Set after the baseline frame and after any frame run by before, either of which would have
    // used the action up.
    if (c.during) t.middle->action = [&] { c.during(t); };
    EXPECT_EQ(t.Frame(), c.thisPass) << c.what;
    EXPECT_EQ(t.Frame(), c.nextPass) << c.what;
  }
}

TEST(TickPass, ADestroyedComponentLeavesThePassesAtTheEndOfTheFrame) {
  Trio t;
  t.Frame();
  // At this point late is still ahead in the pass, and it gets this last Update; the following
  // frame lacks it.
  t.middle->action = [&] { t.scene.Destroy(t.late); };
  EXPECT_EQ(t.Frame(), (Journal{"early", "middle", "late"}));
  EXPECT_EQ(t.Frame(), (Journal{"early", "middle"}));
}

}  // namespace
}  // namespace zk::test
