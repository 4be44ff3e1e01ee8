/*
 * Checks how records are named, how times are read, which entries the filter keeps and what the
 * three output forms look like. The first three tests run mostly on tables of cases, each failure
 * message naming its case. The filter and output tests build their entries with the entry helper
 * and hold them in a local vector, which has to live as long as the listed entries that point into
 * it.
 */
#include "crewdata/history_listing.h"

#include <gtest/gtest.h>

#include "transfer/csv_io.h"

namespace crew::crewdata {
namespace {

// Author and cause are the same for each entry, so tests vary only the sequence number, time, file
// and changes; facts and hash are not set here.
HistoryEntry entry(std::int64_t seq, const std::string& time, const std::string& file,
                   std::vector<FieldChange> changes) {
  HistoryEntry e;
  e.seq = seq;
  e.time = time;
  e.author = {"jdoe", "Jane Doe", "OFFICE-2", "SCHEDULE", "1.0"};
  e.cause = "employees edited in SCHEDULE";
  e.file = file;
  e.changes = std::move(changes);
  return e;
}

TEST(HistoryListing, ARecordIsNamedAsAPersonNamesIt) {
  static const struct {
    const char* key;
    const char* record;
    bool names;
  } cases[] = {
      {"12 EVANS MARY", "12 evans  mary", true},  // the key itself
      {"12 EVANS MARY", "12", true},              // the seniority
      {"12 EVANS MARY", "012", true},
      {"12 EVANS MARY", "evans", true},  // the name's beginning
      {"12 EVANS MARY", "evans m", true},
      {"12 EVANS MARY", "mary", false},
      {"12 EVANS MARY", "1", false},
      {"job 12", "12", true},  // a job's, a task's, an item's number
      {"job 12", "job 12", true},
      {"task 7", "7", true},
      {"job 12", "job", false},
      {"work force", "work force", true},
      {"12 EVANS MARY", " ", false},
  };
  // The record is printed in quotes so that the case made of a single blank can be seen in a
  // failure.
  for (const auto& c : cases) {
    EXPECT_EQ(names_record(c.key, c.record), c.names) << c.key << " / \"" << c.record << "\"";
  }
}

TEST(HistoryListing, TimesAsEntriesHoldThemAndAsUsersTypeThem) {
  // This line and the next give one instant in two notations: 14:05:02 an hour east of UTC is
  // 13:05:02Z.
  EXPECT_EQ(entry_seconds("2027-01-03T14:05:02+01:00"), 1798981502);
  EXPECT_EQ(entry_seconds("2027-01-03T13:05:02Z"), 1798981502);
  EXPECT_EQ(entry_seconds("2027-01-03T14:05:02"), std::nullopt) << "an entry's time has its offset";
  EXPECT_EQ(typed_seconds("2027-01-03T14:05:02+01:00"), 1798981502);
  // Seconds may be left out and count as 0, hence two less than the value above.
  EXPECT_EQ(typed_seconds("2027-01-03 13:05Z"), 1798981500);
  EXPECT_EQ(typed_seconds("2027-01-03Z"), 1798934400) << "a date alone is the start of the day";
  // These fail at different steps: no four-digit year at the start, month 13, hour 25, an hour
  // without minutes, and a character left over at the end.
  for (const char* wrong : {"", "yesterday", "2027-13-03", "2027-01-03 25:00", "2027-01-03 14",
                            "03.01.2027", "2027-01-03x"}) {
    EXPECT_EQ(typed_seconds(wrong), std::nullopt) << wrong;
  }
  // The value depends on the time zone of the machine that runs the test, so only its presence is
  // checked.
  EXPECT_TRUE(typed_seconds("2027-01-03 14:05")) << "local time";
}

TEST(HistoryListing, FiltersCombine) {
  // Number 12 is both an employee's seniority and a job's number here, and entry 1 changes two
  // employees, so that record filters have something to separate.
  const std::vector<HistoryEntry> all = {
      entry(1, "2027-01-02T09:00:00+00:00", "EMPLFILE.INF",
            {{"12 EVANS MARY", "Telephone", "1", "2"}, {"13 ROE ANN", "Telephone", "3", "4"}}),
      entry(2, "2027-01-03T09:00:00+00:00", "EMPLFILE.INF",
            {{"12 EVANS MARY", "Job choices", "5", "6"}}),
      entry(3, "2027-01-03T10:00:00+00:00", "JOBLIST.INF", {{"job 12", "base wage", "9", "10"}}),
      entry(4, "2027-01-04T10:00:00+00:00", "EMPLFILE.INF", {{"13 ROE ANN", "Name", "ROE", "RO"}}),
  };
  // The start time 1798966800 is exactly the time of entry 2, which shows that the limit itself is
  // included. "12" alone finds entries 1 to 3, because it fits "12 EVANS MARY" as well as "job
  // 12"; adding a file tells them apart.
  static const struct {
    const char* what;
    HistoryFilter filter;
    std::vector<std::int64_t> entries;
  } cases[] = {
      {"all", {}, {1, 2, 3, 4}},
      {"a file", {DataFile::kEmployees, "", std::nullopt}, {1, 2, 4}},
      {"a record", {std::nullopt, "evans", std::nullopt}, {1, 2}},
      {"a number in every file", {std::nullopt, "12", std::nullopt}, {1, 2, 3}},
      {"a number in one file", {DataFile::kJobList, "12", std::nullopt}, {3}},
      {"since a time", {std::nullopt, "", 1798966800}, {2, 3, 4}},  // 2027-01-03 09:00 UTC
      {"all three", {DataFile::kEmployees, "12", 1798966800}, {2}},
  };
  // Comparing the sequence numbers as a list checks the order along with the selection.
  for (const auto& c : cases) {
    std::vector<std::int64_t> got;
    for (const ListedEntry& l : filtered(all, c.filter)) got.push_back(l.entry->seq);
    EXPECT_EQ(got, c.entries) << c.what;
  }
  // With a record named, an entry shows its changes only, and counts the rest.
  const std::vector<ListedEntry> evans =
      filtered(all, {std::nullopt, "12 EVANS MARY", std::nullopt});
  // ASSERT stops the test here, since the lines below index into the list. Entry 1 keeps the Evans
  // change and counts the one for ROE ANN in others.
  ASSERT_EQ(evans.size(), 2u);
  EXPECT_EQ(evans[0].changes.size(), 1u);
  EXPECT_EQ(evans[0].others, 1u);
  EXPECT_EQ(evans[0].entry->changes.size(), 2u) << "the entry itself stays whole";
}

TEST(HistoryListing, TextNewestFirstMachineFormsOldestFirst) {
  // An entry with no file and no changes. Its two facts take the two printed forms: a key that is
  // a data file's name gets "SHA-256", any other key a colon.
  HistoryEntry run = entry(2, "2027-01-03T14:07:00+01:00", "", {});
  run.cause = "run posted";
  run.author.program = "crewrun";
  run.facts = {{"EMPLFILE.INF", "ab12"}, {"filled", "41"}};
  const std::vector<HistoryEntry> all = {
      entry(1, "2027-01-03T14:05:02+01:00", "EMPLFILE.INF",
            {{"12 EVANS MARY", "Job choices", "5 19 8", "5 8"},
             {"12 EVANS MARY", "Telephone", "", "555-0100"}}),
      run,
  };
  // An empty filter keeps both entries, the run without changes included.
  const std::vector<ListedEntry> listed = filtered(all, {});
  EXPECT_EQ(history_text(listed),
            "entry 2, 2027-01-03 14:07:00 +01:00\n"
            "  by Jane Doe (jdoe) on OFFICE-2, crewrun 1.0\n"
            "  run posted\n"
            "  EMPLFILE.INF SHA-256 ab12\n"
            "  filled: 41\n"
            "\n"
            "entry 1, 2027-01-03 14:05:02 +01:00\n"
            "  by Jane Doe (jdoe) on OFFICE-2, SCHEDULE 1.0\n"
            "  employees edited in SCHEDULE: EMPLFILE.INF\n"
            "  12 EVANS MARY, Job choices: 5 19 8 => 5 8\n"
            "  12 EVANS MARY, Telephone: (empty) => 555-0100\n"
            "\n");
  // Parsing the CSV back lets the checks look at cells, whatever quoting the writer uses.
  const std::vector<transfer::CsvRow> rows = transfer::parse_csv(history_csv(listed)).rows;
  // One header, two rows for the changes of entry 1 and one for the run make 4. Columns count from
  // 0: 10 is the field, 12 the new value, 13 the facts.
  ASSERT_EQ(rows.size(), 4u) << "the header, a row a change, a row for an entry without";
  EXPECT_EQ(rows[0].at(0), "entry");
  EXPECT_EQ(rows[1].at(0), "1");
  EXPECT_EQ(rows[1].at(10), "Job choices");
  EXPECT_EQ(rows[2].at(12), "555-0100");
  EXPECT_EQ(rows[3].at(0), "2");
  EXPECT_EQ(rows[3].at(13), "EMPLFILE.INF=ab12; filled=41");
  const std::string json = history_json(listed);
  EXPECT_LT(json.find("\"seq\":1"), json.find("\"seq\":2"));
  EXPECT_EQ(json.front(), '[');
  // Each entry as the log holds it, with its hash.
  HistoryEntry first = all[0];
  // The line end is cut just as history_json cuts it; otherwise the line would not be found before
  // a comma.
  std::string line = entry_line(first);
  line.pop_back();
  EXPECT_NE(json.find(line), std::string::npos);
}

}  // namespace
}  // namespace crew::crewdata
