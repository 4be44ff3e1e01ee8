/*
 * Tests the log and the kept bytes of History on a temporary folder, through file operations that
 * can be made to fail. Most tests append entries through History, then edit the log as text behind
 * its back and read it again. What they look for is where the chain is said to break, which
 * entries before that point are still given, and whether reading from the log's end agrees with
 * reading it whole.
 */
#include "history/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/sha256.h"
#include "platform/fake/fakes.h"
#include "platform/fake/fault_sweep.h"

namespace crew {
namespace {

struct HistoryTest : ::testing::Test {
  // append stamps this author on each entry, whatever the caller put there.
  HistoryTest() { set_author({"jdoe", "Jane Doe", "OFFICE-1", "SCHEDULE", "1.0"}); }
  HistoryEntry change(const std::string& file, const std::string& value) {
    HistoryEntry e;
    e.cause = "saved in SCHEDULE";
    e.file = file;
    // Only the hash goes into the entry; the bytes are not kept, since reading the log does not
    // look for them.
    e.new_hash = sha256_hex(value);
    e.changes.push_back({"12 SMITH JOHN", "Seniority", "12", value});
    return e;
  }
  // The log's lines, each with its line end, so that write_lines can join them again unchanged.
  // The log must end with a line end when this is called.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const std::string text = dir.read("HISTORY/LOG.JSONL").value_or("");
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at + 1));
      at = end + 1;
    }
    return out;
  }
  void write_lines(const std::vector<std::string>& ls) {
    std::string text;
    for (const std::string& l : ls) text += l;
    dir.write("HISTORY/LOG.JSONL", text);
  }
  // The order of these three matters: files is built on dir's path, and history holds a reference
  // to files.
  TempDir dir;
  FakeFiles files{dir.path()};
  History history{files, "EMPLFILE.INF"};
};

TEST_F(HistoryTest, EntriesAreChainedAndReadBack) {
  for (const char* v : {"13", "14", "15"}) ASSERT_TRUE(history.append(change("EMPLFILE.INF", v)));
  auto r = history.read();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->entries.size(), 3u);
  EXPECT_EQ(r->damage, "");
  for (std::size_t i = 0; i < 3; ++i) {
    const HistoryEntry& e = r->entries[i];
    EXPECT_EQ(e.seq, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ(e.prev, i == 0 ? "" : r->entries[i - 1].hash);
    EXPECT_EQ(e.author.name, "Jane Doe");
    EXPECT_EQ(e.author.host, "OFFICE-1");
    EXPECT_EQ(e.time.size(), 25u) << e.time;  // 2027-01-03T14:05:02+01:00
    // Builds "13", "14" and "15" from the index: for i = 1, the digit "4" with "1" put before it.
    EXPECT_EQ(e.changes.at(0).new_value, std::string(1, "345"[i]).insert(0, "1"));
  }
  // A person reads it as it is: one entry a line of JSON.
  EXPECT_NE(lines().at(0).find("\"cause\":\"saved in SCHEDULE\""), std::string::npos);
  // The drive and the letter case differ from the name in the entries, and neither counts when a
  // file is looked up.
  EXPECT_EQ(history.last_state("B:EMPLFILE.inf").value(), std::optional(sha256_hex("15")));
  EXPECT_EQ(history.last_state("FORCE.INF").value(), std::nullopt);
  EXPECT_FALSE(dir.read("HISTORY/LOG.LCK")) << "the history's lock was given back";
}

