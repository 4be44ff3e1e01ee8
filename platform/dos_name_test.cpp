/*
 * Checks how a DOS name is split into drive and components, how a component is matched to a
 * directory entry, and how a drive letter becomes a variable name.
 */
#include "platform/dos_name.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(DosName, TakesADriveAndComponentsApart) {
  struct {
    const char* name;
    char drive;
    std::vector<std::string> components;
  } cases[] = {
      {"FORCE.INF", 0, {"FORCE.INF"}},
      {"b:FORCE.INF", 'B', {"FORCE.INF"}},
      {"C:\\DATA\\FORCE.inf", 'C', {"DATA", "FORCE.inf"}},
      {"data/sub\\x", 0, {"data", "sub", "x"}},
      {".\\A", 0, {"A"}},
  };
  for (const auto& c : cases) {
    DosName n = parse_dos_name(c.name);
    EXPECT_EQ(n.drive, c.drive) << c.name;
    EXPECT_EQ(n.components, c.components) << c.name;
  }
}

TEST(DosName, MatchPrefersTheExactEntry) {
  std::vector<std::string> entries = {"force.inf", "FORCE.INF", "Other"};
  EXPECT_EQ(match_entry(entries, "FORCE.INF"), "FORCE.INF");
  // No entry is spelled exactly so, and the first one equal regardless of case wins: index 0, not
  // 1.
  EXPECT_EQ(match_entry(entries, "Force.Inf"), "force.inf");
  EXPECT_EQ(match_entry(entries, "other"), "Other");
  EXPECT_EQ(match_entry(entries, "none"), std::nullopt);
  EXPECT_EQ(drive_variable('b'), "CREW_DRIVE_B");
}

}  // namespace
}  // namespace crew
