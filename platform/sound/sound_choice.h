#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sound/alsa_output.h"
#include "platform/sound/sound_setting.h"
#include "platform/sound/tone_output.h"
#include "platform/speaker.h"

namespace crew {

// The speaker that CREW_SOUND chooses, decided once as a program starts:
//
//   auto    tones on the sound device where one opens, else the terminal
//           bell; the device is opened at the first tone (the sound system
//           does nothing before a program's first frame, nor at all in a
//           program that never sounds), and one that fails then or later
//           leaves the rest to the bell
//   tones   tones on the sound device only; where none opens, or it fails,
//           nothing sounds
//   bell    the terminal bell only (no sound device is opened)
//   off     nothing sounds
class SoundChoice {
 public:
  // Reads `setting` (CREW_SOUND's value, nullopt when it is not set) and,
  // for tones, opens the sound device at once, so that why it does not open
  // is told as the program starts. Quiet: only `tell`
  // hears anything, and only of a value that names no mode (auto is used
  // then) or, when tones were asked for by name, why no sound device opened.
  // Made before the terminal is taken over, what `tell` writes is read on
  // the terminal as it was.
  SoundChoice(const std::optional<std::string>& setting,
              const std::function<void(const std::string&)>& tell,
              const OpenToneOutput& open = open_alsa_output);

  SoundMode mode() const { return mode_; }

  // The speaker chosen; `bell` (the terminal's bell) must outlive it. The
  // sound device goes to the first speaker made.
  std::unique_ptr<Speaker> speaker(Speaker& bell);

 private:
  SoundMode mode_ = SoundMode::kAuto;
  OpenToneOutput open_;                 // auto: for the first tone
  std::unique_ptr<ToneOutput> output_;  // tones: the device opened
};

}  // namespace crew
