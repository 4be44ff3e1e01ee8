#include "platform/sound/sound_choice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

const Tone kBeep{800, 4 / 18.2, 0};

// A sound device that counts the samples it takes.
class CountingOutput : public ToneOutput {
 public:
  // The counter belongs to the caller and must outlive the output, which leaves it readable after
  // the device has been destroyed.
  explicit CountingOutput(std::atomic<std::size_t>& taken) : taken_(taken) {}
  int rate() const override { return 8000; }
  bool write(std::span<const std::int16_t> s) override {
    taken_ += s.size();
    return true;
  }
  bool idle() override { return true; }

 private:
  std::atomic<std::size_t>& taken_;
};

TEST(SoundSetting, ValuesInAnyCase) {
  static const struct {
    std::optional<std::string> value;
    std::optional<SoundMode> mode;
  } cases[] = {
      {std::nullopt, SoundMode::kAuto}, {"", SoundMode::kAuto},
      {"auto", SoundMode::kAuto},       {"Tones", SoundMode::kTones},
      {"BELL", SoundMode::kBell},       {"off", SoundMode::kOff},
      {"tone", std::nullopt},           {"offf", std::nullopt},
      {" off", std::nullopt},           {"on", std::nullopt},
  };
  // Near misses must give no mode: "tone" and "offf" differ from a name only in length, and " off"
  // shows that spaces are not trimmed.
  for (const auto& c : cases) {
    EXPECT_EQ(parse_sound_mode(c.value), c.mode) << c.value.value_or("(not set)");
  }
  // The names that the help lists are the ones understood.
  for (const SoundModeName& m : kSoundModes) {
    EXPECT_EQ(parse_sound_mode(std::string(m.name)), m.mode) << m.name;
    EXPECT_FALSE(m.meaning.empty()) << m.name;
  }
  // The table's contract puts the default first, and an unset value gives the same mode.
  EXPECT_EQ(kSoundModes[0].mode, SoundMode::kAuto);
}

// Where the beep goes for each setting, with a sound device that opens and
// with none; only tones asked for by name, or a value not known, say
// anything. Tones asked for by name open the device as the program starts,
// so that why none opens is told then; auto opens it at the first tone, and
// never in a program that sounds nothing.
TEST(SoundChoice, EachSettingWithAndWithoutADevice) {
  enum Goes { kDevice, kBell, kNowhere };
  static const struct {
    std::optional<std::string> setting;
    bool device_opens;
    bool opened_at_start;  // whether the device was tried as the choice was made
    bool opened_at_beep;   // whether it was tried by the time the beep was played
    Goes goes;
    const char* told;  // what `tell` heard, or ""
  } cases[] = {
      {std::nullopt, true, false, true, kDevice, ""},
      {std::nullopt, false, false, true, kBell, ""},
      {"auto", true, false, true, kDevice, ""},
      {"auto", false, false, true, kBell, ""},
      {"tones", true, true, true, kDevice, ""},
      {"tones", false, true, true, kNowhere,
       "CREW_SOUND=tones: no sound device opened (No such device); nothing will sound"},
      {"bell", true, false, false, kBell, ""},
      {"off", true, false, false, kNowhere, ""},
      {"loud", true, false, true, kDevice,
       "CREW_SOUND=loud is not one of auto, tones, bell, off; auto is used"},
      {"loud", false, false, true, kBell,
       "CREW_SOUND=loud is not one of auto, tones, bell, off; auto is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting.value_or("(not set)") << ", a device "
                                    << (c.device_opens ? "opens" : "does not open"));
    std::atomic<std::size_t> taken{0};
    std::atomic<int> tries{0};
    std::vector<std::string> told;
    SoundChoice choice(
        c.setting, [&](const std::string& m) { told.push_back(m); },
        [&](std::string& why) -> std::unique_ptr<ToneOutput> {
          ++tries;
          if (!c.device_opens) {
            why = "No such device";
            return nullptr;
          }
          return std::make_unique<CountingOutput>(taken);
        });
    EXPECT_EQ(tries, c.opened_at_start ? 1 : 0);
    EXPECT_EQ(told, std::string(c.told).empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.told});
    FakeSpeaker bell;
    {
      std::unique_ptr<Speaker> speaker = choice.speaker(bell);
      EXPECT_EQ(tries, c.opened_at_start ? 1 : 0) << "a speaker that has sounded nothing";
      speaker->play(kBeep);
      EXPECT_EQ(tries, c.opened_at_beep ? 1 : 0);
      if (c.goes == kDevice) {
        for (int i = 0; i < 2000 && taken < 1758; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
      speaker->play(kBeep);  // a device that did not open is not tried again
    }
    EXPECT_EQ(tries, c.opened_at_beep ? 1 : 0);
    if (c.goes == kDevice) {
      EXPECT_GE(taken, 1758u);  // 4 / 18.2 s at 8000 a second
    } else {
      EXPECT_EQ(taken, 0u);
    }
    // Both beeps, the first one too, go to the bell when no device opened.
    const std::vector<Tone> rung =
        c.goes == kBell ? std::vector<Tone>{kBeep, kBeep} : std::vector<Tone>{};
    EXPECT_EQ(bell.tones, rung);
  }
}

// The device of auto is opened on the player's own thread, never on the
// thread of the program's screen and keys, and what the sound library writes
// on standard error meanwhile never reaches the terminal, which shows the
// screen by then.
TEST(SoundChoice, TheDeviceOpensOnThePlayersThreadQuietly) {
  std::atomic<std::size_t> taken{0};
  std::thread::id opened_on;
  SoundChoice choice(std::string("auto"), nullptr,
                     [&](std::string&) -> std::unique_ptr<ToneOutput> {
                       opened_on = std::this_thread::get_id();
                       std::fputs("ALSA lib pcm.c: cannot connect to the sound server\n", stderr);
                       ::write(STDERR_FILENO, "jack: no server\n", 16);
                       return std::make_unique<CountingOutput>(taken);
                     });
  FakeSpeaker bell;
  std::unique_ptr<Speaker> speaker = choice.speaker(bell);
  testing::internal::CaptureStderr();
  speaker->play(kBeep);
  std::fputs("after\n", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  EXPECT_NE(opened_on, std::thread::id());
  EXPECT_NE(opened_on, std::this_thread::get_id());
}

}  // namespace
}  // namespace crew
