// The trace a run records: the tries of each employee in the order the rules
// made them, and the holders of every position found held.

#include "explain/run_trace.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "explain/loaded_workplace.h"
#include "explain/run_facts.h"
#include "explain/run_words.h"
#include "platform/fake/fakes.h"
#include "tests/support/limits_workplace.h"
#include "tests/support/workplace_files.h"

namespace crew::explain {
namespace {

struct Loaded {
  explicit Loaded(const WorkplaceFiles& w) {
    w.write_to(dir);
    EXPECT_FALSE(workplace.load());
  }
  TempDir dir;
  FakeFiles files{dir.path()};
  LoadedWorkplace workplace{files};
};

std::vector<Try> tries_of(const RunOutcome& run, int position) {
  const EmployeeTrace& e = run.trace->employees()[static_cast<std::size_t>(position - 1)];
  const std::span<const Try> t = run.trace->tries(e);
  return std::vector<Try>(t.begin(), t.end());
}

std::string text(const Try& t) {
  static const char* outcomes[] = {"placed",    "none open",    "slot taken",   "not a shift",
                                   "not a job", "nothing open", "not a choice", "choices end"};
  return std::string(1, procedure_letter(t.procedure)) + " job " + std::to_string(t.job) +
         " shift " + std::to_string(t.shift) + " " + outcomes[static_cast<int>(t.outcome)] +
         (t.outcome == TryOutcome::kPlaced ? " slot " + std::to_string(t.slot) : "") +
         (t.outcome == TryOutcome::kChoicesEnded ? " at " + std::to_string(t.detail) : "");
}

std::vector<std::string> texts(const std::vector<Try>& tries) {
  std::vector<std::string> out;
  for (const Try& t : tries) out.push_back(text(t));
  return out;
}

// One forklift operator (job 4) on Days, one on Grave; two order pickers
// (job 5) on Days. By base wage the jobs go 1, 3, 2, 4, 6, 5.
WorkplaceFiles small() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.staffingcodes = {"01041", "01043", "02051"};
  w.workforce = {1, 2, 3};
  return w;
}

TEST(RunTrace, RecordsEveryTryInTheOrderOfTheRules) {
  static const struct {
    const char* name;
    Answers answers;
    TestEmployee second;  // after ADAMS, who takes job 4 on Days
    std::vector<std::string> tries;
    Fate fate;
  } cases[] = {
      {"D: the jobs by base wage, each shift in turn",
       {false, false},
       {"BAKER", "2", "", "", {5, 4}},
       {"D job 1 shift 0 nothing open", "D job 3 shift 0 nothing open",
        "D job 2 shift 0 nothing open", "D job 4 shift 1 none open", "D job 4 shift 2 none open",
        "D job 4 shift 3 placed slot 1"},
       Fate::kPlaced},
      {"A: the permanent job on every shift, then D",
       {true, false},
       {"BAKER", "2", "", "6", {6}},
       {"A job 6 shift 1 none open", "A job 6 shift 2 none open", "A job 6 shift 3 none open",
        "A job 6 shift 4 none open", "D job 1 shift 0 nothing open", "D job 3 shift 0 nothing open",
        "D job 2 shift 0 nothing open", "D job 4 shift 0 not a choice",
        "D job 6 shift 0 nothing open", "D job 5 shift 0 not a choice"},
       Fate::kNotPlaced},
      {"B and C: the preferred shifts, a digit beyond them and a blank in the choices",
       {true, true},
       {"BAKER", "2", "27", "4", {6, 0, 5}},
       {"B job 4 shift 2 none open", "B job 4 shift 7 not a shift", "C job 6 shift 2 nothing open",
        "C job 0 shift 2 choices end at 2", "C job 6 shift 7 nothing open",
        "C job 0 shift 7 choices end at 2",
        // D goes over the whole field of job choices: job 5 after the blank.
        "D job 1 shift 0 nothing open", "D job 3 shift 0 nothing open",
        "D job 2 shift 0 nothing open", "D job 4 shift 0 not a choice",
        "D job 6 shift 0 nothing open", "D job 5 shift 1 placed slot 2"},
       Fate::kPlaced},
  };
  for (const auto& c : cases) {
    WorkplaceFiles w = small();
    w.employees = {{"ADAMS", "1", "", "", {4}}, c.second};
    Loaded l(w);
    const RunOutcome run = l.workplace.run(c.answers, true);
    EXPECT_EQ(
        texts(tries_of(run, 1)),
        (std::vector<std::string>{"D job 1 shift 0 nothing open", "D job 3 shift 0 nothing open",
                                  "D job 2 shift 0 nothing open", "D job 4 shift 1 placed slot 1"}))
        << c.name;
    EXPECT_EQ(texts(tries_of(run, 2)), c.tries) << c.name;
    EXPECT_EQ(run.trace->employees()[1].fate, c.fate) << c.name;
  }
}

TEST(RunTrace, KnowsThePassedOverAndTheNotReached) {
  WorkplaceFiles w = small();
  w.staffingcodes = {"01041"};
  w.workforce = {1};
  w.employees = {{"EVANS", "0", "", "", {4}},
                 {"DAVIS", "1", "", "3", {4}},
                 {"ADAMS", "2", "", "", {4}},
                 {"BAKER", "3", "", "", {4}}};
  Loaded l(w);
  const RunOutcome run = l.workplace.run(Answers{false, false}, true);
  std::vector<Fate> fates;
  for (const EmployeeTrace& e : run.trace->employees()) fates.push_back(e.fate);
  EXPECT_EQ(fates, (std::vector<Fate>{Fate::kNotActive, Fate::kReservedJob, Fate::kPlaced,
                                      Fate::kNotReached}));
  EXPECT_EQ(run.trace->ended_by(), 3);
  EXPECT_TRUE(tries_of(run, 1).empty());
  EXPECT_TRUE(tries_of(run, 2).empty());
}

// Positions are filled from the top slot down and never given up in a run,
// so once every slot of a job and shift is held it stays as it is: the
// holders after the run are the holders the try met. At the limits, every
// try that found a job and shift with all positions held names holders who
// were all served before the employee, one for each position.
TEST(RunTrace, HoldersAfterTheRunAreThoseEachTryMet) {
  WorkplaceFiles w = workplace_at_limits();
  w.workforce = {1, 2, 3, 4, 5, 6, 7, 8, 56, 57};
  Loaded l(w);
  for (bool perm : {false, true}) {
    for (bool shift : {false, true}) {
      const RunOutcome run = l.workplace.run(Answers{perm, shift}, true);
      int checked = 0;
      for (const Employee& e : l.workplace.employees()) {
        for (const Try& t : run.trace->tries(run.trace->employees()[e.position - 1])) {
          if (t.outcome != TryOutcome::kNoneOpen || t.job < 1 || t.job > 100) continue;
          const int asked = run.result.counted.opentable(t.shift, t.job);
          if (asked == 0) continue;
          const std::vector<std::int16_t> held = holders(run.result.tables, t.shift, t.job);
          ASSERT_EQ(static_cast<int>(held.size()), asked);
          for (std::int16_t r : held) {
            ASSERT_LT(l.workplace.by_record(r)->position, e.position);
          }
          ++checked;
        }
      }
      EXPECT_GT(checked, 20) << perm << shift;
    }
  }
}

// A trace of the outcomes keeps what became of each employee as the trace of
// every try has it, and of a placed one only the try that placed him; the
// explanations of tries refuse it.
TEST(RunTrace, TheOutcomesAreThoseOfEveryTry) {
  WorkplaceFiles w = workplace_at_limits();
  w.workforce = {1, 2, 3, 4, 5, 6, 7, 8, 56, 57};
  Loaded l(w);
  for (bool perm : {false, true}) {
    for (bool shift : {false, true}) {
      const RunOutcome every = l.workplace.run(Answers{perm, shift}, true);
      const RunOutcome outcomes =
          l.workplace.run(Answers{perm, shift}, true, TraceDepth::kOutcomes);
      ASSERT_EQ(outcomes.trace->employees().size(), every.trace->employees().size());
      std::size_t tries = 0;
      for (std::size_t p = 0; p < every.trace->employees().size(); ++p) {
        const EmployeeTrace& a = every.trace->employees()[p];
        const EmployeeTrace& b = outcomes.trace->employees()[p];
        EXPECT_EQ(b.record, a.record);
        EXPECT_EQ(b.fate, a.fate);
        EXPECT_EQ(b.started, a.started);
        const std::span<const Try> kept = outcomes.trace->tries(b);
        tries += every.trace->tries(a).size();
        if (a.fate != Fate::kPlaced) {
          EXPECT_TRUE(kept.empty()) << "position " << p + 1;
          continue;
        }
        ASSERT_EQ(kept.size(), 1u) << "position " << p + 1;
        const Try& placing = every.trace->tries(a).back();
        EXPECT_EQ(kept[0].job, placing.job);
        EXPECT_EQ(kept[0].shift, placing.shift);
        EXPECT_EQ(kept[0].slot, placing.slot);
        EXPECT_EQ(kept[0].procedure, placing.procedure);
      }
      EXPECT_LT(outcomes.trace->memory_bytes() * 4, every.trace->memory_bytes());
      EXPECT_GT(tries, outcomes.trace->employees().size());
      EXPECT_THROW(every_try(outcomes), std::logic_error);
      EXPECT_EQ(&every_try(every), &*every.trace);
    }
  }
}

}  // namespace
}  // namespace crew::explain
