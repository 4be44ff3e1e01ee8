#pragma once

namespace crew {

class Shell;
struct DataTables;
struct RunResults;

// The result listing that ends every scheduling run: each job with positions,
// shift by shift, its employees and "-VACANT-" lines, then the counts of
// positions filled and left vacant; also on the printer when the run's
// printout question was answered "y". Waits for a key and returns to the
// caller, the main menu loop ("m" at a key wait throws MenuEscape).
void result_listing(Shell& sh, DataTables& data, RunResults& run);

// The results menu ("MENU OF EMPLOYEE OR JOB INFORMATION", key "g" of the main
// menu) with its two assignment lists. Returns at once, after the error tune,
// while no run has been made; otherwise it is left only by MenuEscape.
void results_menu(Shell& sh, DataTables& data, RunResults& run);

}  // namespace crew
