// crewrun --format html: the page of a run, read back with a strict HTML
// reader. The placements are hand-derived from the order of CREWSET's result
// listing; the names hold markup characters and PC characters beyond ASCII.

#include "explain/html_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "crewrun/crewrun_test_rig.h"
#include "history/sha256.h"
#include "sample/sample.h"
#include "tests/support/html_check.h"
#include "tests/support/limits_workplace.h"

namespace crew::crewrun {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both answers are no. The placements and totals expected for marks_workplace() hold for these
// answers, and the --output test appends to a copy of this list.
const std::vector<std::string> kPage = {"--permanent-first", "n",   "--shift-first", "n",
                                        "--format",          "html"};

// Jobs by base wage: 1, 3, 2, 4 Forklift operator, 6 (a description with
// markup), 5 Order picker. One forklift operator and two shipping clerks on
// Days, one order picker on Grave. The best-paid rule gives the forklift to
// "<b>&amp;" and the two shipping clerk positions to the next two (O'BRIEN
// first, in the top slot); nobody takes the order picker, which ZERO, who is
// not active, asked for.
WorkplaceFiles marks_workplace() {
  WorkplaceFiles w;
  w.jobs = six_jobs();
  w.jobs[5].description = "Shipping & <Receiving>";
  // Read with the expected tables, a code is count, job and shift: "02061" is two positions of job
  // 6 on shift 1 (Days), "01053" one position of job 5 on shift 3 (Grave).
  w.staffingcodes = {"01041", "02061", "01053"};
  w.workforce = {1, 2, 3};
  // Order matters here: an employee's place in this list is the record number the page shows, so
  // O'BRIEN is record 2. Tests also change employees[1] and employees[3] by index.
  w.employees = {
      {"<b>&amp;", "1", "", "", {4}, "0042"},
      {"O'BRIEN \"RED\"", "2", "", "", {6}, "7"},
      {"M\x9aLLER > J\x99RG", "3", "", "", {4, 6}},  // MÜLLER > JÖRG
      {"\x80"
       "ELIK \xab",
       "4",
       "",
       "",
       {4}},  // ÇELIK ½
      {"ZERO", "0", "", "", {5}},
  };
  return w;
}

// The same names as the page must show them, in UTF-8: the single byte \x9a of the data becomes
// \xc3\x9c.
const std::string kMuller = "M\xc3\x9cLLER > J\xc3\x96RG";
// The literal is split after \x87 because E is a hexadecimal digit and would otherwise be read as
// part of the escape. The data name above is split after \x80 for the same reason.
const std::string kCelik =
    "\xc3\x87"
    "ELIK \xc2\xbd";

// Runs crewrun and parses what it wrote to standard output. The checks are EXPECT, since ASSERT
// cannot be used in a function that returns a value; when parsing fails, the caller gets an empty
// node and its own checks fail in turn.
HtmlNode page_of(CrewrunRig& rig, const std::vector<std::string>& args = kPage) {
  EXPECT_EQ(rig.run(args), kExitOk) << rig.errors();
  HtmlParse p = parse_html(rig.output());
  EXPECT_TRUE(p.root) << p.error;
  return p.root ? *p.root : HtmlNode{};
}

// Strips blanks and line ends at both ends only, so spacing inside a cell still counts in the
// comparisons.
std::string trimmed_text(const HtmlNode& n) {
  std::string t = n.text_content();
  while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
  while (!t.empty() && (t.front() == ' ' || t.front() == '\n')) t.erase(0, 1);
  return t;
}

// The rows of a table's body and foot, each as its cells' texts joined by " | ".
std::vector<std::string> body_rows(const HtmlNode& table) {
  std::vector<std::string> rows;
  for (const HtmlNode* part : table.elements()) {
    // The head is skipped here, because the tests check column headings separately.
    if (part->tag != "tbody" && part->tag != "tfoot") continue;
    for (const HtmlNode* tr : part->all("tr")) {
      std::string row;
      // An empty cell after the first still gets its separator: the cells "3", "" and a name give
      // "3 |  | name", with two blanks in the middle. A row with a lone heading cell gives just
      // "Swing".
      for (const HtmlNode* c : tr->elements()) row += (row.empty() ? "" : " | ") + trimmed_text(*c);
      rows.push_back(row);
    }
  }
  return rows;
}

// Every link on the page leads to an element of the page.
::testing::AssertionResult links_resolve(const HtmlNode& root) {
  for (const HtmlNode* a : root.all("a")) {
    const std::string* href = a->attribute("href");
    // The tests run left to right, so a missing or empty href is caught before its first character
    // is read.
    if (!href || href->empty() || (*href)[0] != '#') {
      return ::testing::AssertionFailure() << "a link out of the page: " << (href ? *href : "");
    }
    // substr(1) drops the "#", leaving the id to look up: "#seniority-2" needs an element with id
    // "seniority-2".
    if (!root.by_id(href->substr(1))) {
      return ::testing::AssertionFailure() << "a link to nothing: " << *href;
    }
  }
  return ::testing::AssertionSuccess();
}

// The tables come in base wage order, so job 6 stands before job 5. Jobs 1, 2 and 3 are not in the
// work force and get no table.
TEST(CrewrunPage, ShowsThePlacementsInTheOrderOfTheResultListing) {
  CrewrunRig rig(marks_workplace());
  const HtmlNode page = page_of(rig);
  std::vector<const HtmlNode*> jobs;
  page.find_all([](const HtmlNode& n) { return n.tag == "table" && n.has_class("job"); }, jobs);
  // This must be an ASSERT: the loop below uses the same index for jobs and for the three entries
  // of expected.
  ASSERT_EQ(jobs.size(), 3u);
  // Each shift of a job with its name first, as the listing shows them.
  static const struct {
    const char* id;
    const char* title;
    // Body rows in page order: a shift's name, then its employees as seniority, employee number
    // and name. The number is empty for the third employee, who was given none. A vacant position
    // is a lone "-VACANT-" cell.
    std::vector<std::string> rows;
  } expected[] = {
      {"job-4",
       "4 Forklift operator: 1 position, 1 filled",
       {"Days", "1 | 0042 | <b>&amp;", "Swing", "Grave", "Relief"}},
      {"job-6",
       "6 Shipping & <Receiving>: 2 positions, 2 filled",
       {"Days", "2 | 7 | O'BRIEN \"RED\"", "3 |  | " + kMuller, "Swing", "Grave", "Relief"}},
      {"job-5",
       "5 Order picker: 1 position, 0 filled",
       {"Days", "Swing", "Grave", "-VACANT-", "Relief"}},
  };
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const auto& e = expected[i];
    // attribute() gives a null pointer when the attribute is absent, so this check has to come
    // before the pointer is followed.
    ASSERT_NE(jobs[i]->attribute("id"), nullptr);
    EXPECT_EQ(*jobs[i]->attribute("id"), e.id);
    const std::vector<const HtmlNode*> head = jobs[i]->all("thead");
    ASSERT_EQ(head.size(), 1u) << e.id;
    const std::vector<const HtmlNode*> heads = head.front()->all("th");
    // Four headings: the job's title with its position counts, then the three column names.
    ASSERT_EQ(heads.size(), 4u) << e.id;
    EXPECT_EQ(trimmed_text(*heads[0]), e.title);
    EXPECT_EQ(
        trimmed_text(*heads[1]) + "/" + trimmed_text(*heads[2]) + "/" + trimmed_text(*heads[3]),
        "Seniority/Employee number/Name");
    for (const HtmlNode* th : jobs[i]->all("th")) {
      EXPECT_NE(th->attribute("scope"), nullptr) << e.id;
    }
    EXPECT_EQ(body_rows(*jobs[i]), e.rows) << e.id;
  }
  // Each placed employee's row stands in the body of the shift, names the
  // record, and links to the explanation.
  const std::vector<const HtmlNode*> shifts = jobs[1]->all("tbody");
  // There is one tbody for each of the four shifts, including those with no positions, so index 0
  // is Days.
  ASSERT_EQ(shifts.size(), 4u);
  EXPECT_EQ(*shifts[0]->attribute("data-shift"), "1");
  const std::vector<const HtmlNode*> days = shifts[0]->all("tr");
  // Three rows on Days: the shift's name at index 0, then the two clerks. Index 1 is therefore
  // O'BRIEN, whose record and seniority are both 2.
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(*days[1]->attribute("data-record"), "2");
  EXPECT_EQ(*days[1]->all("a").front()->attribute("href"), "#seniority-2");
}

TEST(CrewrunPage, KeepsEveryTextOfTheDataFilesAsTyped) {
  CrewrunRig rig(marks_workplace());
  const HtmlNode page = page_of(rig);
  const std::string html = rig.output();
  // A name that begins with "<b>" would turn into an element if it reached the page unescaped.
  EXPECT_TRUE(page.all("b").empty());
  // The name was typed with "&amp;" in it, so its ampersand is escaped once more and appears as
  // "&amp;amp;" in the source. Reading it back must give "&amp;", not "&".
  EXPECT_THAT(html, HasSubstr("&lt;b&gt;&amp;amp;"));
  EXPECT_THAT(html, Not(HasSubstr("<Receiving>")));
  EXPECT_THAT(html, HasSubstr("O&#39;BRIEN &quot;RED&quot;"));
  // The text after parsing has its entities decoded, so it is compared with the names as typed,
  // while the checks above look at the raw source.
  const std::string text = page.text_content();
  for (const std::string& name :
       {std::string("<b>&amp; (seniority 1)"), std::string("O'BRIEN \"RED\" (seniority 2)"),
        kMuller + " (seniority 3)", kCelik + " (seniority 4)"}) {
    EXPECT_THAT(text, HasSubstr(name));
  }
}

TEST(CrewrunPage, IsOneSelfContainedFileThatReadsWithoutItsScript) {
  CrewrunRig rig(marks_workplace());
  // The clock has to be set before page_of() runs crewrun, because the title and the time element
  // checked below show this moment.
  rig.clock.set(DateTime{1987, 3, 7, 14, 5, 33});
  const HtmlNode page = page_of(rig);
  ASSERT_NE(page.attribute("lang"), nullptr);
  EXPECT_EQ(*page.attribute("lang"), "en");
  const std::vector<const HtmlNode*> head = page.elements().front()->elements();
  ASSERT_FALSE(head.empty());
  // The charset declaration comes first in the head, ahead of the title, so a browser knows the
  // encoding before it meets any text.
  EXPECT_EQ(head.front()->tag, "meta");
  EXPECT_EQ(*head.front()->attribute("charset"), "utf-8");
  EXPECT_TRUE(links_resolve(page));
  for (const char* outside : {"link", "img", "iframe", "object", "embed", "input", "form"}) {
    EXPECT_TRUE(page.all(outside).empty()) << outside;
  }
  std::vector<const HtmlNode*> sourced;
  page.find_all([](const HtmlNode& n) { return n.attribute("src") != nullptr; }, sourced);
  EXPECT_TRUE(sourced.empty());
  const std::string html = rig.output();
  // This searches the raw source, so it also covers the style and script text, which the element
  // checks above cannot see. "//" rules out addresses without a scheme, and script comments of
  // that form too.
  for (const char* outside : {"http:", "https:", "url(", "@import", "//"}) {
    EXPECT_THAT(html, Not(HasSubstr(outside))) << outside;
  }
  // One script, last in the body: the page before it is whole.
  const std::vector<const HtmlNode*> scripts = page.all("script");
  ASSERT_EQ(scripts.size(), 1u);
  const HtmlNode* body = page.elements().back();
  EXPECT_EQ(body->tag, "body");
  // Compares pointers into the same tree: the last element of the body has to be the very script
  // found above, not merely another one like it.
  EXPECT_EQ(body->elements().back(), scripts.front());

  EXPECT_EQ(trimmed_text(*page.all("title").front()), "Scheduling run: shop, 03-07-1987 14:05:33");
  EXPECT_EQ(trimmed_text(*page.all("h1").front()), "Scheduling run: shop");
  const HtmlNode* made = page.all("time").front();
  EXPECT_EQ(*made->attribute("datetime"), "1987-03-07T14:05:33");
  EXPECT_EQ(trimmed_text(*made), "03-07-1987 at 14:05:33");
  EXPECT_THAT(page.text_content(),
              HasSubstr("Priority to the PERMANENT job: no. Priority to SHIFT PREFERENCE: no."));
}

