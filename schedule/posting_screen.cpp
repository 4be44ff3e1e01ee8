/*
 * Runs the schedule on the data files, shows how many positions it fills, and on a yes records the
 * run in the history and prints its roster. The steps go from harmless to lasting: load, run, ask,
 * record, print. Each early return tells the user that nothing was posted.
 */
#include "schedule/posting_screen.h"

#include <string>

#include "explain/placements.h"
#include "explain/posting.h"
#include "explain/printed_pages.h"
#include "explain/roster.h"
#include "save/posted_run.h"
#include "schedule/results_view.h"
#include "schedule/run_answers.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr char kTitle[] = "POST THE RUN OF THE DATA AS THEY ARE";

}  // namespace

void posting_screen(ScheduleState& st) {
  Shell& sh = st.sh;
  const explain::Answers answers = answers_for(st, kTitle);
  sh.box("Running the schedule . . . please wait");
  explain::LoadedWorkplace w(sh.files());
  if (const std::optional<explain::LoadFault> fault = w.load()) {
    st.tell(screen_form("Nothing was posted: " + load_fault_words(*fault) + "."), true);
    return;
  }
  // Run once, before the question: the counts shown, the entry recorded and the roster printed all
  // come from this one result.
  const explain::RunOutcome run = w.run(answers, true);
  const explain::ListingCounts counts = explain::listing_counts(w.data(), run.result);
  sh.box(kTitle);
  put_lines(sh, 7, 4,
            "The run with priority to the permanent job " + answer_words(answers.permfirst) +
                ", to shift preference " + answer_words(answers.shiftfirst) + ": " +
                std::to_string(counts.filled) + " positions filled, " +
                std::to_string(counts.vacant) + " left vacant.",
            kLastColumn - 4, 2);
  // A no returns before anything is written or printed.
  if (!ask_yes_no(sh, 10, "Post the run and print its roster")) {
    st.tell("Nothing was posted.");
    return;
  }
  const RunRecord record =
      record_posted_run(sh.files(), explain::history_beside(w),
                        explain::posted_run_of(w, run, explain::kPostedAsPosting));
  if (!record.recorded()) {
    // Without its record the posting would be no definite run to compare
    // with later: nothing is printed.
    st.tell(screen_form("The run was not posted: the workplace's history cannot be written (" +
                        record.why_not + "); nothing was printed."),
            true);
    return;
  }
  // Reached only once the run is recorded, so a declined or unrecorded run is not remembered here
  // as the one just posted.
  st.last_answers = answers;
  st.last_answers_from = "the run just posted";
  // A printer fault ends in the standard error stop, the posting recorded.
  explain::send_pages(sh.printer(), explain::roster_pages(w, run), sh.clock().now());
  sh.end_print_job();
  // With no destination to name, the message ends at "the printer."; otherwise a colon and the
  // destination follow.
  const std::string where = sh.printer().sink().destination();
  st.tell(screen_form("Posted as entry " + std::to_string(record.entry) +
                      " of the workplace's history; the roster went to the printer" +
                      (where.empty() ? "" : ": " + where) + "."));
}

}  // namespace crew
