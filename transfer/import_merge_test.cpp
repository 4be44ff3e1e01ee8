// An import brings in what the spreadsheet changed since its export and
// leaves what was changed meanwhile in the file, however the rows were
// sorted, added or removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "history/history.h"
#include "tests/support/test_workplace.h"
#include "transfer/csv_io.h"
#include "transfer/import_base.h"
#include "transfer/transfer.h"

namespace crew::transfer {
namespace {

using Rows = std::vector<CsvRow>;
using Edit = std::function<void(Rows&)>;

const std::string kCsvPath = "/home/clerk/roster.csv";

// Sets the cell of data row `row` (1 the first after the header) in the
// column named `column`.
Edit set(std::size_t row, const std::string& column, const std::string& value) {
  // Captures by copy, because the edit runs after the arguments are gone. A column missing from
  // the header gives an index equal to its size, and at() then throws on a row of the same width.
  return [=](Rows& rows) {
    const CsvRow& header = rows.at(0);
    const auto c = std::find(header.begin(), header.end(), column) - header.begin();
    rows.at(row).at(static_cast<std::size_t>(c)) = value;
  };
}
// Runs a before b, so the row numbers in b count the rows as a left them. A sort or a removal
// therefore goes last: after remove_row(4), the old row 5 would be row 4.
Edit both(Edit a, Edit b) {
  return [=](Rows& rows) {
    a(rows);
    b(rows);
  };
}
// An edit that can be called and does nothing, unlike nullptr, which marks a conflict in the table
// of cases.
Edit none() {
  return [](Rows&) {};
}
// Counts as set does: 1 is the first data row, and 0 would erase the header.
Edit remove_row(std::size_t row) {
  return [=](Rows& rows) { rows.erase(rows.begin() + static_cast<long>(row)); };
}
// Gives all eight cells in column order. The row goes at the end, where a merge also puts the
// records of new employees.
Edit add_row() {
  return [](Rows& rows) {
    rows.push_back({"NEWMAN, PAUL", "9001", "95", "", "555-0199", "", "", "5 8"});
  };
}
// Sorts from the last name to the first and leaves the header in place.
Edit sort_by_name() {
  return [](Rows& rows) {
    std::sort(rows.begin() + 1, rows.end(),
              [](const CsvRow& a, const CsvRow& b) { return a.at(0) > b.at(0); });
  };
}

// The CSV of the workplace's file, changed by `edit`.
std::string edited(Files& files, DataFile file, const Edit& edit) {
  // Exports afresh, so the edit applies to the file as it is now and not to an earlier export. The
  // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
  ExportResult out = export_csv(files, file);
  EXPECT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  Rows rows = parse_csv(out.csv).rows;
  edit(rows);
  return write_csv(rows);
}

// Used to put a prepared state into a workplace: with replace set, the rows are written as they
// stand instead of being merged.
ImportRequest replacing() {
  ImportRequest r;
  r.csv_name = "screen.csv";
  r.replace = true;
  return r;
}

// Each case runs a three-way merge: export, edit the sheet, let another program save, then import
// the sheet. The result must equal the same edits made directly on a fresh workplace.
TEST(ImportMerge, TheSpreadsheetsChangesLandAndTheFilesStay) {
  static const struct {
    const char* what;
    Edit screen;           // what another program saved meanwhile
    Edit sheet;            // what the clerk did in the spreadsheet
    Edit both;             // the two made one by hand, or nullptr for a conflict
    const char* conflict;  // the field refused
  } cases[] = {
      {"the spreadsheet alone", none(), set(3, "Telephone", "555-1111"),
       set(3, "Telephone", "555-1111"), ""},
      {"the file alone", set(1, "Job choices", "5 19 8"), none(), set(1, "Job choices", "5 19 8"),
       ""},
      {"both, other records", set(1, "Job choices", "5 19 8"), set(2, "Telephone", "555-9999"),
       both(set(1, "Job choices", "5 19 8"), set(2, "Telephone", "555-9999")), ""},
      {"both, other fields of one record", set(2, "Job choices", "5"),
       set(2, "Telephone", "555-9999"),
       both(set(2, "Job choices", "5"), set(2, "Telephone", "555-9999")), ""},
      {"one field, alike", set(2, "Telephone", "555-9999"), set(2, "Telephone", "555-9999"),
       set(2, "Telephone", "555-9999"), ""},
      {"one field, two ways", set(2, "Telephone", "555-9999"), set(2, "Telephone", "555-8888"),
       nullptr, "Telephone"},
      {"the rows sorted", set(1, "Job choices", "5 19 8"),
       both(set(3, "Telephone", "555-1111"), sort_by_name()),
       both(set(1, "Job choices", "5 19 8"), set(3, "Telephone", "555-1111")), ""},
      {"a row added, the rows sorted", set(1, "Job choices", "5 19 8"),
       both(add_row(), sort_by_name()), both(set(1, "Job choices", "5 19 8"), add_row()), ""},
      {"a row removed", set(1, "Job choices", "5 19 8"), remove_row(4),
       both(set(1, "Job choices", "5 19 8"), remove_row(4)), ""},
      {"a row removed beside one changed", set(5, "Job choices", "5"),
       both(set(5, "Telephone", "555-1111"), remove_row(4)),
       both(both(set(5, "Job choices", "5"), set(5, "Telephone", "555-1111")), remove_row(4)), ""},
      {"a row removed that the file changed", set(4, "Telephone", "555-9999"), remove_row(4),
       nullptr, "the record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new workplace for each case keeps the saves and history of one from reaching the next.
    TestWorkplace w;
    FakeFiles files(w.dir());
    // The clerk's export, its base recorded.
    ExportResult exported = export_csv(files, DataFile::kEmployees);
    // Must come before the other program's save, so that the base is the state the sheet was made
    // from.
    ASSERT_TRUE(
        record_export(files, exported.dos_name, DataFile::kEmployees, *exported.bytes, kCsvPath));
    Rows sheet = parse_csv(exported.csv).rows;
    // The sheet comes from the first export, so it knows nothing of the change saved below; its
    // old values there must not be taken for edits.
    c.sheet(sheet);
    // Another program's save meanwhile.
    ASSERT_EQ(import_csv(files, DataFile::kEmployees, edited(files, DataFile::kEmployees, c.screen),
                         replacing())
                  .outcome,
              Outcome::kDone);
    // Read after the other save: a refused import must leave exactly these bytes.
    const std::string meanwhile = w.read("EMPLFILE.INF");
    // The two made one by hand, on a workplace of its own.
    std::string expected = meanwhile;
    // An empty function is false here, so a conflict case keeps the file as saved meanwhile as its
    // expectation.
    if (c.both) {
      TestWorkplace by_hand;
      FakeFiles hand_files(by_hand.dir());
      ASSERT_EQ(import_csv(hand_files, DataFile::kEmployees,
                           edited(hand_files, DataFile::kEmployees, c.both), replacing())
                    .outcome,
                Outcome::kDone);
      expected = by_hand.read("EMPLFILE.INF");
    }

    // replace is left unset, so this import merges. The path is the one recorded above, which lets
    // the export be found.
    ImportRequest request;
    request.csv_name = "roster.csv";
    request.csv_path = kCsvPath;
    const ImportResult r = import_csv(files, DataFile::kEmployees, write_csv(sheet), request);
    ASSERT_TRUE(r.base) << "the export is the base";
    if (c.both) {
      ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
      EXPECT_TRUE(r.conflicts.empty());
    } else {
      EXPECT_EQ(r.outcome, Outcome::kRefused);
      // Stops the test before the index below if there is no conflict. The field reads "the
      // record" when a whole row was removed and not one field changed.
      ASSERT_EQ(r.conflicts.size(), 1u);
      EXPECT_EQ(r.conflicts[0].field, c.conflict);
    }
    EXPECT_EQ(w.read("EMPLFILE.INF"), expected) << "byte for byte";
  }
}

// Covers an import with no recorded export. Row order must not count as a change, and only the
// edited telephone may be reported.
TEST(ImportMerge, WithoutItsExportTheSpreadsheetIsComparedWithTheFileAsItIs) {
  TestWorkplace w;
  FakeFiles files(w.dir());
  const std::string sheet =
      edited(files, DataFile::kEmployees, both(set(2, "Telephone", "555-9999"), sort_by_name()));
  ImportRequest request;
  request.csv_name = "roster.csv";
  request.csv_path = kCsvPath;  // never exported
  const ImportResult r = import_csv(files, DataFile::kEmployees, sheet, request);
  ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
  EXPECT_FALSE(r.base);
  // An empty reason tells a base that was never recorded from one that could not be read.
  EXPECT_EQ(r.no_base, "");
  ASSERT_EQ(r.changes.size(), 1u) << "the sorted rows change nothing else";
  // The key and the old value are taken from the result itself, so this pins down only the field's
  // name, its new value and that no other field changed.
  EXPECT_EQ(r.changes[0].fields,
            (std::vector<FieldChange>{
                {r.changes[0].key, "Telephone", r.changes[0].fields[0].old_value, "555-9999"}}));
  // With --replace, the rows' order is written and said.
  const std::string before = w.read("EMPLFILE.INF");
  // The first import has already stored the new telephone, so the same sheet now differs from the
  // file in row order alone. That is why no changes are listed although the bytes differ.
  ImportRequest replace = request;
  replace.replace = true;
  const ImportResult replaced = import_csv(files, DataFile::kEmployees, sheet, replace);
  ASSERT_EQ(replaced.outcome, Outcome::kDone);
  EXPECT_TRUE(replaced.reordered);
  EXPECT_TRUE(replaced.changes.empty()) << "what it overwrites, employee by employee: nothing";
  EXPECT_NE(w.read("EMPLFILE.INF"), before);
}

// These files number their rows, so the reader can restore the order from the numbers without
// matching records.
TEST(ImportMerge, NumberedRowsSortedChangeNothing) {
  TestWorkplace w;
  FakeFiles files(w.dir());
  for (DataFile f :
       {DataFile::kJobList, DataFile::kTasks, DataFile::kFields, DataFile::kDefaults}) {
    SCOPED_TRACE(std::string(file_name(f)));
    const std::string name(file_name(f));
    const std::string before = w.read(name);
    // By the second column, backwards: the numbers out of order.
    const std::string sheet = edited(files, f, [](Rows& rows) {
      // A stable sort keeps rows with equal second cells in their exported order, so the shuffled
      // sheet is the same on each run.
      std::stable_sort(rows.begin() + 1, rows.end(),
                       [](const CsvRow& a, const CsvRow& b) { return a.at(1) > b.at(1); });
    });
    const ImportResult r = import_csv(files, f, sheet, "sorted.csv");
    ASSERT_EQ(r.outcome, Outcome::kDone) << listed(r.problems);
    // Checks both the report and the bytes, since either could be right without the other.
    EXPECT_TRUE(r.unchanged);
    EXPECT_EQ(w.read(name), before);
  }
}

TEST(ImportMerge, AnExportIsRecordedWithItsBytesAndItsPath) {
  TestWorkplace w;
  FakeFiles files(w.dir());
  const ExportResult exported = export_csv(files, DataFile::kJobList);
  auto entry =
      record_export(files, exported.dos_name, DataFile::kJobList, *exported.bytes, kCsvPath);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->cause, "exported to roster.csv");
  EXPECT_EQ(entry->file, "JOBLIST.INF");
  EXPECT_EQ(entry->facts.at("csv"), kCsvPath);
  History h(files, "JOBLIST.INF");
  // The bytes must be retrievable by the entry's hash, because find_import_base fetches them that
  // way.
  EXPECT_EQ(h.kept(entry->new_hash).value(), exported.bytes);
  // The folder differs and the file name matches, so this goes through the fallback by name.
  auto base = find_import_base(files, "JOBLIST.INF", DataFile::kJobList, "/elsewhere/roster.csv");
  ASSERT_TRUE(base && *base) << "a CSV moved is found by its name";
  EXPECT_EQ((*base)->entry.seq, entry->seq);
  // The history and the path both match here, so only the entry's file name can rule it out. The
  // outer result is still a success, with nothing inside.
  base = find_import_base(files, "JOBLIST.INF", DataFile::kEmployees, kCsvPath);
  ASSERT_TRUE(base);
  EXPECT_FALSE(*base) << "an export of another file is no base";
}

}  // namespace
}  // namespace crew::transfer
