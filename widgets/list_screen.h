#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "widgets/key_table.h"
#include "widgets/screen_key.h"
#include "widgets/scroll_list.h"

namespace crew {

// The keys ScrollList::navigate takes: the arrows up and down, PgUp and
// PgDn, and Home and End, named on the row only with `home_end_named`.
std::vector<Key> cursor_keys(bool home_end_named = false);

// A screen of SCHEDULE made of a list: its own part drawn by the screen
// (draw_content: the box, the headings, the list's rows, the lines under
// it), then the message row and the key row. One table of commands gives the
// key row and the dispatch of every command key; after the screen's own
// commands it holds Esc "back" and "m" (the menu, not named), with one leave
// check for both: when there are changes not saved that leaving would lose,
// "Leave without saving (Y/N) ?" on the message row first. A key that no
// command takes sounds the error tune.
class ListScreen {
 public:
  static constexpr int kMessageRow = 24;

  // What Esc leaves to.
  enum class Leaving {
    // The menu: the changes not saved are lost, and Esc asks first as "m"
    // does.
    kLosesChanges,
    // The screen this one was opened from, which keeps the changes: Esc
    // never asks, "m" does.
    kKeepsChanges,
  };

  // The list shows on rows `top` to `top + height - 1`.
  ListScreen(Shell& sh, int top, int height, Leaving leaving = Leaving::kLosesChanges);
  ListScreen(const ListScreen&) = delete;
  ListScreen& operator=(const ListScreen&) = delete;
  virtual ~ListScreen() = default;

  // Draws the whole screen.
  void draw();
  // Handles one command key: the message row is cleared, then the table's
  // command for the key runs. False when the screen is to be left.
  bool handle(const ScreenKey& key);
  // Draws and reads command keys (read_command_key) until the screen is
  // left.
  void run();

  // The line on the message row until the next key; with `alert` the error
  // tune sounds.
  void say(std::string text, bool alert = false);

  // Opens the screen to look at only: a command that changes
  // (KeyCommand::changes) says `why` on the message row with the error tune
  // instead, and the message row shows it while there is no other message.
  void look_only(std::string why) { look_only_ = std::move(why); }
  // Why nothing can be changed here; empty while the screen edits. A form
  // opened from the screen takes it (run_form).
  const std::string& look_only_why() const { return look_only_; }
  // The message row's line, which the row no longer shows: a form opened
  // from the list shows it instead.
  std::string take_message();

  // The shell the screen draws on, for what a screen's command asks on it.
  Shell& shell() const { return sh_; }

 protected:
  // The screen's own commands, in the order the key row names them.
  void set_commands(std::vector<KeyCommand> commands);
  // The cursor keys as a command: the scroll list moves its cursor.
  KeyCommand cursor_command(std::string_view does, bool home_end_named = false);
  // The keys of a mode of the screen (a search), named on the key row in
  // place of the screen's own until use_keys(nullptr); the mode reads and
  // dispatches its keys itself.
  void use_keys(const KeyTable* mode) { mode_ = mode; }
  // A line the message row shows when there is no message.
  void set_notice(std::string text) { notice_ = std::move(text); }
  // "changed, not saved" at the end of `row` when there are changes not
  // saved.
  void draw_unsaved(int row);
  // Ends run() after the key being handled.
  void leave() { leaving_ = true; }

  Shell& sh() const { return sh_; }
  ScrollList& list() { return list_; }
  const ScrollList& list() const { return list_; }

 private:
  // Everything above the message row.
  virtual void draw_content() = 0;
  // Whether there are changes not saved that leaving would lose.
  virtual bool unsaved() const { return false; }

  bool back();
  bool to_menu();

  Shell& sh_;
  ScrollList list_;
  Leaving leaving_to_;
  KeyTable keys_;
  const KeyTable* mode_ = nullptr;
  std::string message_;
  std::string notice_;
  std::string look_only_;
  bool leaving_ = false;
};

}  // namespace crew
