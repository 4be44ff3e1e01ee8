#pragma once

#include <functional>

#include "platform/fake/fakes.h"
#include "platform/key_device.h"

namespace crew {

// A keyboard that hands on the keys of a script and lets the test act when a
// key is taken, as if the user did something else before pressing it.
class HookedKeys : public KeyDevice {
 public:
  explicit HookedKeys(FakeKeys& keys) : keys_(keys) {}
  KeyEvent wait_key() override {
    KeyEvent e = keys_.wait_key();
    if (on_key) on_key(e);
    return e;
  }
  void discard_pending() override { keys_.discard_pending(); }
  std::function<void(const KeyEvent&)> on_key;

 private:
  FakeKeys& keys_;
};

}  // namespace crew
