#include "platform/sound/tone_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/sound/tone_samples.h"

namespace crew {
namespace {

constexpr int kRate = 8000;
const Tone kBeep{800, 4 / 18.2, 0};
const std::vector<Tone> kCrewlistTune = {
    {1047, 0.109375, 0.015625}, {1175, 0.109375, 0.015625}, {1047, 0.21875, 0.03125}};

// What a sound device was given, shared between the player's thread and the
// test. The device can be held (its writes wait until it is let go) and can
// fail at its Nth write.
struct DeviceLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::int16_t> samples;
  int writes = 0;
  int idles = 0;
  bool held = false;
  bool waiting_while_held = false;
  int fail_at_write = 0;  // 0: never
  int fail_at_idle = 0;   // 0: never
  bool failed = false;

  void let_go() {
    std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }
  // Waits (at most a while) until `done` holds; the test fails otherwise.
  template <class Done>
  void await(Done done) {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return done(*this); }));
  }
};

class RecordingOutput : public ToneOutput {
 public:
  explicit RecordingOutput(DeviceLog& log) : log_(log) {}
  int rate() const override { return kRate; }
  bool write(std::span<const std::int16_t> s) override {
    std::unique_lock lock(log_.mutex);
    log_.waiting_while_held = log_.held;
    log_.changed.notify_all();
    log_.changed.wait(lock, [&] { return !log_.held; });
    log_.waiting_while_held = false;
    if (++log_.writes == log_.fail_at_write) {
      log_.failed = true;
      log_.changed.notify_all();
      return false;
    }
    log_.samples.insert(log_.samples.end(), s.begin(), s.end());
    log_.changed.notify_all();
    return true;
  }
  bool idle() override {
    std::lock_guard lock(log_.mutex);
    ++log_.idles;
    log_.changed.notify_all();
    if (log_.idles == log_.fail_at_idle) {
      log_.failed = true;
      return false;
    }
    return true;
  }

 private:
  DeviceLog& log_;
};

std::vector<std::int16_t> samples_of(const std::vector<Tone>& tones) {
  std::vector<std::int16_t> all;
  for (const Tone& t : tones) {
    std::vector<std::int16_t> s = tone_samples(t, kRate);
    all.insert(all.end(), s.begin(), s.end());
  }
  return all;
}