TEST_F(HistoryTest, TheLastEntryWantedIsFoundFromTheEndWithTheEntriesAfterIt) {
  auto posted = [](const HistoryEntry& e) { return e.cause == "run posted"; };
  // A missing log, or a missing HISTORY folder, gives an empty Read and not a fault, so the result
  // can be used directly.
  EXPECT_TRUE(history.read_from_last(posted)->entries.empty()) << "no log yet";
  HistoryEntry run;
  run.cause = "run posted";
  ASSERT_TRUE(history.append(run));
  // More than the first window from the end holds, so that the entry is
  // found in a larger one, and the line the window cuts is not misread.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(history.append(change("EMPLFILE.INF", "13")));
  auto far = history.read_from_last(posted);
  ASSERT_TRUE(far);
  // The run and the 400 changes after it, all chained on from the run.
  ASSERT_EQ(far->entries.size(), 401u);
  EXPECT_EQ(far->entries.front().seq, 1);
  EXPECT_EQ(far->entries.back().seq, 401);
  EXPECT_EQ(far->damage, "");
  ASSERT_TRUE(history.append(run));
  ASSERT_TRUE(history.append(change("EMPLFILE.INF", "14")));
  auto near = history.read_from_last(posted);
  ASSERT_TRUE(near);
  // The search goes backwards and stops at the newer run, 402, so the run numbered 1 and the
  // changes between are not returned.
  ASSERT_EQ(near->entries.size(), 2u);
  EXPECT_EQ(near->entries[0].seq, 402);
  EXPECT_EQ(near->entries[1].changes.at(0).new_value, "14");
  // Nothing matches, so the windows grow until the whole log has been read, and only then is the
  // answer empty.
  EXPECT_TRUE(
      history.read_from_last([](const HistoryEntry& e) { return e.seq == 999; })->entries.empty());
  // An entry after the one found that was changed by hand is the damage.
  std::vector<std::string> ls = lines();
  // The quotes keep the search to the value itself, and the new one has the same length. Entry
  // 403's hash was made over "14" and no longer matches.
  ls.back().replace(ls.back().find("\"14\""), 4, "\"15\"");
  write_lines(ls);
  auto damaged = history.read_from_last(posted);
  ASSERT_TRUE(damaged);
  // The run found is still returned, as it lies before the damage.
  EXPECT_EQ(damaged->entries.size(), 1u);
  EXPECT_NE(damaged->damage.find("its hash is not its content's"), std::string::npos)
      << damaged->damage;
}

TEST_F(HistoryTest, AnEntryWantedWhoseHashDoesNotHoldIsNotTheOneFound) {
  HistoryEntry run;
  run.cause = "run posted";
  run.facts["filled"] = "3";
  ASSERT_TRUE(history.append(run));
  ASSERT_TRUE(history.append(run));
  std::vector<std::string> ls = lines();
  // Only the second run is edited, so the first still holds.
  ls.back().replace(ls.back().find("\"3\""), 3, "\"4\"");
  write_lines(ls);
  auto r = history.read_from_last([](const HistoryEntry& e) { return e.cause == "run posted"; });
  ASSERT_TRUE(r);
  ASSERT_FALSE(r->entries.empty());
  // The search from the end passes over run 2, whose hash fails, and settles on run 1. Checking
  // onward from there meets run 2 again, this time as the damage.
  EXPECT_EQ(r->entries.front().seq, 1);
  EXPECT_NE(r->damage, "");
}

TEST_F(HistoryTest, AnEntryChangedTakenOutPutInOrMovedIsFound) {
  for (const char* v : {"13", "14", "15", "16"}) ASSERT_TRUE(history.append(change("X.INF", v)));
  const std::vector<std::string> good = lines();
  std::string edited = good[1];
  edited.replace(edited.find("\"14\""), 4, "\"41\"");
  // The same edit with the entry's own hash made again: only the next
  // entry's link to it tells.
  HistoryEntry rehashed = parse_entry_line(good[1].substr(0, good[1].size() - 1))->entry;
  rehashed.changes.at(0).new_value = "41";
  const std::string relinked = entry_line(rehashed);
  static const struct {
    const char* what;
    std::vector<std::string> log;
    std::int64_t damaged_line;
  } cases[] = {
      {"a value edited", {good[0], edited, good[2], good[3]}, 2},
      {"a value edited, its hash made again", {good[0], relinked, good[2], good[3]}, 3},
      {"an entry taken out", {good[0], good[2], good[3]}, 2},
      {"two entries swapped", {good[0], good[2], good[1], good[3]}, 2},
      {"an entry put in twice", {good[0], good[1], good[1], good[2]}, 3},
      {"a line that is no entry", {good[0], "x\n", good[1]}, 2},
      {"the last taken out", {good[0], good[1], good[2]}, 0},  // a shorter chain still holds
  };
  for (const auto& c : cases) {
    write_lines(c.log);
    auto r = history.read();
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->damaged_at, c.damaged_line) << c.what << ": " << r->damage;
    // The entries stop just before the damaged line: damage at 3 leaves 2. The case without damage
    // has three lines, all of which hold.
    EXPECT_EQ(r->entries.size(), static_cast<std::size_t>(c.damaged_line ? c.damaged_line - 1 : 3))
        << c.what;
  }
}

