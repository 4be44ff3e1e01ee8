#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/key_device.h"
#include "platform/speaker.h"

namespace crew {

// The user's terminal, through ncursesw: the renderer of the screen model, the
// keyboard and the bell. Constructing it takes over the terminal; destroying
// it (or restore()) gives the terminal back as it was, on every way out.
class Terminal {
 public:
  Terminal();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Renderer& renderer();
  KeyDevice& keys();
  Speaker& speaker();

  // Gives the terminal back now (before a hand-off or an error message).
  // Safe to call more than once.
  void restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace crew
