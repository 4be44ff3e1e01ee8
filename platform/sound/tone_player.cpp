#include "platform/sound/tone_player.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound/tone_samples.h"

namespace crew {
namespace {

// Samples are handed to the device in pieces of this many seconds, so that
// the player notices within one piece when it is to stop.
constexpr double kPieceSeconds = 0.01;

// Blocks every signal in the calling thread while it lives: a thread started
// meanwhile inherits the mask, so the program's signals (Ctrl-C, a resize)
// reach the main thread, which waits for keys, and never the player.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

TonePlayer::TonePlayer(std::unique_ptr<ToneOutput> output, Speaker& fallback)
    : output_(std::move(output)), fallback_(fallback) {}

TonePlayer::TonePlayer(OpenToneOutput open, Speaker& fallback)
    : open_(std::move(open)), fallback_(fallback) {}

TonePlayer::~TonePlayer() {
  stop();
  if (thread_.joinable()) thread_.join();
}

void TonePlayer::stop() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
}

bool TonePlayer::start() {
  started_ = true;
  {
    std::lock_guard lock(mutex_);
    opening_ = output_ == nullptr;
  }
  {
    SignalsBlocked blocked;
    thread_ = std::thread([this] { run(); });
  }
  std::unique_lock lock(mutex_);
  opened_.wait(lock, [this] { return !opening_; });
  return !failed_;
}

void TonePlayer::play(const Tone& tone) {
  if (!started_ && !start()) {
    fallback_.play(tone);
    return;
  }
  if (failed_) {
    fallback_.play(tone);
    return;
  }
  const double seconds = played_seconds(tone);
  {
    std::lock_guard lock(mutex_);
    if (waiting_seconds_ + seconds > kMostWaiting) return;
    waiting_.push_back(tone);
    waiting_seconds_ += seconds;
  }
  wake_.notify_one();
}

void TonePlayer::give_up() {
  failed_ = true;
  std::lock_guard lock(mutex_);
  waiting_.clear();
  waiting_seconds_ = 0;
}

void TonePlayer::run() {
  if (!output_) {
    std::string why;
    std::unique_ptr<ToneOutput> opened = open_ ? open_(why) : nullptr;
    std::lock_guard lock(mutex_);
    output_ = std::move(opened);
    if (!output_) failed_ = true;
    opening_ = false;
    opened_.notify_all();
    if (!output_) return;
  }
  const int rate = output_->rate();
  const auto piece = static_cast<std::size_t>(std::max(1.0, rate * kPieceSeconds));
  bool written = false;  // samples written since the device was last idle
  for (;;) {
    Tone tone;
    {
      std::unique_lock lock(mutex_);
      if (waiting_.empty() && written && !quit_) {
        lock.unlock();
        written = false;
        if (!output_->idle()) return give_up();
        continue;
      }
      wake_.wait(lock, [this] { return quit_ || !waiting_.empty(); });
      if (quit_) return;
      tone = waiting_.front();
      waiting_.pop_front();
      waiting_seconds_ = waiting_.empty() ? 0 : waiting_seconds_ - played_seconds(tone);
    }
    const std::vector<std::int16_t> samples = tone_samples(tone, rate);
    std::span<const std::int16_t> rest(samples);
    while (!rest.empty()) {
      if (quit_) return;
      const std::size_t n = std::min(piece, rest.size());
      if (!output_->write(rest.first(n))) return give_up();
      rest = rest.subspan(n);
      written = true;
    }
  }
}

}  // namespace crew
