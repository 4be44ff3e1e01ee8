/*
 * Reads the text data files into lists of entries and turns such lists back into file bytes. The
 * readers pull items one after another from a shared ItemReader, so the order of their calls is
 * the file layout: the count first, then the entries. The writers emit the same order, and a
 * change to one side has to be made on the other. Texts are written as they stand, without
 * escapes, which is why item_text_fault has to be asked beforehand.
 */
#include "apps/crewdata/file_contents.h"

#include <charconv>
#include <cmath>

#include "platform/fatal_stop.h"
#include "shell/defaults.h"

namespace crew::crewdata {

namespace {

// The count that opens a file; the loaders refuse the same counts.
int accepted_count(ItemReader& items, int most) {
  const int count = items.whole();
  // Zero passes and gives an empty list. The limit itself is allowed: with a limit of 10, a count
  // of 10 is read, while 11 or -1 stops before any entry is touched.
  if (count < 0 || count > most) {
    fatal_stop("Subscript out of range", items.file_name(), items.where());
  }
  return count;
}

std::string quoted(std::string_view text) {
  std::string q = "\"";
  q += text;
  q += '"';
  return q;
}

}  // namespace

std::vector<std::string> read_default_items(ItemReader& items) {
  const int n = accepted_count(items, Defaults::kItems);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(items.text());
  return out;
}

std::vector<JobEntry> read_job_entries(ItemReader& items) {
  const int n = accepted_count(items, JobTable::kMaxJob);
  std::vector<JobEntry> out;
  for (int i = 0; i < n; ++i) {
    JobEntry e;
    // One item per statement keeps the reads in file order: number, bracket, description, wage.
    // The wage stays text, so its spelling survives a round trip.
    e.number = items.number();
    e.job.jobbracket = items.text();
    e.job.jobdescription = items.text();
    e.job.basewage = items.text();
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<Task> read_task_entries(ItemReader& items) {
  const int n = accepted_count(items, TaskTable::kMaxTask);
  std::vector<Task> out;
  for (int i = 0; i < n; ++i) {
    Task t;
    t.taskname = items.text();
    t.staffingcode = items.text();
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<Field> read_field_entries(ItemReader& items) {
  const int n = accepted_count(items, FieldTable::kMaxFields);
  std::vector<Field> out;
  for (int i = 0; i < n; ++i) {
    Field f;
    f.name = items.text();
    f.width = items.whole();
    out.push_back(std::move(f));
  }
  return out;
}

std::string default_file_bytes(const std::vector<std::string>& items) {
  std::string out = std::to_string(items.size()) + "\r\n";
  for (const std::string& item : items) out += quoted(item) + "\r\n";
  return out;
}

std::string joblist_file_bytes(const std::vector<JobEntry>& jobs) {
  std::string out = std::to_string(jobs.size()) + "\r\n";
  for (const JobEntry& e : jobs) {
    out += number_item(e.number) + "," + quoted(e.job.jobbracket) + "," +
           quoted(e.job.jobdescription) + "," + quoted(e.job.basewage) + "\r\n";
  }
  return out;
}

std::string task_file_bytes(const std::vector<Task>& tasks) {
  std::string out = std::to_string(tasks.size()) + "\r\n";
  for (const Task& t : tasks) out += quoted(t.taskname) + "," + quoted(t.staffingcode) + "\r\n";
  return out;
}

std::string field_file_bytes(const std::vector<Field>& fields) {
  std::string out = std::to_string(fields.size()) + "\r\n";
  for (const Field& f : fields) out += quoted(f.name) + "," + std::to_string(f.width) + "\r\n";
  return out;
}

std::optional<std::string> item_text_fault(std::string_view text) {
  // A text of exactly kMaxText bytes passes. The length is tested first and only one fault is
  // returned, even when a text has several.
  if (text.size() > kMaxText) {
    return std::to_string(text.size()) + " characters, more than the " + std::to_string(kMaxText) +
           " a text item can hold";
  }
  for (char ch : text) {
    if (ch == '"') return "a double quote, which would end the text item early";
    if (ch == '\r' || ch == '\n') return "a line end, which would end the text item early";
    if (ch == 26) return "the end-of-file mark (code 26), which would end the file";
  }
  return std::nullopt;
}

std::string number_item(double value) {
  // The bound keeps the cast to long long in range and exact: 12.0 gives 12 and -0.0 gives 0.
  // Fractions such as 2.5 and larger values go on to to_chars.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  char buf[64];
  // to_chars ignores the locale, so the decimal sign is a point under any settings. It writes no
  // terminating null, hence the string is cut at the end pointer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

}  // namespace crew::crewdata
