/*
 * Holds the items being edited beside the items last read or saved, and judges the edit by
 * comparing the two. Values stay as text, so what the user typed can be shown even when it is
 * unusable; `colour` turns text into a number, and `meaning` and `refusal` build on it. `defaults`
 * makes the table to write, and after the write `mark_saved` makes that table the new base.
 * `rebase` replaces both sides when the file has changed underneath the edit.
 */
#include "schedule/defaults_edit.h"

#include <algorithm>
#include <array>

#include "checks/check.h"
#include "data/item_writer.h"
#include "data/numeric.h"

namespace crew {

namespace {

// The index is the colour number, so the order matters.
constexpr std::array<const char*, 16> kColours = {
    "Black",     "Blue",          "Green",     "Cyan",       "Red",         "Magenta",
    "Brown",     "Light grey",    "Dark grey", "Light blue", "Light green", "Light cyan",
    "Light red", "Light magenta", "Yellow",    "White"};

}  // namespace

// Colours 16 to 31 share the names of 0 to 15: 20 % 16 is 4, giving "Red, blinking". A number
// outside 0 to 31 gives an empty name.
std::string colour_name(int colour) {
  if (colour < 0 || colour > 31) return "";
  std::string name = kColours[static_cast<std::size_t>(colour % 16)];
  return colour >= 16 ? name + ", blinking" : name;
}

DefaultsEdit::DefaultsEdit(const Defaults& saved, bool file_read)
    : items_(saved), saved_(saved), file_read_(file_read) {}

void DefaultsEdit::set(int n, std::string value) { items_.set(n, std::move(value)); }

// Slot 0 of the table is a filler, so that item numbers, which start at 1, index it directly.
std::string DefaultsEdit::label(int n) {
  static constexpr std::array<const char*, 11> kLabels = {"",
                                                          "Foreground colour",
                                                          "Background colour",
                                                          "Highlight colour",
                                                          "Sound",
                                                          "Drive for programs",
                                                          "Subdirectory for programs",
                                                          "Drive for data",
                                                          "Subdirectory for data",
                                                          "Type ahead",
                                                          "Not used"};
  return n >= 1 && n <= 10 ? kLabels[static_cast<std::size_t>(n)] : "";
}

std::string DefaultsEdit::explanation(int n) {
  switch (n) {
    case 1:
      return "The colour of the text on every screen, 0 to 15 (16 to 31 blink). Change it with "
             "the arrows left and right, or type a number.";
    case 2:
      return "The colour behind the text, 0 to 7. Change it with the arrows left and right, or "
             "type a number.";
    case 3:
      return "The colour of titles, key letters and messages, 0 to 15 (16 to 31 blink). Change "
             "it with the arrows left and right, or type a number.";
    case 4:
      return "Yes: a beep before each key wait and the error tune for a key that is not taken. "
             "Enter switches it.";
    case 5:
      return "Put in front of SCHEDULE and CREWSET when one program starts another (a drive "
             "such as B:). Empty: the programs are found beside the one that is running.";
    case 6:
      return "Only printed in CREWLIST's list of the default parameters.";
    case 7:
      return "Put in front of the names of the data files (a drive such as B:, or a folder "
             "ending in \\). Empty: the data files are in this folder.";
    case 8:
      return "Put after the drive for data in front of FORCE.INF, where CREWSET reads and "
             "writes the work force (a folder ending in \\).";
    case 9:
      return "Yes: keys typed while a program is busy are kept for the next key wait. No: they "
             "are thrown away. Enter switches it.";
    case 10:
      return "Kept in DEFAULT.INF, read by no program.";
    default:
      return "";
  }
}

// The range is checked while the value is still a double, so a very long number is turned down
// before the cast to int, which could not hold it. "8" is a colour for item 1 but gives -1 for
// item 2.
int DefaultsEdit::colour(int n) const {
  const std::string& text = item(n);
  if (!checks::is_plain_whole(text)) return -1;
  const double v = whole_value(text);
  return v >= 0 && v <= highest_colour(n) ? static_cast<int>(v) : -1;
}

// Just the exact text "y" counts as yes; "Y" or an empty switch reads "no". A colour that cannot
// be used has no meaning to show, as its refusal says why.
std::string DefaultsEdit::meaning(int n) const {
  const std::string& text = item(n);
  if (is_colour(n)) return colour(n) >= 0 ? colour_name(colour(n)) : "";
  if (is_switch(n)) return text == "y" ? "yes" : "no";
  switch (n) {
    case 5:
      return text.empty() ? "the programs' own folder" : "in front of the programs";
    case 7:
      return text.empty() ? "this folder" : "in front of the data files";
    case 8:
      return text.empty() ? "none" : "in front of FORCE.INF";
    default:
      return "";
  }
}

// The checks run from general to particular, and the first that fails gives the reason:
// characters, whole number, range, then contrast.
std::string DefaultsEdit::refusal(int n) const {
  const std::string& text = item(n);
  if (auto fault = item_text_fault(text)) return *fault;
  if (!is_colour(n)) return "";
  if (!checks::is_plain_whole(text)) return "\"" + text + "\" is not a whole number";
  if (colour(n) < 0) {
    return n == 2 ? "backgrounds run from 0 to 7" : "colours run from 0 to 31 (16 and up blink)";
  }
  const int bg = colour(2);
  // Blinking does not make a colour visible on itself: text 20 on background 4 is refused, since
  // 20 % 16 is 4. The clash is reported at the text or highlight, not at the background.
  if (n != 2 && bg >= 0 && colour(n) % 16 == bg) {
    return std::string(n == 1 ? "text" : "highlighted text") + " in " + colour_name(colour(n)) +
           " on " + colour_name(bg) + " cannot be seen";
  }
  return "";
}

// Items count from 1, which leaves 0 free to mean none and lets a caller test the result as a
// condition.
int DefaultsEdit::first_refused() const {
  for (int n = 1; n <= Defaults::kItems; ++n) {
    if (!refusal(n).empty()) return n;
  }
  return 0;
}

Defaults DefaultsEdit::defaults() const {
  Defaults d = items_;
  // Nine items at least, as the programs' files have them (the tenth is read
  // by none).
  int count = std::max<int>(saved_.itemcount, 9);
  // With 4 items in the file and item 10 empty the count is 9; text in item 10 makes it 10.
  for (int n = 1; n <= Defaults::kItems; ++n) {
    if (!items_.item(n).empty()) count = std::max(count, n);
  }
  d.itemcount = static_cast<std::int16_t>(std::min(count, Defaults::kItems));
  return d;
}

// Compares the texts, so "07" instead of "7" is a change. The item count is not compared.
bool DefaultsEdit::changed() const {
  if (!file_read_) return true;
  for (int n = 1; n <= Defaults::kItems; ++n) {
    if (items_.item(n) != saved_.item(n)) return true;
  }
  return false;
}

void DefaultsEdit::rebase(const Defaults& saved, const Defaults& items) {
  saved_ = saved;
  items_ = items;
  file_read_ = true;
}

// Takes the count that `defaults` worked out as well. It is the least count for the next save:
// once ten items are written, emptying item 10 still leaves ten.
void DefaultsEdit::mark_saved() {
  saved_ = defaults();
  items_.itemcount = saved_.itemcount;
  file_read_ = true;
}

}  // namespace crew