// The last changes of several files found in one reading are those each
// finds alone: one far back beyond the first window read, one whose only
// change never reached it, one of the latest entries, one with none.
TEST_F(HistoryTest, TheLastChangesOfSeveralFilesAreThoseOfEachAlone) {
  ASSERT_TRUE(history.append(change("FORCE.INF", "1")));
  auto task = history.append(change("TASK.INF", "a"));
  ASSERT_TRUE(task);
  HistoryEntry not_made;
  not_made.cause = "save not made";
  not_made.file = "TASK.INF";
  // Names the entry that did not reach the file by its number, 2 here. The reader goes backwards,
  // so it meets this note before the entry and can pass over it.
  not_made.facts["entry"] = std::to_string(task->seq);
  ASSERT_TRUE(history.append(not_made));
  for (int i = 0; i < 400; ++i)
    ASSERT_TRUE(history.append(change("EMPLFILE.INF", std::to_string(i))));
  // The first window read is 65536 bytes, so the entries at the log's start lie outside it and a
  // larger window has to start the search over.
  ASSERT_GT(dir.read("HISTORY/LOG.JSONL")->size(), 65536u * 2);
  // The results must keep this order, and drive and letter case must not matter. The names that
  // have no change to find force the whole log to be read.
  const std::vector<std::string> names = {"FORCE.INF", "B:TASK.INF", "emplfile.inf", "JOBLIST.INF"};
  auto all = history.last_changes(names);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto alone = history.last_change(names[i]);
    ASSERT_TRUE(alone);
    EXPECT_EQ((*all)[i], *alone) << names[i];
  }
  ASSERT_TRUE((*all)[0] && (*all)[2]);
  EXPECT_EQ((*all)[0]->new_hash, sha256_hex("1"));
  EXPECT_EQ((*all)[1], std::nullopt) << "the change that did not reach it";
  // The values run from 0 to 399, and the newest counts.
  EXPECT_EQ((*all)[2]->new_hash, sha256_hex("399"));
  EXPECT_EQ((*all)[3], std::nullopt);
}

TEST_F(HistoryTest, AReaderThatKeepsUpReadsOnlyWhatIsNew) {
  for (const char* v : {"13", "14"}) ASSERT_TRUE(history.append(change("X.INF", v)));
  auto whole = history.read();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->end.seq, 2);
  // The mark counts bytes up to and including the last line end, so with no torn tail it equals
  // the log's size.
  EXPECT_EQ(whole->end.bytes, static_cast<std::int64_t>(dir.read("HISTORY/LOG.JSONL")->size()));
  auto none = history.read_after(whole->end);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->entries.empty());
  // With nothing new the mark comes back unchanged and can be used for the next reading.
  EXPECT_EQ(none->end, whole->end);
  EXPECT_FALSE(none->from_start);

  ASSERT_TRUE(history.append(change("X.INF", "15")));
  auto more = history.read_after(whole->end);
  ASSERT_TRUE(more);
  ASSERT_EQ(more->entries.size(), 1u);
  EXPECT_EQ(more->entries[0].seq, 3);
  EXPECT_EQ(more->damage, "");
  // Reading in two parts must end at the same bytes, lines, number and hash as reading the log
  // whole.
  EXPECT_EQ(more->end, history.read()->end);

  // A line put in after the mark is found there, numbered as the log's line;
  // a log made shorter than the mark is read from its start.
  std::vector<std::string> ls = lines();
  // The mark lies after two lines, so the reading starts at the second copy of entry 2. Its prev
  // is entry 1's hash, but the mark carries entry 2's, so it does not follow. The line is number 3
  // because counting goes on from the mark's 2.
  write_lines({ls[0], ls[1], ls[1], ls[2]});
  auto damaged = history.read_after(whole->end);
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->damaged_at, 3) << damaged->damage;
  EXPECT_TRUE(damaged->entries.empty());
  // The end does not move past a damage, so a later reading from it meets the same damage again.
  EXPECT_EQ(damaged->end, whole->end);
  // One line is fewer bytes than the mark's two, so the mark cannot be used.
  write_lines({ls[0]});
  auto shorter = history.read_after(whole->end);
  ASSERT_TRUE(shorter);
  EXPECT_TRUE(shorter->from_start);
  EXPECT_EQ(shorter->entries.size(), 1u);
}

