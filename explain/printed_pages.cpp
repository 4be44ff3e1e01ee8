#include "explain/printed_pages.h"

#include "shell/printer_routines.h"
#include "shell/routines.h"

namespace crew::explain {

void print_pages(const std::vector<std::vector<std::string>>& pages, PrinterSink& printer,
                 const DateTime& now) {
  PrinterOutput out(printer);
  send_prtsetup(out);
  send_prtdate(out, now);
  for (const std::vector<std::string>& page : pages) {
    for (const std::string& line : page) {
      out.text(line);
      out.line_end();
    }
    out.send("\x0c");
  }
  printer.end_job();
  printer.flush();
}

std::vector<std::vector<std::string>> paged(const std::vector<std::string>& lines, int per_page) {
  std::vector<std::vector<std::string>> pages;
  const std::size_t n = per_page < 1 ? 1 : static_cast<std::size_t>(per_page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % n == 0) pages.emplace_back();
    pages.back().push_back(lines[i]);
  }
  return pages;
}

}  // namespace crew::explain
