#pragma once

#include <cstdint>
#include <vector>

#include "platform/speaker.h"

namespace crew {

// The samples that the sound devices play: mono, signed 16 bit.
inline constexpr int kToneRate = 48000;
// The height of the square wave: an eighth of full scale, loud enough to be
// heard beside other sounds, never a blast through headphones.
inline constexpr std::int16_t kToneAmplitude = 4096;
// Longer tones are played this long (a nonsense length cannot hold the
// speaker for ever).
inline constexpr double kLongestTone = 60.0;

// How long a tone lasts when played, sound and silence together, in seconds:
// each part as tone_samples() plays it (negative or not-a-number parts count
// as 0, longer ones as kLongestTone).
double played_seconds(const Tone& tone);

// The samples of `tone` at `rate` samples a second: a square wave of
// `tone.hz` at kToneAmplitude for `tone.sound_seconds`, starting at its
// positive half, then zeros for `tone.silent_seconds`; each part rounded to
// the nearest sample. A frequency that cannot be played at this rate (not
// above 0, or not below half the rate) gives silence for the sounding part.
// Empty for a rate below 1.
std::vector<std::int16_t> tone_samples(const Tone& tone, int rate);

}  // namespace crew
