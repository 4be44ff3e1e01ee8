/*
 * Sends one small job through the file and command forms of the setting and checks that the bytes
 * arrive after what the target held before.
 */
#include "program/printer_setting.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

TEST(PrinterSetting, EachKindOfSettingReachesItsDestination) {
  TempDir dir;
  dir.make_subdir("spool");
  dir.write("LPT1.PRN", "before ");
  struct {
    std::optional<std::string> setting;
    const char* file;  // where the bytes arrive, in the test directory
  } cases[] = {
      {"LPT1.PRN", "LPT1.PRN"},
      {"spool/printed.txt", "spool/printed.txt"},
      {dir.path() + "/absolute.prn", "absolute.prn"},
      {"|tee " + dir.path() + "/piped", "piped"},
      {"|  tee   -a  " + dir.path() + "/piped", "piped"},
  };
  for (const auto& c : cases) {
    // The second tee case relies on this: its -a adds to what the first one left in the same file.
    const std::string before = dir.read(c.file).value_or("");
    // No case here leads to a PDF, so this crewprint is not started and need not exist.
    auto sink = make_printer_sink(c.setting, dir.path(), "/no/crewprint");
    sink->write("report\r\n");
    sink->flush();
    EXPECT_EQ(dir.read(c.file), before + "report\r\n") << c.setting.value_or("(not set)");
  }
}

}  // namespace
}  // namespace crew
