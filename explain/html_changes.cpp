/*
 * Writes one section of the page into the caller's writer and closes each element it opens, so the
 * caller's own open elements stay as they were. The comparison is only read: its summary comes
 * first, then the employees and the positions, each left out when empty, then the data changes,
 * which get a sentence instead when there are none. Names, reasons and values go through cp437,
 * since they may hold bytes of that code page.
 */
#include "explain/html_changes.h"

#include "explain/run_words.h"
#include "platform/utf8_text.h"

namespace crew::explain {

namespace {

// An empty old or new value reads "(none)", so a field filled for the first time shows as "(none)
// -> 3". The employees' rows and the closing list share these words.
std::string data_words(const DataChange& d) {
  return "entry " + std::to_string(d.entry) + ", " + d.when + ", " + d.who + ": " + d.file + " " +
         d.key + ", " + d.field + ": " + (d.old_value.empty() ? "(none)" : d.old_value) + " -> " +
         (d.new_value.empty() ? "(none)" : d.new_value);
}

}  // namespace

void write_changes_section(HtmlWriter& h, const RunChanges& c) {
  h.open("section", {{"id", "changes"}});
  h.element("h2", "Changes since the last posting");
  h.element("p", "Compared with the run posted as " + posting_words(c.posting) + ".");
  std::string summary = c.summary();
  // A summary that already ends in a full stop does not get a second one.
  if (!summary.ends_with(".")) summary += ".";
  h.open("p", {{"class", "summary"}});
  h.cp437(summary);
  h.close();
  h.line_end();
  if (!c.employees.empty()) {
    h.open("table", {{"class", "changes"}});
    h.open("thead");
    h.open("tr");
    for (const char* head : {"Seniority", "Name", "As posted", "Now", "Why"}) {
      h.element("th", head, {{"scope", "col"}});
    }
    h.close();
    h.close();
    h.line_end();
    h.open("tbody");
    for (const EmployeeChange& e : c.employees) {
      h.open("tr");
      for (const std::string* text : {&e.seniority, &e.name, &e.old_place, &e.new_place}) {
        h.open("td");
        h.cp437(*text);
        h.close();
      }
      h.open("td");
      h.cp437(e.reason);
      for (const DataChange& d : e.record) {
        // The edits stand in the same cell as the reason, one to a line; cp437 would escape the
        // line break.
        h.raw("<br>");
        h.cp437(data_words(d));
      }
      h.close();
      h.close();
      h.line_end();
    }
    h.close();  // tbody
    h.close();  // table
    h.line_end();
  }
  if (!c.slots.empty()) {
    h.element("h3", "Positions filled, as posted and now");
    h.open("ul");
    for (const SlotChange& s : c.slots) {
      h.open("li");
      h.cp437(s.job_name + " on " + shift_words(s.shift) + ": " + std::to_string(s.old_filled) +
              " of " + std::to_string(s.old_positions) + " -> " + std::to_string(s.new_filled) +
              " of " + std::to_string(s.new_positions));
      h.close();
    }
    h.close();
    h.line_end();
  }
  h.element("h3", "Data changes since the posting");
  if (c.data.empty()) {
    h.element("p", "No data file has changed in the history since the posting.");
  } else {
    h.open("ul");
    for (const DataChange& d : c.data) {
      h.open("li");
      h.cp437(data_words(d));
      h.close();
    }
    h.close();
  }
  h.close();  // section
  h.line_end();
}

}  // namespace crew::explain
