#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace crew {

// This process's id.
std::int64_t this_process_id();

// When a process started, in clock ticks since the host booted (from
// /proc/PID/stat), so that a process id taken again by a later process is
// told apart; nullopt when there is no such process (or it cannot be told).
std::optional<std::int64_t> process_start(std::int64_t pid);

// The time now, in seconds since the epoch.
std::int64_t seconds_now();

// A time (seconds since the epoch) as local time with its offset from UTC,
// "2027-01-03T14:05:02+01:00".
std::string local_time_text(std::int64_t seconds);

}  // namespace crew
