// A program that takes a data file's lock as the programs do, for the tests
// that run it on another host (a UTS namespace of its own):
//
//   lock_probe DIR hold FILE   takes the lock of FILE in the folder DIR,
//                              says what it got, and holds a lock it got
//                              until its standard input ends
//   lock_probe DIR take FILE   the same, given back at once
//
// It says, one line each: "held", "holder LOGIN HOST" (another holds it),
// "stale HOST ENTRY" (a stale lock of this host taken over, and the
// history's entry of it), "fault ERROR".
#include <iostream>
#include <string>

#include "platform/posix/posix_files.h"
#include "save/lock_record.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: lock_probe DIR hold|take FILE\n";
    return 2;
  }
  const std::string mode = argv[2];
  crew::set_author_program("lock_probe");
  crew::PosixFiles files(argv[1], crew::process_environment());
  crew::RecordedLock r = crew::take_lock_recorded(files, argv[3], "edited");
  if (r.lock.fault) std::cout << "fault " << r.lock.fault->error << "\n";
  if (r.lock.holder) {
    std::cout << "holder " << r.lock.holder->author.login << " " << r.lock.holder->author.host
              << "\n";
  }
  if (r.lock.stale) std::cout << "stale " << r.lock.stale->author.host << " " << r.entry << "\n";
  if (r.lock.held) std::cout << "held\n";
  std::cout.flush();
  if (r.lock.held && mode == "hold") {
    for (std::string line; std::getline(std::cin, line);) {
    }
  }
  return 0;
}
