// The pure readers and writers of the six data files: the canonical layout
// read and written back byte for byte, and each broken rule as the fault the
// programs stop with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/default_file.h"
#include "data/employee_file.h"
#include "data/field_file.h"
#include "data/force_file.h"
#include "data/job_list_file.h"
#include "data/sorts.h"
#include "data/task_file.h"

namespace crew {
namespace {

// Reads bytes and writes the table back; the fault's message when reading fails.
using RoundTrip = std::function<DataResult<std::string>(const std::string& bytes)>;

// Passes a fault on or writes the value read, so that readers of different types all end in the
// one result type RoundTrip needs. The writers come wrapped in lambdas because an overloaded name
// such as job_list_bytes cannot be deduced as an argument.
template <typename T, typename Write>
DataResult<std::string> written(DataResult<T> read, Write write) {
  if (!read) return read.fault();
  return write(*read);
}

const RoundTrip kDefaults = [](const std::string& b) {
  return written(read_default_file(b, "DEFAULT.INF"),
                 [](const Defaults& d) { return default_file_bytes(d); });
};
// Goes through the entries, which keep the numbers read, so they are written back even though the
// scheduler places jobs without them.
const RoundTrip kJobsCrewset = [](const std::string& b) {
  return written(read_job_entries(b, "JOBLIST.INF", LoaderForm::kCrewset),
                 [](const std::vector<JobEntry>& j) { return job_list_bytes(j); });
};
// The same path in the print module's form, where a job number outside 0 to 100 stops the reading.
const RoundTrip kJobsCrewlist = [](const std::string& b) {
  return written(read_job_entries(b, "JOBLIST.INF", LoaderForm::kCrewlist),
                 [](const std::vector<JobEntry>& j) { return job_list_bytes(j); });
};
// Goes through the table, which drops the numbers. The writer counts 1, 2, 3 afresh, so a file
// comes back unchanged only if it was numbered that way.
const RoundTrip kJobTable = [](const std::string& b) {
  return written(read_job_list(b, "JOBLIST.INF", LoaderForm::kCrewset),
                 [](const JobTable& j) { return job_list_bytes(j); });
};
const RoundTrip kTasks = [](const std::string& b) {
  return written(read_task_file(b, "TASK.INF"),
                 [](const TaskTable& t) { return task_file_bytes(t); });
};
const RoundTrip kFields = [](const std::string& b) {
  return written(read_field_file(b, "EMPLOYEE.INF"),
                 [](const FieldTable& f) { return field_file_bytes(f); });
};
const RoundTrip kForce = [](const std::string& b) {
  return written(read_force_file(b, "FORCE.INF"),
                 [](const std::string& w) { return force_file_bytes(w); });
};
// The records go straight from reader to writer with no fault to pass on, so the bytes are wrapped
// as a successful result here.
const RoundTrip kRecords = [](const std::string& b) {
  return DataResult<std::string>(employee_file_bytes(records_of(b)));
};

// Pads `content` with blanks to a full record; resize would also cut a longer text without notice.
std::string record(const std::string& content) {
  std::string r = content;
  r.resize(kRecordLength, ' ');
  return r;
}

// The bytes of a row are both input and expected output, so they must be in the writers' own
// layout: for the item files that means quoted texts, whole numbers without a point and CR LF
// after every line.
TEST(DataFiles, TheCanonicalLayoutReadsAndWritesBackByteForByte) {
  static const struct {
    const char* name;
    const RoundTrip& trip;
    std::string bytes;
  } cases[] = {
      {"DEFAULT.INF", kDefaults,
       "10\r\n\"7\"\r\n\"1\"\r\n\"14\"\r\n\"y\"\r\n\"B:\"\r\n\"\\CREW\"\r\n\"C:\"\r\n"
       "\"DATA\\\"\r\n\"n\"\r\n\"x, y\"\r\n"},
      {"DEFAULT.INF without items", kDefaults, "0\r\n"},
      {"JOBLIST.INF, scheduler", kJobsCrewset,
       "3\r\n1,\"2\",\"Clerk\",\"4.50\"\r\n2,\"3\",\"Loader, night\",\"10.125\"\r\n"
       "3,\"\",\"\",\"\"\r\n"},
      {"JOBLIST.INF, print module, numbers out of order", kJobsCrewlist,
       "2\r\n2,\"1\",\"Clerk\",\"4.50\"\r\n0,\"2\",\"Cook\",\"6.25\"\r\n"},
      {"JOBLIST.INF as a table", kJobTable, "1\r\n1,\"2\",\"Clerk\",\"4.50\"\r\n"},
      {"JOBLIST.INF, a job number of many places", kJobsCrewset,
       "1\r\n0.00001,\"2\",\"Clerk\",\"4.50\"\r\n"},
      {"TASK.INF", kTasks, "2\r\n\"Filing\",\"03011\"\r\n\"Loading \xe8\",\"04021\"\r\n"},
      {"EMPLOYEE.INF", kFields, "3\r\n\"Name\",20\r\n\"Number\",6\r\n\"Seniority\",5\r\n"},
      {"FORCE.INF", kForce, "\"ef\xc8\"\r\n"},
      {"FORCE.INF, empty", kForce, "\"\"\r\n"},
      {"EMPLFILE.INF", kRecords, record("ADAMS") + record("BAKER \x22\x25")},
  };
  // Some rows guard a single detail: "Loader, night" shows that a comma inside quotes does not
  // split an item, 0.00001 that no exponent is written, and the job numbers 2 and 0 that entries
  // stay in file order.
  for (const auto& c : cases) {
    DataResult<std::string> back = c.trip(c.bytes);
    // ASSERT leaves the test on a fault, so the next line never takes a value from a failed read.
    ASSERT_TRUE(back) << c.name << ": " << back.fault().message();
    EXPECT_EQ(*back, c.bytes) << c.name;
  }
}

// The unquoted 03011 must keep its leading zero, which it would lose if it were read as a number
// on the way.
TEST(DataFiles, OtherLayoutsOfTheSameItemsAreWrittenCanonically) {
  // One item to a line or several, unquoted or quoted, bare LF line ends.
  EXPECT_EQ(*kTasks("2,\"Filing\",03011\n\"Loading\" , \"04021\""),
            "2\r\n\"Filing\",\"03011\"\r\n\"Loading\",\"04021\"\r\n");
  // The line end after the last item may be missing from the input; the writer adds it.
  EXPECT_EQ(*kForce("\"ef\""), "\"ef\"\r\n");
  // A last part of 64 bytes or more is a record, padded with blanks as the
  // programs read it; a shorter one is no record.
  const std::string half(64, 'b');
  // 128 + 64 bytes: the rest is just long enough and becomes a second record with 64 blanks added.
  // In the next check 2 bytes are left over and dropped.
  EXPECT_EQ(*kRecords(std::string(128, 'a') + half), std::string(128, 'a') + record(half));
  EXPECT_EQ(*kRecords(std::string(128, 'a') + "bb"), std::string(128, 'a'));
}

// Items are counted from 1 and the count itself is item 1, so job n has items 4n - 2 to 4n + 1: a
// second job without its wage fails at item 9. The row with job number -1 announces two jobs and
// holds one; the number is checked as soon as its job is read, so its fault comes before the
// missing job. A count of 101 is out of range, whereas 40000 does not fit 16 bits and is an
// overflow.
TEST(DataFiles, EachBrokenRuleIsTheFaultTheProgramsStopWith) {
  static const struct {
    const char* name;
    const RoundTrip& trip;
    std::string bytes;
    // Compared whole, so a change to the wording or to the place named in a fault shows up here.
    const char* message;
  } cases[] = {
      {"defaults: empty", kDefaults, "", "Input past end (DEFAULT.INF, item 1)"},
      {"defaults: fewer items", kDefaults, "3\r\n\"7\",\"0\"\r\n",
       "Input past end (DEFAULT.INF, item 4)"},
      {"defaults: eleven", kDefaults, "11\r\n",
       "Subscript out of range (DEFAULT.INF, item 1: 11 items)"},
      {"defaults: negative", kDefaults, "-1\r\n",
       "Subscript out of range (DEFAULT.INF, item 1: -1 items)"},
      {"defaults: too long", kDefaults, "1\r\n\"" + std::string(256, 'x') + "\"",
       "String too long (DEFAULT.INF, item 2)"},
      {"jobs: past end", kJobsCrewset, "2\r\n1,\"1\",\"Clerk\",\"4.50\"\r\n2,\"1\",\"Cook\"",
       "Input past end (JOBLIST.INF, item 9)"},
      {"jobs: 101", kJobsCrewlist, "101\r\n",
       "Subscript out of range (JOBLIST.INF, item 1: 101 jobs)"},
      {"jobs: number 101, print module", kJobsCrewlist, "1\r\n101,\"1\",\"Clerk\",\"4.50\"",
       "Subscript out of range (JOBLIST.INF, item 2: job number 101)"},
      {"jobs: number -1 before a missing job", kJobsCrewlist,
       "2\r\n-1,\"1\",\"Clerk\",\"4.50\"\r\n",
       "Subscript out of range (JOBLIST.INF, item 2: job number -1)"},
      {"jobs: count overflows", kJobTable, "40000\r\n", "Overflow (JOBLIST.INF, item 1)"},
      {"tasks: 101", kTasks, "101\r\n", "Subscript out of range (TASK.INF, item 1: 101 tasks)"},
      {"tasks: past end", kTasks, "2\r\n\"Kitchen\",\"020301011\"\r\n\"Night watch\"\r\n",
       "Input past end (TASK.INF, item 5)"},
      {"fields: 21", kFields, "21\r\n", "Subscript out of range (EMPLOYEE.INF, item 1: 21 fields)"},
      {"fields: past end", kFields, "2\r\n\"Name\",20\r\n\"Number\"\r\n",
       "Input past end (EMPLOYEE.INF, item 5)"},
      {"fields: width overflows", kFields, "1\r\n\"Name\",40000\r\n",
       "Overflow (EMPLOYEE.INF, item 3)"},
      {"force: no item", kForce, "", "Input past end (FORCE.INF, item 1)"},
      {"force: task 150", kForce, "\"e\xfag\"\r\n",
       "Subscript out of range (FORCE.INF, character 2: task 150)"},
      {"force: 256 tasks", kForce, "\"" + std::string(256, 'e') + "\"",
       "String too long (FORCE.INF, item 1)"},
  };
  for (const auto& c : cases) {
    DataResult<std::string> back = c.trip(c.bytes);
    // A row that reads without a fault ends the test here, before a fault is asked of a result
    // that has none.
    ASSERT_FALSE(back) << c.name;
    EXPECT_EQ(back.fault().message(), c.message) << c.name;
  }
  // The scheduler does not use the job number read: 101 is no fault there.
  EXPECT_TRUE(kJobsCrewset("1\r\n101,\"1\",\"Clerk\",\"4.50\""));
}

// One file with the job numbers 2, 0, 1 is read in both forms. By place, Clerk, Cook and Guard go
// to slots 1, 2 and 3; by number, Cook goes to slot 0, Guard to 1 and Clerk to 2.
TEST(DataFiles, TheJobListFormsPlaceTheJobs) {
  const std::string file =
      "3\r\n2,\"1\",\"Clerk\",\"4.50\"\r\n0,\"2\",\"Cook\",\"6.25\"\r\n1,\"3\",\"Guard\",\"12."
      "5\"\r\n";
  auto set = read_job_list(file, "JOBLIST.INF", LoaderForm::kCrewset);
  auto list = read_job_list(file, "JOBLIST.INF", LoaderForm::kCrewlist);
  ASSERT_TRUE(set && list);
  EXPECT_EQ(set->jobcount, 3);
  // Still 3, although slot 3 stays empty in this form: jobcount is the number of jobs read, not
  // the highest slot in use.
  EXPECT_EQ(list->jobcount, 3);
  const char* in_file_order[] = {"", "Clerk", "Cook", "Guard"};
  const char* by_number[] = {"Cook", "Guard", "Clerk", ""};
  // Starts at 0 to cover the slot a job numbered 0 takes; a slot never set holds empty texts.
  for (int j = 0; j <= 3; ++j) {
    EXPECT_EQ(set->job(j).jobdescription, in_file_order[j]) << j;
    EXPECT_EQ(list->job(j).jobdescription, by_number[j]) << j;
  }
}

// Calls the checks directly, first with values beyond a limit, then with values that just keep it,
// such as 500 records after 501.
TEST(DataFiles, RulesOfTheEmployeeRecordsTheColoursAndTheSorts) {
  FieldTable fields;
  fields.set(1, {"Name", 100});
  // 100 + 29 = 129, one more than the 128 bytes of a record, so the second field is the one
  // reported.
  fields.set(2, {"Number", 29});
  fields.fieldcount = 2;
  // The checks run while this table is set up; the loop below just compares their results.
  static const struct {
    const char* name;
    std::optional<DataFault> fault;
    const char* message;
  } cases[] = {
      {"fields beyond 128 bytes", RecordLayout::of(fields, "B:EMPLFILE.INF").fault(),
       "FIELD overflow (B:EMPLFILE.INF, field 2: widths of fields 1 to 2 add up to 129)"},
      {"record 0", record_number_fault(0, "EMPLFILE.INF"),
       "Bad record number (EMPLFILE.INF, record 0)"},
      {"501 records", employee_count_fault(501, "EMPLFILE.inf"),
       "Subscript out of range (EMPLFILE.inf, 501 records, more than 500)"},
      {"a colour the screen refuses", screen_colours_fault(32, 0),
       "Illegal function call (DEFAULT.INF, colours 32 on 0)"},
      {"a background the screen refuses", screen_colours_fault(7, 16),
       "Illegal function call (DEFAULT.INF, colours 7 on 16)"},
      {"a highlight the screen refuses", foreground_fault(40),
       "Illegal function call (DEFAULT.INF, colour 40)"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.fault) << c.name;
    EXPECT_EQ(c.fault->message(), c.message) << c.name;
  }
  EXPECT_FALSE(record_number_fault(1, "EMPLFILE.INF"));
  EXPECT_FALSE(employee_count_fault(500, "EMPLFILE.INF"));
  EXPECT_FALSE(screen_colours_fault(31, 15));

  // Reading succeeds because the item is taken as text; the overflow appears when colour_values
  // turns it into a number.
  auto defaults = read_default_file("1\r\n\"40000\"", "DEFAULT.INF");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(colour_values(*defaults, "DEFAULT.INF").fault().message(),
            "Overflow (DEFAULT.INF, foreground colour 40000)");

  JobTable jobs;
  jobs.set(1, {"1", "Clerk", "4.50"});
  jobs.set(2, {"1", "Boss", "327.675"});
  // `set` leaves jobcount alone. Without this line order_jobs_by_wage would look at no job and
  // find no fault.
  jobs.jobcount = 2;
  JobOrder order("joborder");
  // Job 1 passes with 450 cents; job 2 comes to 32767.5, which rounds up to 32768, one more than
  // 16 bits hold.
  auto fault = order_jobs_by_wage(jobs, order);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->message(), "Overflow (JOBLIST.INF, job 2: base wage 327.675)");
}

// "4.125" is 412.5 cents and becomes 413, while "327.674" is 32767.4 and still fits as 32767. A
// text without a number counts as a wage of 0, not as a fault.
TEST(WageCents, HalfACentRoundsUp) {
  static const struct {
    const char* wage;
    int cents;
  } cases[] = {{"4.125", 413}, {"4.12", 412},     {"12.5", 1250},     {"12.50", 1250}, {"", 0},
               {"abc", 0},     {"327.67", 32767}, {"327.674", 32767}, {"-4.50", -450}};
  for (const auto& c : cases) {
    auto cents = wage_cents(c.wage, 1);
    ASSERT_TRUE(cents) << c.wage;
    EXPECT_EQ(*cents, c.cents) << c.wage;
  }
  // Wages beyond either end: "327.675" rounds to 32768 and "-327.69" is -32769. The 7 serves only
  // to name the job in the message.
  for (const char* wage : {"327.675", "400", "-327.69"}) {
    auto stop = wage_cents(wage, 7);
    ASSERT_FALSE(stop) << wage;
    EXPECT_EQ(stop.fault().message(),
              std::string("Overflow (JOBLIST.INF, job 7: base wage ") + wage + ")");
  }
}

}  // namespace
}  // namespace crew
