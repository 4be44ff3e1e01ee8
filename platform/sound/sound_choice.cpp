#include "platform/sound/sound_choice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/sound/tone_player.h"

namespace crew {
namespace {

class SilentSpeaker : public Speaker {
 public:
  void play(const Tone&) override {}
};

// Passes every tone to another speaker (the terminal's bell, which the
// terminal owns).
class RelaySpeaker : public Speaker {
 public:
  explicit RelaySpeaker(Speaker& to) : to_(to) {}
  void play(const Tone& tone) override { to_.play(tone); }

 private:
  Speaker& to_;
};

// Tones on the sound device, silence once it has failed.
class TonesOnlySpeaker : public Speaker {
 public:
  explicit TonesOnlySpeaker(std::unique_ptr<ToneOutput> output)
      : player_(std::move(output), silent_) {}
  void play(const Tone& tone) override { player_.play(tone); }

 private:
  // Must stay declared before player_: members are built in this order and destroyed in reverse,
  // so the fallback exists for the player's whole life.
  SilentSpeaker silent_;
  TonePlayer player_;
};

// Opens the device with standard error pointed at /dev/null. By the first
// tone the terminal shows the program's screen, and a message that a sound
// library writes itself (a sound server it cannot reach) would land in the
// middle of it. The player's first play() waits for the opening, so the
// program writes nothing of its own meanwhile.
std::unique_ptr<ToneOutput> open_quietly(const OpenToneOutput& open, std::string& why) {
  std::fflush(stderr);
  const int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const bool muted = saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0;
  std::unique_ptr<ToneOutput> output = open(why);
  if (muted) {
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
  }
  if (null >= 0) ::close(null);
  if (saved >= 0) ::close(saved);
  return output;
}

}  // namespace

SoundChoice::SoundChoice(const std::optional<std::string>& setting,
                         const std::function<void(const std::string&)>& tell,
                         const OpenToneOutput& open) {
  std::optional<SoundMode> mode = parse_sound_mode(setting);
  if (!mode && tell) {
    std::string names;
    for (const SoundModeName& m : kSoundModes) {
      names += (names.empty() ? "" : ", ") + std::string(m.name);
    }
    tell(std::string(kSoundSetting) + "=" + *setting + " is not one of " + names +
         "; auto is used");
  }
  mode_ = mode.value_or(SoundMode::kAuto);
  if (mode_ == SoundMode::kAuto) {
    open_ = [open](std::string& why) { return open_quietly(open, why); };
  }
  if (mode_ != SoundMode::kTones) return;
  std::string why;
  output_ = open(why);
  if (!output_ && mode_ == SoundMode::kTones && tell) {
    tell(std::string(kSoundSetting) + "=tones: no sound device opened (" + why +
         "); nothing will sound");
  }
}

std::unique_ptr<Speaker> SoundChoice::speaker(Speaker& bell) {
  switch (mode_) {
    case SoundMode::kAuto:
      if (open_) return std::make_unique<TonePlayer>(std::exchange(open_, nullptr), bell);
      return std::make_unique<RelaySpeaker>(bell);
    case SoundMode::kTones:
      if (output_) return std::make_unique<TonesOnlySpeaker>(std::move(output_));
      return std::make_unique<SilentSpeaker>();
    case SoundMode::kBell:
      return std::make_unique<RelaySpeaker>(bell);
    case SoundMode::kOff:
      break;
  }
  return std::make_unique<SilentSpeaker>();
}

}  // namespace crew
