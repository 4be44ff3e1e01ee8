#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/sound/tone_output.h"
#include "platform/speaker.h"

namespace crew {

// The speaker as tones on a sound device. Tones play one after another, in
// the order given, never over each other, on a thread of the player's own:
// play() only hands the tone over, so a key wait after a tune starts at once.
//
// A device that fails (say, mid-tune) is given up for the rest of the run:
// the tones it had not played yet are dropped, and every later tone goes to
// `fallback` (the terminal bell), from the thread that calls play().
//
// The thread is started, and a device to be opened is opened on it, at the
// first tone; that first play() waits for the opening alone (not for the
// tone), so that a device that does not open leaves the first tone to the
// bell as well.
class TonePlayer : public Speaker {
 public:
  // Seconds of tones that may wait for their turn; a tone that would have to
  // wait longer (keys refused faster than their tunes play) is dropped.
  static constexpr double kMostWaiting = 2.0;

  // `fallback` must outlive the player.
  TonePlayer(std::unique_ptr<ToneOutput> output, Speaker& fallback);
  // The device that `open` opens, at the first tone.
  TonePlayer(OpenToneOutput open, Speaker& fallback);
  // Stops at once (stop()). A program's end is never held up by its sounds.
  ~TonePlayer() override;

  void play(const Tone& tone) override;

  // Plays nothing more: a tone still sounding is cut off after the piece
  // the device is being given, waiting tones are dropped. Returns at once.
  void stop();

 private:
  // Starts the thread, which opens the device first when it is to be opened,
  // and waits for the opening. False when the device did not open.
  bool start();
  void run();
  // The device failed: nothing more goes to it.
  void give_up();

  OpenToneOutput open_;
  std::unique_ptr<ToneOutput> output_;
  Speaker& fallback_;
  bool started_ = false;  // used by the thread that calls play()
  bool opening_ = false;  // guarded by mutex_: the thread is opening the device
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable opened_;  // the opening has ended
  std::deque<Tone> waiting_;        // guarded by mutex_
  double waiting_seconds_ = 0;      // guarded by mutex_
  std::atomic<bool> quit_{false};   // set once, by stop()
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace crew
