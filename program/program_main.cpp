#include "program/program_main.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "history/author.h"
#include "platform/end_request.h"
#include "platform/fatal_stop.h"
#include "platform/posix/exec_program_runner.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/system_memory_info.h"
#include "platform/sound/sound_choice.h"
#include "platform/terminal/terminal.h"
#include "program/printer_setting.h"
#include "program/program_io.h"

namespace crew {

namespace {

// How long a line told as the program starts (why no sound device opened)
// stands before the program's screen covers it.
constexpr int kToldMs = 2500;

void report(const char* name, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", name, message.c_str());
  std::fflush(stderr);
}

std::string current_directory() {
  std::string buf(4096, '\0');
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buf.resize(buf.size() * 2);
  }
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

// Flushes the printer after a standard error stop; a failure of its own is
// returned to be reported after the first one.
std::optional<FatalStop> flush_after_stop(PrinterSink& printer) {
  try {
    printer.flush();
  } catch (const FatalStop& stop) {
    return stop;
  }
  return std::nullopt;
}

// What ends the program without a FatalStop of its own: a fault of the
// program itself. It is reported like the standard error stop.
std::string unexpected_fault_message() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return std::string("Internal error (") + e.what() + ")";
  } catch (...) {
    return "Internal error";
  }
}

// The speaker as CREW_SOUND=auto has it: the screen is shown before the first
// tone, which opens the sound device, so that a sound system slow to answer
// never holds back the screen the tone goes with.
class ScreenBeforeFirstTone : public Speaker {
 public:
  ScreenBeforeFirstTone(Speaker& speaker, Console& console)
      : speaker_(speaker), console_(console) {}
  void play(const Tone& tone) override {
    if (!played_) {
      played_ = true;
      console_.show(false);
    }
    speaker_.play(tone);
  }

 private:
  Speaker& speaker_;
  Console& console_;
  bool played_ = false;
};

}  // namespace

int program_main(int argc, char** argv, const ProgramInfo& info, ProgramExit (*run)(Devices&)) {
  const char* name = info.name;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  if (std::optional<CommandLineAnswer> answer = answer_command_line(info, args)) {
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    return std::fflush(stdout) == 0 ? answer->status : kProgramStopped;
  }
  if (::isatty(STDIN_FILENO) == 0) {
    std::fprintf(stderr,
                 "%s: standard input is not a terminal; %s is an interactive program, "
                 "start it from a terminal\n",
                 name, name);
    return kProgramUsage;
  }

  // The history names the program as users know it: "CREWSET", "SCHEDULE".
  std::string program(name);
  for (char& ch : program) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  set_author_program(std::move(program));
  const EnvLookup env = process_environment();
  const std::string cwd = current_directory();
  // A stop that a signal asked for ends with the shell's status for it.
  auto stopped = [] {
    return end_request() != 0 ? kProgramSignalBase + end_request() : kProgramStopped;
  };
  ExecProgramRunner programs(env);
  std::optional<std::string> next_program;
  try {
    SystemClock clock;
    SystemMemoryInfo memory;
    PosixFiles files(cwd, env);
    std::unique_ptr<PrinterSink> destination =
        make_printer_sink(env("CREW_PRINTER"), cwd, crewprint_beside_this_program());
    // Before the terminal is taken over, and for a while before the screen
    // covers it, so that what it tells can be read.
    bool told = false;
    SoundChoice sound(env(std::string(kSoundSetting)), [name, &told](const std::string& m) {
      report(name, m);
      told = true;
    });
    if (told) clock.sleep_ms(kToldMs);
    Terminal terminal;
    std::unique_ptr<Speaker> speaker = sound.speaker(terminal.speaker());
    auto io = std::make_unique<ProgramIo>(terminal.renderer(), terminal.keys(), *destination);
    ScreenBeforeFirstTone first_tone(*speaker, io->console);
    Speaker& speaking = sound.mode() == SoundMode::kAuto ? first_tone : *speaker;
    Devices devices{io->console, io->keyboard, speaking, clock,
                    io->printer, files,        programs, memory};
    try {
      ProgramExit exit = run(devices);
      io->printer.flush();
      next_program = std::move(exit.next_program);
    } catch (const FatalStop& stop) {
      terminal.restore();
      std::optional<FatalStop> printer_stop = flush_after_stop(io->printer);
      std::fputs(stop_report(name, stop, cwd).c_str(), stderr);
      if (printer_stop) report(name, printer_stop->message());
      return stopped();
    } catch (...) {
      terminal.restore();
      std::optional<FatalStop> printer_stop = flush_after_stop(io->printer);
      report(name, unexpected_fault_message());
      if (printer_stop) report(name, printer_stop->message());
      return stopped();
    }
    // The terminal first: a printer may say what it did (the PDF files it
    // wrote) on standard error as it closes.
    terminal.restore();
    io.reset();
    destination.reset();
  } catch (const FatalStop& stop) {
    // The devices could not be set up, or the printer failed at its last
    // flush; the terminal has been given back by its destructor.
    report(name, stop.message());
    return stopped();
  } catch (...) {
    report(name, unexpected_fault_message());
    return stopped();
  }

  if (next_program) {
    const int err = programs.replace_process(*next_program);
    report(name, FatalStop{"File not found", *next_program, std::strerror(err)}.message());
    return kProgramStopped;
  }
  return kProgramOk;
}

}  // namespace crew
