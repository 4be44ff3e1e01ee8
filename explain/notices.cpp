/*
 * Lays out a slip of fixed height for each changed employee and stacks the slips into pages. A
 * slip starts with its dashed cutting line and is filled up with empty lines, so that the cuts
 * fall at the same places on each full page.
 */
#include "explain/notices.h"

#include "explain/run_words.h"

namespace crew::explain {

std::vector<std::string> notice_slip(const EmployeeChange& e, const std::string& posted_on) {
  std::vector<std::string> lines;
  std::string cut;
  while (cut.size() + 2 <= static_cast<std::size_t>(kTextWidth)) cut += "- ";
  // Drops the blank after the last dash.
  lines.push_back(cut.substr(0, cut.size() - 1));
  const std::string date = "Roster posted " + posted_on;
  lines.push_back(padded("NOTICE OF A CHANGE IN YOUR PLACEMENT", kTextWidth - date.size()) + date);
  lines.push_back("To:   " + e.name + " (seniority " + e.seniority + ")");
  lines.push_back("Was:  " + e.old_place);
  lines.push_back("Now:  " + e.new_place);
  // The reason in at most four lines; a longer one is cut short, marked.
  constexpr std::size_t kReasonLines = 4;
  // The 6 columns taken off are the width of "Why:  " and of the indent under it.
  std::vector<std::string> why = wrapped(e.reason, kTextWidth - 6, 0, 0);
  // Five lines precede the reason, so four more make nine of the slip's ten and leave an empty one
  // at the end.
  if (why.size() > kReasonLines) {
    why.resize(kReasonLines);
    std::string& last = why.back();
    if (last.size() + 3 > static_cast<std::size_t>(kTextWidth - 6)) last.resize(kTextWidth - 9);
    last += "...";
  }
  for (std::size_t i = 0; i < why.size(); ++i) {
    // A word longer than a line is cut at its end.
    lines.push_back((i ? "      " : "Why:  ") + why[i].substr(0, kTextWidth - 6));
  }
  while (lines.size() < static_cast<std::size_t>(kSlipLines)) lines.push_back("");
  return lines;
}

std::vector<std::vector<std::string>> notice_pages(const RunChanges& c) {
  std::vector<std::vector<std::string>> pages;
  const std::string posted_on = posting_date(c.posting);
  for (std::size_t i = 0; i < c.employees.size(); ++i) {
    // Index 0 opens the first page, so pages.back() exists below; index 5 opens the second.
    if (i % kSlipsPerPage == 0) pages.emplace_back();
    for (std::string& l : notice_slip(c.employees[i], posted_on)) {
      pages.back().push_back(std::move(l));
    }
  }
  return pages;
}

}  // namespace crew::explain
