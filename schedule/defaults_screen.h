#pragma once

#include "save/save.h"
#include "schedule/defaults_edit.h"
#include "schedule/schedule_state.h"
#include "widgets/screen_key.h"
#include "widgets/scroll_list.h"

namespace crew {

// "d": the ten items of DEFAULT.INF. When the programs cannot load the file,
// its findings come first; the editor then starts from the items as far as
// they were read (from the sample's items when there is no file).
void defaults_screen(ScheduleState& st);

// The screen itself: one item a row with its number, its name, its value and
// its meaning (a colour's name in that colour, on the background being set),
// the item under the cursor explained below. Keys: the arrows up and down
// choose an item; Enter types a new value (a colour's number, a text) or
// switches a yes/no item; the arrows left and right step a colour; "s" saves;
// Esc back; "m" the menu. An item the programs could not use is marked "!"
// with its reason and cannot be saved; nor can a DEFAULT.INF with which the
// programs would stop loading the workplace where they do not stop now (a
// drive that is not there, for example). Saving writes default_file_bytes
// through save_kept_file, keeping DEFAULT.BAK, and takes the new colours at
// once. A save refused because another program changed DEFAULT.INF offers
// to put the edit onto it as it now is. Leaving with changes not saved asks
// first.
class DefaultsScreen {
 public:
  DefaultsScreen(ScheduleState& st, KeptFile file, DefaultsEdit edit);

  void draw();
  bool handle(const ScreenKey& key);
  void run();

  const DefaultsEdit& edit() const { return edit_; }
  int cursor_item() const { return list_.cursor() + 1; }

  // Opens the screen to look at only: every change refused with `why`.
  void look_only(std::string why) { look_only_ = std::move(why); }
  void say(std::string text, bool alert);

 private:
  void draw_item(int n, bool cursor);
  void type_value(int n);
  void step_colour(int n, int delta);
  void save();

  ScheduleState& st_;
  Shell& sh_;
  KeptFile file_;
  DefaultsEdit edit_;
  ScrollList list_;
  std::string message_;
  std::string look_only_;
};

}  // namespace crew
