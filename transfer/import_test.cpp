// An import writes its file only when the result is sound, and otherwise
// leaves the old file byte for byte as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "data/file_names.h"
#include "platform/dos_name.h"
#include "save/save.h"
#include "tests/support/left_temporaries.h"
#include "tests/support/test_workplace.h"
#include "transfer/csv_io.h"
#include "transfer/transfer.h"

namespace crew::transfer {
namespace {

// Row 1 when problems are reported, so the first employee stands on row 2. The column numbers in
// the expected problems count these headings from 1: Seniority is column 3, Job choices column 8.
const char* const kHeader =
    "\"Name\",\"Employee number\",\"Seniority\",\"Hire date\",\"Telephone\",\"Preferred shifts\","
    "\"Preferred job\",\"Job choices\"\r\n";
// A sound employee for row 2. It goes before the row under test, so the reported row number also
// proves that rows are counted from the header.
const char* const kCarter =
    "\"CARTER, DONALD\",\"4907\",\"30\",\"03-09-71\",\"555-3405\",\"\",\"\",\"19 8\"\r\n";

// Joins the header, Carter and the given text, which must bring its own line end. A single added
// row is therefore row 3.
std::string roster(const std::string& second_row) {
  return kHeader + std::string(kCarter) + second_row;
}

// Runs one import for each case and looks only at the first problem listed, so a new case needs a
// CSV whose intended fault is reported before any other.
TEST(Import, RefusesABadRowAndLeavesTheOldFileAsItWas) {
  static const struct {
    const char* name;
    DataFile file;
    // Called when its case runs, with that case's workplace. Being a function, it can also build a
    // text in a loop, as the list of nineteen jobs does.
    std::function<std::string(const TestWorkplace&)> csv;
    const char* where;  // of the first problem
    // Looked for as a substring of the first problem's text, so a fragment of the message is
    // enough.
    const char* says;
  } cases[] = {
      {"a character with no PC form", DataFile::kEmployees,
       [](auto&) {
         // E2 82 AC is the UTF-8 form of U+20AC, the euro sign. The bytes are sound UTF-8, so the
         // refusal has to come from the conversion to code page 437.
         return roster("\"EURO, \xE2\x82\xAC\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"5\"\r\n");
       },
       "row 3, column 1 (Name)", "(U+20AC), has no code-page-437 form"},
      {"a name too long for its field", DataFile::kEmployees,
       [](auto&) {
         // Ten letters, a hyphen, six letters, a comma, a blank and two letters make 21
         // characters, one more than the name field holds.
         return roster("\"WASHINGTON-SMYTHE, AL\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"5\"\r\n");
       },
       "row 3, column 1 (Name)", "has 21 characters, and the field holds 20"},
      {"a job choice that is no number", DataFile::kEmployees,
       [](auto&) { return roster("\"DOE, JANE\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"5 x\"\r\n"); },
       "row 3, column 8 (Job choices)", "\"x\" is not a job number"},
      {"more job choices than the field holds", DataFile::kEmployees,
       [](auto&) {
         // The choices 4 to 20 are 17, and 4 to 7 again make 21. Each number names a job in the
         // list, so only the count is at fault.
         return roster(
             "\"DOE, JANE\",\"1\",\"2\",\"\",\"\",\"\",\"\","
             "\"4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 4 5 6 7\"\r\n");
       },
       "row 3, column 8 (Job choices)", "21 job choices, and the field holds 20"},
      {"a seniority the lists cannot sort", DataFile::kEmployees,
       [](auto&) { return roster("\"DOE, JANE\",\"1\",\"1.5\",\"\",\"\",\"\",\"\",\"5\"\r\n"); },
       "row 3, column 3 (Seniority)", "is not a whole number"},
      {"a preferred job naming no job", DataFile::kEmployees,
       [](auto&) { return roster("\"DOE, JANE\",\"1\",\"2\",\"\",\"\",\"\",\"40\",\"5\"\r\n"); },
       "row 3, column 7 (Preferred job)", "job 40 is not in JOBLIST.INF (jobs 1 to 20)"},
      {"a job choice naming no job", DataFile::kEmployees,
       [](auto&) { return roster("\"DOE, JANE\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"5 25\"\r\n"); },
       "row 3, column 8 (Job choices)", "names job 25, which is not in JOBLIST.INF"},
      {"a column missing", DataFile::kEmployees,
       [](auto&) { return std::string("\"Name\",\"Seniority\"\r\n\"DOE, JANE\",\"2\"\r\n"); },
       "row 1", "the column \"Employee number\" is missing"},
      {"an unknown column", DataFile::kEmployees,
       [](auto&) {
         // Inserting two characters before the end puts the ninth heading ahead of the header's CR
         // LF. The eight known columns stay complete, so the header's only fault is the extra one.
         return std::string(kHeader).replace(std::string(kHeader).size() - 2, 0, ",\"Shoe size\"") +
                kCarter;
       },
       "row 1, column 9", "unknown column \"Shoe size\""},
      {"a quote left open", DataFile::kEmployees,
       [](auto&) { return roster("\"DOE, JANE,\"1\",\"2\"\r\n"); }, "", "row 3: "},
      {"a job list that drops a job still in use", DataFile::kJobList,
       [](auto&) {
         // The list is well formed in itself: 19 jobs numbered without a gap. It is refused for
         // what another file needs, since the staffing code of task 13 names job 20. That is why
         // the problem is placed at the task and not at a CSV row.
         std::string csv = "\"job\",\"bracket\",\"description\",\"base wage\"\r\n";
         for (int j = 1; j <= 19; ++j) {
           csv +=
               "\"" + std::to_string(j) + "\",\"1\",\"Job " + std::to_string(j) + "\",\"9.00\"\r\n";
         }
         return csv;
       },
       "task 13, staffing code", "job 20, which is not in JOBLIST.INF (jobs 1 to 19)"},
      {"job numbers that skip one", DataFile::kJobList,
       [](auto&) {
         // The second job, on row 3, is numbered 3 where 2 would follow. Its other cells are well
         // formed, so the gap is what gets reported.
         return std::string(
             "\"job\",\"bracket\",\"description\",\"base wage\"\r\n\"1\",\"S\",\"Supervisor\","
             "\"38.50\"\r\n\"3\",\"U\",\"Union steward\",\"24.75\"\r\n");
       },
       "row 3, column 1 (job)", "its job number is 3"},
      {"a double quote in a text item", DataFile::kJobList,
       [](auto&) {
         // A doubled quote is how CSV writes one quote inside a quoted field, so the description
         // read is: The "boss". The CSV is sound, but the data file encloses its text items in
         // double quotes and cannot hold one within an item.
         return std::string(
             "\"job\",\"bracket\",\"description\",\"base wage\"\r\n\"1\",\"S\",\"The "
             "\"\"boss\"\"\","
             "\"38.50\"\r\n");
       },
       "row 2, column 3 (description)", "a double quote, which would end the text item early"},
      {"a staffing text that names no shift", DataFile::kTasks,
       [](auto&) {
         // A staffing text has to end with a shift. "Days" in the next case is one, "Mornings" is
         // not.
         return std::string(
             "\"task\",\"name\",\"staffing\"\r\n\"1\",\"Dock\",\"2 of job 7 on Mornings\"\r\n");
       },
       "row 2, column 3 (staffing)", "no shift at the end"},
      {"tasks out of order", DataFile::kTasks,
       [](auto&) {
         // The staffing text is sound here, which leaves the number at fault: the first data row
         // has to be task 1.
         return std::string(
             "\"task\",\"name\",\"staffing\"\r\n\"2\",\"Dock\",\"2 of job 7 on Days\"\r\n");
       },
       "row 2, column 1 (task)", "\"2\" where task 1 belongs"},
      {"a task under another task's name", DataFile::kForce,
       [](auto&) {
         // The work force file stores task numbers only, so the name column serves as a check on
         // the number. Row 2 agrees with TASK.INF, which makes row 3 the first problem.
         return std::string(
             "\"task\",\"name\"\r\n\"1\",\"Receiving dock\"\r\n\"3\",\"Cafeteria\"\r\n");
       },
       "row 3, column 2 (name)", "task 3 is \"Order picking\" in TASK.INF, not \"Cafeteria\""},
      {"a task number that cannot be stored", DataFile::kForce,
       [](auto&) { return std::string("\"task\"\r\n\"200\"\r\n"); }, "row 2, column 1 (task)",
       "\"200\" is not a whole number from 0 to 155"},
      {"an empty work force", DataFile::kForce, [](auto&) { return std::string("\"task\"\r\n"); },
       "", "the work force is empty"},
      {"eleven default items", DataFile::kDefaults,
       [](auto&) {
         // Three items here and eight from the loop make eleven. With the header on row 1, item n
         // stands on row n + 1, so the eleventh, the first one too many, is on row 12.
         std::string csv = "\"value\"\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n";
         for (int i = 4; i <= 11; ++i) csv += "\"n\"\r\n";
         return csv;
       },
       "row 12", "11 items: DEFAULT.INF holds at most 10"},
      {"a sound switch in upper case", DataFile::kDefaults,
       [](auto&) { return std::string("\"value\"\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"Y\"\r\n"); },
       "row 5, column 1 (value)", "\"Y\" means no"},
      {"a width beyond a record", DataFile::kFields,
       [](auto&) { return std::string("\"name\",\"width\"\r\n\"Name\",\"200\"\r\n"); },
       "row 2, column 2 (width)", "\"200\" is not a whole number from 0 to 128"},
      {"widths that no longer match the records", DataFile::kFields,
       [](const TestWorkplace& w) {
         (void)w;
         // The widths add up to 84, well within a 128-byte record, and none is out of range alone.
         // But Name is 24 wide instead of 20, which shifts the later fields by 4 bytes in records
         // already stored. The problem is therefore placed at record 1 of EMPLFILE.INF, not at a
         // row of the CSV.
         return std::string(
             "\"name\",\"width\"\r\n\"Name\",\"24\"\r\n\"Employee number\",\"6\"\r\n"
             "\"Seniority\",\"5\"\r\n\"Hire date\",\"8\"\r\n\"Telephone\",\"14\"\r\n"
             "\"Preferred shifts\",\"4\"\r\n\"Preferred job\",\"3\"\r\n\"Job choices\",\"20\"\r\n");
       },
       "record 1", "EMPLFILE.INF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new workplace for each case, so that nothing one import does can affect the next.
    TestWorkplace w;
    const std::string name(file_name(c.file));
    const std::string before = w.read(name);
    FakeFiles files(w.dir());
    ImportResult r = import_csv(files, c.file, c.csv(w), "new.csv");
    EXPECT_EQ(r.outcome, Outcome::kRefused);
    // Must come before front(), which is undefined on an empty list. The assertion is fatal and
    // ends the whole test, so later cases do not run after it fails.
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems.front().where.text().find(c.where), std::string::npos)
        << listed(r.problems);
    EXPECT_NE(r.problems.front().text().find(c.says), std::string::npos) << listed(r.problems);
    EXPECT_EQ(w.read(name), before);
    // Equal bytes alone would also pass if the old content had been written again. A count of zero
    // rules that out, and shows that the refusal comes before any write of a backup or a
    // temporary.
    EXPECT_EQ(files.count(FileOp::kWrite), 0);
  }
}

// The names in a folder.
std::set<std::string> entries_of(const std::string& dir) {
  // A set, because a directory iterator yields its entries in no fixed order and two listings must
  // compare equal whatever it was. Subfolders are listed by name but not entered.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// Mixes faults visible in the cell itself (rows 3, 4 and 6) with faults that need the job list
// (rows 7 and 8). Finding the first kind must not keep the import from looking for the second.
TEST(Import, NamesEveryProblemOfARosterAtOnceByRowAndColumn) {
  TestWorkplace w;
  const std::string before = w.read("EMPLFILE.INF");
  // Carter is row 2 and the euro name row 3. The row of bare commas still counts as row 5 although
  // it is passed over, so ROE is reported on row 6, matching the row number in a spreadsheet.
  const std::string csv = std::string(kHeader) + kCarter +
                          "\"EURO, \xE2\x82\xAC\",\"1\",\"2\",\"\",\"\",\"\",\"\",\"5\"\r\n" +
                          "\"DOE, JANE\",\"2\",\"1.5\",\"\",\"\",\"\",\"\",\"5\"\r\n" +
                          ",,,,,,,\r\n" +  // row 5, passed over
                          "\"ROE, RICHARD\",\"3\",\"4\",\"\",\"\",\"\",\"\",\"5 x\"\r\n" +
                          "\"POE, EDGAR\",\"4\",\"5\",\"\",\"\",\"\",\"40\",\"5\"\r\n" +
                          "\"LOW, ANN\",\"5\",\"6\",\"\",\"\",\"\",\"\",\"5 25\"\r\n";
  FakeFiles files(w.dir());
  ImportResult r = import_csv(files, DataFile::kEmployees, csv, "roster.csv");
  EXPECT_EQ(r.outcome, Outcome::kRefused);
  static const struct {
    const char* where;
    const char* says;
  } expected[] = {
      {"row 3, column 1 (Name)", "(U+20AC), has no code-page-437 form"},
      {"row 4, column 3 (Seniority)", "is not a whole number"},
      {"row 6, column 8 (Job choices)", "\"x\" is not a job number"},
      {"row 7, column 7 (Preferred job)", "job 40 is not in JOBLIST.INF"},
      {"row 8, column 8 (Job choices)", "names job 25, which is not in JOBLIST.INF"},
  };
  // The sizes have to agree before the loop reads both lists by one index. An extra problem for
  // the empty row 5 would also show here.
  ASSERT_EQ(r.problems.size(), std::size(expected)) << listed(r.problems);
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(r.problems[i].file, "roster.csv") << listed(r.problems);
    // The whole place is compared, not a fragment, so the order of the problems is checked too: by
    // row, from top to bottom.
    EXPECT_EQ(r.problems[i].where, expected[i].where) << listed(r.problems);
    EXPECT_NE(r.problems[i].what.find(expected[i].says), std::string::npos) << listed(r.problems);
  }
  EXPECT_EQ(w.read("EMPLFILE.INF"), before);
  EXPECT_EQ(files.count(FileOp::kWrite), 0);
  // The refusal comes before the backup step, so no backup appears for an import that changed
  // nothing.
  EXPECT_FALSE(std::filesystem::exists(w.dir() + "/EMPLFILE.BAK"));
}

TEST(Import, PassesOverRowsEmptyInEveryColumn) {
  TestWorkplace w;
  for (DataFile f : kDataFiles) {
    const std::string name(file_name(f));
    SCOPED_TRACE(name);
    const std::string before = w.read(name);
    FakeFiles files(w.dir());
    const ExportResult out = export_csv(files, f);
    ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
    // Takes the number of columns from the exported header, so the test needs no table of the
    // forms. A row of n empty cells has n - 1 commas: eight columns give seven, and a single
    // column gives a bare line end.
    const std::size_t columns = parse_csv(out.csv).rows.at(0).size();
    const std::string empty_row = std::string(columns - 1, ',') + "\r\n";
    // An empty row and an empty line after the first data row, and the
    // empty rows a spreadsheet leaves at the end.
    std::string csv = out.csv;
    // The inner search finds the end of the header, the outer one the end of the first data row,
    // and each + 2 steps over a CR LF. The result is the start of the second data row, or the end
    // of the text if there is only one.
    const std::size_t second_row = csv.find("\r\n", csv.find("\r\n") + 2) + 2;
    csv.insert(second_row, empty_row + "\r\n");
    csv += empty_row + empty_row;
    const ImportResult in = import_csv(files, f, csv, "sheet.csv");
    ASSERT_EQ(in.outcome, Outcome::kDone) << listed(in.problems);
    // An empty row taken for data would add a record or an item, or be refused, so equal bytes
    // show that the added rows left no trace.
    EXPECT_EQ(w.read(name), before);
  }
}

TEST(Import, KeepsTheOldFileAsItsBackupWithItsPermissions) {
  namespace fs = std::filesystem;
  TestWorkplace w;
  // An older backup is there first, to show that the import replaces it instead of keeping it or
  // stopping.
  w.write("EMPLFILE.BAK", "an older backup");
  const std::string before = w.read("EMPLFILE.INF");
  const fs::perms owner_only = fs::perms::owner_read | fs::perms::owner_write;
  // Set before the import, because the backup has to take over the permissions of the file it
  // keeps. A backup with wider permissions would open the roster to other users.
  fs::permissions(w.dir() + "/EMPLFILE.INF", owner_only);
  FakeFiles files(w.dir());
  // Jobs 1 to 3 are reserved, and one of them is a preferred job all the same.
  ImportResult r =
      import_csv(files, DataFile::kEmployees,
                 roster("\"DOE, JANE\",\"1\",\"2\",\"\",\"\",\"\",\"2\",\"5\"\r\n"), "roster.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  EXPECT_EQ(r.backup, "EMPLFILE.BAK");
  EXPECT_EQ(w.read("EMPLFILE.BAK"), before);
  EXPECT_EQ(fs::status(w.dir() + "/EMPLFILE.BAK").permissions(), owner_only);
  // Carter and DOE, two records of 128 bytes, so 256 in all. The roster replaces the sample's
  // employees and is not added to them.
  EXPECT_EQ(w.read("EMPLFILE.INF").size(), 2u * 128);

  // Without an old file there is nothing to keep.
  TestWorkplace fresh;
  // The import must accept a missing data file and create it, and must not make a backup out of
  // nothing.
  fresh.remove("EMPLFILE.INF");
  FakeFiles fresh_files(fresh.dir());
  r = import_csv(fresh_files, DataFile::kEmployees, roster(""), "roster.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  EXPECT_EQ(r.backup, "");
  EXPECT_FALSE(fs::exists(fresh.dir() + "/EMPLFILE.BAK"));
}

// The first write, flush and rename of an import are the backup's, the second
// the new file's.
TEST(Import, AFaultAtAnyWritePointLeavesTheOldFileAndNoTemporary) {
  static const struct {
    DataFile file;
    const char* name;
    // One short import and one with full records, so the fault points are tried on two kinds of
    // file.
    std::string csv;
  } imports[] = {
      {DataFile::kForce, "FORCE.INF", "\"task\"\r\n\"1\"\r\n"},
      {DataFile::kEmployees, "EMPLFILE.INF", roster("")},
  };
  for (const auto& im : imports) {
    for (FileOp op : {FileOp::kWrite, FileOp::kSync, FileOp::kCommit}) {
      // The backup's is the first of its kind; the new file's the last (the
      // history's come between), counted in an import without a fault.
      const int last = [&] {
        // The count is taken in a workplace of its own, so the import that is to fail still starts
        // from untouched files.
        TestWorkplace clean;
        FakeFiles counted(clean.dir());
        import_csv(counted, im.file, im.csv, "new.csv");
        return counted.count(op);
      }();
      for (int nth : {1, last}) {
        // Relies on an import doing more than one operation of each kind. If the count were 1,
        // both rounds would fail the backup and the new file's write would go untested.
        const bool in_backup = nth == 1;
        SCOPED_TRACE(std::string(im.name) + ", operation " + std::to_string(static_cast<int>(op)) +
                     (in_backup ? " of the backup" : " of the new file"));
        TestWorkplace w;
        const std::string backup = backup_name(im.name);
        // Gives the backup a known content, so the check further down can tell whether it was
        // replaced.
        w.write(backup, "an older backup");
        const std::string before = w.read(im.name);
        std::set<std::string> names = entries_of(w.dir());
        // The history is written between the backup and the new file, so it may appear or not
        // depending on where the fault falls. Left in, it would spoil the comparison of the two
        // listings.
        names.erase("HISTORY");
        FakeFiles files(w.dir());
        // The error number decides the message expected below: EIO on a flush reads "Device I/O
        // error", ENOSPC on a write or rename reads "Disk full".
        files.fail_nth(op, nth, op == FileOp::kSync ? EIO : ENOSPC);
        ImportResult r = import_csv(files, im.file, im.csv, "new.csv");
        // A failing disk gives a different outcome from a faulty CSV, which is kRefused.
        EXPECT_EQ(r.outcome, Outcome::kUnreadable);
        ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
        EXPECT_EQ(r.problems[0].file, im.name);
        EXPECT_NE(r.problems[0].what.find(in_backup ? "could not be kept as " + backup
                                                    : std::string("could not be written")),
                  std::string::npos)
            << listed(r.problems);
        EXPECT_NE(r.problems[0].what.find(op == FileOp::kSync ? "Device I/O error" : "Disk full"),
                  std::string::npos)
            << listed(r.problems);
        EXPECT_EQ(w.read(im.name), before);
        // If the backup fails, the older one must survive. If the new file fails, the backup is
        // already in place and holds the same bytes as the untouched data file.
        EXPECT_EQ(w.read(backup), in_backup ? "an older backup" : before);
        std::set<std::string> after = entries_of(w.dir());
        after.erase("HISTORY");
        EXPECT_EQ(after, names) << "a temporary was left behind";
      }
    }
  }
}

// Before it writes, an import removes what saves cut short left beside the
// data files and the backup it is about to make; a temporary made since it
// started is another program's, at work, and stays.
TEST(Import, RemovesTheStaleTemporariesBeforeItWritesAndNoFreshOne) {
  TestWorkplace w;
  const std::string& dir = w.dir();
  // One beside the file to be imported, one beside its backup, and one beside a data file this
  // import does not write. The last shows that the clearing covers the other data files too.
  const std::string stale[] = {
      leave_stale_temporary(dir, "EMPLFILE.INF"),
      leave_stale_temporary(dir, "EMPLFILE.BAK"),
      leave_stale_temporary(dir, "FORCE.INF"),
  };
  const std::string fresh[] = {
      leave_fresh_temporary(dir, "EMPLFILE.INF"),
      leave_fresh_temporary(dir, "FORCE.INF"),
  };
  FakeFiles files(w.dir());
  const ImportResult r = import_csv(files, DataFile::kEmployees, roster(""), "roster.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  for (const std::string& name : stale) {
    EXPECT_FALSE(std::filesystem::exists(w.dir() + "/" + name)) << name;
  }
  // These stand beside the same data files as two of the stale ones, so the file name alone cannot
  // be what decides removal.
  for (const std::string& name : fresh) {
    EXPECT_TRUE(std::filesystem::exists(w.dir() + "/" + name)) << name;
  }
}

TEST(Import, WaitsForNoLockAndWritesNothingWhileAnotherProgramSaves) {
  TestWorkplace w;
  const std::string before = w.read("FORCE.INF");
  FakeFiles files(w.dir());
  // A second set of files on the same folder plays the other program. Its own operations do not
  // enter the count taken from the first.
  FakeFiles other(w.dir());
  // The lock is held by this same test until it ends, so an import that waited for it would never
  // return.
  auto held = lock_workplace(other, "FORCE.INF");  // SCHEDULE saving in the folder
  ASSERT_TRUE(held.ok());
  const ImportResult r = import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n", "new.csv");
  EXPECT_EQ(r.outcome, Outcome::kRefused);
  ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
  EXPECT_EQ(r.problems[0].what,
            "Another program is saving in this folder: nothing was saved, try again");
  EXPECT_EQ(w.read("FORCE.INF"), before);
  EXPECT_EQ(files.count(FileOp::kWrite), 0);
}

// Files on which another program writes the named file just before the
// import first reads it with its stamp, to save over it: after the import
// read the workplace, before it saves.
class ChangedWhileImporting : public FaultFiles {
 public:
  // Keeps a reference to the workplace, which must outlive this object, and owns the name and the
  // bytes to be written.
  ChangedWhileImporting(Files& base, TestWorkplace& w, std::string name, std::string bytes)
      : FaultFiles(base), w_(w), name_(std::move(name)), bytes_(std::move(bytes)) {}
  // Writes the other program's bytes first and only then reads, so the import gets the changed
  // content together with its stamp and can notice that it differs from what it read earlier.
  Result<std::optional<StampedBytes>, FileFault> try_read_stamped(
      std::string_view dos_name) override {
    // Strikes once: later reads of the same file find the bytes as they were left. The name is
    // compared without regard to case, as DOS names are.
    if (!changed_ && same_name_ignoring_case(dos_name, name_)) {
      changed_ = true;
      // Writes through the workplace and not through the wrapped files, so the change reaches the
      // disk as another program's would.
      w_.write(name_, bytes_);
    }
    return FaultFiles::try_read_stamped(dos_name);
  }

 private:
  TestWorkplace& w_;
  std::string name_;
  std::string bytes_;
  bool changed_ = false;
};

TEST(Import, AFileChangedWhileTheImportRanIsNotWrittenOver) {
  TestWorkplace w;
  FakeFiles disk(w.dir());
  // Differs from what this import would write, "e", so the last check can tell whose bytes the
  // file holds.
  const std::string theirs = "\"ee\"\r\n";
  ChangedWhileImporting files(disk, w, "FORCE.INF", theirs);
  const ImportResult r = import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n", "new.csv");
  EXPECT_EQ(r.outcome, Outcome::kRefused);
  ASSERT_EQ(r.problems.size(), 1u) << listed(r.problems);
  EXPECT_EQ(r.problems[0].what,
            "was changed by another program while the import ran: nothing was written");
  EXPECT_EQ(w.read("FORCE.INF"), theirs);
  // The change is noticed before the backup is made. Otherwise the other program's version would
  // have been copied to FORCE.BAK.
  EXPECT_FALSE(std::filesystem::exists(w.dir() + "/FORCE.BAK"));
}

// As every writer does: the file the link leads to is replaced, the link
// stays, and the old file is kept as the backup beside the link.
TEST(Import, WritesThroughADataFileThatIsASymbolicLink) {
  TestWorkplace w;
  const std::string real = w.dir() + "/real-force.inf";
  std::filesystem::rename(w.dir() + "/FORCE.INF", real);
  // The target is relative, so it is resolved from the folder that holds the link.
  std::filesystem::create_symlink("real-force.inf", w.dir() + "/FORCE.INF");
  const std::string before = w.read("real-force.inf");
  FakeFiles files(w.dir());
  ImportResult r = import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n", "f.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  EXPECT_TRUE(std::filesystem::is_symlink(w.dir() + "/FORCE.INF"));
  EXPECT_EQ(w.read("real-force.inf"), "\"e\"\r\n");
  EXPECT_EQ(w.read("FORCE.BAK"), before);
  // The backup is a plain file with the old bytes. A link to the real file would show the new
  // content and keep nothing.
  EXPECT_FALSE(std::filesystem::is_symlink(w.dir() + "/FORCE.BAK"));
}

TEST(Import, TakesASpreadsheetsRoster) {
  TestWorkplace w;
  // A byte order mark, bare line feeds, unquoted fields, the columns in another
  // order and in other letter case, job choices separated by commas.
  const std::string csv =
      "\xEF\xBB\xBFname,SENIORITY,employee number,hire date,telephone,preferred shifts,"
      "preferred job,job choices\n"
      "\"M\xC3\x9C"
      "LLER, ANNA\",7,1234,03-15-85,(503) 555-0199,31,5,\"5, 19,8\"\n";
  FakeFiles files(w.dir());
  ImportResult r = import_csv(files, DataFile::kEmployees, csv, "roster.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  // C3 9C in UTF-8 becomes the single byte 9A in code page 437, so the name has 12 characters and
  // 8 blanks. Number, seniority and preferred job are right-justified, the shifts left-justified.
  // A job choice is stored as 32 plus its number: 5, 19 and 8 give 37, 51 and 40, the characters %
  // 3 (. The fields take 80 bytes and 48 blanks fill the record to 128.
  const std::string record = std::string(
                                 "M\x9A"
                                 "LLER, ANNA") +
                             std::string(8, ' ') +  // name, 20
                             "  1234" + "    7" + "03-15-85" + "(503) 555-0199" + "31  " + "  5" +
                             std::string("%3(") + std::string(17, ' ') + std::string(48, ' ');
  EXPECT_EQ(w.read("EMPLFILE.INF"), record);
  EXPECT_EQ(w.check(), Problems{}) << listed(w.check());
}

TEST(Import, GoesOnDespiteOtherFilesOldProblemsAndNamesThem) {
  TestWorkplace w;
  std::string jobs = w.read("JOBLIST.INF");
  // Replaces the six characters of the quoted wage. If the sample lost that wage, find would
  // return npos and replace would throw.
  jobs.replace(jobs.find("\"4.75\""), 6, "\"n/a\"");
  w.write("JOBLIST.INF", jobs);
  FakeFiles files(w.dir());
  ImportResult r = import_csv(files, DataFile::kForce, "\"task\"\r\n\"1\"\r\n\"13\"\r\n", "f.csv");
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  // A task is stored as the byte 100 plus its number: 1 gives 101, "e", and 13 gives 113, "q". The
  // highest number accepted, 155, gives 255, the last value a byte can hold.
  EXPECT_EQ(w.read("FORCE.INF"), "\"eq\"\r\n");
  // The bad wage was there before and is not in the imported file, so it is reported beside a
  // finished import and does not block it.
  ASSERT_EQ(r.remaining.size(), 1u) << listed(r.remaining);
  EXPECT_EQ(r.remaining[0].where, "job 20, base wage");
}

}  // namespace
}  // namespace crew::transfer
