// crewprint as a user runs it: the built program with files, pipes, a
// stand-in for lp and a font set-up without fonts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pages/pdf_readback.h"
#include "platform/fake/fakes.h"
#include "platform/posix/host_directory.h"
#include "tests/support/required_tool.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace crew::crewprint {
namespace {

using namespace std::string_literals;

// The literal is split because a hex escape takes in every hex digit that follows: "\x1b0" would
// be read as a single character, not as ESC and "0".
const std::string kSetup =
    "\x1b@\x1b"
    "0\x1bN\x06"s;
const std::string kEnd = "\x0c\x1b@"s;
// The date line is switched to double width by 0x0E and back by 0x14, so the stream has control
// codes inside its text as well as around it.
const std::string kReport =
    kSetup + "\r\n\r\n\x0e     03-07-1987\r\n\r\n\x14\r\nJOB LIST\r\n" + kEnd;

struct Result {
  // Stays -1 when the program could not be started, which no check here takes for a result.
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string slurp(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  std::string s;
  if (f == nullptr) return s;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// The test directory is also the working directory of the program, so relative names in the
// arguments and the files it writes all end up there.
class CrewprintTest : public ::testing::Test {
 protected:
  // Runs crewprint in the test directory with `input` on its standard input
  // and the environment changed by `env` (an empty value removes a variable).
  Result run(const std::vector<std::string>& args, const std::string& input = "",
             const std::map<std::string, std::string>& env = {}) {
    dir_.write(".stdin", input);
    std::vector<std::string> argv = {CREWPRINT_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers lead into the strings of argv, which must not change until the program has
    // been started.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string var = *e;
      // Inherited variables that env names are left out here and added below only with a value, so
      // no name appears twice.
      if (env.count(var.substr(0, var.find('='))) == 0) envs.push_back(var);
    }
    for (const auto& [name, value] : env) {
      if (!value.empty()) envs.push_back(name + "=" + value);
    }
    std::vector<char*> cenv;
    for (std::string& e : envs) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::string in = dir_.path() + "/.stdin", out = dir_.path() + "/.stdout",
                      err = dir_.path() + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Changes the directory of the new process only; the test itself stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
    pid_t pid = 0;
    Result r;
    // The program is started by its path and not searched for, so a changed PATH affects only what
    // crewprint itself looks up, such as lp.
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      // A death by signal is reported as a shell does it: signal 11 gives 139, which cannot be
      // mistaken for the statuses 0 to 2.
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the wait, when the program has written all its output.
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  std::string path(const std::string& name) const { return dir_.path() + "/" + name; }

  // A stand-in for lp in a directory of its own, to be put on PATH.
  std::string fake_lp(const std::string& script) {
    const std::string bin = dir_.make_subdir("bin");
    // The caller's script lines follow the interpreter line; the mode set below lets the file be
    // run as a program.
    dir_.write("bin/lp", "#!/bin/sh\n" + script);
    ::chmod(path("bin/lp").c_str(), 0755);
    return bin;
  }

  TempDir dir_;
};

TEST_F(CrewprintTest, RendersACapturedStreamBesideIt) {
  dir_.write("LPT1.PRN", kReport);
  // Without -o the PDF takes the name of the input with ".pdf" added.
  const Result r = run({"LPT1.PRN"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_TRUE(dir_.read("LPT1.PRN.pdf"));
  EXPECT_EQ(dir_.read("LPT1.PRN.pdf")->substr(0, 5), "%PDF-");
  // The checks so far need no outside tool; those that follow read the PDF back with pdftotext.
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  const std::string text = pages::layout_text(path("LPT1.PRN.pdf"));
  EXPECT_NE(text.find("03-07-1987"), std::string::npos) << text;
  EXPECT_NE(text.find("JOB LIST"), std::string::npos) << text;
}

TEST_F(CrewprintTest, StandardInputToANamedPdfOnA4) {
  const Result r = run({"--a4", "-o", "report.pdf", "-"}, kReport);
  EXPECT_EQ(r.status, 0) << r.err;
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  const pages::PdfWords w = pages::words(path("report.pdf"));
  EXPECT_EQ(w.pages, 1);
  // A4 is 297 mm high, and 297 / 25.4 * 72 gives 841.9 points.
  EXPECT_NEAR(w.page_height, 841.9, 0.5);
}

TEST_F(CrewprintTest, OnePngPerPage) {
  // Two reports one after the other. The form feed of the first starts the second page, while the
  // one at the very end must not add an empty third.
  dir_.write("LPT1.PRN", kReport + kSetup + "SECOND PAGE\r\n" + kEnd);
  const Result r = run({"--png", "pages", "LPT1.PRN"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(list_directory(path("pages")).size(), 2u);
  for (const char* page : {"pages/page-001.png", "pages/page-002.png"}) {
    ASSERT_TRUE(dir_.read(page)) << page;
    // The eight bytes that open every PNG file.
    EXPECT_EQ(dir_.read(page)->substr(0, 8), "\x89PNG\r\n\x1a\n") << page;
  }
}

TEST_F(CrewprintTest, SendsThePdfToLp) {
  // This lp notes its arguments in one file and copies its standard input to another, so both can
  // be checked after the run.
  const std::string bin =
      fake_lp("echo \"$@\" > \"" + path("lp-args") + "\"\ncat > \"" + path("job.pdf") + "\"\n");
  const Result r = run({"--lp", "-d", "office"}, kReport, {{"PATH", bin + ":/usr/bin:/bin"}});
  EXPECT_EQ(r.status, 0) << r.err;
  // A stream from standard input has no file name to serve as the title, so the job is called
  // "crewprint".
  EXPECT_EQ(dir_.read("lp-args"), "-d office -t crewprint\n");
  ASSERT_TRUE(dir_.read("job.pdf"));
  EXPECT_EQ(dir_.read("job.pdf")->substr(0, 5), "%PDF-");
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  EXPECT_NE(pages::layout_text(path("job.pdf")).find("JOB LIST"), std::string::npos);
}

TEST_F(CrewprintTest, NothingPrintedSendsNothing) {
  // CREWLIST's "q" sends its set-up codes only.
  const std::string bin = fake_lp("touch \"" + path("lp-ran") + "\"\n");
  // Tries a printer and a file as the target, since neither may receive a document without pages.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--lp"}, std::vector<std::string>{"-o", "out.pdf", "-"}}) {
    const Result r = run(args, kSetup, {{"PATH", bin + ":/usr/bin:/bin"}});
    // Nothing to print is told on standard error but does not count as a failure.
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("nothing is printed"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(dir_.read("lp-ran"));
  EXPECT_FALSE(dir_.read("out.pdf"));
  // A stream of no bytes at all ends the same way as one with set-up codes only.
  EXPECT_EQ(run({"--lp"}, "", {{"PATH", bin}}).status, 0);
}

TEST_F(CrewprintTest, FailuresSayWhatAndEndWithStatus1) {
  dir_.write("LPT1.PRN", kReport);
  dir_.write("no-fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>");
  // Reads the whole document before it refuses, so that crewprint meets the exit status and not a
  // broken pipe.
  const std::string refusing =
      fake_lp("cat > /dev/null\necho 'lp: The printer or class does not exist.' >&2\nexit 1\n");
  // An empty directory as the whole PATH, so that no lp can be found, not even one installed on
  // the machine.
  const std::string no_lp = dir_.make_subdir("empty");
  const struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* first_line;  // part of the first line of the messages
  } cases[] = {
      {"missing input", {"MISSING.PRN"}, {}, "MISSING.PRN: No such file or directory"},
      {"output directory missing", {"-o", "nowhere/out.pdf", "LPT1.PRN"}, {}, "nowhere/out.pdf:"},
      {"full disk",
       {"-o", "/dev/full", "LPT1.PRN"},
       {},
       "/dev/full: Disk full (No space left on device)"},
      {"output is a directory", {"-o", ".", "LPT1.PRN"}, {}, "Is a directory"},
      {"PNG directory is a file", {"--png", "LPT1.PRN", "LPT1.PRN"}, {}, "Not a directory"},
      {"PDF folder is a file",
       {"--into", "LPT1.PRN", "LPT1.PRN"},
       {},
       "crewprint: Device fault (LPT1.PRN, Not a directory)"},
      {"no font", {"LPT1.PRN"}, {{"FONTCONFIG_FILE", path("no-fonts.conf")}}, "fonts-dejavu-core"},
      {"CUPS refuses",
       {"--lp", "-d", "nosuch", "LPT1.PRN"},
       {{"PATH", refusing + ":/usr/bin:/bin"}},
       "lp: The printer or class does not exist."},
      {"no lp", {"--lp", "LPT1.PRN"}, {{"PATH", no_lp}}, "cannot run lp"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args, "", c.env);
    EXPECT_EQ(r.status, 1) << c.name << ": " << r.err;
    // The cause must be in the very first line; notices and further messages may follow it.
    // Without a line end the whole text is taken.
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first.find(c.first_line), std::string::npos) << c.name << ": " << r.err;
  }
  // lp's refusal is followed by ours.
  const Result r = run({"--lp", "LPT1.PRN"}, "", {{"PATH", refusing + ":/usr/bin:/bin"}});
  EXPECT_NE(r.err.find("crewprint: lp refused the job (exit status 1)"), std::string::npos)
      << r.err;
  // No partial or temporary file is left.
  for (const std::string& name : list_directory(dir_.path())) {
    // Looks for a name that goes on after ".pdf", so a finished "LPT1.PRN.pdf" would not be
    // counted as a leftover.
    EXPECT_EQ(name.find(".pdf."), std::string::npos) << name;
  }
}

TEST_F(CrewprintTest, UsageErrorsEndWithStatus2AndHelpWith0) {
  // No arguments, an unknown option, a queue without --lp, and standard input without a name for
  // the output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--bogus", "x"}, {"-d", "office", "x"}, {"-"}}) {
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("crewprint --help"), std::string::npos) << r.err;
  }
  const Result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the usage line.
  EXPECT_EQ(help.out.rfind("Usage: crewprint", 0), 0u) << help.out;
}

TEST_F(CrewprintTest, UnknownPrinterCommandIsSkippedAndToldOnce) {
  // The same unknown command comes twice, each time between two letters that must end up side by
  // side.
  const Result r = run({"-o", "out.pdf", "-"}, kSetup + "A\x1bzB\r\nC\x1bzD\r\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string notice = "crewprint: standard input: skipped an unknown printer command ESC z";
  ASSERT_NE(r.err.find(notice), std::string::npos) << r.err;
  // The first and the last place found are the same, so the notice appears exactly once.
  EXPECT_EQ(r.err.find(notice), r.err.rfind(notice)) << r.err;
  CREW_REQUIRE_TOOL(pages::have_poppler(), "pdftotext", "poppler-utils");
  const std::string text = pages::layout_text(path("out.pdf"));
  EXPECT_NE(text.find("AB"), std::string::npos) << text;
  EXPECT_NE(text.find("CD"), std::string::npos) << text;
}

}  // namespace
}  // namespace crew::crewprint
