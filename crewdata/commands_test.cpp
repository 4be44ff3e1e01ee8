#include "crewdata/commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/fake/fakes.h"
#include "platform/fake/fault_files.h"
#include "platform/posix/posix_files.h"
#include "tests/support/not_regular_file.h"

namespace crew::crewdata {
namespace {

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

ToolRun run(std::vector<std::string> args, const std::string& input = "",
            const FilesOfFolder& files_of = nullptr) {
  std::istringstream in(input);
  std::ostringstream out, err;
  ToolRun r;
  r.status = run_crewdata(args, in, out, err, files_of);
  r.out = out.str();
  r.err = err.str();
  return r;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(Commands, HelpAndWrongUse) {
  static const struct {
    std::vector<std::string> args;
    int status;
    const char* says;  // on standard output for status 0, on standard error otherwise
  } cases[] = {
      {{"--help"}, kExitOk, "crewdata init DIR"},
      {{"-h"}, kExitOk, "crewdata import FILE [--from IN]"},
      {{}, kExitCannotRead, "a command is missing"},
      {{"frobnicate"}, kExitCannotRead, "unknown command \"frobnicate\""},
      {{"init"}, kExitCannotRead, "init takes one folder"},
      {{"export", "NOTES.TXT"}, kExitCannotRead, "is not one of the six data files"},
      {{"export", "FORCE.INF", "--to"}, kExitCannotRead, "unexpected \"--to\""},
      {{"check", "/no/such/folder"}, kExitCannotRead, "is not a folder that can be read"},
  };
  for (const auto& c : cases) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_TRUE(has(c.status == kExitOk ? r.out : r.err, c.says)) << r.out << r.err;
  }
}

TEST(Commands, CheckNamesAFifoOrAFolderInPlaceOfADataFileAtOnce) {
  for (NotRegular kind : kNotRegularKinds) {
    for (const char* name :
         {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
      SCOPED_TRACE(std::string(kind_name(kind)) + " as " + name);
      TempDir tmp;
      ASSERT_EQ(run({"init", tmp.path() + "/w"}).status, kExitOk);
      ASSERT_TRUE(put_in_place_of(tmp, std::string("w/") + name, kind));
      ToolRun check = run({"check", tmp.path() + "/w"});
      EXPECT_EQ(check.status, kExitCannotRead);
      EXPECT_TRUE(has(check.out, std::string(name) +
                                     ", not a regular file (a folder, a pipe or a device): "
                                     "\"Path/File access error\""))
          << check.out;
    }
  }
}

TEST(Commands, InitCheckExportImport) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
  ToolRun init = run({"init", dir});
  ASSERT_EQ(init.status, kExitOk) << init.err;

  ToolRun again = run({"init", dir});
  EXPECT_EQ(again.status, kExitProblems);
  for (const char* f :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    EXPECT_TRUE(has(again.err, std::string(f) + ": already there")) << again.err;
  }

  ToolRun check = run({"check", dir});
  EXPECT_EQ(check.status, kExitOk) << check.out;
  EXPECT_TRUE(has(check.out, "No problems")) << check.out;

  ToolRun exported = run({"export", dir + "/force.inf"});
  ASSERT_EQ(exported.status, kExitOk) << exported.err;
  EXPECT_EQ(exported.out.rfind("\"task\",\"name\"\r\n\"1\",\"Receiving dock\"\r\n", 0), 0u);

  ToolRun to_file = run({"export", dir + "/FORCE.INF", "--to", tmp.path() + "/force.csv"});
  EXPECT_EQ(to_file.status, kExitOk);
  EXPECT_EQ(*tmp.read("force.csv"), exported.out);

  ToolRun refused = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"40\"\r\n");
  EXPECT_EQ(refused.status, kExitProblems);
  EXPECT_TRUE(has(refused.err, "task 40 is not in TASK.INF")) << refused.err;
  EXPECT_TRUE(has(refused.err, "FORCE.INF was left as it was")) << refused.err;

  ToolRun from_stdin = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"15\"\r\n");
  EXPECT_EQ(from_stdin.status, kExitOk) << from_stdin.err;
  EXPECT_EQ(*tmp.read("w/FORCE.INF"), "\"es\"\r\n");

  // What was changed since the export stays: the CSV changed nothing.
  ToolRun merged = run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/force.csv"});
  EXPECT_EQ(merged.status, kExitOk) << merged.err;
  EXPECT_TRUE(has(merged.out, "FORCE.INF: nothing changes\nNothing was written.\n")) << merged.out;
  EXPECT_EQ(*tmp.read("w/FORCE.INF"), "\"es\"\r\n");

  ToolRun from_file =
      run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/force.csv", "--replace"});
  EXPECT_EQ(from_file.status, kExitOk) << from_file.err;
  EXPECT_TRUE(has(from_file.out, "Wrote ")) << from_file.out;
  EXPECT_TRUE(has(from_file.out, "Kept the old file as " + dir + "/FORCE.BAK.\n")) << from_file.out;
  EXPECT_EQ(*tmp.read("w/FORCE.BAK"), "\"es\"\r\n");

  ToolRun missing = run({"import", dir + "/FORCE.INF", "--from", tmp.path() + "/none.csv"});
  EXPECT_EQ(missing.status, kExitCannotRead);

  tmp.write("w/DEFAULT.INF",
            "9\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"Y\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"n\"\r\n");
  ToolRun problem = run({"check", dir});
  EXPECT_EQ(problem.status, kExitProblems);
  EXPECT_TRUE(has(problem.out, "DEFAULT.INF, item 4 (Sound): \"Y\" means no")) << problem.out;
  EXPECT_TRUE(has(problem.out, "1 problem in ")) << problem.out;
}

// A workplace folder's files on the disk, but no DOS name leads to a host
// path, so that Files::host_path ends in the standard error stop.
class NoHostPaths : public FaultFiles {
 public:
  explicit NoHostPaths(std::unique_ptr<Files> files)
      : FaultFiles(*files), files_(std::move(files)) {}
  Result<std::string, FileFault> try_host_path(std::string_view dos_name) override {
    return FileFault{"Path not found", std::string(dos_name)};
  }

 private:
  std::unique_ptr<Files> files_;
};

TEST(Commands, AStandardErrorStopEndsTheToolWithItsMessageAndStatus2) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
  ASSERT_EQ(run({"init", dir}).status, kExitOk);
  // The import is done; naming the files it wrote is what stops.
  ToolRun r = run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"15\"\r\n",
                  [](const std::string& folder) -> std::unique_ptr<Files> {
                    return std::make_unique<NoHostPaths>(
                        std::make_unique<PosixFiles>(folder, process_environment()));
                  });
  EXPECT_EQ(r.status, kExitCannotRead);
  EXPECT_EQ(r.err, "crewdata: Path not found (FORCE.BAK)\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace crew::crewdata
