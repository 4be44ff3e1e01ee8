/*
 * Test doubles for the devices of a program: input comes from a script or a settable clock, and
 * output is recorded for the test to inspect. FakeDevices ties them together. Its console and
 * keyboard sit on forwarding objects whose target use() switches, while the other devices are held
 * as pointers that rebuild() bundles into a new Devices. Devices passed to use() are not owned and
 * must outlive their use.
 */
#include "platform/fake/fakes.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/dos_name.h"
#include "platform/fatal_stop.h"
#include "platform/posix/posix_files.h"

namespace crew {

// ---- FakeKeys

FakeKeys& FakeKeys::type(std::string_view keys) {
  for (char ch : keys) {
    // Through unsigned char, so that a byte from 128 up gives a positive key code where char is
    // signed.
    script_.push_back({{KeyEvent::Kind::kChar, static_cast<unsigned char>(ch)}, false});
  }
  return *this;
}

FakeKeys& FakeKeys::type_ahead(std::string_view keys) {
  for (char ch : keys) {
    script_.push_back({{KeyEvent::Kind::kChar, static_cast<unsigned char>(ch)}, true});
  }
  return *this;
}

FakeKeys& FakeKeys::function_key(int n) {
  script_.push_back({{KeyEvent::Kind::kFunction, n}, false});
  return *this;
}

FakeKeys& FakeKeys::no_code_key() { return key(KeyEvent::kOther); }

FakeKeys& FakeKeys::key(KeyEvent::NoCode named) {
  script_.push_back({{KeyEvent::Kind::kNoCode, named}, false});
  return *this;
}

KeyEvent FakeKeys::wait_key() {
  if (script_.empty()) throw ScriptExhausted{"the program waited for a key after the script ended"};
  KeyEvent ev = script_.front().event;
  script_.pop_front();
  // Whatever follows was typed after this wait began: it is waiting now.
  return ev;
}

// Drops only the unbroken run of type-ahead keys at the front. After
// type_ahead("ab").type("c").type_ahead("d") it removes a and b and stops at c; d can go only once
// c has been read.
void FakeKeys::discard_pending() {
  ++discards;
  while (!script_.empty() && script_.front().ahead) script_.pop_front();
}

// ---- FakeClock

FakeClock::FakeClock() { set(DateTime{1987, 3, 7, 9, 30, 0}); }

void FakeClock::set(const DateTime& t, int millisecond) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // timegm reads the fields as UTC and now() turns them back with gmtime_r, so the host's time
  // zone and daylight saving never shift the test's time.
  ms_since_epoch_ = static_cast<std::int64_t>(timegm(&tm)) * 1000 + millisecond;
}

void FakeClock::advance_ms(std::int64_t ms) {
  ms_since_epoch_ += ms;
  // Sleeps and direct calls by the test both add up here; set() moves the clock without touching
  // this total.
  slept_ms += ms;
}

