#include "schedule/results_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crewset/crewset_test_rig.h"
#include "explain/posting.h"
#include "explain/run_words.h"
#include "platform/fake/fakes.h"
#include "platform/fake/screen_recorder.h"
#include "save/posted_run.h"
#include "schedule/schedule.h"
#include "tests/support/limits_workplace.h"
#include "tests/support/screen_match.h"

namespace crew {
namespace {

using explain::Answers;

std::string yn(bool b) { return b ? "y" : "n"; }

// The lines of the result listing CREWSET printed for a run with these
// answers: what stands between the end of its date heading ("\x14" and a
// line end) and the form feed after the counts.
std::vector<std::string> crewset_listing(const WorkplaceFiles& w, Answers a) {
  CrewsetRig rig(w);
  rig.run("s" + yn(a.permfirst) + yn(a.shiftfirst) + "y" + " q");
  const std::string& bytes = rig.printer.bytes;
  const std::size_t from = bytes.find("\x14\r\n");
  const std::size_t to = bytes.find('\x0c', from);
  EXPECT_NE(from, std::string::npos) << dump_bytes(bytes);
  EXPECT_NE(to, std::string::npos) << dump_bytes(bytes);
  const std::string listing = bytes.substr(from + 3, to - from - 3);
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = listing.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(listing.substr(at, end - at));
  }
  lines.push_back(listing.substr(at));
  return lines;
}

// The listing part of the results: the lines before the two empty ones
// above the employees without work.
std::vector<std::string> shown_listing(const ResultLines& r) {
  std::vector<std::string> lines;
  for (const ViewerLine& l : r.lines) lines.push_back(l.text);
  const auto title = std::find(lines.begin(), lines.end(), kWithoutWorkTitle);
  EXPECT_NE(title, lines.end());
  EXPECT_GE(title - lines.begin(), 2);
  lines.erase(title - 2, lines.end());
  return lines;
}

WorkplaceFiles small_workplace() {
  WorkplaceFiles w;
  w.jobs = {{"Supervisor", "38.50"},   {"Union steward", "24.75"},
            {"Trainer", "27.40"},      {"Forklift operator", "14.85"},
            {"Order picker", "11.20"}, {"Shipping clerk", "13.60"}};
  // 2 forklift operators on Days, 1 shipping clerk on Grave, 3 order pickers
  // on Swing, 1 on Relief.
  w.staffingcodes = {"02041", "01063", "03052", "01054"};
  w.workforce = {1, 2, 3, 4};
  w.employees = {
      {"ADAMS", "3", "2", "5", {4, 6}}, {"BAKER", "1", "31", "", {6, 4}},
      {"CLARK", "2", "", "2", {5}},     {"DAVIS", "4", "4", "6", {5, 4}},
      {"EVANS", "0", "1", "", {4}},     {"FORD", "5", "23", "4", {5, 0, 6}},
      {"GRANT", "6", "", "", {5}},      {"HILL", "7", "2", "", {6, 5}},
  };
  return w;
}

TEST(ResultsView, TheListingAgreesLineForLineWithCrewsetsPrintedListing) {
  for (const auto& [name, w] :
       {std::pair{"small", small_workplace()}, std::pair{"at the limits", workplace_at_limits()}}) {
    TempDir dir;
    w.write_to(dir);
    FakeFiles files(dir.path());
    explain::LoadedWorkplace lw(files);
    ASSERT_FALSE(lw.load()) << name;
    for (const Answers a :
         {Answers{false, false}, Answers{true, false}, Answers{false, true}, Answers{true, true}}) {
      const std::vector<std::string> printed = crewset_listing(w, a);
      ASSERT_GT(printed.size(), 10u) << name;
      const ResultLines r = result_lines(lw, lw.run(a, true));
      EXPECT_EQ(shown_listing(r), printed)
          << name << ", permanent " << a.permfirst << ", shift " << a.shiftfirst;
    }
  }
}

TEST(ResultsView, EmployeesWithoutWorkAndTheVacanciesNameWhoAndWhy) {
  const WorkplaceFiles w = small_workplace();
  TempDir dir;
  w.write_to(dir);
  FakeFiles files(dir.path());
  explain::LoadedWorkplace lw(files);
  ASSERT_FALSE(lw.load());
  const ResultLines r = result_lines(lw, lw.run(Answers{}, true));
  std::vector<std::string> after;
  bool in = false;
  for (const ViewerLine& l : r.lines) {
    if (l.text == kWithoutWorkTitle) in = true;
    if (in) after.push_back(l.text);
  }
  const std::string all = [&] {
    std::string s;
    for (const std::string& l : after) s += l + "\n";
    return s;
  }();
  // EVANS (seniority 0) is not active; the vacancies section follows.
  EXPECT_NE(all.find("EVANS: not active"), std::string::npos) << all;
  EXPECT_NE(all.find(kVacanciesTitle), std::string::npos) << all;
  // Every employee line names its employee, for Enter and for "go to".
  for (std::size_t i = 0; i < r.lines.size(); ++i) {
    const explain::Employee* e = r.employees[i];
    if (!e) continue;
    EXPECT_NE(r.lines[i].text.find(explain::name_of(*e)), std::string::npos) << r.lines[i].text;
    EXPECT_EQ(r.lines[i].name, e->fields.emplname);
  }
}

// SCHEDULE's "r": the answers asked, the results in the viewer, a name
// searched, Enter on it shows the explanation, which "p" prints.
TEST(ResultsView, RInTheMenuShowsTheResultsAndEnterTheEmployeesExplanation) {
  const WorkplaceFiles w = small_workplace();
  TempDir dir;
  w.write_to(dir);
  FakeDevices fake{dir.path()};
  ScreenRecorder recorder{fake.keys};
  fake.use(recorder);
  fake.keys.type("rnn/davis\r\rpy");
  recorder.script_done();
  EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
  const std::vector<std::string> titles = recorder.titles;
  ASSERT_GE(titles.size(), 3u);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "RESULTS OF A RUN OF THE DATA AS THEY ARE"),
            titles.end());
  EXPECT_EQ(titles.back(), "WHY: DAVIS");
  // The explanation printed, after its title.
  const std::string& bytes = fake.printer.bytes;
  const std::size_t t = bytes.find("WHY: DAVIS\r\n");
  ASSERT_NE(t, std::string::npos) << dump_bytes(bytes);
  EXPECT_NE(bytes.find("DAVIS", t + 12), std::string::npos);
  EXPECT_EQ(bytes.back(), '\x0c');
  // Nothing written but the printout: the folder holds the files it held.
  for (const char* f :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    EXPECT_TRUE(dir.read(f).has_value()) << f;
  }
}

