// The settings of DEFAULT.INF and the names under which the programs read
// the data files.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "checks/check.h"
#include "checks/places.h"
#include "data/defaults.h"
#include "data/file_names.h"
#include "data/numeric.h"
#include "platform/dos_name.h"
#include "platform/posix/temporary_files.h"
#include "platform/utf8_text.h"

namespace crew::checks {

namespace {

// File text is in code page 437 and problems are UTF-8, so quoted text is converted here.
std::string shown(std::string_view text) { return "\"" + cp437_to_utf8(text) + "\""; }

// The cast to unsigned char is needed because tolower is undefined for the negative values that
// bytes above 127 take where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The host path a DOS name stands for, or nullopt when it cannot be resolved
// (the loaders list that fault).
std::optional<std::string> host_of(Files& files, const std::string& dos_name) {
  auto path = files.try_host_path(dos_name);
  if (!path) return std::nullopt;
  return *path;
}

// True for a regular file only, so a folder of that name counts as absent. The error code keeps a
// failed lookup from throwing; it too counts as absent.
bool exists(const std::string& host_path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(host_path, ec);
}

void check_colours(const Workplace& w, Problems& out) {
  const std::string& file = w.names.defaults;
  int value[4] = {0, 0, 0, 0};
  for (int n = 1; n <= 3; ++n) {
    const std::string& item = w.defaults.item(n);
    const double v = whole_value(item);
    // A number outside the 16-bit range counts as 0, and the range test stands before the cast
    // because casting a double that int cannot hold is undefined. So 14abc gives 14 and 40000
    // gives 0.
    value[n] = v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
    if (!is_plain_whole(item)) {
      out.push_back({file, item_place(n),
                     shown(item) + " is not a whole number: the programs take it as " +
                         std::to_string(value[n])});
    }
  }
  const int fg = value[1], bg = value[2], hi = value[3];
  // Only the low three bits of such a background count: 9 & 7 is 1, so 9 shows as colour 1.
  if (bg >= 8 && bg <= 15) {
    out.push_back({file, item_place(2),
                   "only colours 0 to 7 can be backgrounds: " + std::to_string(bg) + " shows as " +
                       std::to_string(bg & 7)});
  }
  // All three colours must be in range before visibility is judged: a foreground of 48 would
  // otherwise fold to 0 and be compared with background 0.
  const bool in_range = fg >= 0 && fg <= 31 && bg >= 0 && bg <= 15 && hi >= 0 && hi <= 31;
  // Foregrounds 16 to 31 fold onto 0 to 15 and backgrounds onto 0 to 7. So 17 on 9 compares 1 with
  // 1 and is reported, while 9 on 1 compares 9 with 1 and passes.
  if (in_range && fg % 16 == (bg & 7)) {
    out.push_back({file, item_place(1),
                   "text in colour " + std::to_string(fg) + " on background " + std::to_string(bg) +
                       " cannot be seen"});
  }
  if (in_range && hi % 16 == (bg & 7)) {
    out.push_back({file, item_place(3),
                   "highlighted text in colour " + std::to_string(hi) + " on background " +
                       std::to_string(bg) + " cannot be seen"});
  }
}

void check_switches(const Workplace& w, Problems& out) {
  for (int n : {4, 9}) {
    const std::string& item = w.defaults.item(n);
    // No is accepted in either letter case, but an upper-case Y goes on to the last message
    // because it counts as no.
    if (item == "y" || item == "n" || item == "N") continue;
    if (item.empty()) {
      out.push_back({w.names.defaults, item_place(n),
                     "empty: it means no, and CREWLIST's report of the default parameters has "
                     "no letter to print for it (write \"y\" or \"n\")"});
    } else {
      out.push_back({w.names.defaults, item_place(n),
                     shown(item) + " means no: only a lower-case \"y\" means yes"});
    }
  }
}

void check_prefixes(const Workplace& w, Files& files, Problems& out) {
  for (int n : {5, 7, 8}) {
    const std::string& item = w.defaults.item(n);
    // An empty prefix adds nothing to the names, so it needs no separator. SUB without one in item
    // 7 would make SUBJOBLIST.INF.
    if (item.empty()) continue;
    const char last = item.back();
    if (last != ':' && last != '\\' && last != '/') {
      out.push_back({w.names.defaults, item_place(n),
                     shown(item) +
                         " is put directly in front of the file names, without a separator: "
                         "the programs look for \"" +
                         cp437_to_utf8(item) + (n == 5 ? "SCHEDULE" : "JOBLIST.INF") +
                         "\" (end it with \":\" or \"\\\")"});
    }
  }
  if (const std::string& drive = w.defaults.program_drive(); !drive.empty()) {
    // Resolving a name on the drive shows whether the drive is set up; a path that resolves is not
    // examined further.
    if (auto path = files.try_host_path(drive + "SCHEDULE"); !path) {
      out.push_back({w.names.defaults, item_place(5),
                     "CREWSET's hand-off to SCHEDULE (key \"r\") stops with \"" +
                         path.fault().error + "\": the drive of " + shown(drive) +
                         " is not set up"});
    }
  }
}

// The two programs read the work force under different names when item 8 is
// set; and a data file left in the current directory is not read at all when
// the data drive points elsewhere.
void check_names(const Workplace& w, Files& files, Problems& out) {
  std::optional<std::string> set = host_of(files, w.names.force_crewset);
  std::optional<std::string> list = host_of(files, w.names.force_crewlist);
  // Host paths are compared, not DOS names, so two spellings that lead to one path do not count as
  // two files.
  if (set && list && *set != *list) {
    out.push_back({"FORCE.INF", "",
                   "CREWSET reads and writes the work force as " + *set +
                       ", CREWLIST reads it as " + *list +
                       ": the two programs see different work forces (items 7 and 8 of " +
                       w.names.defaults + ")"});
  }
  for (DataFile f : kDataFiles) {
    if (f == DataFile::kDefaults) continue;
    const std::string plain(file_name(f));
    std::optional<std::string> here = host_of(files, plain);
    std::optional<std::string> read = host_of(files, w.names.of(f));
    // The last condition spares FORCE.INF when CREWLIST still reads the plain name: with item 8
    // set to SUB\, CREWSET looks elsewhere, but the file is in use and is no leftover.
    if (here && read && *here != *read && exists(*here) &&
        !(f == DataFile::kForce && list && *here == *list)) {
      out.push_back({plain, "",
                     "the programs do not read " + *here + ": they read " + *read +
                         (f == DataFile::kForce ? " (items 7 and 8 of " : " (item 7 of ") +
                         w.names.defaults + ")"});
    }
  }
}

// For a data file that is not found: files nearby whose names the programs do
// not take for it ("FORCE.INF.txt", "FORCE.TXT").
void check_lookalikes(const Workplace& w, Files& files, Problems& out) {
  for (DataFile f : kDataFiles) {
    std::optional<std::string> path = host_of(files, w.names.of(f));
    if (!path || exists(*path)) continue;
    const std::filesystem::path dir = std::filesystem::path(*path).parent_path();
    const std::string name(file_name(f));
    const std::string stem = lower(name.substr(0, name.find('.')));
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string entry_name = entry.path().filename().string();
      const std::string low = lower(entry_name);
      // An entry of the right name can still turn up here, such as a folder called FORCE.INF,
      // since exists() accepts regular files only. It is not a lookalike.
      if (low.ends_with(".csv") || same_name_ignoring_case(entry_name, name)) continue;
      // The stem must stand alone or be followed by a dot or a blank: force, force.txt and force
      // copy.inf match, forces.inf does not.
      if (low == stem || low.starts_with(stem + ".") || low.starts_with(stem + " ")) {
        out.push_back({name, "",
                       "there is no " + name + " in " + dir.string() + ", but there is \"" +
                           entry_name + "\": the programs read only the name " + name +
                           " (in any letter case)"});
      }
    }
  }
}

// Temporaries of a writer that a crash or a power cut cut short, in the
// folders of the data files and of the PDF printouts. The programs remove
// them when they start, and so does `crewdata check --fix`; the check only
// names them.
void check_stale_temporaries(Files& files, const std::vector<std::string>& folders, Problems& out) {
  for (const std::string& path : files.stale_temporaries(folders)) {
    const std::string name = std::filesystem::path(path).filename().string();
    out.push_back({name, "",
                   "left behind in " + std::filesystem::path(path).parent_path().string() +
                       " by a program cut short while it wrote " +
                       final_name_of_temporary(name).value_or(name) +
                       ": the programs remove it when they start, and so does crewdata check "
                       "--fix"});
  }
}

}  // namespace

void check_settings(const Workplace& w, Files& files, Problems& out) {
  // The checks of single items need the items to have been read; names and folders are checked
  // either way.
  if (w.default_items) {
    check_colours(w, out);
    check_switches(w, out);
    check_prefixes(w, files, out);
  }
  check_names(w, files, out);
  check_lookalikes(w, files, out);
  check_stale_temporaries(files, temporaries_folders(w.defaults), out);
}

}  // namespace crew::checks
