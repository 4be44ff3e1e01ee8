#pragma once

#include <string>

#include "data/defaults.h"

namespace crew {

// The ten items of DEFAULT.INF being edited, each with its meaning in words
// and, where the programs could not use it, why it cannot be saved.
class DefaultsEdit {
 public:
  // `saved`: the items as DEFAULT.INF holds them; `file_read` false when the
  // file could not be read whole (every set of items is then a change).
  DefaultsEdit(const Defaults& saved, bool file_read);

  const std::string& item(int n) const { return items_.item(n); }
  void set(int n, std::string value);

  // The item's name: "Foreground colour", "Drive for data" ...
  static std::string label(int n);
  // What the item does, in a sentence or two, for the line under the list.
  static std::string explanation(int n);
  // The item's value in words: a colour's name ("Yellow", "Red, blinking"),
  // "yes" or "no", what a drive or folder means when empty.
  std::string meaning(int n) const;
  // Why item n cannot be saved (a colour that is not a whole number or that
  // the screen does not take, text that cannot be seen on its background, a
  // character a data file cannot hold), empty when it can.
  std::string refusal(int n) const;
  // The first item with a refusal, 0 when none.
  int first_refused() const;

  // Items 1 to 3 are colours (item 2 the background), 4 and 9 yes/no switches.
  static bool is_colour(int n) { return n >= 1 && n <= 3; }
  static bool is_switch(int n) { return n == 4 || n == 9; }
  // The highest colour number item n takes: 31 for the foreground and the
  // highlight (16 and up blink), 7 for the background.
  static int highest_colour(int n) { return n == 2 ? 7 : 31; }
  // The colour value of item n when it is a whole number the screen takes;
  // -1 otherwise.
  int colour(int n) const;

  // The table to write: the items, and as many of them as the file held, as
  // the last one that is not empty, or nine, whichever is most.
  Defaults defaults() const;
  bool changed() const;
  void mark_saved();
  // Starts again from `saved`, the file as it is now (what a save checks
  // against and what counts as no change), with `items` as the edit: another
  // program's change with this one's put onto it.
  void rebase(const Defaults& saved, const Defaults& items);

 private:
  Defaults items_;
  Defaults saved_;
  bool file_read_;
};

// The name of a PC colour 0 to 15 ("Black", "Light grey", "Yellow" ...); 16
// to 31 are the same colours blinking.
std::string colour_name(int colour);

}  // namespace crew
