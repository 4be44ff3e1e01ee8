/*
 * Works out in bytes how much memory the program can still get. kernel_figure_kb() picks one
 * number out of a kernel report; free_memory() applies it to the meminfo report, and
 * free_string_space() hands that result, the allocator's free bytes and any address space limit to
 * string_space_figure(), which only does the arithmetic. The reports are read anew at each call.
 */
#include "platform/posix/system_memory_info.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace crew {

namespace {

std::string read_report(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::optional<std::int64_t> kernel_figure_kb(std::string_view report, std::string_view key) {
  std::size_t pos = 0;
  while (pos < report.size()) {
    std::size_t end = report.find('\n', pos);
    if (end == std::string_view::npos) end = report.size();
    std::string_view line = report.substr(pos, end - pos);
    pos = end + 1;
    // The colon must follow the key directly, so a longer name that begins with the key does not
    // match; the size test keeps the index in range.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') {
      continue;
    }
    std::size_t i = key.size() + 1;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
    std::int64_t value = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
      // Tested before the step, so that value * 10 plus a digit up to 9 still fits.
      if (value > (INT64_MAX - 9) / 10) return std::nullopt;
      value = value * 10 + (line[i] - '0');
    }
    return value;
  }
  return std::nullopt;
}

SystemMemoryInfo::SystemMemoryInfo(std::string meminfo_path, std::string status_path)
    : meminfo_path_(std::move(meminfo_path)), status_path_(std::move(status_path)) {}

std::int64_t SystemMemoryInfo::free_memory() {
  const std::string report = read_report(meminfo_path_);
  std::optional<std::int64_t> kb = kernel_figure_kb(report, "MemAvailable");
  // Without either figure the answer is 0.
  if (!kb) kb = kernel_figure_kb(report, "MemFree");
  return kb ? *kb * 1024 : 0;
}

std::int64_t string_space_figure(std::int64_t allocator_free, std::int64_t free_memory,
                                 std::optional<std::int64_t> address_limit,
                                 std::optional<std::int64_t> address_used) {
  std::int64_t obtainable = std::max<std::int64_t>(0, free_memory);
  if (address_limit) {
    // A limit whose use is unknown leaves no room. With 1000 free, a limit of 800 and 300 used,
    // room is 500; 50 free in the allocator make the result 550.
    const std::int64_t room =
        address_used ? std::max<std::int64_t>(0, *address_limit - *address_used) : 0;
    obtainable = std::min(obtainable, room);
  }
  return std::max<std::int64_t>(0, allocator_free) + obtainable;
}

std::int64_t SystemMemoryInfo::free_string_space() {
  const struct mallinfo2 m = ::mallinfo2();
  std::optional<std::int64_t> limit;
  std::optional<std::int64_t> used;
  rlimit as{};
  if (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) {
    limit = static_cast<std::int64_t>(as.rlim_cur);
    if (auto kb = kernel_figure_kb(read_report(status_path_), "VmSize")) used = *kb * 1024;
  }
  return string_space_figure(static_cast<std::int64_t>(m.fordblks), free_memory(), limit, used);
}

}  // namespace crew
