// The result listing that ends every scheduling run.

#include "results/listing_lines.h"
#include "results/printed_run.h"
#include "results/results.h"
#include "results/run_results.h"
#include "shell/data_routines.h"
#include "shell/formulas.h"

namespace crew {

namespace {

// A job has positions in the work force when on some shift a position is still
// open or its first slot is held. Slots above `maxslots` were not cleared by
// the latest run and belong to an earlier one, so with `maxslots` 0 (a work
// force without positions) no slot counts.
bool has_positions(const SchedulingTables& t, int j) {
  for (int s = 1; s <= 4; ++s) {
    if (t.opentable(s, j) != 0) return true;
    if (t.maxslots >= 1 && t.slottable(s, j, 1) != 0) return true;
  }
  return false;
}

// The listing on the screen. When it is not printed it is read a page at a
// time: before an employee or vacancy line once the cursor has reached row 23,
// at a line end on row 24, and before a text that would wrap from row 24 (a
// heading of 80 characters), each of which would scroll a row away unseen, the
// any-key prompt stands on row 25 ("m" leaves for the main menu) and the
// screen is cleared; the listing goes on at row 1 without repeating the job
// heading. When it is printed the screen simply scrolls.
class ListingScreen {
 public:
  ListingScreen(Shell& sh, bool printing) : sh_(sh), con_(sh.console()), paged_(!printing) {}

  // A text at the cursor, after the page break that it would wrap into.
  void write(const std::string& text) {
    if (would_scroll(text.size())) next_page();
    con_.write(text);
  }

  // A line end, or the page break that stands for it on row 24.
  void line_end() {
    if (paged_ && con_.screen().row() >= kLastRow) {
      next_page();
      return;
    }
    con_.line_end();
  }

  // An employee or vacancy line, after the page break that a full page asks
  // for. Such a line starts on row 22 at the latest, and even one of a record
  // whose fields fill its 128 bytes ends before row 24.
  void show(const OutputLine& items) {
    if (paged_ && con_.screen().row() >= kLastRow - 1) next_page();
    for (const std::string& item : items) con_.write(item);
    line_end();
  }

 private:
  // The last row that the listing writes; the rows above it scroll.
  static constexpr int kLastRow = kScreenRows - 1;

  // True when `length` characters written from the cursor would scroll the
  // page: the cursor moves on to the next row as soon as column 80 is written.
  bool would_scroll(std::size_t length) const {
    if (!paged_) return false;
    const Screen& s = con_.screen();
    const std::size_t rows_down =
        (static_cast<std::size_t>(s.column() - 1) + length) / kScreenColumns;
    return static_cast<std::size_t>(s.row()) + rows_down > kLastRow;
  }

  void next_page() {
    sh_.prompt();
    con_.clear();
  }

  Shell& sh_;
  Console& con_;
  bool paged_;
};

}  // namespace

void result_listing(Shell& sh, DataTables& data, RunResults& run) {
  Console& con = sh.console();
  PrinterOutput& out = sh.printer();
  DataTables& d = data;
  SchedulingTables& t = run.tables;
  const bool printing = run.printanswer == "y";

  con.clear();
  int jobsfilled = 0;
  int jobsvacant = 0;
  if (printing) sh.call("prtdate");

  ListingScreen screen(sh, printing);
  for (int p = 1; p <= d.jobtable.jobcount; ++p) {
    const int j = d.joborder.at(p);
    if (!has_positions(t, j)) continue;
    const std::string heading = jobheading(d.jobtable.job_or_empty(j).jobdescription);
    screen.line_end();
    screen.line_end();
    screen.write(heading);
    if (printing) {
      out.line_end();
      out.line_end();
      out.text(heading);
    }
    for (int s = 1; s <= 4; ++s) {
      screen.line_end();
      screen.write(shiftname(s));
      screen.line_end();
      if (printing) {
        out.line_end();
        out.text(shiftname(s));
        out.line_end();
      }
      // Slots fill from the top down and the open count is counted down as
      // vacancy lines are shown, so exactly `opentable` vacancy lines appear,
      // in the first empty slots met from `maxslots` down.
      for (int k = t.maxslots; k >= 1; --k) {
        const int r = t.slottable(s, j, k);
        std::int16_t& open = t.opentable(s, j);
        if (r <= 0 && open <= 0) continue;
        if (r > 0) {
          read_emplrecord(d, r);
          if (printing) print_line(out, employee_line(d.emplrecord));
          screen.show(employee_line(d.emplrecord));
          ++jobsfilled;
        } else {
          if (printing) print_line(out, vacancy_line());
          screen.show(vacancy_line());
          --open;
          ++jobsvacant;
        }
      }
    }
  }

  screen.line_end();
  screen.line_end();
  sh.set_foreground(sh.hicolor);
  con.tab(15);
  con.write(number_text(jobsfilled));
  sh.set_foreground(sh.fgcolor);
  con.write("JOBS FILLED    ");
  sh.set_foreground(sh.hicolor);
  con.write(number_text(jobsvacant));
  sh.set_foreground(sh.fgcolor);
  con.write("JOBS LEFT VACANT");

  if (printing) {
    out.line_end();
    out.line_end();
    out.text(number_text(jobsfilled));
    out.text("JOBS FILLED    ");
    out.text(number_text(jobsvacant));
    out.text("JOBS LEFT VACANT");
    out.send("\x0c");
    sh.end_print_job();
    // The paper posted, the run is on record.
    record_printed_run(sh, data, run, jobsfilled, jobsvacant);
  }

  con.locate(25, 30);
  sh.set_foreground(sh.hicolor);
  con.write("Hit any key to go on");
  sh.set_foreground(sh.fgcolor);
  sh.inkey();
}

}  // namespace crew
