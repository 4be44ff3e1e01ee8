#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace crew {

// The environment variable that chooses how the speaker sounds.
inline constexpr std::string_view kSoundSetting = "CREW_SOUND";

enum class SoundMode { kAuto, kTones, kBell, kOff };

// A value of the setting and what it does, as the programs' help and the
// README tell it.
struct SoundModeName {
  SoundMode mode;
  std::string_view name;
  std::string_view meaning;
};

// Every value of CREW_SOUND, the default first. Whether anything sounds at
// all is still the installation's setting in DEFAULT.INF.
inline constexpr std::array<SoundModeName, 4> kSoundModes{{
    {SoundMode::kAuto, "auto",
     "tones through the sound system where a sound device opens, else the terminal bell "
     "(the default)"},
    {SoundMode::kTones, "tones", "tones through the sound system only, never the bell"},
    {SoundMode::kBell, "bell", "the terminal bell only"},
    {SoundMode::kOff, "off", "nothing sounds"},
}};

// The mode that a value of CREW_SOUND names, in any case; not set or empty
// is auto. Nullopt for any other value.
std::optional<SoundMode> parse_sound_mode(const std::optional<std::string>& value);

}  // namespace crew
