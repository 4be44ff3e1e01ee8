/*
 * Turns the text of the sound setting into a mode by looking it up in kSoundModes.
 */
#include "platform/sound/sound_setting.h"

#include <algorithm>
#include <cctype>

namespace crew {

std::optional<SoundMode> parse_sound_mode(const std::optional<std::string>& value) {
  if (!value || value->empty()) return SoundMode::kAuto;
  for (const SoundModeName& m : kSoundModes) {
    // Only the value is lowered, so names in the table must be lower case. Passing both ends makes
    // a mere prefix fail.
    if (std::equal(value->begin(), value->end(), m.name.begin(), m.name.end(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      return m.mode;
    }
  }
  return std::nullopt;
}

}  // namespace crew
