// The history read, checked and used through the data tool: history,
// verify, undo, restore, and what check records and finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "crewdata/commands.h"
#include "crewdata/tool_test_rig.h"
#include "history/author.h"
#include "history/sha256.h"
#include "platform/fake/fakes.h"

namespace crew::crewdata {
namespace {

// The sample workplace in a folder of its own: its history begins with the
// five files init writes and the roster it imports (entries 1 to 6), and
// the work force imported twice (7 and 8).
struct HistoryTool : ::testing::Test {
  // Uses EXPECT because googletest's ASSERT macros return from the function, which a constructor
  // does not allow. The author is set first, so that the entries written below carry a known one.
  HistoryTool() {
    set_author({"jdoe", "Jane Doe", "OFFICE-2", "crewdata", "1.0"});
    EXPECT_EQ(run({"init", dir}).status, kExitOk);
    // The second argument is what the tool reads as standard input: a heading row and one task per
    // row. This import leaves tasks 1 and 15.
    EXPECT_EQ(run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"1\"\r\n\"15\"\r\n").status,
              kExitOk);
    // Changes the same field again, to tasks 2 and 15. The undo test needs this overlap: entry 7
    // can no longer be taken back on its own.
    EXPECT_EQ(run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"2\"\r\n\"15\"\r\n").status,
              kExitOk);
  }
  ToolRun run(std::vector<std::string> args, const std::string& input = "") {
    return run_tool(args, input);
  }
  // One element for each entry, so entry 7 is element 6. getline drops the line end and it is put
  // back, so the lines can be written again unchanged. A missing log gives an empty vector.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::istringstream is(tmp.read("w/HISTORY/LOG.JSONL").value_or(""));
    for (std::string l; std::getline(is, l);) out.push_back(l + "\n");
    return out;
  }
  void write_lines(const std::vector<std::string>& ls) const {
    std::string text;
    for (const std::string& l : ls) text += l;
    tmp.write("w/HISTORY/LOG.JSONL", text);
  }
  // Must stay before `dir`, which is built from its path: members are initialized in the order
  // they are declared.
  TempDir tmp;
  const std::string dir = tmp.path() + "/w";
};

// Each case spoils the log or a kept state in one way, looks for the place verify names, and puts
// everything back.
TEST_F(HistoryTool, VerifyNamesTheFirstEntryThatDoesNotHold) {
  ToolRun ok = run({"verify", dir});
  EXPECT_EQ(ok.status, kExitOk) << ok.out << ok.err;
  EXPECT_TRUE(has(ok.out, "holds: 8 entries")) << ok.out;

  const std::vector<std::string> good = lines();
  // Stops the test here if the count is off, because the elements are used by number below.
  ASSERT_EQ(good.size(), 8u);
  std::string edited = good[6];
  // The quoted text is six characters long and so is its replacement: the line keeps its shape and
  // length, and only its content no longer agrees with its hash.
  edited.replace(edited.find("\"1 15\""), 6, "\"1 16\"");
  const std::string es = sha256_hex("\"es\"\r\n");  // tasks 1 and 15
  // A kept state is filed under the SHA-256 of its bytes, in a folder named after the first two
  // digits.
  const std::string kept_state = "w/HISTORY/KEPT/" + es.substr(0, 2) + "/" + es;
  static const struct {
    const char* what;
    std::vector<std::string> log;
    bool state_removed;
    const char* names;
  } cases[] = {
      {"an entry edited",
       {good[0], good[1], good[2], good[3], good[4], good[5], edited, good[7]},
       false,
       "from entry 7 on:\n  line 7 (entry 7): its hash is not its content's"},
      {"an entry taken out",
       {good[0], good[1], good[2], good[3], good[4], good[6], good[7]},
       false,
       "from entry 6 on:\n  line 6 (entry 7): it does not follow the entry before it"},
      {"two entries swapped",
       {good[0], good[1], good[2], good[3], good[4], good[5], good[7], good[6]},
       false,
       "from entry 7 on:\n  line 7 (entry 8): it does not follow"},
      {"a state's bytes taken away", good, true,
       "from entry 7 on:\n  entry 7: the bytes of FORCE.INF after it are not kept"},
  };
  // Read before any case removes it, so that it can be written back. value() throws if the path
  // worked out above is wrong.
  const std::string state = tmp.read(kept_state).value();
  for (const auto& c : cases) {
    write_lines(c.log);
    if (c.state_removed) std::filesystem::remove(tmp.path() + "/" + kept_state);
    ToolRun r = run({"verify", dir});
    EXPECT_EQ(r.status, kExitProblems) << c.what;
    EXPECT_TRUE(has(r.out, c.names)) << c.what << ":\n" << r.out;
    // Undoes the case in full, so the next one starts from a sound history and its fault is its
    // own.
    write_lines(good);
    tmp.write(kept_state, state);
  }
  // Shows that the history holds again, so the faults above came from the changes made and not
  // from something left behind.
  EXPECT_EQ(run({"verify", dir}).status, kExitOk);
}

