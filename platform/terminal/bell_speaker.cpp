#include "platform/terminal/bell_speaker.h"

#include <algorithm>

namespace crew {
namespace {

// Longer tones count as this long (a bad length cannot overflow the clock).
constexpr double kLongestTone = 60.0;

}  // namespace

bool BellGate::admit(Clock::time_point now, const Tone& tone) {
  bool ring = now >= busy_until_ + kPause;
  auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
      std::clamp(tone.sound_seconds + tone.silent_seconds, 0.0, kLongestTone)));
  busy_until_ = std::max(now, busy_until_) + length;
  return ring;
}

void BellSpeaker::play(const Tone& tone) {
  if (!ring_) return;
  if (gate_.admit(BellGate::Clock::now(), tone)) ring_();
}

}  // namespace crew
