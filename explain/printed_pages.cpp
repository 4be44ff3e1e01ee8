/*
 * Turns report text into the bytes of a print job: paged cuts the lines into pages, send_pages
 * writes them behind the printer set-up and date heading, and print_pages adds the end of the job
 * and the flush.
 */
#include "explain/printed_pages.h"

#include "platform/utf8_text.h"
#include "shell/printer_routines.h"
#include "shell/routines.h"

namespace crew::explain {

void send_pages(PrinterOutput& out, const std::vector<std::vector<std::string>>& pages,
                const DateTime& now) {
  send_prtsetup(out);
  send_prtdate(out, now);
  for (const std::vector<std::string>& page : pages) {
    for (const std::string& line : page) {
      out.text(line);
      out.line_end();
    }
    out.send("\x0c");
  }
}

void print_pages(const std::vector<std::vector<std::string>>& pages, PrinterSink& printer,
                 const DateTime& now) {
  PrinterOutput out(printer);
  send_pages(out, pages, now);
  printer.end_job();
  printer.flush();
}

std::string printer_text(const std::string& utf8) {
  Cp437Text t = utf8_to_cp437(utf8);
  if (!t.fault) return t.bytes;
  std::string out;
  for (unsigned char ch : utf8) out += ch < 128 ? static_cast<char>(ch) : '?';
  return out;
}

std::vector<std::vector<std::string>> paged(const std::vector<std::string>& lines, int per_page) {
  std::vector<std::vector<std::string>> pages;
  // A per_page below 1 counts as 1, which keeps the modulus below from dividing by zero. Five
  // lines at 2 a page give pages of 2, 2 and 1.
  const std::size_t n = per_page < 1 ? 1 : static_cast<std::size_t>(per_page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % n == 0) pages.emplace_back();
    pages.back().push_back(lines[i]);
  }
  return pages;
}

}  // namespace crew::explain
