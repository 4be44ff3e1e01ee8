// Every data file through CSV and back gives the same bytes.
#include <gtest/gtest.h>

#include "data/file_names.h"
#include "sample/sample.h"
#include "tests/support/test_workplace.h"
#include "transfer/transfer.h"

namespace crew::transfer {
namespace {

// Exports `file`, imports the CSV again and expects the same bytes.
void expect_round_trip(const TestWorkplace& w, DataFile file) {
  // Goes through the real files of the workplace, which must have no problems of its own, because
  // remaining is expected to be empty. A failed ASSERT leaves only this helper, so a caller's loop
  // goes on to the next file.
  const std::string name(file_name(file));
  SCOPED_TRACE(name);
  const std::string before = w.read(name);
  FakeFiles files(w.dir());
  ExportResult out = export_csv(files, file);
  ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  ImportResult in = import_csv(files, file, out.csv, "round.csv");
  ASSERT_EQ(in.outcome, Outcome::kDone) << listed(in.problems);
  EXPECT_EQ(w.read(name), before);
  EXPECT_TRUE(in.remaining.empty()) << listed(in.remaining);
}

// `text` blank-filled to `width`, on the right or (right-justified) on the left.
std::string padded(std::string text, int width) {
  // Also cuts a text longer than the width, since resize works both ways.
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}
std::string right_justified(const std::string& text, int width) {
  // The text must not be longer than the width: the subtraction is unsigned and would wrap to a
  // huge count of blanks.
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

TEST(RoundTrip, TextsThatLookLikeFormulasAreExportedAsTextAndComeBackAsTheyWere) {
  TestWorkplace w;
  w.set_field(1, 1, padded("=1+2", TestWorkplace::width(1)));
  w.set_field(2, 1, padded("'Tis ME", TestWorkplace::width(1)));
  // Field 5 is right-justified, so the character that needs guarding comes after blanks in the
  // record and is first only once they are dropped.
  w.set_field(1, 5, right_justified("=cmd|x", TestWorkplace::width(5)));
  w.set_field(2, 5, right_justified("-555-0100", TestWorkplace::width(5)));
  FakeFiles files(w.dir());
  const ExportResult out = export_csv(files, DataFile::kEmployees);
  ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  // The export puts an apostrophe before a text that a spreadsheet could take for a formula. A
  // text that already starts with one gets a second, so the import can take away exactly one and
  // leave the original.
  for (const char* guarded : {"\"'=1+2\"", "\"''Tis ME\"", "\"'=cmd|x\"", "\"'-555-0100\""}) {
    EXPECT_NE(out.csv.find(guarded), std::string::npos) << guarded << " in\n" << out.csv;
  }
  expect_round_trip(w, DataFile::kEmployees);
}

TEST(RoundTrip, AProblemTheDataAlreadyHadIsNamedButNeverBlocksIt) {
  TestWorkplace w;
  // Record 3 comes back as row 4 of the CSV, because the header is row 1.
  w.set_field(3, 3, padded("abc", TestWorkplace::width(3)));  // a seniority that is no number
  const std::string before = w.read("EMPLFILE.INF");
  FakeFiles files(w.dir());
  const ExportResult out = export_csv(files, DataFile::kEmployees);
  ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  const ImportResult in = import_csv(files, DataFile::kEmployees, out.csv, "round.csv");
  // A new roster with a seniority that is no whole number is refused. Here the stored file had the
  // fault already, so the import is done and the fault is listed as remaining.
  ASSERT_EQ(in.outcome, Outcome::kDone) << listed(in.problems);
  EXPECT_EQ(w.read("EMPLFILE.INF"), before);
  ASSERT_FALSE(in.remaining.empty());
  EXPECT_NE(listed(in.remaining).find("round.csv, row 4, column 3 (Seniority)"), std::string::npos)
      << listed(in.remaining);
}

TEST(RoundTrip, ARecordBlankInEveryFieldIsKeptThoughEmptyRowsArePassedOver) {
  TestWorkplace w;
  for (int k = 1; k <= 8; ++k) {
    // Blanks out the eight fields of record 2, leaving a record between two filled ones. If it
    // were taken for an empty row, the file would come back 128 bytes shorter.
    w.set_field(2, k, std::string(static_cast<std::size_t>(TestWorkplace::width(k)), ' '));
  }
  const std::string before = w.read("EMPLFILE.INF");
  FakeFiles files(w.dir());
  const ExportResult out = export_csv(files, DataFile::kEmployees);
  ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  const ImportResult in = import_csv(files, DataFile::kEmployees, out.csv, "round.csv");
  ASSERT_EQ(in.outcome, Outcome::kDone) << listed(in.problems);
  EXPECT_EQ(w.read("EMPLFILE.INF"), before);
}

TEST(RoundTrip, EverySampleFile) {
  TestWorkplace w;
  for (DataFile f : kDataFiles) expect_round_trip(w, f);
}

TEST(RoundTrip, TheSampleRosterIsTheCsvFormOfItsEmployeeFile) {
  TestWorkplace w;
  FakeFiles files(w.dir());
  ExportResult out = export_csv(files, DataFile::kEmployees);
  ASSERT_EQ(out.outcome, Outcome::kDone) << listed(out.problems);
  std::string_view roster;
  for (const sample::SampleFile& f : sample::sample_files()) {
    if (f.name == "employees.csv") roster = f.bytes;
  }
  // Ties the sample to the export byte for byte, so a change to headings, quoting or line ends
  // needs a new employees.csv.
  EXPECT_EQ(out.csv, roster);
}

TEST(RoundTrip, TextsWithCommasAndPcCharactersAndWorkForceBytesAbove127) {
  TestWorkplace w;
  w.write("DEFAULT.INF",
          "10\r\n\"7\"\r\n\"0\"\r\n\"14\"\r\n\"n\"\r\n\"\"\r\n\"\\CREW, OLD\"\r\n\"\"\r\n\"\"\r\n"
          "\"n\"\r\n\"kept \xB0\xB1\xB2\"\r\n");
  // The first line gives the number of entries, so it has to agree with the loop below, as must
  // the 30 for the tasks.
  std::string jobs = "20\r\n";
  std::string tasks = "30\r\n";
  for (int j = 1; j <= 20; ++j) {
    // Job 9 puts a comma, an apostrophe and the code page 437 byte 9A into one description.
    jobs += std::to_string(j) + ",\"" + (j == 4 ? "" : "B" + std::to_string(j)) + "\",\"" +
            (j == 9 ? "Mechanic, M\x9A"
                      "LLER's"
                    : "Job " + std::to_string(j)) +
            "\",\"" + std::to_string(j) + ".5\"\r\n";
  }
  for (int t = 1; t <= 30; ++t) {
    // Task 2 has a comma and three box-drawing characters in its name. The remainders keep each
    // varying digit of the staffing code to one character: task 30 gives 4, 4 and 3, so "04043".
    tasks += "\"Crew " + std::to_string(t) + (t == 2 ? ", the \xC9\xCD\xBB one" : "") + "\",\"0" +
             std::to_string(1 + t % 9) + "0" + std::to_string(1 + t % 9) +
             std::to_string(1 + t % 4) + "\"\r\n";
  }
  w.write("JOBLIST.INF", jobs);
  w.write("TASK.INF", tasks);
  // Tasks 28 to 30 are the bytes 128 to 130; task 2 stands twice.
  w.write("FORCE.INF",
          "\"f\x80\x81\x82"
          "fe\"\r\n");
  // Two fields follow the eight that have CSV columns. The widths add up to 114, still within the
  // 128 bytes of a record.
  w.write("EMPLOYEE.INF",
          "10\r\n\"Name\",20\r\n\"Employee number\",6\r\n\"Seniority\",5\r\n\"Hire date\",8\r\n"
          "\"Telephone\",14\r\n\"Preferred shifts\",4\r\n\"Preferred job\",3\r\n"
          "\"Job choices\",20\r\n\"Notes\",30\r\n\"Badge\",4\r\n");
  // Holds forms that a careless conversion would change: the leading zeros of 0042, job choices
  // out of numeric order, and a row with nothing but a name.
  const std::string roster =
      "\"Name\",\"Employee number\",\"Seniority\",\"Hire date\",\"Telephone\","
      "\"Preferred shifts\",\"Preferred job\",\"Job choices\"\r\n"
      "\"M\xC3\x9C"
      "LLER, J\xC3\x96RG\",\"0042\",\"1\",\"03-15-85\",\"(503) 555-0199\",\"0\","
      "\"0\",\"3 20 1\"\r\n"
      "\"zzzzz\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
      "\"O'BRIEN, PAT\",\"7\",\"\",\"\",\"555-0134\",\"4321\",\"2\",\"\"\r\n";
  FakeFiles files(w.dir());
  // The employees are imported first, so that the later round trips run on a roster that fits the
  // files written above.
  ImportResult in = import_csv(files, DataFile::kEmployees, roster, "roster.csv");
  ASSERT_EQ(in.outcome, Outcome::kDone) << listed(in.problems);
  EXPECT_EQ(w.check(), Problems{}) << listed(w.check());

  for (DataFile f : kDataFiles) expect_round_trip(w, f);
  ExportResult again = export_csv(files, DataFile::kEmployees);
  // After the round trips the roster still exports as the very text that was imported, so nothing
  // was reordered or reformatted on the way.
  EXPECT_EQ(again.csv, roster);
}

}  // namespace
}  // namespace crew::transfer