TEST_F(HistoryTest, AnEntryACrashCutShortIsTakenOffAndTheRepairRecorded) {
  ASSERT_TRUE(history.append(change("X.INF", "13")));
  ASSERT_TRUE(history.append(change("X.INF", "14")));
  std::vector<std::string> ls = lines();
  // Half a line without a line end, as an append that was broken off would leave it.
  const std::string cut = ls[1].substr(0, ls[1].size() / 2);
  write_lines({ls[0], cut});
  auto read = history.read();
  ASSERT_TRUE(read);
  // The torn tail is no damage: it is counted in torn_bytes, and reading alone does not take it
  // off.
  EXPECT_EQ(read->entries.size(), 1u) << "read whole up to the last complete entry";
  EXPECT_EQ(read->torn_bytes, static_cast<std::int64_t>(cut.size()));
  // This one call writes two entries: the repair as number 2, chained on entry 1, and then the
  // change as number 3.
  ASSERT_TRUE(history.append(change("X.INF", "15")));
  read = history.read();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->damage, "");
  ASSERT_EQ(read->entries.size(), 3u);
  EXPECT_EQ(read->entries[1].cause, "repair");
  EXPECT_EQ(read->entries[1].facts.at("repair"),
            std::to_string(cut.size()) +
                " bytes of an entry that was cut short were taken off the end of the log");
  EXPECT_EQ(read->entries[2].changes.at(0).new_value, "15");
}

TEST_F(HistoryTest, AFaultAtAnyStepOfAnAppendLeavesAHistoryThatHolds) {
  int n = 0;
  const int faults = sweep_faults(
      files,
      [&] {
        // Starts over from a log of one complete entry, so that each check knows what must have
        // survived.
        std::filesystem::remove_all(dir.path() + "/HISTORY");
        ASSERT_TRUE(history.append(change("X.INF", "13")));
      },
      [&] { (void)history.append(change("X.INF", std::to_string(++n))); },
      [&](const SweptFault& f) {
        auto r = history.read();
        ASSERT_TRUE(r) << f.text();
        EXPECT_EQ(r->damage, "") << f.text();
        EXPECT_EQ(r->torn_bytes, 0) << f.text();
        // The entry from the setup must be there whatever failed; the new one may or may not have
        // been written.
        EXPECT_GE(r->entries.size(), 1u) << f.text();
        // The history's lock is given back; one whose removal failed is
        // this process's, and taken again at the next append.
        if (dir.read("HISTORY/LOG.LCK")) {
          EXPECT_EQ(f.op, FileOp::kOther) << f.text();
        }
      });
  // With no fault set, an append must go through again and leave no lock file, even if one stayed
  // behind before.
  ASSERT_TRUE(history.append(change("X.INF", "last")));
  EXPECT_FALSE(dir.read("HISTORY/LOG.LCK"));
  // Guards against a sweep that made hardly any step fail and so proved nothing.
  EXPECT_GE(faults, 3);
}

TEST_F(HistoryTest, BytesAreKeptOnceUnderTheirHash) {
  // Quotes and a carriage return with line feed show that the bytes are kept exactly, with no
  // change of line ends.
  auto hash = history.keep("\"eg\"\r\n");
  ASSERT_TRUE(hash);
  EXPECT_EQ(*hash, sha256_hex("\"eg\"\r\n"));
  EXPECT_EQ(dir.read("HISTORY/KEPT/" + hash->substr(0, 2) + "/" + *hash), "\"eg\"\r\n");
  const int writes = files.count(FileOp::kWrite);
  ASSERT_TRUE(history.keep("\"eg\"\r\n"));
  // keep finds the name already there and returns the hash before it writes anything.
  EXPECT_EQ(files.count(FileOp::kWrite), writes) << "kept once";
  EXPECT_EQ(history.kept(*hash).value(), std::optional<std::string>("\"eg\"\r\n"));
  // A well-formed hash under which nothing is kept gives nullopt, not a fault, even when its
  // two-digit folder was never made.
  EXPECT_EQ(history.kept(sha256_hex("other")).value(), std::nullopt);
}

}  // namespace
}  // namespace crew
