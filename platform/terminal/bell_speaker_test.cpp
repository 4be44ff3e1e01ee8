/*
 * Tests the bell's gate with made-up times, so that no test of BellGate sleeps, and then
 * BellSpeaker on the real clock. Each admit() call moves the gate's busy time on, so the calls
 * within a test build on each other and their order matters.
 */
#include "platform/terminal/bell_speaker.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

using std::chrono::milliseconds;
using Clock = BellGate::Clock;

const Tone kBeep{800, 4 / 18.2, 0};
const Tone kNote{440, 0.1, 0.0125};

TEST(BellGate, OneBellForATunePlayedAtOnce) {
  BellGate gate;
  Clock::time_point t{milliseconds(5000)};
  EXPECT_TRUE(gate.admit(t, kNote));
  EXPECT_FALSE(gate.admit(t, kNote));
  EXPECT_FALSE(gate.admit(t, kNote));
  // The tune would have ended after 3 x 112.5 ms; the pause follows.
  EXPECT_FALSE(gate.admit(t + milliseconds(337 + 290), kBeep));
  // The skipped beep counts as playing too.
  EXPECT_FALSE(gate.admit(t + milliseconds(627 + 220 + 290), kBeep));
  // The second skipped beep began at 1137 ms and lasts about 220, so with the 300 ms pause the
  // gate opens near 1657; this tone comes at 1667.
  EXPECT_TRUE(gate.admit(t + milliseconds(1137 + 220 + 310), kBeep));
}

TEST(BellGate, OneBellForATunePlayedInTime) {
  BellGate gate;
  Clock::time_point t{milliseconds(5000)};
  EXPECT_TRUE(gate.admit(t, kNote));
  EXPECT_FALSE(gate.admit(t + milliseconds(113), kNote));
  EXPECT_FALSE(gate.admit(t + milliseconds(226), kNote));
  // The third note ends at 226 + 112.5 = 338.5 ms, so the bell is free from 638.5 and 640 rings.
  EXPECT_TRUE(gate.admit(t + milliseconds(339 + 301), kNote));
}

TEST(BellGate, BeepsAfterPausesEachRing) {
  BellGate gate;
  Clock::time_point t{milliseconds(1000)};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(gate.admit(t + i * milliseconds(2000), kBeep)) << i;
}

TEST(BellGate, NonsenseLengthsDoNotSilenceForever) {
  BellGate gate;
  Clock::time_point t{milliseconds(1000)};
  EXPECT_TRUE(gate.admit(t, Tone{800, 1e300, 0}));
  // 1e300 seconds counts as 60, so the gate opens after 60.3 s. The negative length counts as 0
  // and holds up the next tone by the pause alone.
  EXPECT_TRUE(gate.admit(t + std::chrono::seconds(61), Tone{800, -5, 0}));
  EXPECT_TRUE(gate.admit(t + std::chrono::seconds(62), kBeep));
}

TEST(BellSpeaker, RingsOncePerTuneAndNotAfterStop) {
  int rings = 0;
  BellSpeaker speaker([&] { ++rings; });
  speaker.play(kNote);
  speaker.play(kNote);
  speaker.play(kBeep);
  EXPECT_EQ(rings, 1);
  speaker.stop();
  speaker.play(kBeep);
  EXPECT_EQ(rings, 1);
}

}  // namespace
}  // namespace crew
