/*
 * Checks the path from kernel text to a byte count: picking one figure out of a report, turning it
 * into free memory, and adding up the string space. The first and last steps are plain functions
 * driven by tables of literal inputs, while the class is pointed at small files in a temporary
 * directory. One default-constructed object reads the running machine, so its figures are only
 * required to be positive.
 */
#include "platform/posix/system_memory_info.h"

#include <gtest/gtest.h>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

TEST(KernelFigure, ReadsTheNamedLineInKilobytes) {
  const std::string report =
      "MemTotal:       16316068 kB\n"
      "MemFree:          912344 kB\n"
      "MemAvailable:    8123440 kB\n"
      "Odd:   12x kB\n"
      "Word: many\n";
  struct {
    const char* key;
    std::optional<std::int64_t> kb;
  } cases[] = {
      {"MemAvailable", 8123440},
      {"MemFree", 912344},
      {"MemTotal", 16316068},
      {"Mem", std::nullopt},  // a key is a whole name, not the start of one
      {"Odd", 12},
      {"Word", std::nullopt},
      {"Swap", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kernel_figure_kb(report, c.key), c.kb) << c.key;
  // The digits go beyond the largest int64_t, about 9.2e18, so the result must be nullopt and not
  // a clipped or wrapped number.
  EXPECT_EQ(kernel_figure_kb("MemAvailable: 99999999999999999999999 kB\n", "MemAvailable"),
            std::nullopt);
}

TEST(SystemMemoryInfo, FreeMemoryIsWhatTheKernelCallsAvailable) {
  TempDir dir;
  dir.write("both", "MemFree: 10 kB\nMemAvailable: 20 kB\n");
  dir.write("old", "MemTotal: 30 kB\nMemFree: 10 kB\n");
  dir.write("none", "nothing here\n");
  // Figures are kB times 1024, so 20 kB gives 20480. "missing" is never written and stands for a
  // file that cannot be opened.
  struct {
    const char* file;
    std::int64_t bytes;
  } cases[] = {{"both", 20480}, {"old", 10240}, {"none", 0}, {"missing", 0}};
  for (const auto& c : cases) {
    SystemMemoryInfo memory(dir.path() + "/" + c.file);
    EXPECT_EQ(memory.free_memory(), c.bytes) << c.file;
  }
  SystemMemoryInfo real;
  EXPECT_GT(real.free_memory(), 0);
  EXPECT_GT(real.free_string_space(), 0);
}

TEST(StringSpaceFigure, AddsWhatTheAllocatorHoldsToWhatItCanStillObtain) {
  // In the second row the limit leaves 30000 - 10000 = 20000, less than the host's 50000, so the
  // figure is 1000 + 20000. The last row has negative free memory, which must count as 0.
  struct {
    std::int64_t allocator_free, free_memory;
    std::optional<std::int64_t> limit, used;
    std::int64_t figure;
  } cases[] = {
      {1000, 50000, std::nullopt, std::nullopt, 51000},  // no limit: the host's free memory
      {1000, 50000, 30000, 10000, 21000},                // the limit leaves less room
      {1000, 50000, 90000, 10000, 51000},                // the host has less than the limit allows
      {1000, 50000, 30000, 40000, 1000},                 // already beyond the limit
      {1000, 50000, 30000, std::nullopt, 1000},          // size unknown: count on nothing more
      {0, -1, std::nullopt, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string_space_figure(c.allocator_free, c.free_memory, c.limit, c.used), c.figure)
        << c.allocator_free << " " << c.free_memory;
  }
}

}  // namespace
}  // namespace crew
