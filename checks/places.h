#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/place.h"

namespace crew::checks {

// How the check names the places of the data files (a problem's `where`), so
// that a tool that made a file can tell which of its own rows and columns a
// problem of the file is about, and a screen can go to it.

// Item n (1 to 10) of DEFAULT.INF with what it sets: "item 4 (Sound)".
Place item_place(int n);
// "job 4", or with a part of the entry "job 4, base wage".
Place job_place(int n, std::string_view part = {});
// "task 4", or with a part of the entry "task 4, staffing code".
Place task_place(int n, std::string_view part = {});
// "field 3", or with the field's name (code page 437) "field 3 (Seniority)".
Place field_place(int n);
Place field_place(int n, std::string_view name);
// "record 12, field 3 (Seniority)": field k of record n of EMPLFILE.INF, with
// the name (code page 437) of field k.
Place record_place(std::int64_t n, int k, std::string_view name);
// "task 2 of the work force": the task at place i (from 1) of FORCE.INF.
Place workforce_place(std::size_t i);

// The parts of the entries that the check names.
inline constexpr std::string_view kBaseWagePart = "base wage";
inline constexpr std::string_view kDescriptionPart = "description";
inline constexpr std::string_view kStaffingCodePart = "staffing code";

}  // namespace crew::checks
