#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crew {

// A DOS file or program name taken apart: "B:\DATA\FORCE.INF" has drive 'B'
// and the components "DATA" and "FORCE.INF". Backslashes and slashes both
// separate components; empty components and "." are dropped.
struct DosName {
  char drive = 0;  // upper-case letter, or 0 for the current drive
  std::vector<std::string> components;
};

DosName parse_dos_name(std::string_view name);

// True when the name's ".." components lead above the directory of its drive
// ("..\\DATA\\X", "A\\..\\..\\X"); such a name names nothing the drive holds.
bool climbs_out(const DosName& name);

// The environment variable that maps a drive letter to a host directory:
// CREW_DRIVE_B for drive B.
std::string drive_variable(char drive);

// True when two names are the same regardless of letter case (ASCII letters).
bool same_name_ignoring_case(std::string_view a, std::string_view b);

// Picks the entry of a directory listing that a DOS component names: an exact
// match first, else the first entry equal regardless of case.
std::optional<std::string> match_entry(const std::vector<std::string>& entries,
                                       std::string_view component);

}  // namespace crew
