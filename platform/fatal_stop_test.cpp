/*
 * Checks the exact text of stop_report(), with and without the advice for a missing DEFAULT.INF,
 * and the errno values that file_error_name() reports as a full disk or as its default.
 */
#include "platform/fatal_stop.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace crew {
namespace {

TEST(StopReport, OutsideAWorkplaceSaysWhereItLookedAndWhatToDo) {
  EXPECT_EQ(stop_report("crewset", FatalStop{"File not found", "DEFAULT.INF", ""}, "/home/ann"),
            "crewset: File not found (DEFAULT.INF) in /home/ann\n"
            "crewset: start crewset in the folder of a workplace, or make one with "
            "\"crewdata init DIR\"\n");
  // The file name is matched regardless of case, yet the message keeps the spelling it was given.
  EXPECT_EQ(stop_report("crewlist", FatalStop{"File not found", "default.inf", ""}, "/tmp"),
            "crewlist: File not found (default.inf) in /tmp\n"
            "crewlist: start crewlist in the folder of a workplace, or make one with "
            "\"crewdata init DIR\"\n");
  // Any other stop is the message alone: the folder holds a workplace.
  EXPECT_EQ(stop_report("crewset", FatalStop{"File not found", "JOBLIST.INF", ""}, "/home/ann"),
            "crewset: File not found (JOBLIST.INF)\n");
  // DEFAULT.INF alone does not bring the advice: the error must be "File not found" as well.
  EXPECT_EQ(stop_report("crewset", FatalStop{"Input past end", "DEFAULT.INF", "item 7"}, "/x"),
            "crewset: Input past end (DEFAULT.INF, item 7)\n");
}

TEST(FileErrorName, AFileGrownTooLargeIsAFullDisk) {
  for (int e : {ENOSPC, EDQUOT, EFBIG}) EXPECT_EQ(file_error_name(e), "Disk full") << e;
  // EIO has no case of its own, so it shows the default name.
  EXPECT_EQ(file_error_name(EIO), "Device I/O error");
}

}  // namespace
}  // namespace crew
