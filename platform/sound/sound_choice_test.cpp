/*
 * Checks how a CREW_SOUND value is read, then where a beep ends up for each setting. The second
 * test walks a table: each row builds a SoundChoice with a stub opener that hands out a
 * CountingOutput or fails, takes a speaker from it and plays one beep. The route shows in what is
 * left behind: samples counted for the device, a tone recorded by the FakeSpeaker for the bell, or
 * neither. Samples may be taken on another thread, so the count is atomic and the test polls it.
 */
#include "platform/sound/sound_choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
// anything.
TEST(SoundChoice, EachSettingWithAndWithoutADevice) {
  enum Goes { kDevice, kBell, kNowhere };
  static const struct {
    std::optional<std::string> setting;
    bool device_opens;
    bool opened;  // whether the device was tried
    Goes goes;
    const char* told;  // what `tell` heard, or ""
  } cases[] = {
      {std::nullopt, true, true, kDevice, ""},
      {std::nullopt, false, true, kBell, ""},
      {"auto", true, true, kDevice, ""},
      {"auto", false, true, kBell, ""},
      {"tones", true, true, kDevice, ""},
      {"tones", false, true, kNowhere,
       "CREW_SOUND=tones: no sound device opened (No such device); nothing will sound"},
      {"bell", true, false, kBell, ""},
      {"off", true, false, kNowhere, ""},
      {"loud", true, true, kDevice,
       "CREW_SOUND=loud is not one of auto, tones, bell, off; auto is used"},
      {"loud", false, true, kBell,
       "CREW_SOUND=loud is not one of auto, tones, bell, off; auto is used"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting.value_or("(not set)") << ", a device "
                                    << (c.device_opens ? "opens" : "does not open"));
    std::atomic<std::size_t> taken{0};
    int tries = 0;
    std::vector<std::string> told;
    SoundChoice choice(
        c.setting, [&](const std::string& m) { told.push_back(m); },
        [&](std::string& why) -> std::unique_ptr<ToneOutput> {
          ++tries;
          if (!c.device_opens) {
            // This reason comes back inside the message expected for "tones"; under "auto" the
            // same failure goes untold.
            why = "No such device";
            return nullptr;
          }
          return std::make_unique<CountingOutput>(taken);
        });
    // "bell" and "off" must not even try to open a device.
    EXPECT_EQ(tries, c.opened ? 1 : 0);
    EXPECT_EQ(choice.plays_tones(), c.goes == kDevice);
    EXPECT_EQ(told, std::string(c.told).empty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{c.told});
    FakeSpeaker bell;
    {
      std::unique_ptr<Speaker> speaker = choice.speaker(bell);
      speaker->play(kBeep);
      if (c.goes == kDevice) {
        // The wait, at most 2000 x 5 ms = 10 s, has to stay inside this block: destroying a
        // TonePlayer cuts off a tone that is still sounding, which would leave the count short.
        for (int i = 0; i < 2000 && taken < 1758; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      }
    }
    // 4 / 18.2 x 8000 is 1758.24, rounded to the nearest sample; the beep has no silent part to
    // add.
    EXPECT_EQ(taken, c.goes == kDevice ? 1758u : 0u);  // 4 / 18.2 s at 8000 a second
    EXPECT_EQ(bell.tones, c.goes == kBell ? std::vector<Tone>{kBeep} : std::vector<Tone>{});
  }
}

}  // namespace
}  // namespace crew
