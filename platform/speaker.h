#pragma once

namespace crew {

// One tone of the speaker: `hz` sounds for `sound_seconds`, then silence for
// `silent_seconds` (the last eighth of a note in a tune; 0 for the beep).
struct Tone {
  double hz = 0;
  double sound_seconds = 0;
  double silent_seconds = 0;
  bool operator==(const Tone&) const = default;
};

class Speaker {
 public:
  Speaker() = default;
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;
  virtual ~Speaker() = default;

  // Sounds one tone. The user never waits noticeably for a silent fallback.
  virtual void play(const Tone& tone) = 0;
};

}  // namespace crew
