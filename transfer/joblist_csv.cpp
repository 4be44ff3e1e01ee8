// JOBLIST.INF as CSV: job, bracket, description, base wage.
#include <cstdlib>

#include "checks/places.h"
#include "data/item_writer.h"
#include "data/job_list_file.h"
#include "data/job_table.h"
#include "data/numeric.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

namespace {

// Indexes into a row. The order must match both the headings written by joblist_rows and the
// column list given to CsvSheet.
enum Column : std::size_t { kJob, kBracket, kDescription, kWage };

// A job number as a decimal number: an optional sign, digits, an optional
// point and digits, with blanks around it.
std::optional<double> job_number(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // Only this copy loses the sign. The trimmed text keeps it for the conversion at the end.
  std::string_view body = s;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
  bool digits = false, point = false;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses texts without a digit, such as "-" or ".", while "5." and ".5" pass. The limit of 20
  // counts sign and point but not the blanks around them.
  if (!digits || s.size() > 20) return std::nullopt;
  return numeric_value(s);
}

}  // namespace

// The workplace must hold a job list, since it is dereferenced unchecked.
std::vector<CsvRow> joblist_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"job", "bracket", "description", "base wage"}};
  for (const JobEntry& e : *w.jobs) {
    rows.push_back({number_item(e.number), cp437_to_utf8(e.job.jobbracket),
                    cp437_to_utf8(e.job.jobdescription), cp437_to_utf8(e.job.basewage)});
  }
  return rows;
}

MadeFile joblist_file(const std::vector<CsvRow>& rows, const Workplace&,
                      const std::string& csv_name, Problems& problems) {
  CsvSheet sheet(csv_name, rows,
                 {{"job", true}, {"bracket", true}, {"description", true}, {"base wage", true}},
                 problems);
  MadeFile made;
  // The number of rows is checked only on a usable sheet. On either failure the result goes back
  // without bytes, and the reason is in problems.
  if (!sheet.usable() ||
      !sheet.within(static_cast<std::size_t>(JobTable::kMaxJob),
                    std::to_string(sheet.size()) + " jobs: JOBLIST.INF holds at most " +
                        std::to_string(JobTable::kMaxJob))) {
    return made;
  }
  sheet.in_number_order(kJob);
  std::vector<JobEntry> jobs;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    const int place = static_cast<int>(r) + 1;
    std::optional<double> number = job_number(sheet.cell(r, kJob));
    // A fault does not end the loop, so one pass reports the faults of all rows.
    if (!number) sheet.fault(r, kJob, "\"" + sheet.cell(r, kJob) + "\" is not a job number");
    std::optional<std::string> bracket = sheet.item(r, kBracket);
    std::optional<std::string> description = sheet.item(r, kDescription);
    std::optional<std::string> wage = sheet.item(r, kWage);
    jobs.push_back({number.value_or(place),
                    {bracket.value_or(""), description.value_or(""), wage.value_or("")}});
    // Ties places in the job list to cells of the sheet, so a later check of the file can name row
    // and column.
    add_place(made, sheet, checks::job_place(place), r, kJob);
    add_place(made, sheet, checks::job_place(place, checks::kBaseWagePart), r, kWage);
    add_place(made, sheet, checks::job_place(place, checks::kDescriptionPart), r, kDescription);
  }
  // Made even when faults were found, so the caller must look at problems before using the bytes.
  made.bytes = job_list_bytes(jobs);
  return made;
}

}  // namespace crew::transfer
