// The sample workplace is sound, and holds something for every route of the
// assignment and every report.
#include "sample/sample.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "data/employee_file.h"
#include "data/file_names.h"
#include "data/force_file.h"
#include "data/numeric.h"
#include "data/task_table.h"
#include "platform/fake/fakes.h"
#include "platform/fake/memory_files.h"
#include "reading/workplace.h"
#include "tests/support/test_workplace.h"

namespace crew::sample {
namespace {

// Tests the sample workplace from two sides. The fixture loads a workplace once per test through
// its reader, and the Sample tests count what its settings, tasks, work force and employees cover.
// The WriteSample tests run write_sample on temporary folders or on files in memory and then
// compare names, bytes, modes and problems with what should be there. Faults are injected through
// the callback that supplies a folder's files, so the staging, flushing and renaming steps run
// against a real directory.
class Sample : public ::testing::Test {
 protected:
  Sample() : files_(w_.dir()), reader_(files_), loaded_(load_workplace(reader_)) {}
  std::vector<EmployeeRecord> employees() const {
    // Both the layout and the records are dereferenced unchecked, so this needs a workplace whose
    // field table and EMPLFILE.INF were loaded.
    const RecordLayout layout = *RecordLayout::of(loaded_.fieldtable, "EMPLFILE.INF");
    std::vector<EmployeeRecord> out;
    for (const std::string& r : *loaded_.records) out.push_back(layout.fields_of(r));
    return out;
  }
  // The order of these members matters: each is built from the one above it, and C++ initializes
  // them in declaration order, whatever the constructor's list says.
  TestWorkplace w_;
  FakeFiles files_;
  reading::WorkplaceReader reader_;
  reading::Workplace loaded_;
};

TEST_F(Sample, PassesTheCheck) { EXPECT_EQ(w_.check(), Problems{}) << listed(w_.check()); }

TEST_F(Sample, LooksGoodOnADarkTerminalAndKeepsQuiet) {
  ASSERT_TRUE(loaded_.default_items);
  EXPECT_EQ(loaded_.defaults.item(1), "7");
  EXPECT_EQ(loaded_.defaults.item(2), "0");
  EXPECT_EQ(loaded_.defaults.item(3), "14");
  EXPECT_EQ(loaded_.defaults.item(4), "n");
  EXPECT_EQ(loaded_.defaults.item(9), "n");
}

TEST_F(Sample, HasJobsTasksAndAWorkForceOnEveryShift) {
  // An ASSERT, not an EXPECT: the lines below dereference all three, so the test must stop here if
  // one was not loaded.
  ASSERT_TRUE(loaded_.jobs && loaded_.tasks && loaded_.workforce);
  EXPECT_GE(loaded_.jobs->size(), 18u);
  EXPECT_GE(loaded_.tasks->size(), 12u);
  EXPECT_EQ((*loaded_.jobs)[0].job.jobdescription, "Supervisor");
  std::set<int> shifts;
  std::map<int, int> uses;
  std::map<int, std::set<int>> shifts_of_job;
  for (char ch : *loaded_.workforce) {
    const int t = task_number(ch);
    ++uses[t];
    // Task numbers start at 1 and the vector at 0, so task 1 is element 0.
    const std::string& code = (*loaded_.tasks)[static_cast<std::size_t>(t - 1)].staffingcode;
    shifts.insert(staffing_shift(code));
    for (const StaffingGroup& g : staffing_groups(code))
      shifts_of_job[g.job].insert(staffing_shift(code));
  }
  EXPECT_EQ(shifts, (std::set<int>{1, 2, 3, 4}));
  bool twice = false, multi_shift = false;
  // `uses` has one entry for each different task, so a count above 1 means the same task number
  // came up again in the work force.
  for (auto [t, n] : uses) twice = twice || n > 1;
  for (auto& [j, s] : shifts_of_job) multi_shift = multi_shift || s.size() > 1;
  EXPECT_TRUE(twice) << "a task that stands twice in the work force";
  EXPECT_TRUE(multi_shift) << "a job with positions on several shifts";
  // Strictly more than half: with 12 tasks, 6 different ones in use would fail (12 > 12) and 7
  // would pass.
  EXPECT_GT(uses.size() * 2, loaded_.tasks->size()) << "most tasks in the work force";
}

TEST_F(Sample, HasEmployeesForEveryRouteAndEveryListRule) {
  const std::vector<EmployeeRecord> all = employees();
  EXPECT_GE(all.size(), 70u);
  std::set<std::pair<bool, bool>> routes;  // has preferred job, has preferred shifts
  std::set<int> reserved;
  std::map<std::string, int> seniorities;
  int inactive = 0, deleted = 0, short_phones = 0, area_phones = 0, choice_of_reserved = 0;
  for (const EmployeeRecord& e : all) {
    // Deleted records are taken out before their seniority is looked at, so none of them is also
    // counted as inactive.
    if (e.emplname.starts_with("zzzzz")) {
      ++deleted;
      continue;
    }
    if (numeric_value(e.seniority) < 1) {
      ++inactive;
      continue;
    }
    ++seniorities[e.seniority];
    const int prefjob = static_cast<int>(whole_value(e.prefjob));
    // Holders of the reserved jobs are left out of the routes, phones and choices below; a
    // reserved job must not pass for an ordinary preferred job in `routes`.
    if (prefjob >= 1 && prefjob <= 3) {
      reserved.insert(prefjob);
      continue;
    }
    routes.insert({numeric_value(e.prefjob) != 0, numeric_value(e.prefshifts) != 0});
    // The parenthesis is tested first because a number with an area code may hold a hyphen too:
    // "(555) 555-0100" counts only as an area phone. A phone with neither sign counts as neither.
    if (e.phone.find('(') != std::string::npos)
      ++area_phones;
    else if (e.phone.find('-') != std::string::npos)
      ++short_phones;
    for (char ch : e.jobchoices) choice_of_reserved += ch == '#';  // job 3, the trainer
  }
  EXPECT_EQ(routes.size(), 4u) << "every mix of preferred job and preferred shifts";
  EXPECT_EQ(reserved, (std::set<int>{1, 2, 3}));
  EXPECT_GE(inactive, 2);
  EXPECT_GE(deleted, 1);
  EXPECT_GT(short_phones, 0);
  EXPECT_GT(area_phones, 0);
  EXPECT_GT(choice_of_reserved, 0) << "someone who may fill the trainer's position";
  int ties = 0;
  // Counts seniorities that are shared, not the employees sharing them: three people with the same
  // one make a single tie.
  for (auto& [s, n] : seniorities) ties += n > 1;
  EXPECT_GE(ties, 1);
}

TEST(WriteSample, RefusesAFolderThatHoldsDataFilesAndWritesNothing) {
  TempDir tmp;
  // Lower case on purpose: the refusal must match data file names in any letter case, and the
  // problem must give the name as the folder spells it.
  tmp.write("force.inf", "\"e\"\r\n");
  InitResult r = write_sample(tmp.path());
  EXPECT_FALSE(r.written);
  ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
  EXPECT_NE(r.problems[0].file.find("force.inf"), std::string::npos);
  std::size_t entries = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp.path())) entries += e.exists();
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(*tmp.read("force.inf"), "\"e\"\r\n");
}

