#pragma once
// A text label: what it says and how it is tinted. The window draws it with
// the UI font; headless it is just state that tests and dumps read.
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace zk {

class Text : public Component {
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int fontSize = 32;  // reference pixels
  Alignment alignment = Alignment::Center;  // across the rectangle; always centred vertically
  bool shadow = false;  // a soft dark drop shadow, for labels over the moving arena
};

}  // namespace zk
