#pragma once

// The style sheet and the script of the page, written into it so that the
// page needs no other file.

#include <string_view>

namespace crew::explain {

// The style for the screen and for print: on paper the search box and the
// contents are left out, each table's heading rows repeat on every page it
// runs over, and no row, list item or heading is split from what follows it.
// No page size is set, so the page prints on A4 as on Letter.
extern const std::string_view kPageStyle;

// The script: a search box that hides the rows, vacancies and employees
// without the text typed, and column headings that sort their table. It only
// adds to the page, which reads in full without it.
extern const std::string_view kPageScript;

}  // namespace crew::explain
