#include "platform/posix/printer_sinks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/fake/fakes.h"
#include "platform/fatal_stop.h"

namespace crew {
namespace {

using ::testing::HasSubstr;

// Runs `step` and returns the standard error stop it ends with.
std::optional<FatalStop> stop_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const FatalStop& f) {
    return f;
  }
  return std::nullopt;
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

TEST(FilePrinterSink, AppendsFromTheFirstByteOnAndAgainAfterAFlush) {
  TempDir dir;
  dir.write("LPT1.PRN", "old\r\n");
  {
    FilePrinterSink sink(dir.path() + "/LPT1.PRN");
    sink.write("new");
    sink.write("");
    sink.flush();
    sink.write(std::string(" more\x1b\x38\0x", 9));
  }
  EXPECT_EQ(dir.read("LPT1.PRN"), std::string("old\r\nnew more\x1b\x38\0x", 17));
}

TEST(FilePrinterSink, CreatesNothingUntilSomethingIsPrinted) {
  TempDir dir;
  {
    FilePrinterSink sink(dir.path() + "/LPT1.PRN");
    sink.write("");
    sink.flush();
  }
  EXPECT_EQ(dir.read("LPT1.PRN"), std::nullopt);
  FilePrinterSink sink(dir.path() + "/LPT1.PRN");
  sink.write("x");
  EXPECT_EQ(dir.read("LPT1.PRN"), "x");
}

TEST(FilePrinterSink, EveryFailureEndsTheProgramWithAPrinterMessage) {
  TempDir dir;
  dir.make_subdir("adir");
  struct {
    std::string path;
    const char* error;
  } cases[] = {
      {dir.path() + "/nodir/LPT1.PRN", "Device fault"},  // the directory is missing
      {dir.path() + "/adir", "Device fault"},            // not a file
      {"/dev/full", "Out of paper"},                     // every write: no space left
      {"/dev/crew-no-such-printer", "Device fault"},     // a device that is not there
  };
  for (const auto& c : cases) {
    FilePrinterSink sink(c.path);
    std::optional<FatalStop> stop = stop_of([&] { sink.write("report line\r\n"); });
    ASSERT_TRUE(stop.has_value()) << c.path;
    EXPECT_EQ(stop->error, c.error) << c.path;
    EXPECT_EQ(stop->file, c.path);
    EXPECT_FALSE(stop->where.empty()) << c.path;
  }
  EXPECT_FALSE(exists("/dev/crew-no-such-printer")) << "a missing device was created as a file";
}

TEST(SplitCommand, SplitsAtBlanksAndTakesEverythingElseAsItStands) {
  struct {
    const char* command;
    std::vector<std::string> words;
  } cases[] = {
      {"lp -o raw", {"lp", "-o", "raw"}},
      {"  lp\t-d  office  ", {"lp", "-d", "office"}},
      {"cat > file", {"cat", ">", "file"}},
      {"a'b c'd", {"a'b", "c'd"}},
      {"", {}},
      {" \t ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(split_command(c.command), c.words) << c.command;
}

TEST(CommandPrinterSink, PipesEachJobIntoOneRunOfTheCommand) {
  TempDir dir;
  const std::string out = dir.path() + "/out";
  CommandPrinterSink sink("tee " + out);
  sink.flush();
  EXPECT_FALSE(exists(out)) << "the command started before anything was printed";
  sink.write("first job\r\n");
  sink.write("still the first\r\n");
  sink.end_job();
  EXPECT_EQ(dir.read("out"), "first job\r\nstill the first\r\n");
  sink.write("second job\f");
  sink.flush();
  // tee without -a empties its file: the second job was a run of its own.
  EXPECT_EQ(dir.read("out"), "second job\f");
}

TEST(CommandPrinterSink, NamesTheCommandAndWhatItSaidOfTheJob) {
  CommandPrinterSink lp({"sh", "-c", "cat > /dev/null; echo 'request id is office-12 (1 file(s))'"},
                        "|lp -d office");
  lp.write("a job\r\n");
  lp.end_job();
  EXPECT_EQ(lp.destination(), "|lp -d office (request id is office-12 (1 file(s)))");
  CommandPrinterSink quiet({"sh", "-c", "cat > /dev/null"}, "|quiet");
  quiet.write("a job\r\n");
  quiet.end_job();
  EXPECT_EQ(quiet.destination(), "|quiet");
}

TEST(CommandPrinterSink, StartsTheCommandWithoutAShell) {
  TempDir dir;
  // A shell would send the bytes into a file "made"; without one, cat is asked
  // to read the files ">" and "made", fails, and that is a printer fault.
  const std::string made = dir.path() + "/made";
  CommandPrinterSink sink("cat > " + made);
  std::optional<FatalStop> stop = stop_of([&] {
    sink.write("x");
    sink.flush();
  });
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->error, "Device fault");
  EXPECT_EQ(stop->file, "|cat > " + made);
  EXPECT_THAT(stop->where, HasSubstr("exit status 1"));
  EXPECT_FALSE(exists(made));
}

TEST(CommandPrinterSink, ACommandThatEndsAtOnceIsAPrinterFault) {
  struct {
    const char* command;
    std::size_t bytes;
    const char* says;  // part of the message
  } cases[] = {
      // More than a pipe holds: the writer sees the reader go (EPIPE), and the
      // program lives on to report it.
      {"true", 1 << 20, "ended before"},
      {"false", 10, "exit status 1"},
      {"ls /crew-no-such-directory", 1 << 20, "ls: "},
      {"ls /crew-no-such-directory", 10, "ls: "},
  };
  for (const auto& c : cases) {
    CommandPrinterSink sink(c.command);
    std::optional<FatalStop> stop = stop_of([&] {
      sink.write(std::string(c.bytes, 'x'));
      sink.flush();
    });
    ASSERT_TRUE(stop.has_value()) << c.command;
    EXPECT_EQ(stop->error, "Device fault") << c.command;
    EXPECT_THAT(stop->where, HasSubstr(c.says)) << c.command;
    sink.flush();  // the failed run is over; nothing more to report
  }
}

// TMPDIR set for the life of the object, as the user's environment has it.
class TmpdirSetting {
 public:
  explicit TmpdirSetting(const std::string& value) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  ~TmpdirSetting() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(CommandPrinterSink, WhatTheCommandSaysReachesTheMessageWhateverTmpdirIs) {
  TempDir dir;
  const std::string read_only = dir.make_subdir("read-only");
  ::chmod(read_only.c_str(), 0500);
  for (const std::string& tmpdir : {dir.path() + "/missing", read_only, std::string()}) {
    SCOPED_TRACE("TMPDIR=" + tmpdir);
    TmpdirSetting setting(tmpdir);
    CommandPrinterSink refusing(
        {"sh", "-c", "cat > /dev/null; echo 'lp: no default destination' >&2; exit 3"}, "|lp");
    const std::optional<FatalStop> stop = stop_of([&] {
      refusing.write("a job\r\n");
      refusing.end_job();
    });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->where, "exit status 3: lp: no default destination");
    CommandPrinterSink lp({"sh", "-c", "cat > /dev/null; echo 'request id is office-12'"}, "|lp");
    lp.write("a job\r\n");
    lp.end_job();
    EXPECT_EQ(lp.said(), "request id is office-12");
  }
}

// A command that says more on both outputs than a pipe holds while it
// reads the job: the program reads what it says as it goes, and neither
// waits on the other.
TEST(CommandPrinterSink, ACommandThatSaysMuchWhileItReadsNeverWaitsOnTheProgram) {
  CommandPrinterSink talkative(
      {"sh", "-c", "yes said | head -n 100000; yes err | head -n 100000 >&2; cat > /dev/null"},
      "|talkative");
  talkative.write(std::string(1 << 20, 'x'));
  talkative.end_job();
  EXPECT_EQ(talkative.said(), "said");
  // And one that echoes the whole job on its output.
  CommandPrinterSink echo({"cat"}, "|cat");
  echo.write("first line\r\n" + std::string(1 << 20, 'x'));
  echo.end_job();
  EXPECT_EQ(echo.said(), "first line");
}

TEST(CommandPrinterSink, ACommandThatCannotBeStartedIsAPrinterFault) {
  struct {
    const char* command;
    const char* says;
  } cases[] = {
      {"crew-no-such-command -x", "cannot start crew-no-such-command"},
      {"", "no command"},
      {"   ", "no command"},
  };
  for (const auto& c : cases) {
    CommandPrinterSink sink(c.command);
    std::optional<FatalStop> stop = stop_of([&] { sink.write("x"); });
    ASSERT_TRUE(stop.has_value()) << c.command;
    EXPECT_EQ(stop->error, "Device fault") << c.command;
    EXPECT_EQ(stop->file, std::string("|") + c.command);
    EXPECT_THAT(stop->where, HasSubstr(c.says)) << c.command;
  }
}

}  // namespace
}  // namespace crew