DateTime FakeClock::now() {
  std::time_t secs = static_cast<std::time_t>(ms_since_epoch_ / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// ---- FakePrinter

void FakePrinter::write(std::string_view b) {
  if (fail_errno_ != 0) {
    int e = fail_errno_;
    // Cleared before the stop, so one fail_with() spoils a single write and the next one is
    // recorded again.
    fail_errno_ = 0;
    fatal_stop(printer_error_name(e), "printer");
  }
  bytes.append(b);
}

std::string dump_bytes(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    switch (b) {
      case 13:
        out += "<CR>";
        break;
      case 10:
        // The added line break puts each printed line on a line of its own in a failure message.
        out += "<LF>\n";
        break;
      case 27:
        out += "<ESC>";
        break;
      default:
        // Byte 127 is a control byte too and comes out as <127>.
        if (b < 32 || b >= 127) {
          out += '<';
          out += std::to_string(b);
          out += '>';
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

// ---- TempDir

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in place, so the template has to
  // be a writable string, which then holds the final path.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/crewtest.XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

// FTW_DEPTH visits the contents before their directory, since remove() fails on a directory that
// is not empty. FTW_PHYS keeps the walk from following symbolic links, so that what they point to
// outside the directory stays.
TempDir::~TempDir() {
  ::nftw(
      path_.c_str(),
      [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

void TempDir::write(const std::string& name, std::string_view bytes) const {
  std::string p = path_ + "/" + name;
  FILE* f = std::fopen(p.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + p);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::optional<std::string> TempDir::read(const std::string& name) const {
  std::string p = path_ + "/" + name;
  FILE* f = std::fopen(p.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string s;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

std::string TempDir::make_subdir(const std::string& name) const {
  std::string p = path_ + "/" + name;
  ::mkdir(p.c_str(), 0777);
  return p;
}

// ---- FakeFiles

FakeFiles::FakeFiles(std::unique_ptr<Files> base)
    : OwnedFiles{std::move(base)}, FaultFiles(*owned) {}

// The drive map takes the place of the environment: the lookup gets a variable name and compares
// it with the one built from each letter. With {'B', "/x"}, a question for CREW_DRIVE_B yields
// "/x" and other names yield nullopt.
FakeFiles::FakeFiles(std::string current_dir, std::map<char, std::string> drives)
    : FakeFiles(std::make_unique<PosixFiles>(
          std::move(current_dir),
          [drives = std::move(drives)](const std::string& var) -> std::optional<std::string> {
            for (const auto& [letter, dir] : drives) {
              if (drive_variable(letter) == var) return dir;
            }
            return std::nullopt;
          })) {}

FakeFiles::FakeFiles(std::set<char> memory_drives)
    : FakeFiles(std::make_unique<MemoryFiles>(std::move(memory_drives))) {
  // The cast holds because the line above has just built a MemoryFiles; the pointer only observes,
  // and ownership stays with `owned`.
  memory_ = static_cast<MemoryFiles*>(owned.get());
}

// ---- FakeProgramRunner

std::optional<std::string> FakeProgramRunner::find_program(std::string_view dos_name) {
  std::string name(dos_name);
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Longer than 4, so that a bare ".EXE" is not cut down to an empty name. "b:crewset.exe" becomes
  // "B:CREWSET".
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0)
    name.resize(name.size() - 4);
  // Noted before the search, so that failed lookups are listed too.
  looked_up.push_back(name);
  if (available.empty() && find_all) return "/fake/bin/" + name;
  for (const auto& a : available) {
    if (a == name) return "/fake/bin/" + name;
  }
  return std::nullopt;
}

int FakeProgramRunner::replace_process(const std::string& path) {
  replaced_with.push_back(path);
  return 0;
}

// ---- FakeDevices

FakeDevices::FakeDevices(const std::string& current_dir, std::map<char, std::string> drives)
    : files(current_dir, std::move(drives)) {
  rebuild();
}

FakeDevices::FakeDevices() : files(std::set<char>{}) { rebuild(); }

// Has to run after a change to one of the device pointers, or devices() would go on handing out
// the earlier device.
void FakeDevices::rebuild() {
  devices_.emplace(
      Devices{console, keyboard, *speaker_, *clock_, *printer_, *files_, *programs_, *memory_});
}

FakeDevices& FakeDevices::use(Renderer& device) {
  // No rebuild is needed: the console keeps its reference to the forwarding object, and only the
  // target behind it changes.
  renderer_in_use_.target = &device;
  return *this;
}
FakeDevices& FakeDevices::use(KeyDevice& device) {
  keys_in_use_.target = &device;
  return *this;
}
FakeDevices& FakeDevices::use(Speaker& device) {
  speaker_ = &device;
  rebuild();
  return *this;
}
FakeDevices& FakeDevices::use(Clock& device) {
  clock_ = &device;
  rebuild();
  return *this;
}
FakeDevices& FakeDevices::use(PrinterSink& device) {
  printer_ = &device;
  rebuild();
  return *this;
}
FakeDevices& FakeDevices::use(Files& device) {
  files_ = &device;
  rebuild();
  return *this;
}
FakeDevices& FakeDevices::use(ProgramRunner& device) {
  programs_ = &device;
  rebuild();
  return *this;
}
FakeDevices& FakeDevices::use(MemoryInfo& device) {
  memory_ = &device;
  rebuild();
  return *this;
}

}  // namespace crew
