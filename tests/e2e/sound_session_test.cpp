// CREWLIST's tones as the sound system receives them: the program runs on a
// pseudo-terminal with ALSA's default device routed by ALSA's file plugin
// into a raw file (no sound card needed), a key it does not take sounds its
// error tune, and the samples are measured. Where no sound device opens, or
// CREW_SOUND says so, the terminal bell is sent instead, or nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/terminal/bell_speaker.h"
#include "platform/terminal/pseudo_terminal.h"
#include "tests/e2e/tmux_pane.h"
#include "tests/support/square_wave_notes.h"

namespace crew {
namespace {

// The format that the default device takes into the file, whatever the
// program plays (ALSA's plug converts).
constexpr int kFileRate = 48000;

enum class Device { kFile, kNone };

std::string alsa_config(Device device, const std::string& raw_path) {
  if (device == Device::kNone) return "# no sound devices on this machine\n";
  return "pcm.!default {\n"
         "  type plug\n"
         "  slave {\n"
         "    pcm { type file  slave.pcm { type null }  file \"" +
         raw_path +
         "\"  format \"raw\" }\n"
         "    format S16_LE\n"
         "    channels 1\n"
         "    rate " +
         std::to_string(kFileRate) +
         "\n"
         "  }\n"
         "}\n";
}

struct Session {
  std::string before_refusal;  // sent to the terminal up to the refused key
  std::string after_refusal;   // sent after it, up to the program's end
  int status = -1;
  std::optional<std::vector<std::int16_t>> samples;  // nullopt: no file written
  // How long a line told as the program started stood before the program's
  // screen took the terminal.
  std::chrono::milliseconds told_for{0};
};

int bells(const std::string& out) {
  return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}

// The beep's length: 4 ticks of 18.2 a second.
constexpr std::chrono::duration<double> kBeep(4 / 18.2);

// What a session sounds, which it waits for before each key it types: the
// bells at the menu and at the refused key, and the seconds of tones that
// reach the sound device by the end.
struct Heard {
  int bells_at_menu = 0;
  int bells_at_refusal = 0;
  double tone_seconds = 0;
};

struct SoundSessionTest : ::testing::Test {
  void SetUp() override {
    work = dir.make_subdir("work");
    dir.write("work/JOBLIST.INF",
              "2\r\n1,\"3\",\"Loader\",\"10.125\"\r\n2,\"2\",\"Clerk\",\"4.50\"\r\n");
    dir.write("work/TASK.INF", "2\r\n\"Filing\",\"03021\"\r\n\"Loading\",\"04011\"\r\n");
    dir.write("work/EMPLOYEE.INF",
              "8\r\n\"Name\",20\r\n\"Number\",6\r\n\"Seniority\",5\r\n\"Hired\",8\r\n"
              "\"Phone\",14\r\n\"Shifts\",4\r\n\"Job\",3\r\n\"Choices\",20\r\n");
    dir.write("work/FORCE.INF", "\"ef\"\r\n");
  }

  // Runs CREWLIST with sound on or off in DEFAULT.INF: waits for its menu and
  // what it sounds there, presses "x" (not one of its keys), waits for what
  // that sounds, then presses "q".
  Session run(bool sound_on, Device device, std::optional<std::string> crew_sound,
              const Heard& heard = {}) {
    // Keys typed ahead are kept (item 9): "q" is never thrown away.
    dir.write("work/DEFAULT.INF", std::string("9\r\n\"7\",\"0\",\"14\",\"") +
                                      (sound_on ? "y" : "n") + "\",\"\",\"\",\"\",\"\",\"y\"\r\n");
    const std::string raw = dir.path() + "/sound.raw";
    ::unlink(raw.c_str());
    dir.write("asound.conf", alsa_config(device, raw));

    std::vector<std::string> env = {"PATH=/usr/bin:/bin",
                                    "HOME=" + dir.path(),
                                    "LC_ALL=C.UTF-8",
                                    "TERM=xterm",
                                    "ALSA_CONFIG_PATH=" + dir.path() + "/asound.conf",
                                    "CREW_PRINTER=" + dir.path() + "/printed"};
    if (crew_sound) env.push_back("CREW_SOUND=" + *crew_sound);
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* v = ::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    }

    PseudoTerminal pty;
    const pid_t pid = spawn_on(pty, env);
    Session s;
    if (pid < 0) {
      ADD_FAILURE() << "crewlist could not be started";
      return s;
    }
    std::string out;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> told, screen;
    const bool menu = eventually([&] {
      out += pty.take_output(20);
      if (!told && out.find("CREW_SOUND") != std::string::npos) told = Clock::now();
      if (!screen && out.find("\x1b[?1049h") != std::string::npos) screen = Clock::now();
      return out.find("SELECT FILE TO BE PRINTED") != std::string::npos &&
             bells(out) >= heard.bells_at_menu;
    });
    if (told && screen) {
      s.told_for = std::chrono::duration_cast<std::chrono::milliseconds>(*screen - *told);
    }
    EXPECT_TRUE(menu) << "no menu, or not its bell: " << out;
    if (heard.bells_at_menu > 0) {
      // The bell rings for a tone only after the one before it has ended and
      // a pause has passed: the tune comes later than that, or is not heard.
      std::this_thread::sleep_for(kBeep + BellGate::kPause);
    }
    s.before_refusal = out + pty.take_output(20);
    pty.type("x");
    // The program's end cuts off a tone still sounding: "q" waits until the
    // tones have played. ALSA's file plugin keeps back the last part of what
    // it is given (less than the device's 0.1 s buffer) until the device is
    // closed, so the sound has played when the file holds all but that and
    // has stopped growing.
    const std::size_t played_bytes =
        static_cast<std::size_t>(std::max(0.0, heard.tone_seconds - 0.15) * kFileRate) *
        sizeof(std::int16_t);
    std::size_t raw_size = 0;
    auto grown_at = std::chrono::steady_clock::now();
    std::string after;
    const bool sounded = eventually([&] {
      after += pty.take_output(20);
      const std::size_t size = dir.read("sound.raw").value_or("").size();
      const auto now = std::chrono::steady_clock::now();
      if (size != raw_size) {
        raw_size = size;
        grown_at = now;
      }
      const bool played = heard.tone_seconds == 0 ||
                          (size >= played_bytes && now - grown_at > std::chrono::milliseconds(300));
      return bells(after) >= heard.bells_at_refusal && played;
    });
    EXPECT_TRUE(sounded) << "not what the refusal sounds: " << after;
    pty.type("q");
    int status = 0;
    const bool ended = eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "crewlist did not end";
    }
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    s.after_refusal = after + pty.take_output(50);
    if (std::optional<std::string> bytes = dir.read("sound.raw")) {
      std::vector<std::int16_t> samples(bytes->size() / 2);
      if (!samples.empty()) std::memcpy(samples.data(), bytes->data(), samples.size() * 2);
      s.samples = std::move(samples);
    }
    return s;
  }