TEST(CrewrunPage, HeadsWithTheDataFilesAndTheTotals) {
  CrewrunRig rig(marks_workplace());
  const HtmlNode page = page_of(rig);
  std::vector<const HtmlNode*> tables;
  page.find_all([](const HtmlNode& n) { return n.tag == "table" && n.has_class("files"); }, tables);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::string> rows = body_rows(*tables.front());
  ASSERT_EQ(rows.size(), 6u);
  std::map<std::string, std::string> by_name;
  for (const std::string& r : rows) by_name[r.substr(0, r.find(' '))] = r;
  for (const char* name : {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF"}) {
    const std::string bytes = *rig.dir.read(name);
    EXPECT_EQ(by_name[name],
              std::string(name) + " | " + std::to_string(bytes.size()) + " | " + sha256_hex(bytes));
  }
  EXPECT_EQ(by_name["EMPLFILE.INF"].substr(0, 19), "EMPLFILE.INF | 640 ");
  // The run posted in the history: the page prints its entry's hash.
  std::vector<const HtmlNode*> record;
  page.find_all([](const HtmlNode& n) { return n.tag == "p" && n.has_class("record"); }, record);
  ASSERT_EQ(record.size(), 1u);
  const std::string log = rig.dir.read("HISTORY/LOG.JSONL").value_or("");
  const std::string last_hash = log.substr(log.rfind("\"hash\":\"") + 8, 64);
  EXPECT_THAT(record[0]->text_content(),
              HasSubstr("of the workplace's history, SHA-256 " + last_hash + " (crewdata verify"));

  const HtmlNode* totals = page.by_id("totals");
  ASSERT_NE(totals, nullptr);
  const std::vector<const HtmlNode*> counts = totals->all("table");
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(body_rows(*counts[0]),
            (std::vector<std::string>{"Days | 3 | 3 | 0", "Swing | 0 | 0 | 0", "Grave | 1 | 0 | 1",
                                      "Relief | 0 | 0 | 0", "All shifts | 4 | 3 | 1"}));
  // 14.85 + 2 x 13.60 filled; and the order picker's 11.20.
  EXPECT_EQ(body_rows(*counts[1]), (std::vector<std::string>{"The positions filled | $42.05",
                                                             "The work force asked for | $53.25"}));
  EXPECT_THAT(totals->text_content(),
              HasSubstr("5 employees: 3 placed, 2 without work. The run examined every employee."));
}

TEST(CrewrunPage, ExplainsEveryEmployeeAndEveryVacancyWithLinksToTheSeniors) {
  CrewrunRig rig(marks_workplace());
  const HtmlNode page = page_of(rig);
  const HtmlNode* without = page.by_id("without-work");
  ASSERT_NE(without, nullptr);
  // Listed by seniority and not by record: ZERO is the last record but comes first. Seniority 4
  // asked only for job 4, whose one position went to seniority 1.
  EXPECT_EQ(body_rows(*without->all("table").front()),
            (std::vector<std::string>{"0 | ZERO | not active (seniority below 1)",
                                      "4 | " + kCelik + " | no opening among the jobs tried"}));

  const HtmlNode* vacancy = page.by_id("vacancy-5");
  ASSERT_NE(vacancy, nullptr);
  EXPECT_EQ(trimmed_text(*vacancy->all("h3").front()),
            "5 Order picker on Grave: 1 of 1 position left vacant.");
  // One entry, because ZERO alone has job 5 among the choices.
  ASSERT_EQ(vacancy->all("li").size(), 1u);
  EXPECT_EQ(trimmed_text(*vacancy->all("li").front()),
            "ZERO (seniority 0): passed over: not active (seniority below 1).");
  EXPECT_EQ(*vacancy->all("a").front()->attribute("href"), "#seniority-0");

  std::vector<const HtmlNode*> sections;
  page.find_all([](const HtmlNode& n) { return n.has_class("employee"); }, sections);
  std::vector<std::string> ids;
  for (const HtmlNode* s : sections) ids.push_back(*s->attribute("id"));
  EXPECT_EQ(ids, (std::vector<std::string>{"seniority-0", "seniority-1", "seniority-2",
                                           "seniority-3", "seniority-4"}));
  // MÜLLER's explanation names the holder of the forklift, linked to her.
  const HtmlNode* muller = page.by_id("seniority-3");
  ASSERT_NE(muller, nullptr);
  EXPECT_THAT(muller->text_content(),
              HasSubstr("4 Forklift operator: every position of this job was already held. Days: "
                        "<b>&amp; (seniority 1)."));
  const std::vector<const HtmlNode*> links = muller->all("a");
  // One link is enough: job 4 was lost to seniority 1, and the next choice, job 6, still had its
  // second position open.
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(*links.front()->attribute("href"), "#seniority-1");
  EXPECT_EQ(trimmed_text(*links.front()), "<b>&amp; (seniority 1)");
  EXPECT_THAT(muller->text_content(),
              HasSubstr("got 6 Shipping & <Receiving> on Days, through procedure D."));
  EXPECT_TRUE(links_resolve(page));
}

// Seniority is compared by value, so "03" and "3" collide and both employees fall back to an
// anchor made from the record number. "X9" is shared by nobody but is not a number, and falls back
// as well. The headings still show the seniority as typed.
TEST(CrewrunPage, AnchorsAnEmployeeBySeniorityOnlyWhenNobodySharesIt) {
  WorkplaceFiles w = marks_workplace();
  w.employees[1].seniority = "03";  // O'BRIEN now shares 3 with MÜLLER
  w.employees[3].seniority = "X9";
  CrewrunRig rig(w);
  const HtmlNode page = page_of(rig);
  std::vector<const HtmlNode*> sections;
  page.find_all([](const HtmlNode& n) { return n.has_class("employee"); }, sections);
  std::map<std::string, std::string> id_by_name;
  for (const HtmlNode* s : sections) {
    id_by_name[trimmed_text(*s->all("h3").front())] = *s->attribute("id");
  }
  EXPECT_EQ(id_by_name["<b>&amp; (seniority 1)"], "seniority-1");
  EXPECT_EQ(id_by_name["O'BRIEN \"RED\" (seniority 03)"], "record-2");
  EXPECT_EQ(id_by_name[kMuller + " (seniority 3)"], "record-3");
  EXPECT_EQ(id_by_name[kCelik + " (seniority X9)"], "record-4");
  // The links have to follow the changed anchors; one still pointing at "#seniority-3" would fail
  // here.
  EXPECT_TRUE(links_resolve(page));
}

TEST(CrewrunPage, WritesTheSampleWorkplacesPageIntoAFileAndNeverOverADataFile) {
  CrewrunRig rig;
  ASSERT_TRUE(sample::write_sample(rig.dir.path()).written);
  const auto before = [&rig] {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path())) {
      // The history, beside the data files, records the pages made.
      if (entry.path().filename() == "HISTORY") continue;
      files[entry.path().filename().string()] = *rig.dir.read(entry.path().filename().string());
    }
    return files;
  };
  const std::map<std::string, std::string> data = before();
  // The page's record of the run, which each page made records anew.
  const auto without_record = [](std::string page) {
    const std::size_t at = page.find("<p class=\"record\">");
    return at == std::string::npos ? page : page.erase(at, page.find("</p>", at) - at);
  };
  std::vector<std::string> args = kPage;
  args.insert(args.end(), {"-o", "roster.html"});
  ASSERT_EQ(rig.run(args), kExitOk) << rig.errors();
  EXPECT_EQ(rig.output(), "");
  const std::optional<std::string> html = rig.dir.read("roster.html");
  ASSERT_TRUE(html);
  HtmlParse p = parse_html(*html);
  ASSERT_TRUE(p.root) << p.error;
  EXPECT_TRUE(links_resolve(*p.root));
  std::vector<const HtmlNode*> sections;
  p.root->find_all([](const HtmlNode& n) { return n.has_class("employee"); }, sections);
  EXPECT_EQ(sections.size(), 80u);
  // The page is written the same to standard output, but for the record of
  // the run, a run posted of its own.
  ASSERT_EQ(rig.run(kPage), kExitOk);
  EXPECT_EQ(without_record(rig.output()), without_record(*html));
  EXPECT_NE(rig.output(), *html);

  std::map<std::string, std::string> expected = data;
  expected["roster.html"] = *html;
  for (const char* name : {"EMPLFILE.INF", "emplfile.inf", "./FORCE.INF"}) {
    args.back() = name;
    EXPECT_EQ(rig.run(args), kExitUsage) << name;
    EXPECT_THAT(rig.errors(), HasSubstr("crewrun never writes a data file; nothing was written"))
        << name;
    EXPECT_EQ(before(), expected) << name;
  }
  args.back() = rig.dir.path() + "/no such folder/roster.html";
  EXPECT_EQ(rig.run(args), kExitUsage);
  EXPECT_THAT(rig.errors(), HasSubstr("cannot be written"));
  EXPECT_EQ(before(), expected);
}

