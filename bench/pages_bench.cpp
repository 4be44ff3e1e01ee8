// The pages of the largest employee list: 500 employees with 20 job choices
// each, in the report's shape (name lines in emphasized print, the job
// choices in two columns), laid out and drawn as PDF. Time per page and the
// size of the PDF.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_guard.h"
#include "pages/page_layout.h"
#include "pages/pdf_document.h"
#include "pages/printer_font.h"
#include "platform/fake/fakes.h"
#include "shell/formulas.h"
#include "shell/printer_output.h"

namespace {

using namespace std::string_literals;

// The complete employee list as CREWLIST sends it, from its set-up codes to
// its form feed.
std::string employee_list() {
  crew::FakePrinter printer;
  crew::PrinterOutput out(printer);
  // The literal is split because a hex escape takes every hex digit after it: joined, \x1b and 0
  // would read as the single escape \x1b0.
  out.send(
      "\x1b@\x1b"
      "0\x1bN\x06");
  out.line_end();
  out.line_end();
  out.send("\x0e");
  out.tab(12);
  out.send("03-07-1987");
  out.line_end();
  out.line_end();
  out.send("\x14");
  out.line_end();
  out.send("\x0e");
  out.tab(13);
  out.send("EMPLOYEE LIST\x14");
  out.line_end();
  for (int e = 1; e <= 500; ++e) {
    std::string name = "EMPLOYEE NUMBER " + std::to_string(e);
    // Padding keeps the name lines equally long: "EMPLOYEE NUMBER 500" has 19 characters and gets
    // one blank, and 10000 + e always has five digits.
    name.resize(20, ' ');
    std::string seniority = std::to_string(e);
    seniority.resize(4, ' ');
    // The s suffix makes a std::string of three bytes that keeps the leading zero byte; a plain
    // literal read as a C string would end there. E is a hex digit, hence the split.
    out.send(
        "\x00\x1b"
        "E"s);
    out.send(seniority + "-" + name + "  EMPL. #" + std::to_string(10000 + e) +
             "  HIRE DATE: 01-02-1980  TEL.: 555-0100");
    out.send(
        "\x1b"
        "F");
    out.line_end();
    out.send("PREFERRED JOB: " + crew::number_text(7) + ") Clerk");
    out.line_end();
    out.send("PREFERRED SHIFT(s): Days  Swing ");
    out.line_end();
    for (int p = 1; p <= 20; ++p) {
      // Odd choices start at column 1 and even ones at 41, so the 20 choices form ten pairs.
      out.tab(p % 2 == 1 ? 1 : 41);
      out.send(crew::number_text(p + 3) + ") Job description " + std::to_string(p));
      out.next_zone();
    }
    out.line_end();
    out.line_end();
  }
  out.send("\x0c\x1b@");
  return printer.bytes;
}

void BM_LayOutEmployeeList(benchmark::State& state) {
  // Built once, outside the timed loop, so that only the layout is measured.
  const std::string bytes = employee_list();
  std::size_t pages = 0;
  for (auto _ : state) {
    crew::pages::PageLayout layout;
    layout.feed(bytes);
    const std::vector<crew::pages::Page> sheets = layout.finish();
    pages = sheets.size();
    benchmark::DoNotOptimize(sheets.data());
  }
  state.counters["pages"] = static_cast<double>(pages);
  // The pages of one iteration are multiplied by the iterations, divided by the time and inverted:
  // 10 pages, 100 iterations and 2 s give 500 pages a second, shown as 0.002 s per page.
  state.counters["time_per_page"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  // The library expects the total over all iterations, not the bytes of one.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LayOutEmployeeList)->Unit(benchmark::kMillisecond);

// Lays the pages out again inside the loop, so the time covers layout and PDF together; the
// benchmark above gives the layout's share. The font is looked up once, beforehand.
void BM_EmployeeListAsPdf(benchmark::State& state) {
  const std::string bytes = employee_list();
  std::string problem;
  const std::unique_ptr<crew::pages::PrinterFont> font = crew::pages::PrinterFont::find(&problem);
  if (!crew::bench_require(state, font != nullptr, problem)) return;
  std::size_t pages = 0, pdf_bytes = 0;
  for (auto _ : state) {
    crew::pages::PageLayout layout;
    layout.feed(bytes);
    const std::vector<crew::pages::Page> sheets = layout.finish();
    const std::optional<std::string> pdf =
        crew::pages::pdf_document(sheets, crew::pages::kLetter, *font, "bench", &problem);
    // The error is already set on the state when the loop is left, so the counters below, from the
    // last good iteration or zero, do not pass for a result.
    if (!crew::bench_require(state, pdf.has_value(), "no PDF: " + problem)) break;
    pages = sheets.size();
    pdf_bytes = pdf->size();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pdf_bytes"] = static_cast<double>(pdf_bytes);
  state.counters["time_per_page"] =
      benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmployeeListAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace
