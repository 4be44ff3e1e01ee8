// A data file that is a symbolic link within the workplace's folder is
// written through to the file it leads to, the link kept, by every writer
// the same way; the old file is kept as the backup beside the link.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "crewset/crewset.h"
#include "platform/fake/fakes.h"
#include "sample/sample.h"
#include "schedule/schedule.h"
#include "transfer/transfer.h"

namespace crew {
namespace {

// Runs a program on the folder's files until its key script runs out.
void run_program(ProgramExit (*run)(Devices&), const std::string& dir, const char* keys) {
  FakeDevices fake(dir);
  fake.keys.type(keys);
  try {
    run(fake.devices());
  } catch (const ScriptExhausted&) {
  }
}

TEST(LinkedFiles, EveryWriterWritesThroughALinkedDataFileAndKeepsTheLink) {
  static const struct {
    const char* writer;
    std::function<void(const std::string&)> write;
    const char* written;  // the work force it writes
  } writers[] = {
      {"SCHEDULE's work-force screen",
       [](const std::string& dir) { run_program(run_schedule, dir, "wrs"); },
       "\"fgghijklmnoqrrs\"\r\n"},
      {"CREWSET's work-force entry",
       [](const std::string& dir) { run_program(run_crewset, dir, "f3\r\r"); }, "\"g\"\r\n"},
      {"crewdata import",
       [](const std::string& dir) {
         FakeFiles files(dir);
         transfer::import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n", "new.csv");
       },
       "\"e\"\r\n"},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    TempDir dir;
    ASSERT_TRUE(sample::write_sample(dir.path()).written);
    dir.make_subdir("shared");
    std::filesystem::rename(dir.path() + "/FORCE.INF", dir.path() + "/shared/FORCE.INF");
    ::symlink("shared/FORCE.INF", (dir.path() + "/FORCE.INF").c_str());
    const std::string before = *dir.read("shared/FORCE.INF");
    w.write(dir.path());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/FORCE.INF"));
    EXPECT_EQ(dir.read("shared/FORCE.INF"), w.written);
    EXPECT_EQ(dir.read("FORCE.BAK"), before);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() + "/FORCE.BAK"));
  }
}

}  // namespace
}  // namespace crew