TEST(CrewrunPage, StaysUnderTwoMegabytesAtTheLimits) {
  // Four runs in all: two work forces, each with both shift preference answers.
  for (bool scarce : {false, true}) {
    WorkplaceFiles w = workplace_at_limits();
    // Eight tasks: most employees try every job of their route.
    if (scarce) w.workforce = {1, 2, 3, 4, 5, 6, 7, 8};
    CrewrunRig rig(w);
    for (const char* shift : {"n", "y"}) {
      ASSERT_EQ(rig.run({"--permanent-first", "y", "--shift-first", shift, "--format", "html"}),
                kExitOk)
          << rig.errors();
      EXPECT_LT(rig.output().size(), 2'000'000u) << "scarce " << scarce << ", shift " << shift;
      HtmlParse p = parse_html(rig.output());
      ASSERT_TRUE(p.root) << p.error;
      std::vector<const HtmlNode*> sections;
      p.root->find_all([](const HtmlNode& n) { return n.has_class("employee"); }, sections);
      // Counting the 500 sections shows that the size limit is met with every employee still on
      // the page, not by leaving some out.
      EXPECT_EQ(sections.size(), 500u);
    }
  }
}

// The workplace at the data model's limits with markup, character references
// and quotes in every text of its files (a text item of the text files holds
// no double quote): job brackets, descriptions and wages, task names,
// EMPLOYEE.INF's field names, the free items of DEFAULT.INF, and every field
// of the records; some seniorities, preferred shifts and permanent jobs are
// markup instead of numbers. The job choices are job numbers as characters,
// among them "<" (job 28), ">" (30), "&" (6) and "'" (7). Job 99 has
// positions on Days only, every other job on all four shifts.
WorkplaceFiles workplace_full_of_markup() {
  WorkplaceFiles w = workplace_at_limits();
  for (std::size_t t : {82, 83, 84}) {
    std::string& code = w.staffingcodes.at(t - 1);
    EXPECT_EQ(code.substr(12, 4), "1099") << "task " << t;
    code.erase(12, 4);
  }
  w.defaults[5] = "<b>'&amp;</b>";             // the subdirectory for program, only printed
  w.defaults.push_back("<script>x</script>");  // item 10, never read
  for (std::size_t j = 0; j < w.jobs.size(); ++j) {
    const std::string n = std::to_string(j + 1);
    w.jobs[j].description = "<b>Job " + n + "</b> &amp; 'x'";
    w.jobs[j].bracket = "<i>'&";
    w.jobs[j].basewage += "&<b>";
  }
  for (std::size_t t = 0; t < w.staffingcodes.size(); ++t) {
    w.tasknames.push_back("<td>Task " + std::to_string(t + 1) + "</td>&'");
  }
  for (std::string& f : w.fieldnames) f = "<th>" + f + "</th>&'";
  for (std::size_t i = 0; i < w.employees.size(); ++i) {
    TestEmployee& e = w.employees[i];
    e.name = "<i>" + std::to_string(i + 1) + "</i>\"&amp;'";
    e.number = "<u>\"&'";
    e.hired = "<p>'\"&</";
    e.telephone = "<img src=x>&'\"";
    if (i % 7 == 3) e.seniority = "<s>&\"";
    if (i % 5 == 1) e.prefshifts = "\"<&'";
    if (i % 6 == 2) e.prefjob = "<b>";
  }
  return w;
}

