#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/defaults.h"
#include "platform/devices.h"
#include "shell/printer_output.h"

namespace crew {

// Which program of the family is running; it picks the error tune.
enum class ProgramKind { kCrewset, kCrewlist, kSchedule };

// The program-wide shared variables of the library, the devices, and the
// dispatcher `callsub` with its name table. There is one Shell per program;
// every routine sees the caller's current values and leaves its results here.
class Shell {
 public:
  // The dispatcher's name table, in its fixed order.
  static constexpr std::array<std::string_view, 18> kNameTable = {
      "box",        "center",     "prompt",   "eb",           "inkey",    "pr",
      "y/n",        "emplsort",   "jobsort",  "prtsetup",     "errtune",  "delay",
      "getdefault", "getjoblist", "gettasks", "getemplparam", "getforce", "prtdate"};

  Shell(Devices& devices, ProgramKind program);
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // ---- the shared variables
  std::string subname;
  std::string subtext;
  std::int16_t fgcolor = 7;
  std::int16_t bgcolor = 0;
  std::int16_t hicolor = 7;
  std::string keyhit;
  std::string keychoices;
  std::int16_t choice = 0;
  std::int16_t delaysecs = 0;
  std::int16_t toprow = 1;
  Defaults defaults;

  // ---- the dispatcher
  // Lower-cases `subname` in place (lowchar of every character) and runs the
  // first routine of the name table whose name equals it. An unknown name
  // shows its box, sounds the error tune, waits five clock seconds and
  // returns to the main menu (throws MenuEscape).
  void callsub();
  // Gives a name of the table its routine. REQUIRES: `name` is in kNameTable.
  void bind(std::string_view name, std::function<void()> routine);
  // True when this program carries the named routine (it was bound).
  bool carries(std::string_view name) const;

  // ---- convenience: each sets the arguments and `subname`, then calls callsub()
  void call(std::string_view name);
  void box(std::string_view text);
  void center(std::string_view text);
  // Waits for one key and returns `keyhit`; "m" throws MenuEscape.
  const std::string& inkey();
  // "pr" with these key choices after the key already in `keyhit`.
  int pr(std::string_view choices);
  // The usual menu wait: inkey and pr until the key is one of `choices`,
  // sounding the error tune for any other; returns `choice`.
  int menu_key(std::string_view choices);
  void prompt();
  void yn();
  void errtune();
  void delay(int seconds);
  void eb(int row);

  // Ends the print job of a report or list (the printer's end_job) and, when
  // the job went somewhere the printer names (a PDF file, a file or device,
  // a command and what it said), shows where on the screen as it stands, in
  // a frame over its middle, for kPrintedSeconds, then puts the screen back
  // as it was.
  void end_print_job();
  static constexpr int kPrintedSeconds = 3;

  // ---- colours
  // Sets the screen to `fgcolor` on `bgcolor`; a value the screen does not
  // accept ends the program with "Illegal function call".
  void apply_colors();
  // Sets the foreground alone (0-31); others end with "Illegal function call".
  void set_foreground(int fg);

  // Sound is on while defaults item 4 is exactly "y".
  void beep();

  ProgramKind program() const { return program_; }
  Devices& devices() { return devices_; }
  Console& console() { return devices_.console; }
  PrinterOutput& printer() { return printer_; }
  Clock& clock() { return devices_.clock; }
  Files& files() { return devices_.files; }

 private:
  void bind_library_routines();
  void unknown_name();

  Devices& devices_;
  ProgramKind program_;
  PrinterOutput printer_;
  std::array<std::function<void()>, kNameTable.size()> routines_{};
};

}  // namespace crew
