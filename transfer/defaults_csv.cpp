// DEFAULT.INF as CSV: item, setting, value.
#include <array>

#include "checks/places.h"
#include "data/default_file.h"
#include "data/defaults.h"
#include "platform/utf8_text.h"
#include "transfer/csv_forms.h"
#include "transfer/csv_sheet.h"

namespace crew::transfer {

namespace {

// What each item sets, as CREWLIST's report of the default parameters calls it.
constexpr std::array<std::string_view, 10> kSettings = {
    "Foreground Color", "Background Color",      "High Light Color",
    "Sound (Y/N)",      "Drive for Program",     "Subdirectory for Program",
    "Drive for Data",   "Subdirectory for Data", "Type Ahead (Y/N)",
    "(not used)"};

enum Column : std::size_t { kItem, kSetting, kValue };

}  // namespace

// Dereferences default_items unchecked, so the caller must have read DEFAULT.INF first.
std::vector<CsvRow> defaults_rows(const Workplace& w) {
  std::vector<CsvRow> rows{{"item", "setting", "value"}};
  const std::vector<std::string>& items = *w.default_items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    rows.push_back({std::to_string(i + 1), std::string(kSettings[i]), cp437_to_utf8(items[i])});
  }
  return rows;
}

MadeFile defaults_file(const std::vector<CsvRow>& rows, const Workplace&,
                       const std::string& csv_name, Problems& problems) {
  // The caller's list may already hold problems from elsewhere, so only its growth past this count
  // tells that these rows are at fault.
  const std::size_t before = problems.size();
  CsvSheet sheet(csv_name, rows, {{"item", false}, {"setting", false}, {"value", true}}, problems);
  MadeFile made;
  // The sheet's size is measured only once the sheet is known to be usable; either failure returns
  // before any bytes are set.
  if (!sheet.usable() ||
      !sheet.within(static_cast<std::size_t>(Defaults::kItems),
                    std::to_string(sheet.size()) + " items: DEFAULT.INF holds at most " +
                        std::to_string(Defaults::kItems))) {
    return made;
  }
  // Sorting must come before the loops, because they take row r to be item r + 1.
  sheet.in_number_order(kItem);
  Defaults defaults;
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    sheet.numbered_in_order(r, kItem, "item");
    std::optional<std::string> v = sheet.item(r, kValue);
    // The count grows only for a value that was read, so three values fill items 1, 2 and 3
    // without a gap.
    if (v) defaults.set(++defaults.itemcount, *v);
  }
  // The items say where the other files are read: no stand-in can take the
  // place of one.
  if (problems.size() != before) return made;
  made.bytes = default_file_bytes(defaults);
  // Places are added only once the bytes exist; row 0 is tied to item 1, at its value cell.
  for (std::size_t r = 0; r < sheet.size(); ++r) {
    add_place(made, sheet, checks::item_place(static_cast<int>(r) + 1), r, kValue);
  }
  return made;
}

}  // namespace crew::transfer
