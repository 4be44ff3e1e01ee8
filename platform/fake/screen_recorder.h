#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/fake/fakes.h"

namespace crew {

// Keeps a copy of the screen each time the program shows it, with the number
// of keystrokes read so far.
class ScreenRecorder : public Renderer {
 public:
  explicit ScreenRecorder(const FakeKeys& keys) : keys_(keys) {}
  void changed(const Screen& screen) override {
    ++changes;
    const std::string row = screen.row_text(2);
    const std::size_t from = row.find("\xBA * ");
    const std::size_t to = row.rfind(" * \xBA");
    const bool complete = from != std::string::npos && to != std::string::npos && to > from;
    if (complete && !box_complete_) titles.push_back(row.substr(from + 4, to - from - 4));
    box_complete_ = complete;
  }
  void show(const Screen& screen, bool) override {
    shown.emplace_back(typed_ - keys_.remaining(), screen);
  }
  // Call once the script is complete.
  void script_done() { typed_ = keys_.remaining(); }
  // The screen on which the program waited for keystroke n (0 = the first).
  const Screen* before_key(std::size_t n) const {
    const Screen* found = nullptr;
    for (const auto& [consumed, screen] : shown) {
      if (consumed == n) found = &screen;
    }
    return found;
  }
  std::vector<std::pair<std::size_t, Screen>> shown;
  // The title of every box drawn, in order.
  std::vector<std::string> titles;
  int changes = 0;

 private:
  bool box_complete_ = false;
  const FakeKeys& keys_;
  std::size_t typed_ = 0;
};

}  // namespace crew
