#include "platform/sound/alsa_output.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <cstddef>

#include "platform/sound/tone_samples.h"

namespace crew {
namespace {

// How much the device holds ahead of what is heard: enough to ride over a
// busy moment of the machine, short enough that a tone starts soon after it
// is asked for.
constexpr unsigned kLatencyMicroseconds = 100000;
// A device that takes no samples for this long while it is given some has
// failed (a healthy one takes some every period, a few dozen milliseconds).
constexpr auto kStalled = std::chrono::seconds(1);
// How long one wait for room in the device's buffer lasts at most.
constexpr int kWaitMilliseconds = 50;
// Errors in a row that the device may recover from (an underrun, a suspend)
// before it counts as failed.
constexpr int kMostRecoveries = 3;

extern "C" void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// The device is written without blocking, so that no call waits longer than
// kWaitMilliseconds for it and a stalled device is noticed. Between tunes it
// is simply not written: it plays out what it holds and underruns, and the
// next write starts it afresh (draining would wait on the device, as long as
// it likes).
class AlsaOutput : public ToneOutput {
 public:
  explicit AlsaOutput(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~AlsaOutput() override {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }

  int rate() const override { return kToneRate; }

  bool write(std::span<const std::int16_t> samples) override {
    int recoveries = 0;
    auto progress = std::chrono::steady_clock::now();
    while (!samples.empty()) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (n == -EAGAIN) {
        if (std::chrono::steady_clock::now() - progress > kStalled) return false;
        int ready = snd_pcm_wait(pcm_, kWaitMilliseconds);
        if (ready < 0 && !recover(ready, recoveries)) return false;
        continue;
      }
      if (n < 0) {
        if (!recover(static_cast<int>(n), recoveries)) return false;
        continue;
      }
      recoveries = 0;
      progress = std::chrono::steady_clock::now();
      samples = samples.subspan(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool idle() override {
    // A tone shorter than the start threshold has not started yet.
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED) return true;
    int err = snd_pcm_start(pcm_);
    int recoveries = 0;
    return err >= 0 || recover(err, recoveries);
  }

 private:
  // Brings the device back after an underrun or a suspend; false when it
  // cannot be, or has needed it too often in a row.
  bool recover(int err, int& recoveries) {
    return ++recoveries <= kMostRecoveries && snd_pcm_recover(pcm_, err, 1) >= 0;
  }

  snd_pcm_t* pcm_;
};

// Sets the device up for kToneRate mono samples, starting to play as soon
// as one period is written (not only once the whole buffer is full, which
// would hold back a short tone). Returns 0 or a negative error code.
int set_up(snd_pcm_t* pcm) {
  int err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kToneRate,
                               1, kLatencyMicroseconds);
  if (err < 0) return err;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  if ((err = snd_pcm_get_params(pcm, &buffer, &period)) < 0) return err;
  snd_pcm_sw_params_t* sw = nullptr;
  if ((err = snd_pcm_sw_params_malloc(&sw)) < 0) return err;
  err = snd_pcm_sw_params_current(pcm, sw);
  if (err >= 0) err = snd_pcm_sw_params_set_start_threshold(pcm, sw, period);
  if (err >= 0) err = snd_pcm_sw_params(pcm, sw);
  snd_pcm_sw_params_free(sw);
  return err < 0 ? err : 0;
}

}  // namespace

std::unique_ptr<ToneOutput> open_alsa_output(std::string& why) {
  snd_lib_error_set_handler(ignore_alsa_message);
  snd_pcm_t* pcm = nullptr;
  int err = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (err < 0) {
    why = snd_strerror(err);
    return nullptr;
  }
  if ((err = set_up(pcm)) < 0) {
    why = snd_strerror(err);
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaOutput>(pcm);
}

}  // namespace crew
