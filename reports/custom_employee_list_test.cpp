// The custom employee list: the selection screen and the fields it prints.

#include <gtest/gtest.h>

#include "crewlist/file_selection_menu.h"
#include "reports/employee_lists_test_rig.h"
#include "shell/routines.h"

namespace crew {
namespace {

// The expected texts in this suite have entries for the first and third employee only:
// print_custom_list skips a record that is_listed turns down, here the middle one. "0042" and the
// seven-character telephone are there to show what is reformatted and what is printed as stored.
const std::vector<Employee> kStaff = {
    {"ADAMS MARY", "17", "3", "03-15-85", "555-1234", "31", "5", choices({5, 2, 7})},
    {"zzzzzGONE", "99", "4", "", "", "", "", ""},
    {"BAKER TOM", "0042", "7", "", "(503)55", "", "0", ""},
};

// One field entry: the name from column 15 and a blank, the value from 38.
std::string entry(const std::string& name, const std::string& value) {
  // value_part closes each entry with a line end, so kCrLf belongs here; the empty line after an
  // employee is the extra kCrLf that the tests append.
  return at_columns({{15, name + " "}, {38, value}}) + kCrLf;
}

// Field 1 is stored left-justified in 20 columns and printed as stored, so its padding reaches the
// printer: 10 + 10 characters here, 9 + 11 for the next name.
const std::string kAdamsName = "ADAMS MARY" + blanks(10);
const std::string kBakerName = "BAKER TOM" + blanks(11);

// The rig base is built first, so its field widths are set before employees() lays out the
// records. Each test gets a new fixture, which lets tests change the field table or the defaults
// freely.
struct CustomListTest : EmployeeListRig, ::testing::Test {
  CustomListTest() { employees(kStaff); }

