#pragma once

#include <functional>
#include <string>

#include "platform/fake/fault_files.h"

namespace crew {

// One fault a sweep injects: the nth operation of a kind fails with errnum.
struct SweptFault {
  FileOp op = FileOp::kOpen;
  int n = 0;
  int errnum = 0;
  // "the 2nd write (errno 28)", for a failing check's message.
  std::string text() const;
};

// Sweeps an operation over every file operation it makes, as a countdown
// fault injector does: `prepare` sets the files up, then `run` is run once
// through `files` to count its operations of each kind; then for each kind
// and each n up to that count, `prepare` sets the files up afresh, the nth
// operation of the kind is made to fail (with the errno a real file system
// gives for it: EACCES for an open or a lock, ENOSPC for a write, EIO for
// the others), `run` runs again and `check` is called with the fault. `run`
// must not let a fault escape that the code under test is to handle; the
// check states what must hold after every one (the old file whole, no
// temporary left). Returns the number of faults injected.
int sweep_faults(FaultFiles& files, const std::function<void()>& prepare,
                 const std::function<void()>& run,
                 const std::function<void(const SweptFault&)>& check);

// A moment in a piece of code: just before its nth operation of a kind.
struct SweptMoment {
  FileOp op = FileOp::kOpen;
  int n = 0;
  // "before the 2nd rename", for a failing check's message.
  std::string text() const;
};

// Races another program against a piece of code at every moment of it, in
// turn, with no sleeping: `prepare` sets the files up, `run` is run once
// through `files` to count its operations of each kind; then for each kind
// and each n up to that count, `prepare` sets the files up afresh, `other`
// is made to run just before the nth operation of the kind (on_nth), `run`
// runs again and `check` is called with the moment. `other` reaches the
// files through a view of its own, so that its operations are not counted
// as `run`'s. Returns the number of moments raced.
int sweep_moments(FaultFiles& files, const std::function<void()>& prepare,
                  const std::function<void()>& run, const std::function<void()>& other,
                  const std::function<void(const SweptMoment&)>& check);

}  // namespace crew