// The elements of the page and the attributes each carries, as the page's
// template writes them: a text of the data files that became markup shows as
// an element or an attribute that is not here.
const std::map<std::string, std::set<std::string>>& template_elements() {
  static const std::map<std::string, std::set<std::string>> elements = {
      {"html", {"lang"}},
      {"head", {}},
      {"meta", {"charset", "name", "content"}},
      {"title", {}},
      {"style", {}},
      {"body", {}},
      {"header", {}},
      {"h1", {}},
      {"h2", {}},
      {"h3", {}},
      {"p", {"class"}},
      {"time", {"datetime"}},
      {"code", {"class"}},
      {"strong", {}},
      {"nav", {"aria-label"}},
      {"ul", {}},
      {"li", {}},
      {"a", {"href"}},
      {"main", {}},
      {"section", {"class", "id"}},
      {"table", {"class", "id"}},
      {"caption", {}},
      {"colgroup", {}},
      {"col", {"class"}},
      {"thead", {}},
      {"tbody", {"data-shift"}},
      {"tfoot", {}},
      {"tr", {"class", "data-record"}},
      {"th", {"class", "colspan", "scope"}},
      {"td", {"class", "colspan"}},
      {"footer", {}},
      {"script", {}},
  };
  return elements;
}

// Whether `value` is one that the template gives the attribute `name`: the
// page's own words, numbers, and ids and links made of numbers, never a text
// of the data files.
bool template_value(const std::string& name, const std::string& value) {
  static const std::string id =
      "(totals|placements|without-work|vacancies|employees|(job|vacancy|seniority|record)-[0-9]+)";
  static const std::map<std::string, std::regex> values = {
      {"lang", std::regex("en")},
      {"charset", std::regex("utf-8")},
      {"name", std::regex("viewport|generator")},
      {"content", std::regex("width=device-width, initial-scale=1|crewrun")},
      {"datetime", std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}")},
      {"aria-label", std::regex("Contents")},
      {"id", std::regex(id)},
      {"href", std::regex("#" + id)},
      {"class", std::regex("((answers|files|number|sha|counts|costs|note|job|sortable|title|shift|"
                           "vacant|without|vacancy|employee|seniority|name|record) ?)+")},
      {"colspan", std::regex("[0-9]+")},
      {"scope", std::regex("col|row|colgroup|rowgroup")},
      {"data-shift", std::regex("[0-4]")},
      {"data-record", std::regex("[0-9]+")},
  };
  const auto it = values.find(name);
  return it != values.end() && std::regex_match(value, it->second);
}