  // Runs the list with these keys; the bytes after the title and its two
  // empty lines.
  std::string entries(const std::string& keys) {
    fake.keys.type(keys);
    custom_employee_list(st);
    const std::string head = title_line() + kCrLf + kCrLf;
    const std::string rest = after_heading();
    EXPECT_TRUE(rest.starts_with(head)) << dump_bytes(rest);
    // The expectation above does not stop the test, so the offset is capped: substr throws when it
    // starts beyond the end of an output shorter than the heading.
    return rest.substr(std::min(rest.size(), head.size()));
  }
  // Runs the list to the key wait after these keys.
  void select(const std::string& keys) {
    // The keys must not finish the selection. The exception comes from the wait for one key more,
    // which leaves the selection screen as the last key drew it.
    fake.keys.type(keys);
    EXPECT_THROW(custom_employee_list(st), ScriptExhausted);
  }
  // Spells a tone sequence: b is the beep of one key, t the whole error tune, and other characters
  // add nothing.
  std::vector<Tone> tones_of(const std::string& pattern) const {
    std::vector<Tone> tones;
    for (char c : pattern) {
      if (c == 'b') tones.push_back(beep_tone());
      if (c == 't') {
        for (const Tone& t : error_tune(ProgramKind::kCrewlist)) tones.push_back(t);
      }
    }
    return tones;
  }
  // The letters stand for the rig's colours: h for hicolor 14, f for fgcolor 7.
  const std::map<std::uint8_t, char> legend = {{attr_of(14), 'h'}, {attr_of(7), 'f'}};
};

// "s" orders by seniority, so 3 comes before 7. A digit may be chosen again, and field 1 then
// prints at both of its places.
TEST_F(CustomListTest, TheSelection131PrintsFieldOneTwicePerEmployee) {
  EXPECT_TRUE(bytes_are(entries("s131\r"), entry("Name", kAdamsName) + entry("Seniority", "3") +
                                               entry("Name", kAdamsName) + kCrLf +
                                               entry("Name", kBakerName) + entry("Seniority", "7") +
                                               entry("Name", kBakerName) + kCrLf));
  EXPECT_TRUE(boxed(screen(), "Printing EMPLOYEE list"));
  // ListFile::open takes over the file that the sort left open; a second open here would mean that
  // this hand-over is broken.
  EXPECT_EQ(fake.files.count(FileOp::kOpen), 1) << "one open for the list, its sort included";
}

// Choices 1, 3, 1 leave Name with place 3, its later choice replacing place 1, and Seniority with
// place 2.
TEST_F(CustomListTest, TheSelectionScreenShowsThePlaceOfTheLatestChoice) {
  select("a131");
  EXPECT_TRUE(boxed(screen(), "CREATE YOUR OWN LIST"));
  EXPECT_TRUE(
      rows_are(screen(), 4,
               {"", "", at_columns({{15, " 1 Name"}, {55, " 3"}}), at_columns({{15, " 2 Number"}}),
                at_columns({{15, " 3 Seniority"}, {55, " 2"}}), at_columns({{15, " 4 Hired"}}),
                at_columns({{15, " 5 Phone"}}), at_columns({{15, " 6 Shifts"}}),
                at_columns({{15, " 7 Job"}}), at_columns({{15, " 8 Choices"}}), "",
                blanks(9) + "make selection in desired order ... hit <ENTER> to quit", ""}));
  // The maps cover columns 15 to 57. Numbers are highlighted in all three rows, but a name only
  // once it is chosen: Name and Seniority are h, Number stays f.
  EXPECT_EQ(attr_map(screen(), 6, legend, 15, 43), ".h.hhhh" + std::string(33, '.') + ".h.");
  EXPECT_EQ(attr_map(screen(), 7, legend, 15, 43), ".h.ffffff" + std::string(34, '.'));
  EXPECT_EQ(attr_map(screen(), 8, legend, 15, 43), ".h.hhhhhhhhh" + std::string(28, '.') + ".h.");
  EXPECT_EQ(screen().foreground(), 7);
}

// Item 4 is the sound switch, turned on because the tones are compared. The refused 9 gives its
// key beep and then the tune, and the selection goes on to take 1.
TEST_F(CustomListTest, ADigitAboveTheFieldCountSoundsTheTuneAndChangesNothing) {
  sh.defaults.set(4, "y");
  EXPECT_TRUE(bytes_are(entries("a91\r"),
                        entry("Name", kAdamsName) + kCrLf + entry("Name", kBakerName) + kCrLf));
  // Question, then the selection: 9 refused, 1, Enter.
  EXPECT_EQ(fake.speaker.tones, tones_of("bbtbb"));
}

// The limit is fieldcount, not what the table holds: field 6 is still defined, yet 6 is refused
// and 5 is taken. The second telephone has 7 characters in a width of 8, hence its leading blank.
TEST_F(CustomListTest, DigitsUpToTheFieldCountAreTaken) {
  st.data.fieldtable.fieldcount = 5;
  EXPECT_TRUE(bytes_are(entries("a65\r"),
                        entry("Phone", "555-1234") + kCrLf + entry("Phone", " (503)55") + kCrLf));
}

// With no digits the loop over the fields does nothing, but the line end after each listed
// employee is still printed.
TEST_F(CustomListTest, EnterAtOnceGivesOneEmptyLinePerEmployee) {
  EXPECT_TRUE(bytes_are(entries("a\r"), kCrLf + kCrLf));
}

// x, 0, blank and minus each have the whole value 0 and so end the selection as Enter does. A new
// rig per script keeps the printed bytes apart, and the exhausted script shows that the ending key
// was consumed.
TEST_F(CustomListTest, AnyKeyThatIsNotADigitAbove0EndsTheSelection) {
  for (const char* keys : {"a2x", "a20", "a2 ", "a2-"}) {
    EmployeeListRig rig;
    rig.employees(kStaff);
    rig.fake.keys.type(keys);
    custom_employee_list(rig.st);
    EXPECT_TRUE(
        rig.printed().ends_with(entry("Number", "17") + kCrLf + entry("Number", "42") + kCrLf))
        << keys << "\n"
        << dump_bytes(rig.printed());
    EXPECT_TRUE(rig.fake.keys.exhausted()) << keys;
  }
}

TEST_F(CustomListTest, ValueParts) {
  struct Case {
    const char* what;
    const char* keys;
    Employee e;
    std::string printed;  // the entry for the employee
  };
  const Employee base = kStaff[0];
  // Copies the base employee and changes one member, so a case differs from it in just the field
  // under test.
  auto with = [&](std::string Employee::*member, const std::string& value) {
    Employee e = base;
    e.*member = value;
    return e;
  };
  // Shift names are padded to six characters and followed by a blank, so an unknown shift 5 adds
  // one blank to "Days   ". Choices 5, 2, 7 go to columns 1, 41 and 1 again; each move back to
  // column 1 starts a new line, so the entry's own line stays empty after the name.
  const Case cases[] = {
      {"a number stored as 0042", "2", with(&Employee::emplnumber, "0042"), entry("Number", "42")},
      {"a negative number", "2", with(&Employee::emplnumber, "-7"), entry("Number", "-7")},
      {"no number", "2", with(&Employee::emplnumber, ""), entry("Number", "0")},
      {"a seniority beyond 16 bits", "3", with(&Employee::seniority, "40000"),
       entry("Seniority", "40000")},
      {"a hire date as stored", "4", base, entry("Hired", "03-15-85")},
      {"a telephone as stored", "5", with(&Employee::phone, "(503)55"), entry("Phone", " (503)55")},
      {"shifts 31", "6", base, entry("Shifts", "Grave  Days   ")},
      {"shift 5 names no shift", "6", with(&Employee::prefshifts, "15"),
       entry("Shifts", "Days    ")},
      {"no shift preference", "6", with(&Employee::prefshifts, "0"), entry("Shifts", "")},
      {"a preferred job", "7", base, entry("Job", "Forklift driver (5)")},
      {"a preferred job 0 as stored", "7", with(&Employee::prefjob, "0"), entry("Job", "  0")},
      {"a blank preferred job as stored", "7", with(&Employee::prefjob, ""), entry("Job", "   ")},
      {"a preferred job above 100", "7", with(&Employee::prefjob, "250"), entry("Job", " (250)")},
      {"job choices in pairs", "8", base,
       entry("Choices", "") + at_columns({{1, "Forklift driver (5)"}, {41, "Clerk (2)"}}) + kCrLf +
           "Warehouse inventory controller (7)" + kCrLf},
      {"a long left choice", "8", with(&Employee::jobchoices, choices({7, 5})),
       entry("Choices", "") +
           at_columns({{1, "Warehouse inventory controller (7)"}, {41, "Forklift driver (5)"}}) +
           kCrLf},
      {"a job choice above 100", "8", with(&Employee::jobchoices, choices({150})),
       entry("Choices", "") + " (150)" + kCrLf},
      {"no job choices", "8", with(&Employee::jobchoices, ""), entry("Choices", "")},
  };
  for (const Case& c : cases) {
    EmployeeListRig rig;
    rig.employees({c.e});
    rig.fake.keys.type(std::string("a") + c.keys + "\r");
    custom_employee_list(rig.st);
    const std::string head = title_line() + kCrLf + kCrLf;
    EXPECT_TRUE(bytes_are(rig.after_heading(), head + c.printed + kCrLf)) << c.what;
  }
}

// From column 15, 22 characters and the blank end at column 37, so the value follows directly at
// 38. With 23 the blank fills column 38, and the tab has to go to the next line.
TEST_F(CustomListTest, ALongFieldNamePushesTheValueToColumn38OfTheNextLine) {
  st.data.fieldtable.set(1, Field{"Name as on the payroll", 20});  // 22 characters
  st.data.fieldtable.set(4, Field{"Date of hire (mm-dd-yy)", 8});  // 23
  const std::string p = entries("a14\r");
  EXPECT_TRUE(p.starts_with(blanks(14) + "Name as on the payroll " + kAdamsName + kCrLf +
                            blanks(14) + "Date of hire (mm-dd-yy) " + kCrLf + blanks(37) +
                            "03-15-85" + kCrLf + kCrLf))
      << dump_bytes(p);
}

// A digit key can choose field 9 but not field 10, though the screen shows both. Field 9 prints
// its name and an empty value.
TEST_F(CustomListTest, FieldsFrom9OnHaveNoValue) {
  st.data.fieldtable.set(9, Field{"Notes", 10});
  st.data.fieldtable.set(10, Field{"Badge", 6});
  st.data.fieldtable.fieldcount = 10;
  select("a9");
  EXPECT_TRUE(
      rows_are(screen(), 14,
               {at_columns({{15, " 9 Notes"}, {55, " 1"}}), at_columns({{15, " 10 Badge"}}), "",
                blanks(9) + "make selection in desired order ... hit <ENTER> to quit"}));

  EmployeeListRig rig;
  rig.employees(kStaff);
  rig.st.data.fieldtable.set(9, Field{"Notes", 10});
  rig.st.data.fieldtable.fieldcount = 9;
  rig.fake.keys.type("a9\r");
  custom_employee_list(rig.st);
  EXPECT_TRUE(rig.printed().ends_with(title_line() + kCrLf + kCrLf + entry("Notes", "") + kCrLf +
                                      entry("Notes", "") + kCrLf));
}

// Field 16 stands on row 21 and the prompt on row 23. The title box still being there shows that
// nothing scrolled.
TEST_F(CustomListTest, MoreThan16FieldsShowTheFirst16WithoutScrolling) {
  for (int i = 9; i <= 20; ++i) st.data.fieldtable.set(i, Field{"Extra " + std::to_string(i), 2});
  st.data.fieldtable.fieldcount = 20;
  select("a");
  EXPECT_TRUE(boxed(screen(), "CREATE YOUR OWN LIST"));
  EXPECT_TRUE(
      rows_are(screen(), 20,
               {at_columns({{15, " 15 Extra 15"}}), at_columns({{15, " 16 Extra 16"}}), "",
                blanks(9) + "make selection in desired order ... hit <ENTER> to quit", "", ""}));
}

// The number takes columns 15 to 17, so 37 characters of the name fill columns 18 to 54.
TEST_F(CustomListTest, LongFieldNamesStopBeforeThePlaceColumn) {
  const std::string name = "Name of the employee, surname first, as on the payroll";
  st.data.fieldtable.set(1, Field{name, 20});
  select("a1");
  EXPECT_TRUE(rows_are(screen(), 6,
                       {at_columns({{15, " 1 " + name.substr(0, 37)}, {55, " 1"}}),
                        at_columns({{15, " 2 Number"}})}));
}

// The 256th digit is refused with the tune. Both seniorities have one digit, so the two employees
// print equally many bytes, plus two line ends of 2 bytes each.
TEST_F(CustomListTest, AtMost255Choices) {
  sh.defaults.set(4, "y");
  const std::string p = entries("a" + std::string(256, '3') + "\r");
  std::string per_employee;
  for (int i = 0; i < 255; ++i) per_employee += entry("Seniority", "3");
  EXPECT_TRUE(p.starts_with(per_employee + kCrLf)) << p.size();
  EXPECT_EQ(p.size(), per_employee.size() * 2 + 4);
  EXPECT_EQ(fake.speaker.tones, tones_of("b" + std::string(256, 'b') + "tb"));
}

// The unknown x gives a beep and the tune; a, 1 and Enter then give one beep each.
TEST_F(CustomListTest, TheOrderQuestionReadsAgainAfterAnUnknownKey) {
  sh.defaults.set(4, "y");
  EXPECT_TRUE(bytes_are(entries("xa1\r"),
                        entry("Name", kAdamsName) + kCrLf + entry("Name", kBakerName) + kCrLf));
  EXPECT_EQ(fake.speaker.tones, tones_of("btbbb"));
}

// The sort has already run when m is pressed, so its order is kept, while the ListFile destructor
// closes the file as the list is left.
TEST_F(CustomListTest, MOnTheSelectionScreenPrintsNothing) {
  fake.keys.type("a13m");
  EXPECT_TRUE(escapes_to_menu([&] { custom_employee_list(st); }));
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(st.data.emplsortmode, "a");  // the order stays for later lists
  EXPECT_EQ(st.data.emplfile, nullptr) << "the sort's file is closed with the list";
}

TEST_F(CustomListTest, FromTheMenuTheListIsFramedAndMLeavesOnlyTheSetUpBytes) {
  // The literal is split before the 0 because a hex escape would take that digit in as its own.
  const std::string setup(
      "\x1b@\x1b"
      "0\x1bN\x06",
      7);
  fake.keys.type("la1\r");
  EXPECT_THROW(file_selection_menu(st), ScriptExhausted);
  EXPECT_TRUE(printed().starts_with(setup + date_heading() + title_line()))
      << dump_bytes(printed());
  EXPECT_TRUE(printed().ends_with(entry("Name", kBakerName) + kCrLf + "\x0c\x1b@"))
      << dump_bytes(printed());

  fake.printer.bytes.clear();
  // The same order key as in the first run means no new sort, and m leaves before
  // print_custom_list sends anything.
  fake.keys.type("la2m");
  EXPECT_TRUE(escapes_to_menu([&] { file_selection_menu(st); }));
  EXPECT_EQ(printed(), setup);
}

}  // namespace
}  // namespace crew
