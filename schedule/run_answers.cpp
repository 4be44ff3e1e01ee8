#include "schedule/run_answers.h"

#include <optional>
#include <string>

#include "schedule/history_view.h"
#include "widgets/screen_text.h"

namespace crew {

namespace {

// Asks the two questions of CREWSET's run on a screen of their own; "m"
// goes to the menu, as at every key wait.
explain::Answers ask_answers(Shell& sh, std::string_view title) {
  sh.box(title);
  explain::Answers a;
  a.permfirst = ask_yes_no(sh, 7, "Give priority to PERMANENT job");
  a.shiftfirst = ask_yes_no(sh, 9, "Give priority to SHIFT PREFERENCE");
  return a;
}

// The answers of the last run: of this SCHEDULE's last results or posting, else of the
// latest run posted in the workplace's histories (CREWSET's printed listing,
// crewrun's run sheet, page or posting), with where they come from.
struct LastRun {
  explain::Answers answers;
  std::string from;
};

std::optional<LastRun> last_run(ScheduleState& st) {
  if (st.last_answers) return LastRun{*st.last_answers, st.last_answers_from};
  const HistoryEntry* latest = nullptr;
  const std::vector<HistorySource> sources = read_histories(st.sh.files(), st.sh.defaults);
  for (const HistorySource& source : sources) {
    for (const HistoryEntry& e : source.read.entries) {
      if (e.cause == "run posted" && (!latest || e.time > latest->time)) latest = &e;
    }
  }
  if (!latest) return std::nullopt;
  auto yes = [latest](const char* fact) {
    const auto f = latest->facts.find(fact);
    return f != latest->facts.end() && f->second == "y";
  };
  std::string when = latest->time.substr(0, 16);
  if (when.size() > 10) when[10] = ' ';
  return LastRun{{yes("permanent first"), yes("shift first")},
                 "the run posted " + when + " by " + latest->author.login};
}

}  // namespace

std::string answer_words(bool yes) { return yes ? "yes" : "no"; }

explain::Answers answers_for(ScheduleState& st, std::string_view title) {
  Shell& sh = st.sh;
  if (const std::optional<LastRun> last = last_run(st)) {
    sh.box(title);
    const explain::Answers& a = last->answers;
    put_lines(sh, 7, 4,
              "The answers of " + screen_form(last->from) + ": priority to the permanent job " +
                  answer_words(a.permfirst) + ", to shift preference " +
                  answer_words(a.shiftfirst) + ".",
              kLastColumn - 4, 2);
    if (ask_yes_no(sh, 10, "The same answers again")) return a;
  }
  return ask_answers(sh, title);
}

}  // namespace crew
