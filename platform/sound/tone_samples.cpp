#include "platform/sound/tone_samples.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace crew {
namespace {

double part_seconds(double seconds) {
  if (!(seconds > 0)) return 0;  // also not-a-number
  return std::min(seconds, kLongestTone);
}

std::size_t sample_count(double seconds, int rate) {
  return static_cast<std::size_t>(std::llround(part_seconds(seconds) * rate));
}

}  // namespace

double played_seconds(const Tone& tone) {
  return part_seconds(tone.sound_seconds) + part_seconds(tone.silent_seconds);
}

std::vector<std::int16_t> tone_samples(const Tone& tone, int rate) {
  if (rate < 1) return {};
  const std::size_t sounding = sample_count(tone.sound_seconds, rate);
  std::vector<std::int16_t> samples(sounding + sample_count(tone.silent_seconds, rate), 0);
  if (!(tone.hz > 0 && tone.hz < rate / 2.0)) return samples;
  // The phase of sample n is n * hz / rate cycles; the first half of each
  // cycle is the positive half. Counting from the tone's start keeps the
  // frequency exact however long the tone is.
  const double cycles_per_sample = tone.hz / rate;
  for (std::size_t n = 0; n < sounding; ++n) {
    double phase = static_cast<double>(n) * cycles_per_sample;
    phase -= std::floor(phase);
    samples[n] = phase < 0.5 ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
  }
  return samples;
}

}  // namespace crew
