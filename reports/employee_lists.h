#pragma once

#include <string>

#include "reports/crewlist_state.h"

namespace crew {

// The order question of the employee lists: "EMPLOYEE LIST print selection"
// with "Alphabetically" and "Seniority". "a" and "s" are accepted; any other
// key sounds the error tune and is read again; "m" leaves for the menu. The
// employees are sorted ("emplsort", which also sets `emplcount`) only when the
// key differs from `emplsortmode`, which then takes the key.
void employee_order_question(CrewlistState& st);

// The complete employee list (menu key "c"): the order question, the date
// heading and the title, then every employee that the record test lets
// through, in `emplorder`: the name line, the preferred job, the preferred
// shifts and the job choices in two columns, then two line ends. EMPLFILE.INF
// (drive for data in front) is open only while the list prints. Its fields
// are laid out after the title is printed, so a layout that a record cannot
// hold ("FIELD overflow") stops the program with the date heading and the
// title printed.
void complete_employee_list(CrewlistState& st);

// The custom employee list (menu key "l"): the order question, the selection
// screen "CREATE YOUR OWN LIST", then for every employee that the record test
// lets through one entry per chosen field, in the order chosen, and an empty
// line. "m" at any of its key waits leaves for the menu with nothing printed.
// The fields of EMPLFILE.INF are laid out once the selection is made, before
// the date heading is printed.
void custom_employee_list(CrewlistState& st);

// The selection screen of the custom list: shows the fields and reads digit
// keys until Enter (or any key whose whole value is 0); returns `listfields`,
// the digits chosen in order. A digit above `fieldcount` sounds the error tune
// and is ignored, and so is any digit once 255 are chosen. Each choice shows
// its place in the order beside the field's name. The screen lists at most 16
// fields, which include all that a key can choose, so it never scrolls; names
// are shown up to column 54, leaving the place its columns from 55.
std::string list_field_selection(CrewlistState& st);

// EMPLFILE.INF for one employee list, opened once whether or not the list
// sorts: the sort's open file when the order question sorted, else drive for
// data + "EMPLFILE.INF" opened now; either way its fields are laid out when
// the list opens it ("FIELD overflow"). The list closes it when it ends, also
// when it is left with "m".
class ListFile {
 public:
  explicit ListFile(DataTables& d) : d_(d) {}
  ~ListFile() { d_.emplfile.reset(); }
  ListFile(const ListFile&) = delete;
  ListFile& operator=(const ListFile&) = delete;
  EmplFile& open(Shell& sh);

 private:
  DataTables& d_;
};

}  // namespace crew
