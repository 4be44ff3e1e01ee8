// The real tools cut short at every moment of their writing, in turn: killed
// (as by kill -9 or a power cut), ended by a signal (Ctrl-C, SIGTERM,
// SIGHUP), or held to a file-size limit. The moments are the file operations
// of the tool (creating, renaming, linking, removing, flushing ...), counted
// by a library preloaded into it (tests/support/cut_short.cpp), so that the
// cut falls on each of them without sleeping and hoping.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fakes.h"
#include "platform/posix/temporary_files.h"

extern char** environ;

namespace crew {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;
};

// Runs a program in `cwd` with its output collected, the environment's
// variables and `env`, the ending signals and SIGXFSZ at their defaults and,
// when given, a file-size limit.
Ran run(const std::vector<std::string>& argv, const std::string& cwd,
        const std::vector<std::string>& env = {}, std::optional<rlim_t> file_size = {}) {
  int out[2];
  if (::pipe(out) != 0) return {};
  std::vector<std::string> environment = env;
  for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const int fd = ::open("/dev/null", O_RDONLY);
    ::dup2(fd, STDIN_FILENO);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (file_size) {
      rlimit limit{*file_size, *file_size};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  Ran r;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    r.output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every temporary of the family's naming under `dir`, at any depth.
std::vector<std::string> temporaries_under(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (final_name_of_temporary(it->path().filename().string())) found.push_back(it->path());
  }
  return found;
}

// Dates everything under `dir` an hour back, as a cut that happened before
// the next program started.
void age(const std::string& dir) {
  timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - 3600;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    ::utimensat(AT_FDCWD, it->path().c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  ::utimensat(AT_FDCWD, dir.c_str(), times, 0);
}

const char* const kDataFiles[] = {"DEFAULT.INF",  "JOBLIST.INF",  "TASK.INF",
                                  "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"};

// The environment that cuts a run short at its nth operation under `dir`.
std::vector<std::string> cut_at(const char* what, long n, const std::string& dir) {
  return {"LD_PRELOAD=" CREW_CUT_SHORT_LIBRARY, std::string(what) + "=" + std::to_string(n),
          "CREW_CUT_UNDER=" + dir, "ASAN_OPTIONS=verify_asan_link_order=0"};
}

// How many operations under `dir` a run of `argv` makes.
long operations_of(const std::vector<std::string>& argv, const std::string& cwd,
                   const std::string& dir) {
  TempDir counts;
  const std::string file = counts.path() + "/count";
  const Ran r = run(argv, cwd,
                    {"LD_PRELOAD=" CREW_CUT_SHORT_LIBRARY, "CREW_CUT_UNDER=" + dir,
                     "CREW_CUT_COUNT=" + file, "ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(r.status, 0) << r.output;
  const std::optional<std::string> n = read(file);
  return n ? std::stol(*n) : 0;
}

// The six data files of the sample, as crewdata init writes them.
const std::vector<std::string>& sample_bytes() {
  static const std::vector<std::string> bytes = [] {
    TempDir dir;
    run({CREW_CREWDATA_PROGRAM, "init", "w"}, dir.path());
    std::vector<std::string> out;
    for (const char* name : kDataFiles) out.push_back(read(dir.path() + "/w/" + name).value_or(""));
    return out;
  }();
  return bytes;
}

// How many of the six data files are in `dir`, each as the sample has it.
int sample_files_in(const std::string& dir) {
  int whole = 0;
  for (std::size_t i = 0; i < std::size(kDataFiles); ++i) {
    const std::optional<std::string> bytes = read(dir + "/" + kDataFiles[i]);
    if (!bytes) continue;
    EXPECT_EQ(*bytes, sample_bytes()[i]) << dir << "/" << kDataFiles[i] << " is not whole";
    ++whole;
  }
  return whole;
}

TEST(CutShort, InitLeavesNoneOrAllOfTheWorkplaceAndTheNextInitFinishesACutOne) {
  enum class Shape { kNew, kEmpty, kWithAFile };
  for (Shape shape : {Shape::kNew, Shape::kEmpty, Shape::kWithAFile}) {
    const char* shape_name = shape == Shape::kNew     ? "a new folder"
                             : shape == Shape::kEmpty ? "an empty folder"
                                                      : "a folder with a file";
    auto prepare = [&](const TempDir& tmp) {
      if (shape != Shape::kNew) tmp.make_subdir("w");
      if (shape == Shape::kWithAFile) tmp.write("w/notes.txt", "kept");
    };
    long count = 0;
    {
      TempDir tmp;
      prepare(tmp);
      count = operations_of({CREW_CREWDATA_PROGRAM, "init", "w"}, tmp.path(), tmp.path());
    }
    ASSERT_GE(count, 10) << shape_name;
    for (long n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(shape_name) + ", killed before operation " + std::to_string(n));
      TempDir tmp;
      prepare(tmp);
      const std::string w = tmp.path() + "/w";
      const Ran cut = run({CREW_CREWDATA_PROGRAM, "init", "w"}, tmp.path(),
                          cut_at("CREW_CUT_AT", n, tmp.path()));
      ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.output;
      const int in_place = sample_files_in(w);
      if (shape == Shape::kWithAFile) {
        // The files go in one by one, DEFAULT.INF last: a folder the
        // programs take for a workplace is a whole one.
        if (read(w + "/DEFAULT.INF")) {
          EXPECT_EQ(in_place, 6);
        }
      } else {
        EXPECT_TRUE(in_place == 0 || in_place == 6) << in_place << " files";
      }
      age(tmp.path());
      const bool left = !temporaries_under(tmp.path()).empty();
      if (left && fs::is_directory(w)) {
        const Ran check = run({CREW_CREWDATA_PROGRAM, "check", "w"}, tmp.path());
        EXPECT_NE(check.output.find(".crewtmp-"), std::string::npos) << check.output;
      }
      // The next init finishes a cut one (or removes what it left); a
      // workplace that was whole already is refused.
      const Ran again = run({CREW_CREWDATA_PROGRAM, "init", "w"}, tmp.path());
      if (in_place < 6) {
        EXPECT_EQ(again.status, 0) << again.output;
      } else if (!left) {
        EXPECT_EQ(again.status, 1) << again.output;
        EXPECT_NE(again.output.find("already there"), std::string::npos) << again.output;
      }
      EXPECT_EQ(sample_files_in(w), 6);
      EXPECT_EQ(temporaries_under(tmp.path()), std::vector<std::string>{})
          << "the next init left a staging folder";
      if (shape == Shape::kWithAFile) {
        EXPECT_EQ(read(w + "/notes.txt"), "kept");
      }
    }
  }
}

// A tool that writes a file.
struct Writing {
  const char* name;
  std::vector<std::string> argv;
  std::string file;  // relative to the workplace
  // For a file that differs from one run to the next (it bears the time):
  // how a whole one ends; empty when each run writes the same bytes.
  std::string whole_end = {};
};

// The sample workplace with a file of every kind the tools write already
// there, so that each replaces one.
void workplace_with_outputs(const std::string& dir) {
  run({CREW_CREWDATA_PROGRAM, "init", "w"}, dir);
  const std::string w = dir + "/w";
  run({CREW_CREWDATA_PROGRAM, "export", "EMPLFILE.INF", "--to", "employees.csv"}, w);
  // The CSV without its last row, so that the import changes the file.
  std::string csv = read(w + "/employees.csv").value_or("");
  csv.erase(csv.rfind('\n', csv.size() - 2) + 1);
  write(w + "/employees.csv", csv);
  write(w + "/out.csv", "old");
  write(w + "/roster.html", "old");
  write(w + "/out.pdf", "old");
  write(w + "/LPT1.PRN", "A REPORT\r\n\f");
}

const std::vector<Writing>& writings() {
  static const std::vector<Writing> all = {
      {"crewdata import",
       {CREW_CREWDATA_PROGRAM, "import", "EMPLFILE.INF", "--from", "employees.csv"},
       "EMPLFILE.INF"},
      {"crewdata export --to",
       {CREW_CREWDATA_PROGRAM, "export", "EMPLFILE.INF", "--to", "out.csv"},
       "out.csv"},
      {"crewrun -o",
       {CREW_CREWRUN_PROGRAM, "--permanent-first", "y", "--shift-first", "n", "--format", "html",
        "-o", "roster.html"},
       "roster.html",
       "</html>\n"},
      {"crewprint -o", {CREW_CREWPRINT_PROGRAM, "-o", "out.pdf", "LPT1.PRN"}, "out.pdf", "%%EOF\n"},
      {"crewdata init", {CREW_CREWDATA_PROGRAM, "init", "new"}, "new/EMPLFILE.INF"},
  };
  return all;
}

// The file as it is before the tool runs and as the tool writes it.
struct Versions {
  std::optional<std::string> before;
  std::string after;
};

Versions versions_of(const Writing& t) {
  TempDir tmp;
  workplace_with_outputs(tmp.path());
  const std::string w = tmp.path() + "/w";
  Versions v;
  v.before = read(w + "/" + t.file);
  const Ran r = run(t.argv, w);
  EXPECT_EQ(r.status, 0) << t.name << ": " << r.output;
  v.after = read(w + "/" + t.file).value_or("<none>");
  EXPECT_NE(v.before, v.after) << t.name << " changes nothing";
  return v;
}

TEST(CutShort, AToolEndedByASignalAtAnyMomentLeavesNoTemporaryAndNoHalfFile) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  for (const Writing& t : writings()) {
    const Versions v = versions_of(t);
    long count = 0;
    {
      TempDir tmp;
      workplace_with_outputs(tmp.path());
      count = operations_of(t.argv, tmp.path() + "/w", tmp.path() + "/w");
    }
    ASSERT_GE(count, 2) << t.name;
    for (long n = 1; n <= count; ++n) {
      const int sig = signals[n % std::size(signals)];
      SCOPED_TRACE(std::string(t.name) + ", signal " + std::to_string(sig) + " before operation " +
                   std::to_string(n));
      TempDir tmp;
      workplace_with_outputs(tmp.path());
      const std::string w = tmp.path() + "/w";
      std::vector<std::string> env = cut_at("CREW_SIGNAL_AT", n, w);
      env.push_back("CREW_SIGNAL=" + std::to_string(sig));
      const Ran r = run(t.argv, w, env);
      EXPECT_EQ(r.status, 128 + sig) << r.output;
      EXPECT_EQ(temporaries_under(tmp.path()), std::vector<std::string>{});
      const std::optional<std::string> now = read(w + "/" + t.file);
      const bool whole = t.whole_end.empty() ? now == v.after
                                             : now && now->size() > v.after.size() / 2 &&
                                                   now->ends_with(t.whole_end);
      EXPECT_TRUE(now == v.before || whole)
          << t.file << " is half written: " << now.value_or("<none>").size() << " bytes";
    }
  }
}

// Every file operation of a tool failing in turn (an I/O error at each
// creation, write's flush, close, rename, link, mode or group change ...):
// whatever it is, the file is whole (the old one, or the new one when the
// tool says it wrote it), a tool that did not write says why, and no
// temporary is left.
TEST(CutShort, AToolWhoseFileOperationFailsAtAnyMomentTellsItAndLeavesNoHalfFile) {
  for (const Writing& t : writings()) {
    const Versions v = versions_of(t);
    long count = 0;
    {
      TempDir tmp;
      workplace_with_outputs(tmp.path());
      count = operations_of(t.argv, tmp.path() + "/w", tmp.path() + "/w");
    }
    for (long n = 1; n <= count; ++n) {
      SCOPED_TRACE(std::string(t.name) + ", operation " + std::to_string(n) + " failing");
      TempDir tmp;
      workplace_with_outputs(tmp.path());
      const std::string w = tmp.path() + "/w";
      const Ran r = run(t.argv, w, cut_at("CREW_FAIL_AT", n, w));
      EXPECT_LT(r.status, 128) << "ended by a signal: " << r.output;
      const std::optional<std::string> now = read(w + "/" + t.file);
      const bool whole = t.whole_end.empty() ? now == v.after
                                             : now && now->size() > v.after.size() / 2 &&
                                                   now->ends_with(t.whole_end);
      EXPECT_TRUE(now == v.before || whole)
          << t.file << " is half written: " << now.value_or("<none>").size() << " bytes";
      if (r.status != 0) {
        EXPECT_FALSE(r.output.empty()) << "failed without a word";
      } else {
        EXPECT_TRUE(whole) << "said nothing, wrote nothing";
      }
      EXPECT_EQ(temporaries_under(tmp.path()), std::vector<std::string>{});
    }
  }
}

TEST(CutShort, AFileSizeLimitIsAFullDiskThatTheToolTells) {
  for (const Writing& t : writings()) {
    SCOPED_TRACE(t.name);
    const Versions v = versions_of(t);
    TempDir tmp;
    workplace_with_outputs(tmp.path());
    const std::string w = tmp.path() + "/w";
    // Smaller than what the tool writes, larger than what the test writes.
    const rlim_t limit = v.after.size() / 2;
    const Ran r = run(t.argv, w, {}, limit);
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.status, 128 + SIGXFSZ) << "ended by the signal without a word";
    EXPECT_TRUE(r.output.find("Disk full") != std::string::npos ||
                r.output.find("Out of paper") != std::string::npos)
        << r.output;
    EXPECT_EQ(read(w + "/" + t.file), v.before);
    EXPECT_EQ(temporaries_under(tmp.path()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace crew