struct TonePlayerTest : ::testing::Test {
  // Plays beeps until one rings the bell instead, as every tone does once
  // the player has given the device up (it does so on its own thread, just
  // after the device failed). False when none does in a time that only a
  // hang takes.
  bool bell_takes_over(TonePlayer& player) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bell.tones.empty()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      player.play(kBeep);
      if (bell.tones.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  DeviceLog device;
  FakeSpeaker bell;
};

// The tune and the beep of the next key wait, one after another on the
// device, sample for sample, with no gap and no overlap; the device is told
// when the tones have run out.
TEST_F(TonePlayerTest, TonesPlayInOrderOneAfterAnother) {
  TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
  std::vector<Tone> tones = kCrewlistTune;
  tones.push_back(kBeep);
  for (const Tone& t : tones) player.play(t);
  const std::vector<std::int16_t> expected = samples_of(tones);
  device.await([&](DeviceLog& d) { return d.samples.size() >= expected.size() && d.idles > 0; });
  EXPECT_TRUE(device.samples == expected);
  EXPECT_TRUE(bell.tones.empty());
}

// play() returns at once while the device is busy: a key wait after a tune
// does not wait for it.
TEST_F(TonePlayerTest, PlayNeverWaitsForTheDevice) {
  device.held = true;
  TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
  player.play(kBeep);
  device.await([](DeviceLog& d) { return d.waiting_while_held; });
  for (const Tone& t : kCrewlistTune) player.play(t);  // would hang here if it waited
  device.let_go();
  std::vector<Tone> tones = {kBeep};
  tones.insert(tones.end(), kCrewlistTune.begin(), kCrewlistTune.end());
  const std::vector<std::int16_t> expected = samples_of(tones);
  device.await([&](DeviceLog& d) { return d.samples.size() >= expected.size(); });
  EXPECT_TRUE(device.samples == expected);
}

// Keys refused faster than their tunes play: what would wait longer than
// kMostWaiting is dropped instead of sounding long after.
TEST_F(TonePlayerTest, TonesThatWouldWaitTooLongAreDropped) {
  device.held = true;
  TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
  player.play(kBeep);
  device.await([](DeviceLog& d) { return d.waiting_while_held; });
  for (int i = 0; i < 20; ++i) player.play(kBeep);
  device.let_go();
  // The beep being played, and as many as fit in the waiting time.
  const auto fit = static_cast<std::size_t>(TonePlayer::kMostWaiting / played_seconds(kBeep));
  const std::vector<std::int16_t> expected = samples_of(std::vector<Tone>(1 + fit, kBeep));
  device.await([&](DeviceLog& d) { return d.idles > 0; });
  EXPECT_EQ(device.samples.size(), expected.size());
  // Room again once they have played.
  player.play(kBeep);
  device.await([&](DeviceLog& d) { return d.samples.size() > expected.size() && d.idles > 1; });
  EXPECT_EQ(device.samples.size(), expected.size() + tone_samples(kBeep, kRate).size());
}

// A device that fails in the middle of a tune: the rest of that tune is
// dropped, and every tone from then on rings the bell.
TEST_F(TonePlayerTest, AFailingDeviceLeavesTheRestToTheBell) {
  device.fail_at_write = 3;
  TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
  for (const Tone& t : kCrewlistTune) player.play(t);
  device.await([](DeviceLog& d) { return d.failed; });
  ASSERT_TRUE(bell_takes_over(player));
  ASSERT_EQ(bell.tones.size(), 1u);
  for (const Tone& t : kCrewlistTune) player.play(t);
  EXPECT_EQ(bell.tones.size(), 1 + kCrewlistTune.size());
  EXPECT_EQ(bell.tones.back(), kCrewlistTune.back());
  std::lock_guard lock(device.mutex);
  EXPECT_EQ(device.writes, 3);
  EXPECT_EQ(device.samples.size(), 2 * static_cast<std::size_t>(kRate / 100));
}

// A device that fails as it plays out what it was given, when the tones have
// run out: every tone from then on rings the bell.
TEST_F(TonePlayerTest, ADeviceThatFailsToPlayOutLeavesTheRestToTheBell) {
  device.fail_at_idle = 1;
  TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
  player.play(kBeep);
  device.await([](DeviceLog& d) { return d.failed; });
  ASSERT_TRUE(bell_takes_over(player)) << "the tones still go to the failed device";
  for (const Tone& t : kCrewlistTune) player.play(t);
  EXPECT_EQ(bell.tones.size(), 1 + kCrewlistTune.size());
  std::lock_guard lock(device.mutex);
  EXPECT_EQ(device.samples.size(), tone_samples(kBeep, kRate).size());
  EXPECT_EQ(device.idles, 1);
}

// Ending the program cuts off a tone still sounding: the player stops after
// the piece the device is being given, not at the end of the tone.
TEST_F(TonePlayerTest, StoppingCutsOffWhatIsSounding) {
  const Tone long_tone{440, 1.5, 0};
  device.held = true;
  {
    TonePlayer player(std::make_unique<RecordingOutput>(device), bell);
    player.play(long_tone);
    player.play(kBeep);
    device.await([](DeviceLog& d) { return d.waiting_while_held; });  // the first piece
    player.stop();
    device.let_go();
  }
  std::lock_guard lock(device.mutex);
  EXPECT_EQ(device.writes, 1);
  EXPECT_EQ(device.samples.size(), static_cast<std::size_t>(kRate / 100));
  EXPECT_TRUE(bell.tones.empty());
}

}  // namespace
}  // namespace crew
