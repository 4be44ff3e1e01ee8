#pragma once

#include "save/save.h"
#include "schedule/defaults_edit.h"
#include "schedule/schedule_state.h"
#include "widgets/list_screen.h"

namespace crew {

// "d": the ten items of DEFAULT.INF. When the programs cannot load the file,
// its findings come first; the editor then starts from the items as far as
// they were read (from the sample's items when there is no file).
void defaults_screen(ScheduleState& st);

// The screen itself, a list screen: one item a row with its number, its
// name, its value and its meaning (a colour's name in that colour, on the
// background being set), the item under the cursor explained below. Keys:
// the arrows up and down choose an item; Enter types a new value (a colour's
// number, a text: the first character typed takes the old value's place)
// or switches a yes/no item, as a blank does; the arrows left and right step
// a colour; "s" saves; Esc back; "m" the menu. An item the programs could
// not use is marked "!" with its reason and cannot be saved; nor can a
// DEFAULT.INF with which the programs would stop loading the workplace where
// they do not stop now (a drive that is not there, for example). Saving
// writes default_file_bytes through save_kept_file, keeping DEFAULT.BAK, and
// takes the new colours at once. A save refused because another program
// changed DEFAULT.INF offers to put the edit onto it as it now is. Leaving
// with changes not saved asks first.
class DefaultsScreen : public ListScreen {
 public:
  DefaultsScreen(ScheduleState& st, KeptFile file, DefaultsEdit edit);

  const DefaultsEdit& edit() const { return edit_; }
  int cursor_item() const { return list().cursor() + 1; }

 private:
  void draw_content() override;
  bool unsaved() const override { return edit_.changed(); }
  void draw_item(int n, bool cursor);
  bool change(const ScreenKey& key);
  void type_value(int n);
  bool step_colour(const ScreenKey& key);
  void save();

  ScheduleState& st_;
  KeptFile file_;
  DefaultsEdit edit_;
};

}  // namespace crew
