#pragma once

#include <functional>
#include <string>

#include "platform/files.h"
#include "reading/problem.h"

namespace crew {

// The stops that the programs would meet loading the workplace with `bytes`
// in place of the named file and do not meet now, each as the check names
// it; empty when the change brings none. Nothing is written.
reading::Problems new_stops(Files& files, const std::string& dos_name, const std::string& bytes);

// Every problem, stop or finding of the check, that the workplace would have
// with `bytes` in place of the named file and does not have now, in the
// check's order; `ours` says which of them the change is to answer for (all
// when not given: an employee record that was not edited keeps its old
// findings under a new record number when one before it is removed). Nothing
// is written.
reading::Problems new_problems(Files& files, const std::string& dos_name, const std::string& bytes,
                               const std::function<bool(const reading::Problem&)>& ours = {});

// The number of a problem's place when the place is of `unit` (record 12,
// job 4, task 7 ...); 0 for a place of another unit.
int place_number(const reading::Problem& p, Place::Unit unit);
// The field of a record's place (record 12, field 3 gives 3); 0 when there is
// none.
int field_number(const reading::Problem& p);

}  // namespace crew
