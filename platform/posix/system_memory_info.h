#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/memory_info.h"

namespace crew {

// The figure `key` of a kernel report in the form of /proc/meminfo and
// /proc/self/status ("MemAvailable:   812344 kB"), in kB; nullopt when the
// report has no such line or its figure is not a number.
std::optional<std::int64_t> kernel_figure_kb(std::string_view report, std::string_view key);

// The free string space from its parts (all in bytes): what the allocator has
// free, plus the free memory of the host that it can still obtain, bounded by
// the room under the address-space limit when there is one (`address_limit`,
// with `address_used` the program's present size; an unknown size leaves no
// room to count on).
std::int64_t string_space_figure(std::int64_t allocator_free, std::int64_t free_memory,
                                 std::optional<std::int64_t> address_limit,
                                 std::optional<std::int64_t> address_used);

// The memory figures of the host.
//
// free_memory(): MemAvailable of /proc/meminfo in bytes, the kernel's estimate
// of how much memory can be given to programs without swapping (MemFree on
// kernels that do not report it; 0 when nothing can be read).
//
// free_string_space(): how many bytes of text values the program could still
// hold. That is what the allocator has free in its own arenas
// (mallinfo2().fordblks, the free chunks and the unused top of the heap) plus
// what it can still obtain from the kernel: the free memory above, bounded by
// the room left under the address-space limit (RLIMIT_AS) when one is set.
class SystemMemoryInfo : public MemoryInfo {
 public:
  explicit SystemMemoryInfo(std::string meminfo_path = "/proc/meminfo",
                            std::string status_path = "/proc/self/status");

  std::int64_t free_memory() override;
  std::int64_t free_string_space() override;

 private:
  std::string meminfo_path_;
  std::string status_path_;
};

}  // namespace crew
