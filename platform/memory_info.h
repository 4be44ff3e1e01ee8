#pragma once

#include <cstdint>

namespace crew {

// The two figures of the memory display.
class MemoryInfo {
 public:
  MemoryInfo() = default;
  MemoryInfo(const MemoryInfo&) = delete;
  MemoryInfo& operator=(const MemoryInfo&) = delete;
  virtual ~MemoryInfo() = default;

  // Free memory of the host in bytes, as the kernel reports it.
  virtual std::int64_t free_memory() = 0;
  // Free space for text values in bytes, as the allocator can report it.
  virtual std::int64_t free_string_space() = 0;
};

}  // namespace crew
