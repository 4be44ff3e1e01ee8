#include <gtest/gtest.h>

#include <filesystem>

#include "history/history.h"
#include "history/sha256.h"
#include "results/listing_lines.h"
#include "results/results.h"
#include "results/results_test_rig.h"
#include "shell/escape.h"

namespace crew {
namespace {

// Every printed listing starts with these bytes, because prtdate is called before any job is
// listed. The date is the one the rig sets on its clock.
const std::string kPrtdate = "\r\n\r\n\x0e" + std::string(11, ' ') + "03-07-1987\r\n\r\n\x14\r\n";

std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

struct ResultListingTest : ResultsRig, ::testing::Test {
  // 7 and 14 are the rig's fgcolor and hicolor, so 'f' marks ordinary text and 'h' highlighted
  // text.
  std::map<std::uint8_t, char> legend{{attr_of(7), 'f'}, {attr_of(14), 'h'}, {attr_of(30), 'b'}};

  // Twelve employees, seniority 1 to 12; job 4 has five positions on each of
  // Days, Swing and Grave, four of them filled on each: 12 filled, 3 vacant.
  void twelve_filled_three_vacant() {
    jobs({"FOREMAN", "OFFICE", "SWEEPER", "WELDER"}, {4, 1, 2, 3});
    std::vector<TestEmployee> list;
    for (int i = 1; i <= 12; ++i) {
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      list.push_back({"EMPLOYEE " + n, "000" + n, std::to_string(i), ""});
    }
    employees(list);
    for (int s = 1; s <= 3; ++s) st.run.tables.opentable(s, 4) = 5;
    st.run.tables.maxslots = 5;
    for (int i = 1; i <= 12; ++i) place(i, 4, (i - 1) / 4 + 1);
  }
};

// In these cases the stars before are half of 77 less the description's length, rounded down, and
// one fewer follow, but not below none. For WELDER that is (77 - 6) / 2 = 35 before and 34 after.
TEST(JobHeading, AsterisksAroundTheDescription) {
  static const struct {
    std::string description;
    int before, after;
  } cases[] = {{"WELDER", 35, 34},
               {"PAINTER", 35, 34},
               {"0123456789", 33, 32},
               {"", 38, 37},
               {std::string(75, 'D'), 1, 0},
               {std::string(77, 'D'), 0, 0}};  // longer than a description may be
  for (const auto& c : cases) {
    const std::string h = jobheading(c.description);
    EXPECT_EQ(h, " " + stars(c.before) + " " + c.description + " " + stars(c.after))
        << c.description;
  }
  // The rounding makes an even length one column shorter than an odd one: 1 + 35 + 1 + 6 + 1 + 34
  // = 78 for WELDER, 79 for PAINTER.
  EXPECT_EQ(jobheading("WELDER").size(), 78u);
  EXPECT_EQ(jobheading("PAINTER").size(), 79u);
}

TEST(EmployeeLine, SeniorityFromColumn6AndTheFieldsAsStored) {
  EmployeeRecord e;
  e.emplname = "SMITH JOHN          ";
  e.emplnumber = "00042";
  e.seniority = "  57";
  std::string line;
  for (const std::string& item : employee_line(e)) line += item;
  EXPECT_EQ(line, "     57  (00042)  SMITH JOHN          ");
  EXPECT_EQ(line.substr(5, 2), "57");  // columns 6 and 7
  EXPECT_EQ(line[9], '(');             // column 10
  // A seniority of 16 digits is written with all of them.
  e.seniority = "1000000000000000";
  line.clear();
  for (const std::string& item : employee_line(e)) line += item;
  EXPECT_EQ(line, "     1000000000000000  (00042)  SMITH JOHN          ");
  std::string vacant;
  for (const std::string& item : vacancy_line()) vacant += item;
  EXPECT_EQ(vacant, "    -VACANT-");
}

TEST_F(ResultListingTest, PrintsEveryJobWithPositionsShiftByShift) {
  jobs({"FOREMAN", "OFFICE", "SWEEPER", "WELDER", "PAINTER"}, {4, 5, 1, 2, 3});
  employees({{"SMITH JOHN", "00042", "57", ""}, {"ADAMS MARY", "00007", "12", ""}});
  st.run.tables.opentable(1, 4) = 2;  // welders: two on Days, both filled
  place(1, 4, 1);
  place(2, 4, 1);
  st.run.tables.opentable(3, 5) = 1;  // a painter on Grave, left open
  st.run.tables.maxslots = 2;
  st.run.printanswer = "y";
  fake.keys.type("x");

  result_listing(sh, st.data, st.run);

  const std::string welder = " " + stars(35) + " WELDER " + stars(34);
  const std::string painter = " " + stars(35) + " PAINTER " + stars(34);
  const std::string expected = kPrtdate +                                      //
                               "\r\n\r\n" + welder +                           //
                               "\r\nDays  \r\n" +                              //
                               "     57  (00042)  SMITH JOHN          \r\n" +  //
                               "     12  (00007)  ADAMS MARY          \r\n" +  //
                               "\r\nSwing \r\n\r\nGrave \r\n\r\nRelief\r\n" +  //
                               "\r\n\r\n" + painter +                          //
                               "\r\nDays  \r\n\r\nSwing \r\n\r\nGrave \r\n" +  //
                               "    -VACANT-\r\n" +                            //
                               "\r\nRelief\r\n" +                              //
                               "\r\n\r\n 2 JOBS FILLED     1 JOBS LEFT VACANT\x0c";
  EXPECT_EQ(dump_bytes(printed()), dump_bytes(expected));
  EXPECT_EQ(fake.printer.jobs_ended, 1);
  EXPECT_EQ(st.run.tables.opentable(3, 5), 0);  // counted down as shown
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ResultListingTest, APrintedListingIsARunPostedInTheHistory) {
  twelve_filled_three_vacant();
  st.data.workforce = "ee";  // entered in CREWSET, not saved
  st.run.permfirst = true;
  const std::string opened = *dir.read("EMPLFILE.INF");
  // A save puts another file in place of the one CREWSET has open.
  dir.write("EMPLFILE.new", "another roster");
  std::filesystem::rename(dir.path() + "/EMPLFILE.new", dir.path() + "/EMPLFILE.INF");
  st.run.printanswer = "y";
  fake.keys.type("x");
  result_listing(sh, st.data, st.run);
  History h(sh.files(), "EMPLFILE.INF");
  auto read = h.read();
  ASSERT_TRUE(read);
  ASSERT_FALSE(read->entries.empty());
  const HistoryEntry& e = read->entries.back();
  EXPECT_EQ(e.cause, "run posted");
  EXPECT_EQ(e.facts.at("posted as"), "result listing printed");
  EXPECT_EQ(e.facts.at("permanent first"), "y");
  EXPECT_EQ(e.facts.at("shift first"), "n");
  EXPECT_EQ(e.facts.at("filled"), "12");
  EXPECT_EQ(e.facts.at("vacant"), "3");
  EXPECT_EQ(e.facts.at("EMPLFILE.INF"), sha256_hex(opened)) << "the records the run read";
  EXPECT_EQ(e.facts.at("FORCE.INF"), sha256_hex("\"ee\"\r\n"));
  EXPECT_EQ(e.facts.at("work force"), "as entered in CREWSET, not as FORCE.INF holds it");
  EXPECT_EQ(h.kept(sha256_hex(opened)).value(), opened);
}

TEST_F(ResultListingTest, AListingNotPrintedIsNotPosted) {
  twelve_filled_three_vacant();
  st.run.printanswer = "n";
  fake.keys.type("xxx");
  result_listing(sh, st.data, st.run);
  EXPECT_FALSE(dir.read("HISTORY/LOG.JSONL"));
}

TEST_F(ResultListingTest, VacanciesComeFirstWhereAShiftHasFewerThanMaxslotsPositions) {
  jobs({"FOREMAN", "OFFICE", "SWEEPER", "LOADER"}, {4, 1, 2, 3});
  employees({{"SMITH JOHN", "00042", "57", ""}, {"ADAMS MARY", "00007", "62", ""}});
  st.run.tables.opentable(1, 4) = 3;  // three loaders on Days, two placed
  place(1, 4, 1);
  place(2, 4, 1);
  st.run.tables.maxslots = 5;  // another job and shift had five positions
  st.run.printanswer = "n";
  fake.keys.type("x");

  result_listing(sh, st.data, st.run);

  EXPECT_TRUE(rows_are(
      screen(), 1,
      {"", "", " " + stars(35) + " LOADER " + stars(34), "Days", "    -VACANT-",
       "     57  (00042)  SMITH JOHN", "     62  (00007)  ADAMS MARY", "", "Swing", "", "Grave", "",
       "Relief", "", "", std::string(14, ' ') + " 2 JOBS FILLED     1 JOBS LEFT VACANT"}));
  EXPECT_EQ(screen_text(screen(), 25, 30, 20), "Hit any key to go on");
  EXPECT_EQ(attr_map(screen(), 25, legend, 30, 20, true), std::string(20, 'h'));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(fake.printer.jobs_ended, 0);
}

TEST_F(ResultListingTest, SummaryOnTheScreenAndThePrinter) {
  twelve_filled_three_vacant();
  st.run.printanswer = "y";
  fake.keys.type("x");  // one key: with the printer in use the screen is not paged

  result_listing(sh, st.data, st.run);

  // The listing is longer than the screen, which scrolls: the summary ends up on row 24.
  EXPECT_EQ(screen_text(screen(), 24),
            std::string(14, ' ') + " 12 JOBS FILLED     3 JOBS LEFT VACANT" + std::string(28, ' '));
  EXPECT_EQ(attr_map(screen(), 24, legend, 1, 52, true),
            std::string(18, 'h') + std::string(15, 'f') + "hhh" + std::string(16, 'f'));
  const std::string summary = "\r\n\r\n 12 JOBS FILLED     3 JOBS LEFT VACANT\x0c";
  const std::string p = printed();
  ASSERT_GE(p.size(), summary.size());
  EXPECT_EQ(dump_bytes(p.substr(p.size() - summary.size())), dump_bytes(summary));
  EXPECT_EQ(p.rfind(kPrtdate, 0), 0u);
  std::size_t vacancies = 0;
  for (std::size_t at = p.find("-VACANT-"); at != std::string::npos;
       at = p.find("-VACANT-", at + 1)) {
    ++vacancies;
  }
  EXPECT_EQ(vacancies, 3u);
  // Where all five positions of a shift are used the employees come first.
  EXPECT_NE(p.find("EMPLOYEE 04         \r\n    -VACANT-\r\n\r\nSwing "), std::string::npos);
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ResultListingTest, ThePageIsPromptedAndClearedOnceTheCursorReachesRow23) {
  twelve_filled_three_vacant();
  st.run.printanswer = "n";
  fake.keys.type(" x");

  result_listing(sh, st.data, st.run);

  // Grave's fourth employee was on row 22; its vacancy line opens the next page.
  EXPECT_TRUE(rows_are(screen(), 1,
                       {"    -VACANT-", "", "Relief", "", "",
                        std::string(14, ' ') + " 12 JOBS FILLED     3 JOBS LEFT VACANT"}));
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ResultListingTest, NoRowScrollsAwayUnseenWhenShiftNamesFillThePage) {
  // 18 welders on Days fill rows 5 to 22; the shift names after them would
  // scroll the heading and the first welders away before the first prompt.
  jobs({"WELDER", "PAINTER"}, {1, 2});
  std::vector<TestEmployee> list;
  for (int i = 1; i <= 19; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    list.push_back({"EMPLOYEE " + n, "000" + n, std::to_string(i), ""});
  }
  employees(list);
  st.run.tables.opentable(1, 1) = 18;
  st.run.tables.opentable(1, 2) = 1;
  st.run.tables.maxslots = 18;
  for (int i = 1; i <= 18; ++i) place(i, 1, 1);
  place(19, 2, 1);
  st.run.printanswer = "n";
  fake.keys.type(" x");
  std::vector<Screen> shown;
  struct Pages : Renderer {
    std::vector<Screen>& shown;
    explicit Pages(std::vector<Screen>& s) : shown(s) {}
    void changed(const Screen&) override {}
    void show(const Screen& s, bool) override { shown.push_back(s); }
  } recorder(shown);
  fake.use(recorder);

  result_listing(sh, st.data, st.run);

  ASSERT_EQ(shown.size(), 2u);  // the page prompt and the last key wait
  std::vector<std::string> first = {"", "", jobheading("WELDER"), "Days"};
  for (int i = 1; i <= 18; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    first.push_back(std::string(5, ' ') + std::to_string(i) + "  (000" + n + ")  EMPLOYEE " + n);
  }
  first.push_back("");
  first.push_back("Swing");
  EXPECT_TRUE(rows_are(shown[0], 1, first));
  EXPECT_EQ(screen_text(shown[0], 25, 20, 31), "*** HIT ANY KEY TO CONTINUE ***");
  EXPECT_TRUE(rows_are(shown[1], 1,
                       {"", "Grave", "", "Relief", "", "", jobheading("PAINTER"), "Days",
                        "     19  (00019)  EMPLOYEE 19", "", "Swing", "", "Grave", "", "Relief", "",
                        "", std::string(14, ' ') + " 19 JOBS FILLED     0 JOBS LEFT VACANT"}));
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ResultListingTest, AHeadingThatWouldWrapFromRow24StartsTheNextPage) {
  // Eleven vacancies of job 1 on Days bring job 2's heading to row 24; its
  // description of 77 characters makes a heading of 80, which would wrap there
  // and scroll the page's top row away before the prompt.
  const std::string description(77, 'D');
  jobs({"WELDER", description}, {1, 2});
  employees({});
  st.run.tables.opentable(1, 1) = 11;
  st.run.tables.opentable(1, 2) = 1;
  st.run.tables.maxslots = 11;
  st.run.printanswer = "n";
  fake.keys.type(" x");
  std::vector<Screen> shown;
  struct Pages : Renderer {
    std::vector<Screen>& shown;
    explicit Pages(std::vector<Screen>& s) : shown(s) {}
    void changed(const Screen&) override {}
    void show(const Screen& s, bool) override { shown.push_back(s); }
  } recorder(shown);
  fake.use(recorder);

  result_listing(sh, st.data, st.run);

  ASSERT_EQ(shown.size(), 2u);  // the page prompt and the last key wait
  std::vector<std::string> first = {"", "", jobheading("WELDER"), "Days"};
  for (int i = 1; i <= 11; ++i) first.push_back("    -VACANT-");
  for (const char* row : {"", "Swing", "", "Grave", "", "Relief", "", "", ""}) first.push_back(row);
  EXPECT_TRUE(rows_are(shown[0], 1, first));  // rows 1 to 24
  EXPECT_EQ(screen_text(shown[0], 25, 20, 31), "*** HIT ANY KEY TO CONTINUE ***");
  // The heading fills row 1, and the cursor goes on from row 2.
  const std::string heading = "  " + description + " ";
  ASSERT_EQ(jobheading(description), heading);
  EXPECT_TRUE(rows_are(shown[1], 1,
                       {heading, "", "Days", "    -VACANT-", "", "Swing", "", "Grave", "", "Relief",
                        "", "", std::string(14, ' ') + " 0 JOBS FILLED     12 JOBS LEFT VACANT"}));
  EXPECT_TRUE(fake.keys.exhausted());
}

TEST_F(ResultListingTest, MAtThePagePromptAbandonsTheRestOfTheListing) {
  twelve_filled_three_vacant();
  st.run.printanswer = "n";
  fake.keys.type("m");

  EXPECT_THROW(result_listing(sh, st.data, st.run), MenuEscape);

  EXPECT_TRUE(rows_are(screen(), 18, {"Grave", "     9  (00009)  EMPLOYEE 09"}));
  EXPECT_TRUE(rows_are(screen(), 22, {"     12  (00012)  EMPLOYEE 12", "", ""}));
  EXPECT_EQ(screen_text(screen(), 25, 20, 31), "*** HIT ANY KEY TO CONTINUE ***");
  EXPECT_EQ(st.run.tables.opentable(3, 4), 1);  // the vacancy was never shown
}

TEST_F(ResultListingTest, AJobWithoutPositionsHasNoHeading) {
  jobs({"FOREMAN", "OFFICE", "SWEEPER", "WELDER"}, {4, 1, 2, 3});
  employees({{"SMITH JOHN", "00042", "57", ""}});
  // A slot held in an earlier run, above the highest slot of this one: this
  // work force has no positions at all.
  st.run.tables.slottable(1, 4, 1) = 1;
  st.run.tables.maxslots = 0;
  st.run.printanswer = "y";
  fake.keys.type("x");

  result_listing(sh, st.data, st.run);

  EXPECT_EQ(dump_bytes(printed()),
            dump_bytes(kPrtdate + "\r\n\r\n 0 JOBS FILLED     0 JOBS LEFT VACANT\x0c"));
  EXPECT_TRUE(rows_are(screen(), 1,
                       {"", "", std::string(14, ' ') + " 0 JOBS FILLED     0 JOBS LEFT VACANT"}));
}

}  // namespace
}  // namespace crew
