#pragma once

// The fakes of the platform layer: a real library that every test links.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/fake/fault_files.h"
#include "platform/fake/memory_files.h"

namespace crew {

// Thrown when a test's key script runs out: the test fails at once instead
// of blocking. Not a std::exception, so no program code can swallow it.
struct ScriptExhausted {
  std::string where;
};

// A renderer that shows nothing and counts how often it was asked to.
class FakeRenderer : public Renderer {
 public:
  void changed(const Screen&) override { ++changes; }
  void show(const Screen&, bool cursor) override {
    ++shows;
    cursor_shown = cursor;
  }
  int changes = 0;
  int shows = 0;
  bool cursor_shown = false;
};

// A keyboard fed from a script. Keys added with type() arrive while the program
// waits; keys added with type_ahead() are already waiting before the next wait
// starts, and are thrown away when the program discards type-ahead.
class FakeKeys : public KeyDevice {
 public:
  // Each byte of `keys` is one keystroke ("\r" is Enter, "\x1b" Esc, "\b" Backspace).
  FakeKeys& type(std::string_view keys);
  FakeKeys& type_ahead(std::string_view keys);
  FakeKeys& function_key(int n);          // F1-F10
  FakeKeys& no_code_key();                // a key without a code that no screen tells apart
  FakeKeys& key(KeyEvent::NoCode named);  // an arrow, PgUp, Home ...

  KeyEvent wait_key() override;
  void discard_pending() override;

  bool exhausted() const { return script_.empty(); }
  std::size_t remaining() const { return script_.size(); }
  int discards = 0;

 private:
  struct Entry {
    KeyEvent event;
    bool ahead = false;
  };
  std::deque<Entry> script_;
};

// Records every tone.
class FakeSpeaker : public Speaker {
 public:
  void play(const Tone& tone) override { tones.push_back(tone); }
  std::vector<Tone> tones;
};

// A clock the test sets and advances; sleeping advances it without waiting.
class FakeClock : public Clock {
 public:
  FakeClock();
  // Sets the date and time; `millisecond` is the fraction of the current second.
  void set(const DateTime& t, int millisecond = 0);
  void advance_ms(std::int64_t ms);
  DateTime now() override;
  void sleep_ms(int milliseconds) override { advance_ms(milliseconds); }
  std::int64_t slept_ms = 0;

 private:
  std::int64_t ms_since_epoch_ = 0;  // local time as if UTC
};

// Collects every byte printed; can be made to fail like a printer.
class FakePrinter : public PrinterSink {
 public:
  void write(std::string_view bytes) override;
  void end_job() override { ++jobs_ended; }
  void flush() override { ++flushes; }
  std::string destination() const override { return where; }
  // The next write fails with this errno (ENOSPC gives "Out of paper", ...).
  void fail_with(int errnum) { fail_errno_ = errnum; }
  std::string where;  // what destination() tells
  std::string bytes;
  int jobs_ended = 0;
  int flushes = 0;

 private:
  int fail_errno_ = 0;
};

// A readable form of printer bytes for failure messages: control bytes as
// <CR>, <LF>, <ESC>, <14> ..., bytes from 128 up as <241>.
std::string dump_bytes(std::string_view bytes);

// A temporary directory, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes a file (relative to the directory) with exactly these bytes.
  void write(const std::string& name, std::string_view bytes) const;
  // The file's bytes, or nullopt when it does not exist.
  std::optional<std::string> read(const std::string& name) const;
  std::string make_subdir(const std::string& name) const;

 private:
  std::string path_;
};

namespace fake_detail {
// Holds the wrapped file system, so that it is built before the wrapper.
struct OwnedFiles {
  std::unique_ptr<Files> owned;
};
}  // namespace fake_detail

