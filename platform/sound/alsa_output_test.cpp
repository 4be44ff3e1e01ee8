// The sound device through ALSA, on ALSA's file plugin (which needs no sound
// card): the default device routed into a raw file, and a configuration with
// no default device at all. ALSA_CONFIG_PATH replaces the machine's
// configuration for these tests.

#include "platform/sound/alsa_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/sound/tone_samples.h"
#include "tests/support/square_wave_notes.h"

namespace crew {
namespace {

struct AlsaOutputTest : ::testing::Test {
  void use_config(const std::string& text) {
    dir.write("asound.conf", text);
    ::setenv("ALSA_CONFIG_PATH", (dir.path() + "/asound.conf").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("ALSA_CONFIG_PATH"); }

  std::vector<std::int16_t> raw_samples() const {
    std::string bytes = dir.read("out.raw").value_or("");
    std::vector<std::int16_t> s(bytes.size() / 2);
    if (!s.empty()) std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
  }

  TempDir dir;
};

TEST_F(AlsaOutputTest, TonesReachTheDefaultDeviceWhole) {
  use_config("pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + dir.path() +
             "/out.raw\"\n  format \"raw\"\n}\n");
  std::string why;
  std::unique_ptr<ToneOutput> out = open_alsa_output(why);
  ASSERT_NE(out, nullptr) << why;
  EXPECT_EQ(out->rate(), kToneRate);
  const std::vector<Tone> tune = {
      {1047, 0.109375, 0.015625}, {1175, 0.109375, 0.015625}, {1047, 0.21875, 0.03125}};
  std::vector<std::int16_t> expected;
  for (const Tone& t : tune) {
    std::vector<std::int16_t> s = tone_samples(t, kToneRate);
    // In pieces, as the player writes them.
    for (std::size_t at = 0; at < s.size(); at += 480) {
      ASSERT_TRUE(out->write(std::span(s).subspan(at, std::min<std::size_t>(480, s.size() - at))));
    }
    expected.insert(expected.end(), s.begin(), s.end());
  }
  EXPECT_TRUE(out->idle());
  // Written again after the pause between tunes.
  std::vector<std::int16_t> beep = tone_samples(Tone{800, 4 / 18.2, 0}, kToneRate);
  EXPECT_TRUE(out->write(beep));
  expected.insert(expected.end(), beep.begin(), beep.end());
  out.reset();
  std::vector<std::int16_t> got = raw_samples();
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  std::vector<MeasuredNote> notes = measure_notes(got, kToneRate);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NEAR(notes[3].hz, 800, 8);
}

// No device: a reason, and none of ALSA's own messages on standard error
// (they would land on the program's screen).
TEST_F(AlsaOutputTest, NoDefaultDeviceGivesAReasonQuietly) {
  use_config("# no devices here\n");
  std::string why;
  testing::internal::CaptureStderr();
  std::unique_ptr<ToneOutput> out = open_alsa_output(why);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace crew
