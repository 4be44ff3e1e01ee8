/*
 * Records the export of a data file in its history and later finds that export again as the
 * starting point of an import. record_export stores the bytes and the CSV's path with one entry;
 * find_import_base scans the entries for them and fetches the bytes by the entry's hash. The two
 * meet in the wording of the cause and in the fact "csv", so a change to either must be made on
 * both sides.
 */
#include "transfer/import_base.h"

#include <filesystem>

#include "history/history.h"
#include "history/sha256.h"
#include "platform/dos_name.h"
#include "save/history_record.h"

namespace crew::transfer {

namespace {

constexpr std::string_view kExported = "exported to ";

std::string own_name(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

Result<HistoryEntry, FileFault> record_export(Files& files, const std::string& dos_name,
                                              DataFile file, const std::string& bytes,
                                              const std::string& csv_path) {
  HistoryEntry e;
  e.cause = std::string(kExported) + own_name(csv_path);
  e.file = std::string(file_name(file));
  e.old_hash = sha256_hex(bytes);
  e.new_hash = e.old_hash;
  e.facts["csv"] = csv_path;
  return record_event(files, dos_name, std::move(e), {bytes});
}

Result<std::optional<ImportBase>, std::string> find_import_base(Files& files,
                                                                const std::string& dos_name,
                                                                DataFile file,
                                                                const std::string& csv_path) {
  History h(files, dos_name);
  auto read = h.read();
  if (!read) return std::string("the history cannot be read (" + read.fault().error + ")");
  // Each match overwrites the pointer, so the last one in the list wins. Both point into
  // read->entries, which must stay in place until the return.
  const HistoryEntry* same_path = nullptr;
  const HistoryEntry* same_name = nullptr;
  for (const HistoryEntry& e : read->entries) {
    if (!e.cause.starts_with(kExported) || !same_name_ignoring_case(e.file, file_name(file))) {
      continue;
    }
    auto csv = e.facts.find("csv");
    if (csv == e.facts.end()) continue;
    if (csv->second == csv_path) same_path = &e;
    if (own_name(csv->second) == own_name(csv_path)) same_name = &e;
  }
  // An export to the exact path wins even over a later one that shares only the file name.
  const HistoryEntry* base = same_path ? same_path : same_name;
  // Having no export is a success that holds nothing, unlike the failures, which carry a reason.
  if (!base) return std::optional<ImportBase>();
  auto kept = h.kept(base->new_hash);
  if (!kept) return std::string("the history cannot be read (" + kept.fault().error + ")");
  // The bytes are hashed again, so content that no longer matches its entry is refused as a base.
  if (!*kept || sha256_hex(**kept) != base->new_hash) {
    return std::string("the history does not keep the file as entry " + std::to_string(base->seq) +
                       " exported it");
  }
  return std::optional<ImportBase>(ImportBase{*base, std::move(**kept)});
}

}  // namespace crew::transfer