// Every element below `node` one that the template makes, with only the
// template's attributes and values.
::testing::AssertionResult only_the_templates_markup(const HtmlNode& node) {
  const auto& elements = template_elements();
  std::vector<const HtmlNode*> all;
  node.find_all([](const HtmlNode&) { return true; }, all);
  for (const HtmlNode* e : all) {
    const auto it = elements.find(e->tag);
    if (it == elements.end()) {
      return ::testing::AssertionFailure()
             << "an element <" << e->tag << ">: " << e->text_content();
    }
    for (const auto& [name, value] : e->attributes) {
      if (!it->second.contains(name) || !template_value(name, value)) {
        return ::testing::AssertionFailure()
               << "<" << e->tag << " " << name << "=\"" << value << "\">: " << e->text_content();
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Markup in every text of the data files stays text on the whole page: it
// reads as HTML of the strictest form, its elements and attributes are the
// template's alone, whatever part of the page
// a text reaches (every vacancy heading, of one shift and of several, the
// lists of who asked, the employees without work, every explanation), and
// the texts read as typed.
TEST(CrewrunPage, MarkupInTheDataFilesNeverBecomesAnElementOrAnAttribute) {
  CrewrunRig rig(workplace_full_of_markup());
  rig.context.folder = "/srv/<b>'&\"shop";
  for (const char* shift : {"n", "y"}) {
    SCOPED_TRACE(std::string("priority to shift preference: ") + shift);
    ASSERT_EQ(rig.run({"--permanent-first", "y", "--shift-first", shift, "--format", "html"}),
              kExitOk)
        << rig.errors();
    const HtmlParse parsed = parse_html(rig.output());
    ASSERT_TRUE(parsed.root) << parsed.error;
    const HtmlNode& page = *parsed.root;
    EXPECT_TRUE(only_the_templates_markup(page));
    EXPECT_EQ(page.all("script").size(), 1u);
    EXPECT_EQ(page.all("style").size(), 1u);

    // The page reaches every place where a text of the data files stands.
    std::vector<const HtmlNode*> vacancies;
    page.find_all([](const HtmlNode& n) { return n.has_class("vacancy"); }, vacancies);
    int several = 0, one = 0, asked = 0, first = 0;
    for (const HtmlNode* v : vacancies) {
      const std::string heading = trimmed_text(*v->all("h3").front());
      (heading.find(", positions left vacant: ") != std::string::npos ? several : one) += 1;
      asked += v->all("li").empty() ? 0 : 1;
      first += v->text_content().find("Got another position") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(several, 0) << "no job vacant on several shifts";
    EXPECT_GT(one, 0) << "no job vacant on one shift";
    EXPECT_GT(asked, 0);
    EXPECT_GT(first, 0);
    ASSERT_NE(page.by_id("without-work"), nullptr);
    EXPECT_FALSE(page.by_id("without-work")->all("td").empty());

    const std::string text = page.text_content();
    EXPECT_THAT(trimmed_text(*page.all("h1").front()), HasSubstr("<b>'&\"shop"));
    for (int e = 1; e <= 500; ++e) {
      const std::string name = "<i>" + std::to_string(e) + "</i>\"&amp;'";
      ASSERT_THAT(text, HasSubstr(name + " (seniority ")) << "employee " << e;
    }
    for (int j = 4; j <= 99; ++j) {
      ASSERT_THAT(text,
                  HasSubstr(std::to_string(j) + " <b>Job " + std::to_string(j) + "</b> &amp; 'x'"));
    }
  }
}

TEST(CrewrunPage, IsThePageOfTheWholeRunOnly) {
  CrewrunRig rig(marks_workplace());
  // The first three extras choose another report, which parse_options refuses beside the page.
  // --suppose keeps the default report and is refused by a separate check, so it needs its own
  // case.
  for (const std::vector<std::string>& extra : {std::vector<std::string>{"--explain", "1"},
                                                {"--vacancies"},
                                                {"--sheet"},
                                                {"--suppose", "1", "seniority=5"}}) {
    std::vector<std::string> args = kPage;
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(rig.run(args), kExitUsage) << extra.front();
    EXPECT_THAT(rig.errors(), HasSubstr("--format html")) << extra.front();
  }
  // --compare is run without kPage, because the two answers in kPage would be refused first, for a
  // reason that has nothing to do with html.
  EXPECT_EQ(rig.run({"--compare", "--format", "html"}), kExitUsage);
}

}  // namespace
}  // namespace crew::crewrun
