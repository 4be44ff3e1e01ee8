#include "platform/sound/tone_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/support/square_wave_notes.h"

namespace crew {
namespace {

// The tones that the programs play: the beep (four ticks of 18.2 Hz) and the
// notes of both error tunes, each sounding for seven eighths of its length.
TEST(ToneSamples, TheProgramsTonesAtTheirFrequenciesAndLengths) {
  static const struct {
    const char* name;
    Tone tone;
  } cases[] = {
      {"beep", {800, 4 / 18.2, 0}},
      {"quarter C", {1047, 0.4375, 0.0625}},
      {"sixteenth C", {1047, 0.109375, 0.015625}},
      {"sixteenth D", {1175, 0.109375, 0.015625}},
      {"eighth C", {1047, 0.21875, 0.03125}},
  };
  for (int rate : {kToneRate, 44100, 8000}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << rate);
      std::vector<std::int16_t> s = tone_samples(c.tone, rate);
      const auto sounding = static_cast<std::size_t>(std::lround(c.tone.sound_seconds * rate));
      const auto silent = static_cast<std::size_t>(std::lround(c.tone.silent_seconds * rate));
      ASSERT_EQ(s.size(), sounding + silent);
      EXPECT_NEAR(played_seconds(c.tone), c.tone.sound_seconds + c.tone.silent_seconds, 1e-12);
      // Square: every sounding sample at full height, one sign or the
      // other, starting high; the silent eighth all zeros.
      EXPECT_EQ(s.front(), kToneAmplitude);
      EXPECT_TRUE(std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(sounding),
                              [](std::int16_t v) { return std::abs(v) == kToneAmplitude; }));
      EXPECT_TRUE(std::all_of(s.begin() + static_cast<std::ptrdiff_t>(sounding), s.end(),
                              [](std::int16_t v) { return v == 0; }));
      std::vector<MeasuredNote> notes = measure_notes(s, rate);
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_NEAR(notes[0].hz, c.tone.hz, c.tone.hz * 0.005);
      EXPECT_NEAR(notes[0].sound_seconds, c.tone.sound_seconds, 1.0 / rate);
      EXPECT_NEAR(notes[0].silent_seconds, c.tone.silent_seconds, 1.0 / rate);
    }
  }
}

TEST(ToneSamples, AModestVolume) {
  EXPECT_LE(kToneAmplitude, std::numeric_limits<std::int16_t>::max() / 4);
  EXPECT_GE(kToneAmplitude, std::numeric_limits<std::int16_t>::max() / 32);
}

// The frequency stays exact over a long tone: the phase is counted from the
// tone's start, not stepped sample by sample with a rounded period.
TEST(ToneSamples, ALongToneKeepsItsFrequency) {
  std::vector<std::int16_t> s = tone_samples(Tone{1175, 30, 0}, kToneRate);
  std::size_t crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i] > 0) != (s[i - 1] > 0);
  EXPECT_NEAR(static_cast<double>(crossings), 2 * 1175 * 30, 2);
}

TEST(ToneSamples, TonesThatCannotBePlayed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  static const struct {
    const char* name;
    Tone tone;
    std::size_t samples;  // at 8000 a second
    bool sounds;
  } cases[] = {
      {"no frequency: a rest", {0, 0.5, 0.125}, 5000, false},
      {"negative frequency", {-440, 0.5, 0}, 4000, false},
      {"not-a-number frequency", {nan, 0.5, 0}, 4000, false},
      {"at half the rate", {4000, 0.5, 0}, 4000, false},
      {"just below half the rate", {3999, 0.5, 0}, 4000, true},
      {"negative lengths", {440, -1, -1}, 0, false},
      {"not-a-number lengths", {440, nan, nan}, 0, false},
      {"endless lengths", {440, inf, 1e300}, 2 * 60 * 8000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int16_t> s = tone_samples(c.tone, 8000);
    EXPECT_EQ(s.size(), c.samples);
    EXPECT_EQ(std::any_of(s.begin(), s.end(), [](std::int16_t v) { return v != 0; }), c.sounds);
    EXPECT_NEAR(played_seconds(c.tone), static_cast<double>(c.samples) / 8000, 1e-9);
  }
  EXPECT_TRUE(tone_samples(Tone{440, 1, 0}, 0).empty());
  EXPECT_TRUE(tone_samples(Tone{440, 1, 0}, -48000).empty());
}

}  // namespace
}  // namespace crew
