/*
 * Settles the order of an employee list and opens the file it reads.
 */
#include "reports/employee_lists.h"
#include "shell/data_routines.h"

namespace crew {

void employee_order_question(CrewlistState& st) {
  Shell& sh = st.sh;
  sh.box("EMPLOYEE LIST print selection");
  sh.console().locate(5, 1);
  sh.center("Alphabetically");
  sh.center("Seniority");
  // With "m" control leaves here, so the stored mode and order stay as they were.
  sh.menu_key("as");
  if (sh.keyhit == st.data.emplsortmode) return;  // `emplorder` is in this order already
  st.data.emplsortmode = sh.keyhit;
  sh.call("emplsort");
}

EmplFile& ListFile::open(Shell& sh) {
  open_emplfile(sh, d_);
  return *d_.emplfile;
}

}  // namespace crew