// The names in a folder, sorted.
std::set<std::string> entries_of(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  // With an error code the iterator does not throw: a folder that is missing gives an empty set,
  // the same as an empty folder.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

TEST(WriteSample, AFaultAtAnyWritePointLeavesTheFolderAsItWas) {
  for (bool folder_there : {false, true}) {
    for (FileOp op : {FileOp::kOpen, FileOp::kWrite, FileOp::kSync, FileOp::kCommit}) {
      int faults = 0;
      // Each round fails the n-th operation of one kind. Once n exceeds the number of such
      // operations nothing fails, the sample is written and the loop ends; a first success at n =
      // 7 means 6 faults were tried.
      for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE("operation " + std::to_string(static_cast<int>(op)) + " number " +
                     std::to_string(n) + (folder_there ? ", into an empty folder" : ""));
        TempDir tmp;
        const std::string target = tmp.path() + "/w";
        if (folder_there) tmp.make_subdir("w");
        tmp.write("notes.txt", "kept");
        const std::set<std::string> before = entries_of(tmp.path());
        // Odd rounds fail with ENOSPC and even ones with EIO, so both messages are checked below.
        const int errnum = n % 2 == 1 ? ENOSPC : EIO;
        InitResult r = write_sample(target, [&](const std::string& folder) {
          auto files = std::make_unique<FakeFiles>(folder);
          files->fail_nth(op, n, errnum);
          return files;
        });
        if (r.written) {
          // The six data files, and the history of their making.
          EXPECT_EQ(entries_of(target).size(), 7u);
          EXPECT_TRUE(entries_of(target).contains("HISTORY"));
          break;
        }
        ++faults;
        ASSERT_FALSE(r.problems.empty());
        EXPECT_NE(listed(r.problems).find(errnum == ENOSPC ? "Disk full" : "Device I/O error"),
                  std::string::npos)
            << listed(r.problems);
        // The staging folder is made beside the target, so one left behind would show up here, as
        // would a target that did not exist before.
        EXPECT_EQ(entries_of(tmp.path()), before) << "something was left beside the folder";
        if (folder_there) {
          EXPECT_EQ(entries_of(target), std::set<std::string>{});
        }
        EXPECT_EQ(tmp.read("notes.txt"), "kept");
      }
      EXPECT_GE(faults, 6) << "every file of the sample is written through this operation";
    }
  }
}

