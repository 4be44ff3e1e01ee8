#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "platform/speaker.h"

namespace crew {

// Decides which tones the terminal bell sounds. A tune arrives as several
// tones in quick succession; the bell is one sound, so a tone that starts
// while the previous one (heard or not) is still playing, or within a short
// pause after it, is not heard. The tones are never waited for.
class BellGate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kPause{300};

  // Returns true when a tone starting at `now` rings the bell.
  bool admit(Clock::time_point now, const Tone& tone);

 private:
  // When the last tone, heard or not, ends if the tones play one after another.
  Clock::time_point busy_until_ = Clock::time_point::min();
};

// The speaker as the terminal bell: one bell for a beep or a tune, never
// blocking.
class BellSpeaker : public Speaker {
 public:
  // `ring` sounds the bell once (the terminal's beep()).
  explicit BellSpeaker(std::function<void()> ring) : ring_(std::move(ring)) {}

  void play(const Tone& tone) override;

  // No bell after the terminal is given back.
  void stop() { ring_ = nullptr; }

 private:
  std::function<void()> ring_;
  BellGate gate_;
};

}  // namespace crew
