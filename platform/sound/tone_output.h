#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace crew {

// Where a TonePlayer sends its samples: a sound device, or a test's recorder.
// Used from the player's thread only.
class ToneOutput {
 public:
  ToneOutput() = default;
  ToneOutput(const ToneOutput&) = delete;
  ToneOutput& operator=(const ToneOutput&) = delete;
  virtual ~ToneOutput() = default;

  // Samples a second (mono, signed 16 bit).
  virtual int rate() const = 0;

  // Plays `samples` right after those written before, waiting while the
  // device holds as much as it can. False when the device failed; a failed
  // output is not used again.
  virtual bool write(std::span<const std::int16_t> samples) = 0;

  // Nothing more is to be played for now: what was written plays to its end
  // (this may wait for it) and the next write starts afresh. False when the
  // device failed.
  virtual bool idle() = 0;
};

// Opens the sound device, or returns nullptr with the reason in `why`.
using OpenToneOutput = std::function<std::unique_ptr<ToneOutput>(std::string& why)>;

}  // namespace crew