  // CREWLIST in its own session on the pseudo-terminal, in the workplace.
  pid_t spawn_on(PseudoTerminal& pty, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_adddup2(&actions, pty.terminal_fd(), fd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::vector<std::string> words = {CREW_CREWLIST_PROGRAM};
    std::vector<char*> argv = {words[0].data(), nullptr};
    std::vector<std::string> env_copy = env;
    std::vector<char*> envp;
    for (std::string& e : env_copy) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int err = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
  }

  TempDir dir;
  std::string work;
};

// The menu's beep, the error tune C, D, C at the refused key, and the beep of
// the next key wait, as samples: each at its frequency and for its length,
// each note of the tune sounding for seven eighths of it. No bell.
TEST_F(SoundSessionTest, TheErrorTuneOfCrewlistThroughTheSoundSystem) {
  static const struct {
    const char* name;
    double hz, seconds, silent_seconds;
  } expected[] = {
      {"the menu's beep", 800, 4 / 18.2, 0},
      {"C", 1047, 0.125, 0.125 / 8},
      {"D", 1175, 0.125, 0.125 / 8},
      {"C", 1047, 0.25, 0.25 / 8},
      {"the next key wait's beep", 800, 4 / 18.2, 0},
  };
  double seconds = 0;
  for (const auto& e : expected) seconds += e.seconds;
  Session s = run(true, Device::kFile, std::nullopt, Heard{0, 0, seconds});
  EXPECT_EQ(s.status, 0);
  EXPECT_EQ(bells(s.before_refusal) + bells(s.after_refusal), 0);
  ASSERT_TRUE(s.samples.has_value()) << "nothing reached the sound device";
  std::vector<MeasuredNote> notes = measure_notes(*s.samples, kFileRate);
  ASSERT_EQ(notes.size(), std::size(expected));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_NEAR(notes[i].hz, expected[i].hz, expected[i].hz * 0.01);
    EXPECT_NEAR(notes[i].sound_seconds, expected[i].seconds - expected[i].silent_seconds, 0.010);
    EXPECT_NEAR(notes[i].sound_seconds + notes[i].silent_seconds, expected[i].seconds, 0.010);
  }
}

// Where tones are not played, the bell rings once at the menu and once for
// the tune (the beep right after the tune is not heard apart from it), or
// nothing sounds; the sound device is opened only where it is used, at the
// first tone: never in a program that sounds nothing.
TEST_F(SoundSessionTest, TheBellOrNothingWithoutTones) {
  static const struct {
    const char* name;
    bool sound_on;
    Device device;
    std::optional<std::string> crew_sound;
    int bells_at_menu, bells_at_refusal;
    bool device_opened;
  } cases[] = {
      {"no sound device", true, Device::kNone, std::nullopt, 1, 1, false},
      {"the bell chosen", true, Device::kFile, "bell", 1, 1, false},
      {"sound chosen off", true, Device::kFile, "off", 0, 0, false},
      {"tones only, no device", true, Device::kNone, "tones", 0, 0, false},
      {"sound off in DEFAULT.INF", false, Device::kFile, std::nullopt, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s = run(c.sound_on, c.device, c.crew_sound, Heard{c.bells_at_menu, c.bells_at_refusal});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(bells(s.before_refusal), c.bells_at_menu);
    EXPECT_EQ(bells(s.after_refusal), c.bells_at_refusal);
    EXPECT_EQ(s.samples.has_value(), c.device_opened);
    if (s.samples) {
      EXPECT_TRUE(s.samples->empty()) << s.samples->size() << " samples";
    }
  }
}

// Tones asked for by name and no device: said once on standard error, before
// the screen is taken over; a choice of its own is otherwise silent.
TEST_F(SoundSessionTest, TonesAskedForTellWhyNoneSound) {
  Session s = run(true, Device::kNone, "tones");
  EXPECT_NE(s.before_refusal.find("CREW_SOUND=tones: no sound device opened"), std::string::npos)
      << s.before_refusal;
  EXPECT_GE(s.told_for.count(), 1500) << "the line stays before the screen covers it";
  Session quiet = run(true, Device::kNone, std::nullopt);
  EXPECT_EQ(quiet.before_refusal.find("CREW_SOUND"), std::string::npos);
  EXPECT_EQ(quiet.before_refusal.find("ALSA"), std::string::npos) << quiet.before_refusal;
}

}  // namespace
}  // namespace crew
