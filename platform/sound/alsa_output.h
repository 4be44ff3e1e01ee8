#pragma once

#include <memory>
#include <string>

#include "platform/sound/tone_output.h"

namespace crew {

// ALSA's default playback device (through it PulseAudio or PipeWire where
// they run, as the machine's ALSA configuration routes it), at kToneRate.
// Returns nullptr, with the reason in `why`, when it does not open: no sound
// card, no sound server, a device held by another program (never waited
// for). ALSA's own messages on standard error are silenced for the rest of
// the run; a failure is only ever reported by a false from the output.
std::unique_ptr<ToneOutput> open_alsa_output(std::string& why);

}  // namespace crew
