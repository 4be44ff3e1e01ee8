#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/field_table.h"
#include "data/item_reader.h"
#include "data/job_table.h"
#include "data/task_table.h"

namespace crew::crewdata {

// One job of JOBLIST.INF with the job number as the file gives it (CREWSET
// goes by the job's place in the file, CREWLIST by this number).
struct JobEntry {
  double number = 0;
  Job job;
  bool operator==(const JobEntry&) const = default;
};

// The items of the text data files, in file order, as the shared item reader
// reads them. Each reader takes the file from its first item, and stops as the
// programs' loaders stop (a count out of range: "Subscript out of range").
std::vector<std::string> read_default_items(ItemReader& items);
std::vector<JobEntry> read_job_entries(ItemReader& items);
std::vector<Task> read_task_entries(ItemReader& items);
std::vector<Field> read_field_entries(ItemReader& items);

// The bytes of the text data files in the layout the data tool writes: the
// count on a line of its own, then one line per entry, every text item in
// double quotes, every line ended by CR LF. REQUIRES: every text passes
// `item_text_fault`.
std::string default_file_bytes(const std::vector<std::string>& items);
std::string joblist_file_bytes(const std::vector<JobEntry>& jobs);
std::string task_file_bytes(const std::vector<Task>& tasks);
std::string field_file_bytes(const std::vector<Field>& fields);

// Why `text` cannot stand as a quoted text item that reads back unchanged
// (a double quote, a line end, the end-of-file mark 26, more than 255
// characters), or nullopt when it can.
std::optional<std::string> item_text_fault(std::string_view text);

// A number as a numeric item: whole numbers without a point ("12"), others in
// the shortest decimal form that reads back as the same number ("2.5").
std::string number_item(double value);

}  // namespace crew::crewdata
