// Every message and line SCHEDULE's screens can show fits its place: at the
// data model's limits (100 jobs and tasks, 500 employees, a work force of
// 255), with the longest texts the files may hold where a message names them
// (field names, descriptions, task names), the largest numbers, every kind of
// refusal, and the longest file and error names, no text is cut where it
// stands and no message needs more than its rows.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/fake/fault_files.h"
#include "schedule/schedule_test_rig.h"
#include "tests/support/limits_workplace.h"
#include "widgets/screen_text.h"

namespace crew {
namespace {

std::vector<CutText> g_cuts;

void record_cut(const CutText& cut) { g_cuts.push_back(cut); }

// The workplace at the data model's limits, its texts as long as a message
// may name them: descriptions of 42 characters (the job list's column), task
// names of 63 (the task list's heading), field names of 255.
void put_longest(ScheduleRig& rig) {
  WorkplaceFiles w = workplace_at_limits();
  for (std::size_t j = 0; j < w.jobs.size(); ++j) {
    w.jobs[j].description = "Description of job " + std::to_string(j + 1);
    w.jobs[j].description.resize(42, 'D');
  }
  rig.files().put("DEFAULT.INF", w.default_file());
  rig.files().put("JOBLIST.INF", w.joblist_file());
  std::string tasks = "100\r\n";
  for (std::size_t t = 0; t < w.staffingcodes.size(); ++t) {
    std::string name = "Task " + std::to_string(t + 1) + " ";
    name.resize(63, 'T');
    tasks += "\"" + name + "\",\"" + w.staffingcodes[t] + "\"\r\n";
  }
  rig.files().put("TASK.INF", tasks);
  rig.files().put("FORCE.INF", w.force_file());
  std::string fields = "8\r\n";
  for (int k = 0; k < 8; ++k) {
    std::string name = "Field " + std::to_string(k + 1) + " of the longest name";
    name.resize(255, 'F');
    fields += "\"" + name + "\"," + std::to_string(WorkplaceFiles::kWidths[k]) + "\r\n";
  }
  rig.files().put("EMPLOYEE.INF", fields);
  rig.files().put("EMPLFILE.INF", w.emplfile());
}

struct Tour {
  const char* name;
  std::function<void(ScheduleRig&)> keys;
  std::function<void(ScheduleRig&)> setup = nullptr;
};

void key(ScheduleRig& r, KeyEvent::NoCode k) { r.keys().key(k); }

TEST(MessageWidth, NoScreenCutsAMessageOrALineAtTheLimits) {
  const std::string erase(6, '\b');
  const Tour tours[] = {
      {"the menu and its status block", [](ScheduleRig&) {}},
      {"the jobs: the last job, which everything names, its form, every refusal",
       [&](ScheduleRig& r) {
         r.keys().type("j");
         key(r, KeyEvent::kEnd);
         r.keys().type("rx");  // not removed; not a key
         key(r, KeyEvent::kInsert);
         r.keys().type("\r");  // the form: bracket, description, base wage
         key(r, KeyEvent::kEnd);
         r.keys().type("ABCDEFGHI\tX\t" + erase + "1..");
         key(r, KeyEvent::kPageDown);
         r.keys().type(
             "\x1b"
             "a");  // no job 101
         key(r, KeyEvent::kHome);
         r.keys().type("\r\t" + std::string(42, '\b') + "x\x1bs");  // job 1 refused
       }},
      {"the tasks: the last task, its form, a crew of no job",
       [&](ScheduleRig& r) {
         r.keys().type("t");
         key(r, KeyEvent::kEnd);
         r.keys().type("rz\r");  // not removed; not a key; the form
         r.keys().type("X\t9\t\b\b99\t\b\b0\x1bs");
       }},
      {"the employees: the last one's form, each field refused",
       [&](ScheduleRig& r) {
         r.keys().type("e");
         key(r, KeyEvent::kEnd);
         r.keys().type("\r" + std::string(20, 'X') + "\tX\tX\t\t\t\b\b\b\b11\t\b\b\b2\t");
         key(r, KeyEvent::kEnd);
         r.keys().type(" 999 150\x1bs/zzzz\x1bq");
       }},
      {"the work force: a task beyond the tasks, moves that cannot be made",
       [&](ScheduleRig& r) {
         r.keys().type("wua1\r");  // not up; not added to 255 tasks
         key(r, KeyEvent::kEnd);
         r.keys().type(
             "da999\r\x1b"
             "xrs");
       }},
      {"the default parameters",
       [&](ScheduleRig& r) {
         r.keys().type("d x\r99\r");
         key(r, KeyEvent::kDown);
         key(r, KeyEvent::kRight);
         r.keys().type("s");
       }},
      {"the check",
       [](ScheduleRig& r) {
         r.keys().type("c");
         key(r, KeyEvent::kEnd);
         r.keys().type("x");
       }},
      {"a workplace whose data drive is not there: the status block", [](ScheduleRig&) {},
       [](ScheduleRig& r) {
         r.files().put("DEFAULT.INF",
                       "9\r\n\"7\",\"0\",\"14\",\"n\",\"\",\"\",\"Q:\",\"\",\"n\"\r\n");
       }},
      {"each editor of a file the programs stop on",
       [&](ScheduleRig& r) {
         for (const char* editor : {"e", "j", "t", "w", "d"}) {
           r.keys().type(editor).type("\x1b\x1b\x1b");
         }
       },
       [](ScheduleRig& r) {
         for (const char* name :
              {"EMPLFILE.INF", "JOBLIST.INF", "TASK.INF", "FORCE.INF", "DEFAULT.INF"}) {
           r.files().put(name, *r.files().get(name) + "\x1a,,\"");
         }
         r.files().put("JOBLIST.INF", "101\r\n");
         r.files().put("TASK.INF", "5\r\n");
         r.files().put("FORCE.INF", "");
         r.files().put("DEFAULT.INF", "11\r\n");
       }},
      {"a save that the disk refuses", [](ScheduleRig& r) { r.keys().type("j\r\b1\x1bs"); },
       [](ScheduleRig& r) { r.fake.files.fail_nth(FileOp::kCommit, 1, EISDIR); }},
      {"a save whose folder cannot be flushed",
       [](ScheduleRig& r) { r.keys().type("e\r\t\b9\x1bs"); },
       [](ScheduleRig& r) { r.fake.files.fail_nth(FileOp::kFolderSync, 1, EIO); }},
      {"a save another program's lock keeps out",
       [](ScheduleRig& r) { r.keys().type("w").type("rs"); },
       [](ScheduleRig& r) { r.fake.files.fail_nth(FileOp::kLock, 1, EWOULDBLOCK); }},
  };
  const CutWatcher before = watch_cut_texts(record_cut);
  for (const Tour& t : tours) {
    ScheduleRig rig;
    put_longest(rig);
    if (t.setup) t.setup(rig);
    t.keys(rig);
    g_cuts.clear();
    rig.run();
    std::set<std::string> told;
    for (const CutText& c : g_cuts) {
      const std::string where = "row " + std::to_string(c.row) + " column " +
                                std::to_string(c.column) + " has " + std::to_string(c.width) +
                                " columns for \"" + c.text + "\"";
      if (told.insert(where).second) ADD_FAILURE() << t.name << ": " << where;
    }
  }
  watch_cut_texts(before);
}

}  // namespace
}  // namespace crew