TEST(WriteSample, AStagingFolderThatCannotBeFlushedIsNotPutInPlaceAndTheProblemSaysSo) {
  // The first flush is the five text files', the second EMPLFILE.INF's.
  for (int n : {1, 2}) {
    SCOPED_TRACE("flush " + std::to_string(n));
    TempDir tmp;
    InitResult r = write_sample(tmp.path() + "/w", [&](const std::string& folder) {
      auto files = std::make_unique<FakeFiles>(folder);
      files->fail_nth(FileOp::kFolderSync, n, EIO);
      return files;
    });
    EXPECT_FALSE(r.written);
    ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
    EXPECT_EQ(r.problems[0].file, tmp.path() + "/w");
    // Only the first case names the error: the fault from saving the text files carries it, while
    // the import of the employees reports just that its file was written.
    EXPECT_EQ(r.problems[0].what,
              n == 1 ? "the new workplace could not be flushed to the disk (Device I/O error), so "
                       "it was not put in place"
                     : "the new workplace could not be flushed to the disk, so it was not put in "
                       "place");
    EXPECT_EQ(entries_of(tmp.path()), std::set<std::string>{});
  }
}

TEST(WriteSample, MakesTheFolder) {
  TempDir tmp;
  // Two levels are missing: the parent is created first, and the workplace itself appears by
  // renaming the staging folder.
  InitResult r = write_sample(tmp.path() + "/new/workplace");
  EXPECT_TRUE(r.written) << listed(r.problems);
  EXPECT_TRUE(tmp.read("new/workplace/EMPLFILE.INF"));
}

// A workplace is often shared by a group: its folder gets the mode a mkdir
// would give it, not the private one of the folder it was built in.
TEST(WriteSample, TheNewFolderHasTheModeOfAFolderMadeAsUsual) {
  TempDir tmp;
  // 0777 less 022 is the 0755 expected below. The old mask is put back before the first ASSERT,
  // since a failing one returns at once and would leave the mask changed for later tests.
  const mode_t old_mask = ::umask(022);
  InitResult r = write_sample(tmp.path() + "/workplace");
  ::umask(old_mask);
  ASSERT_TRUE(r.written) << listed(r.problems);
  struct stat st {};
  ASSERT_EQ(::stat((tmp.path() + "/workplace").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// Into a folder that a group shares, by a user whose umask keeps everything
// to himself: the workplace's files take the folder's group and are open to
// the group as the folder is, in place of the folder or moved into it.
TEST(WriteSample, IntoASharedFolderTheFilesAreShared) {
  // The empty folder can be replaced as a whole; the one with notes.txt cannot, so its files are
  // moved in one by one. Both ways must end with the same modes and group.
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "an empty folder" : "a folder with a file");
    TempDir tmp;
    const std::string w = tmp.make_subdir("w");
    if (!empty) tmp.write("w/notes.txt", "kept");
    // Root may give a folder any group number, other users only a group of their own. The group is
    // set before the mode because chown may clear the set-group-ID bit.
    const gid_t group = ::geteuid() == 0 ? 4242 : ::getegid();
    ::chown(w.c_str(), static_cast<uid_t>(-1), group);
    ::chmod(w.c_str(), 02770);
    // Under this mask new files would normally get 0600, so the 0660 expected below can only come
    // from following the folder's permissions.
    const mode_t mask = ::umask(077);
    InitResult r = write_sample(w);
    ::umask(mask);
    ASSERT_TRUE(r.written) << listed(r.problems);
    struct stat st {};
    ASSERT_EQ(::stat(w.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    EXPECT_EQ(st.st_gid, group);
    for (const char* name :
         {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
      ASSERT_EQ(::stat((w + "/" + name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 07777, 0660u) << name;
      EXPECT_EQ(st.st_gid, group) << name;
    }
  }
}

TEST(WriteSample, ThroughFilesItWritesTheSameWorkplaceAndRefusesWhereDataFilesAre) {
  TempDir tmp;
  // The workplace written into a real folder is the reference for the bytes written through
  // memory.
  ASSERT_TRUE(write_sample(tmp.path()).written);
  MemoryFiles memory;
  InitResult r = write_sample(memory);
  EXPECT_TRUE(r.written) << listed(r.problems);
  for (const char* name :
       {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "EMPLFILE.INF", "FORCE.INF"}) {
    ASSERT_NE(memory.get(name), nullptr) << name;
    EXPECT_EQ(*memory.get(name), tmp.read(name)) << name;
  }
  // Besides them only the history of their making.
  for (const std::string& name : memory.names()) {
    // Keeps what follows the last backslash; a name without one stays whole, as npos + 1 is 0.
    const bool data = data_file_named(name.substr(name.find_last_of('\\') + 1)).has_value();
    EXPECT_TRUE(data || name.find("\\HISTORY\\") != std::string::npos) << name;
  }

  MemoryFiles taken;
  taken.put("Task.inf", "0\r\n");
  r = write_sample(taken);
  EXPECT_FALSE(r.written);
  ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
  // This overload looks for each data file by its standard name and reports that one, not the
  // stored spelling "Task.inf".
  EXPECT_EQ(r.problems[0].file, "TASK.INF");
  EXPECT_EQ(taken.names().size(), 1u);
}

}  // namespace
}  // namespace crew::sample
