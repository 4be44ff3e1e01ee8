#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_sink.h"

namespace crew {

// Printed bytes appended to a file or written to a device such as
// /dev/usb/lp0. The file is opened at the first byte, so a program that never
// prints never creates it; a missing file is created, but nothing is ever
// created under /dev: a device that is not there is a fault. Bytes are
// written through at once. A FIFO without a reader and a device that is not
// ready are waited for; a signal's request to end the program ends the wait
// at once ("Interrupted"). Every failure ends the program through the
// standard error stop, naming the path and the system's reason.
class FilePrinterSink : public PrinterSink {
 public:
  explicit FilePrinterSink(std::string path);
  ~FilePrinterSink() override;

  void write(std::string_view bytes) override;
  // Closes the file (it is opened again at the next byte).
  void flush() override;
  std::string destination() const override { return path_; }

  const std::string& path() const { return path_; }

 private:
  void open_file();
  [[noreturn]] void fail(int errnum);

  std::string path_;
  int fd_ = -1;
};

// Splits a printer command at blanks (spaces and tabs) into the program and
// its arguments. No quoting, no shell syntax: every other character is taken
// as it stands.
std::vector<std::string> split_command(std::string_view command);

// What a command writes to one of its outputs, read through a pipe as it
// comes: the first 200 bytes are kept, the rest is read and let go,
// so that the command never waits on a full pipe.
class CommandOutput {
 public:
  CommandOutput() = default;
  ~CommandOutput() { close(); }
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  // Reads from `fd` (the pipe's reading end) from now on, without waiting.
  void open(int fd);
  // Reads what is there now; closes the pipe at its end.
  void take();
  // The first line of what was read, without the blanks at its end.
  std::string first_line() const;
  void close();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string head_;
};

// Printed bytes piped to the standard input of a command, for example
// "lp -o raw". The command is started at the first byte of a print job,
// without a shell (the program is looked up on PATH), with its output
// kept aside (the terminal belongs to the program; the first line of it names
// where the job went) and its error output kept for the message of a
// failure, both read through pipes while it runs (CommandOutput), whatever
// TMPDIR is; it runs in a process group of its own, so a Ctrl-C at the
// terminal does not cut a job short. At the end of each print
// job, and at flush(), its input is closed and it is waited for: each job is
// one run of the command. A command that cannot be started, that ends before
// it has read everything (EPIPE), or that ends with a non-zero status ends the
// program through the standard error stop. A signal's request to end the
// program ends every wait for the command at once: the command's process
// group gets SIGTERM (SIGKILL after half a second) and the program stops with
// "Interrupted", naming the command.
class CommandPrinterSink : public PrinterSink {
 public:
  explicit CommandPrinterSink(std::string command);
  // The program and its arguments as they are (no splitting); `name` is what
  // the messages of a failure name.
  CommandPrinterSink(std::vector<std::string> argv, std::string name);
  // Closes the command's input and waits for it; failures can no longer be
  // reported here, so callers flush() first.
  ~CommandPrinterSink() override;

  void write(std::string_view bytes) override;
  void end_job() override { finish(); }
  void flush() override { finish(); }
  // The command, and the first line of what it said of the last job ("|lp
  // (request id is office-12 (1 file(s)))").
  std::string destination() const override;
  // The first line that the command wrote to its standard output for the last
  // job; empty when it wrote nothing.
  const std::string& said() const { return said_; }

 private:
  void start();
  // Closes the input and waits; a failure of the command ends the program.
  void finish();
  // Closes the input, waits for the command, and returns what became of it
  // ("exit status 1: lp: no default destination"); empty when it ended well.
  // (ended by the program when an end is requested meanwhile).
  std::string close_and_wait();
  // Writes the job's bytes to the command, reading what it says meanwhile:
  // 0, or the errno of the failure (ECANCELED when an end is requested).
  int feed(std::string_view bytes);
  // Waits a slice for room in the command's input (`for_input`) or for what
  // it says, and reads what it said.
  void wait_slice(bool for_input);
  pid_t wait_for_command(int& status);
  pid_t end_command(int& status);
  [[noreturn]] void interrupted();
  [[noreturn]] void fail(int errnum, std::string detail);

  std::string command_;
  std::vector<std::string> argv_;
  int input_fd_ = -1;
  CommandOutput errors_;
  CommandOutput output_;
  std::string said_;
  pid_t pid_ = -1;
  bool ended_ = false;  // the command was ended by the program
};

}  // namespace crew