TEST_F(HistoryTool, VerifyFindsTheHashOfAPrintout) {
  const std::vector<std::string> log = lines();
  // Takes an index from 0. The text searched for is 8 characters long, so adding 8 lands on the
  // first of the 64 digits.
  const auto hash_of = [&](std::size_t i) {
    const std::string& l = log.at(i);
    const std::size_t at = l.find("\"hash\":\"") + 8;
    return l.substr(at, 64);
  };
  // Covers both ends of the accepted length, capitals, and the different answers for the latest
  // and an earlier entry. With 11 digits the command line itself is refused.
  static const struct {
    const char* what;
    std::size_t entry;  // its hash typed, from 1
    std::size_t digits;
    bool upper;
    int status;
    const char* says;
  } cases[] = {
      {"the latest, whole", 8, 64, false, kExitOk, "the latest entry's, 8"},
      {"the latest, 12 digits in capitals", 8, 12, true, kExitOk, "the latest entry's, 8"},
      {"an earlier one", 3, 16, false, kExitOk, "entry 3's"},
      {"11 digits are too few", 8, 11, false, kExitCannotRead, "at least its first 12"},
  };
  for (const auto& c : cases) {
    std::string typed = hash_of(c.entry - 1).substr(0, c.digits);
    if (c.upper) {
      for (char& ch : typed) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    ToolRun r = run({"verify", dir, "--head", typed});
    EXPECT_EQ(r.status, c.status) << c.what << r.out << r.err;
    // Both streams are searched, because an answer about the hash goes to one and the refusal of a
    // short hash to the other.
    EXPECT_TRUE(has(r.out + r.err, c.says)) << c.what << ":\n" << r.out << r.err;
  }
  // A history cut short after the printout: its hash is found nowhere.
  const std::string head = hash_of(7);
  // Drops entry 8 whole. The seven left still form an unbroken chain, so the loss shows only
  // through the hash noted beforehand.
  write_lines({log.begin(), log.end() - 1});
  ToolRun cut = run({"verify", dir, "--head", head});
  EXPECT_EQ(cut.status, kExitProblems);
  EXPECT_TRUE(has(cut.out, "No entry of the history has the hash")) << cut.out;
}

TEST_F(HistoryTool, UndoPutsBackAnEntrysFieldsOrRefusesByName) {
  const std::string after_7 = "\"es\"\r\n";  // tasks 1 and 15
  const std::string after_8 = tmp.read("w/FORCE.INF").value();
  // Entry 7 turned 1 2 3 into 1 15, but entry 8 has since made it 2 15. Putting 1 2 3 back would
  // overwrite that later change, so the undo is refused with all three values named.
  ToolRun refused = run({"undo", "7", dir});
  EXPECT_EQ(refused.status, kExitProblems);
  EXPECT_TRUE(has(refused.err, "work force, tasks: after the entry 1 15, before it 1 2 3"))
      << refused.err;
  EXPECT_TRUE(has(refused.err, "now 2 15")) << refused.err;
  EXPECT_EQ(tmp.read("w/FORCE.INF"), after_8) << "nothing written";

  // Nothing touched the tasks after entry 8, so this one goes through. It is recorded as a new
  // entry 9 and takes nothing out of the log.
  ToolRun undone = run({"undo", "8", dir});
  EXPECT_EQ(undone.status, kExitOk) << undone.err;
  EXPECT_TRUE(has(undone.out, "Undid entry 8 (imported from standard input, ")) << undone.out;
  EXPECT_TRUE(has(undone.out, "as entry 9:\n  work force, tasks: 2 15 => 1 15\n")) << undone.out;
  EXPECT_EQ(tmp.read("w/FORCE.INF"), after_7) << "byte for byte";

  // These are wrong as typed and count as usage errors. 99 below is a proper number that the
  // history does not have, which gives the other status.
  for (const char* wrong : {"0", "x", "-3"}) {
    EXPECT_EQ(run({"undo", wrong, dir}).status, kExitCannotRead) << wrong;
  }
  ToolRun none = run({"undo", "99", dir});
  EXPECT_EQ(none.status, kExitProblems);
  EXPECT_TRUE(has(none.err, "the history has no entry 99")) << none.err;
}

TEST_F(HistoryTool, RestoreShowsWhatItWouldChangeAndChangesOnlyWhenToldYes) {
  // The work force as entry 8 left it, the state both restores below ask for.
  const std::string force_then = tmp.read("w/FORCE.INF").value();
  // Entry 5 holds the first state of every file init wrote but the roster.
  std::map<std::string, std::string> then;
  for (const char* f : {"DEFAULT.INF", "JOBLIST.INF", "TASK.INF", "EMPLOYEE.INF", "FORCE.INF"}) {
    then[f] = tmp.read(std::string("w/") + f).value();
  }
  ASSERT_EQ(run({"import", dir + "/FORCE.INF"}, "\"task\"\r\n\"3\"\r\n").status, kExitOk);
  // Written straight to the disk, past the tool, while the work force above was changed by an
  // import. The restore has to put both kinds of change back.
  tmp.write("w/DEFAULT.INF", "10\r\n\"7\",\"1\",\"14\",\"y\",\"\",\"\",\"\",\"\",\"n\",\"\"\r\n");

  // Without --yes the changes are listed, from the present value to the earlier one, and the files
  // stay as they are.
  ToolRun shown = run({"restore", dir, "--as-of", "8"});
  EXPECT_EQ(shown.status, kExitOk) << shown.err;
  EXPECT_TRUE(has(shown.out, "FORCE.INF: the work force changes\n\n  tasks: 3 => 2 15\n"))
      << shown.out;
  EXPECT_TRUE(has(shown.out, "Nothing was changed: to restore, give the same command with --yes"))
      << shown.out;
  // Still the bytes for task 3 alone, as the import above left them.
  EXPECT_EQ(tmp.read("w/FORCE.INF"), "\"g\"\r\n") << "nothing written";

  // A folder is named and not a file, so the state after entry 8 is restored for all its data
  // files, DEFAULT.INF among them.
  ToolRun done = run({"restore", dir, "--as-of", "8", "--yes"});
  EXPECT_EQ(done.status, kExitOk) << done.err;
  EXPECT_TRUE(has(done.out, "Restored FORCE.INF as entry ")) << done.out;
  EXPECT_EQ(tmp.read("w/FORCE.INF"), force_then) << "byte for byte";
  EXPECT_EQ(tmp.read("w/DEFAULT.INF"), then["DEFAULT.INF"]) << "the change by hand too";
  // As of a time before the history began there is no state to go back to.
  ToolRun before = run({"restore", dir, "--as-of", "2000-01-01"});
  EXPECT_EQ(before.status, kExitProblems);
  EXPECT_TRUE(has(before.err, "begins after 2000-01-01")) << before.err;
  EXPECT_EQ(run({"restore", dir}).status, kExitCannotRead) << "--as-of is needed";
}

TEST_F(HistoryTool, CheckRecordsChangesMadeOutsideAndNamesADamagedHistory) {
  // Puts task 7 in place of 2 and 15 without an entry. check notices the difference and records it
  // as entry 9.
  tmp.write("w/FORCE.INF", "\"k\"\r\n");  // by hand
  ToolRun check = run({"check", dir});
  EXPECT_EQ(check.status, kExitOk) << check.out << check.err;
  EXPECT_TRUE(has(check.out, "Recorded in the history: 1 data file was changed outside the family"))
      << check.out;
  ToolRun history = run({"history", dir + "/FORCE.INF"});
  EXPECT_EQ(history.status, kExitOk);
  // rfind with position 0 can match only at the very start, so this asks that the listing begin
  // with entry 9, the newest.
  EXPECT_EQ(history.out.rfind("entry 9, ", 0), 0u) << history.out;
  EXPECT_TRUE(
      has(history.out, "changed outside the family: FORCE.INF\n  work force, tasks: 2 15 => 7\n"))
      << history.out;
  // The first check made the outside change part of the history, so a second finds nothing new to
  // record.
  EXPECT_FALSE(has(run({"check", dir}).out, "Recorded")) << "recorded once";

  std::vector<std::string> log = lines();
  // Adds an X at the front of entry 4's cause. The line can still be read as an entry, but its
  // hash no longer fits.
  log[3].replace(log[3].find("\"cause\":\""), 9, "\"cause\":\"X");
  write_lines(log);
  ToolRun damaged = run({"check", dir});
  EXPECT_EQ(damaged.status, kExitProblems);
  EXPECT_TRUE(has(damaged.out,
                  "LOG.JSONL: the history is damaged at line 4 (entry 4): its hash is "
                  "not its content's"))
      << damaged.out;
  // The listing stops at the damage: entry 3 is still shown, entry 5 is not, and the warning goes
  // to the error stream.
  ToolRun listed = run({"history", dir});
  EXPECT_EQ(listed.status, kExitProblems);
  EXPECT_TRUE(has(listed.err, "is damaged at line 4")) << listed.err;
  EXPECT_TRUE(has(listed.out, "entry 3, ")) << "the entries before it are listed";
  EXPECT_FALSE(has(listed.out, "entry 5, "));
}

TEST_F(HistoryTool, HistoryTakesItsOptionsFromOneTable) {
  // Most of these are refused on the command line alone, so they name no sample folder.
  static const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"history", "--format", "xml"}, kExitCannotRead, "--format is text, csv or json"},
      {{"history", "--since", "last week"}, kExitCannotRead, "--since takes a date"},
      {{"history", "--record"}, kExitCannotRead, "unexpected \"--record\" without its KEY"},
      {{"history", "--frobnicate"}, kExitCannotRead, "unexpected \"--frobnicate\""},
      {{"history", "a", "b"}, kExitCannotRead, "history takes at most one folder or data file"},
      {{"verify", "--head=xyz"}, kExitCannotRead, "--head takes the hash"},
      {{"--help"},
       kExitOk,
       "  crewdata history [WHERE] [--record KEY] [--since DATE] [--format FORM]\n"},
      {{"--help"}, kExitOk, "  crewdata restore [WHERE] --as-of TIME [--yes]\n"},
      {{"restore", "--yes"}, kExitCannotRead, "restore needs --as-of TIME"},
  };
  for (const auto& c : cases) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    // Help is printed to the output stream, refusals to the error stream.
    EXPECT_TRUE(has(c.status == kExitOk ? r.out : r.err, c.says)) << r.out << r.err;
  }
  ToolRun json = run({"history", dir + "/FORCE.INF", "--format=json", "--since", "2000-01-01"});
  EXPECT_EQ(json.status, kExitOk);
  // In json the older entry comes first, the reverse of the text listing, which starts with the
  // newest.
  EXPECT_LT(json.out.find("\"seq\":5"), json.out.find("\"seq\":7")) << json.out;
  // The comma closes the number, so a longer one that starts with 4 would not match.
  EXPECT_FALSE(has(json.out, "\"seq\":4,")) << "JOBLIST.INF's";
}

}  // namespace
}  // namespace crew::crewdata