// A workplace CREWSET would not schedule gives no results: the menu says why.
TEST(ResultsView, AWorkplaceCrewsetWouldNotScheduleSaysWhyOnTheMenu) {
  static const struct {
    const char* name;
    void (*spoil)(TempDir&);
    const char* says;
  } cases[] = {
      {"an empty work force", [](TempDir& d) { d.write("FORCE.INF", "\"\"\r\n"); },
       "No results: the work force is empty, and CREWSET runs only with one"},
      {"a job list cut short", [](TempDir& d) { d.write("JOBLIST.INF", "6\r\n"); },
       "No results: CREWSET would stop on Input past end"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    small_workplace().write_to(dir);
    c.spoil(dir);
    FakeDevices fake{dir.path()};
    fake.keys.type("rnn");
    EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
    EXPECT_NE(fake.screen().row_text(24).find(c.says), std::string::npos)
        << c.name << ": " << fake.screen().row_text(23) << "\n"
        << fake.screen().row_text(24);
    EXPECT_NE(fake.screen().row_text(2).find("WORK FORCE SCHEDULER"), std::string::npos) << c.name;
  }
}

// The next "r" offers the answers of the last run: of the results shown
// before, else of the latest run posted in the history.
TEST(ResultsView, TheNextROffersTheAnswersOfTheLastRun) {
  auto trimmed_row = [](const Screen& s, int r) {
    std::string t = s.row_text(r);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
  };
  auto offer = [&](const Screen& s) { return trimmed_row(s, 7) + " " + trimmed_row(s, 8); };
  static const struct {
    const char* name;
    bool posted;       // a run with both answers yes posted in the history
    const char* keys;  // the offer shown before the last key
    const char* offer;
    const char* heading;  // after the last key
  } cases[] = {
      {"the results shown before", false, "ryn\x1bry",
       "The answers of the last results shown: priority to the permanent job yes, to shift "
       "preference no.",
       "Priority to the permanent job: yes    to shift preference: no"},
      {"a run posted", true, "ry", "The answers of the run posted 20",
       "Priority to the permanent job: yes    to shift preference: yes"},
      {"a run posted, not taken", true, "rnnn", "The answers of the run posted 20",
       "Priority to the permanent job: no    to shift preference: no"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    small_workplace().write_to(dir);
    FakeDevices fake{dir.path()};
    ScreenRecorder recorder{fake.keys};
    fake.use(recorder);
    if (c.posted) {
      PostedRun posted;
      posted.posted_as = "result listing printed";
      posted.permfirst = true;
      posted.shiftfirst = true;
      ASSERT_TRUE(record_posted_run(fake.files, "EMPLFILE.INF", posted).recorded()) << c.name;
    }
    const std::string keys = c.keys;
    fake.keys.type(keys);
    recorder.script_done();
    EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
    const std::size_t offered = keys == "rnnn" ? 1 : keys.size() - 1;
    const Screen* before = recorder.before_key(offered);
    ASSERT_NE(before, nullptr) << c.name;
    EXPECT_NE(offer(*before).find(c.offer), std::string::npos) << c.name << ": " << offer(*before);
    EXPECT_EQ(trimmed_row(fake.screen(), 4), c.heading) << c.name;
  }
}

// The results end with what changed since the last posting, as crewrun
// --changes tells it; before there is a posting, they say there is none.
TEST(ResultsView, TheResultsEndWithTheChangesSinceTheLastPosting) {
  const Answers none{false, false};
  auto post = [&](Files& files) {
    explain::LoadedWorkplace w(files);
    ASSERT_FALSE(w.load());
    const explain::RunOutcome run = w.run(none, true);
    ASSERT_TRUE(record_posted_run(files, explain::history_beside(w),
                                  explain::posted_run_of(w, run, explain::kPostedAsPosting))
                    .recorded());
  };
  static const struct {
    const char* name;
    bool posted;
    bool task_taken_out;  // after the posting, task 4 out of the work force
    std::vector<std::string> shown;
  } cases[] = {
      {"no posting yet", false, false, {"None to tell: no run has been posted yet"}},
      {"nothing changed since",
       true,
       false,
       {"Nothing changed: every employee has the job and shift of the posting."}},
      {"a task taken out since",
       true,
       true,
       {"Data changes since the posting", "FORCE.INF work force, tasks: 1 2 3 4 -> 1 2",
        "5 Order picker on Relief: 0 of 1 -> 0 of 0"}},
  };
  for (const auto& c : cases) {
    WorkplaceFiles workplace = small_workplace();
    TempDir dir;
    workplace.write_to(dir);
    FakeDevices fake{dir.path()};
    if (c.posted) post(fake.files);
    if (c.task_taken_out) {
      workplace.workforce = {1, 2, 3};
      workplace.write_to(dir);
    }
    // The changes are the last part of the results on the screen (and
    // SCHEDULE's start records the work force changed outside the family).
    ScreenRecorder recorder{fake.keys};
    fake.use(recorder);
    fake.keys.type(std::string(c.posted ? "ry" : "rnn") + "/CHANGES SINCE\r");
    recorder.script_done();
    EXPECT_THROW(run_schedule(fake.devices()), ScriptExhausted);
    bool shown = false;
    for (int r = 1; r <= 25; ++r) {
      shown = shown || fake.screen().row_text(r).find(kChangesTitle) != std::string::npos;
    }
    EXPECT_TRUE(shown) << c.name << "\n" << fake.screen().dump();

    // What they tell, as crewrun --changes tells it.
    explain::LoadedWorkplace w(fake.files);
    ASSERT_FALSE(w.load()) << c.name;
    std::string text;
    for (const std::string& l : changes_lines_since(fake.files, w, none)) text += l + "\n";
    for (const std::string& part : c.shown) {
      EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
    }
  }
}

}  // namespace
}  // namespace crew