// The files of a test: a directory on disk, with drive letters mapped to
// host directories as CREW_DRIVE_<LETTER> would map them, or a file system in
// memory; either seen through the fault wrapper, which counts every operation
// and can make the Nth of a kind fail.
class FakeFiles : private fake_detail::OwnedFiles, public FaultFiles {
 public:
  explicit FakeFiles(std::string current_dir, std::map<char, std::string> drives = {});
  // Files in memory, with these drive letters mapped besides the current drive.
  explicit FakeFiles(std::set<char> memory_drives);

  // The files in memory; nullptr for files on disk.
  MemoryFiles* memory() { return memory_; }

 private:
  explicit FakeFiles(std::unique_ptr<Files> base);
  MemoryFiles* memory_ = nullptr;
};

// Records the program named and finds programs from a list.
class FakeProgramRunner : public ProgramRunner {
 public:
  std::optional<std::string> find_program(std::string_view dos_name) override;
  int replace_process(const std::string& path) override;
  // Programs that find_program() finds, by DOS name in upper case without
  // ".exe" ("SCHEDULE", "B:CREWSET"); all are found when the list is empty and
  // `find_all` is true.
  std::vector<std::string> available;
  bool find_all = true;
  std::vector<std::string> looked_up;
  std::vector<std::string> replaced_with;
};

class FakeMemory : public MemoryInfo {
 public:
  std::int64_t free_memory() override { return memory; }
  std::int64_t free_string_space() override { return string_space; }
  std::int64_t memory = 524288;
  std::int64_t string_space = 32768;
};

// Every fake, wired together for a whole-program test. A test can put a
// device of its own in place of any fake with use(); the console and the
// keyboard then reach it, and devices() hands it to the program.
class FakeDevices {
 public:
  // Files in the directory `current_dir`, drives mapped to host directories.
  explicit FakeDevices(const std::string& current_dir, std::map<char, std::string> drives = {});
  // Files in memory.
  FakeDevices();
  FakeDevices(const FakeDevices&) = delete;
  FakeDevices& operator=(const FakeDevices&) = delete;

  FakeDevices& use(Renderer& device);
  FakeDevices& use(KeyDevice& device);
  FakeDevices& use(Speaker& device);
  FakeDevices& use(Clock& device);
  FakeDevices& use(PrinterSink& device);
  FakeDevices& use(Files& device);
  FakeDevices& use(ProgramRunner& device);
  FakeDevices& use(MemoryInfo& device);

  // The devices for a program.
  Devices& devices() { return *devices_; }
  const Screen& screen() const { return console.screen(); }

  FakeRenderer renderer;
  FakeKeys keys;
  FakeSpeaker speaker;
  FakeClock clock;
  FakePrinter printer;
  FakeFiles files;
  FakeProgramRunner programs;
  FakeMemory memory;

 private:
  // The renderer and the key device that the console and the keyboard were
  // built on: they pass everything on to the device in use.
  class RendererInUse : public Renderer {
   public:
    explicit RendererInUse(Renderer* r) : target(r) {}
    void changed(const Screen& s) override { target->changed(s); }
    void show(const Screen& s, bool cursor) override { target->show(s, cursor); }
    bool frame_due() override { return target->frame_due(); }
    Renderer* target;
  };
  class KeysInUse : public KeyDevice {
   public:
    explicit KeysInUse(KeyDevice* k) : target(k) {}
    KeyEvent wait_key() override { return target->wait_key(); }
    void discard_pending() override { target->discard_pending(); }
    KeyDevice* target;
  };
  void rebuild();

  RendererInUse renderer_in_use_{&renderer};
  KeysInUse keys_in_use_{&keys};
  Speaker* speaker_ = &speaker;
  Clock* clock_ = &clock;
  PrinterSink* printer_ = &printer;
  Files* files_ = &files;
  ProgramRunner* programs_ = &programs;
  MemoryInfo* memory_ = &memory;

 public:
  Console console{renderer_in_use_};
  Keyboard keyboard{keys_in_use_, console};

 private:
  std::optional<Devices> devices_;
};

}  // namespace crew
