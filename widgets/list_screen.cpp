/*
 * Draws a list screen and hands each key to the command that takes it. run alternates draw and
 * handle; a command works through the members it captures, moving the list, setting message_ or
 * setting leaving_, and handle looks at the last two once the action returns.
 */
#include "widgets/list_screen.h"

#include <utility>

#include "shell/escape.h"
#include "widgets/screen_text.h"

namespace crew {

std::vector<Key> cursor_keys(bool home_end_named) {
  Key home = Key::named(KeyEvent::kHome);
  Key end = Key::named(KeyEvent::kEnd);
  if (!home_end_named) {
    home = home.unnamed();
    end = end.unnamed();
  }
  return {Key::named(KeyEvent::kUp),
          Key::named(KeyEvent::kDown),
          Key::named(KeyEvent::kPageUp),
          Key::named(KeyEvent::kPageDown),
          home,
          end};
}

ListScreen::ListScreen(Shell& sh, int top, int height, Leaving leaving)
    : sh_(sh), list_(top, height), leaving_to_(leaving) {
  // Gives Esc and "m" to a screen that never sets commands of its own.
  set_commands({});
}

void ListScreen::set_commands(std::vector<KeyCommand> commands) {
  // The whole table is replaced, so the two leaving commands are added anew on every call. The
  // lambdas hold this, which stays valid because the screen cannot be copied.
  keys_ = KeyTable(std::move(commands));
  keys_.add({{Key::esc()}, "back", [this](const ScreenKey&) { return back(); }});
  keys_.add({{Key::letter('m').unnamed()}, "", [this](const ScreenKey&) { return to_menu(); }});
}

KeyCommand ListScreen::cursor_command(std::string_view does, bool home_end_named) {
  return {cursor_keys(home_end_named), std::string(does),
          [this](const ScreenKey& key) { return list_.navigate(key); }};
}

void ListScreen::draw() {
  draw_content();
  sh_.eb(kMessageRow);
  const std::string& line = !message_.empty() ? message_ : !notice_.empty() ? notice_ : look_only_;
  draw_message(sh_, kMessageRow, line);
  (mode_ ? *mode_ : keys_).draw(sh_);
}

bool ListScreen::handle(const ScreenKey& key) {
  // Cleared before the action runs, so that an empty message_ afterwards means the command said
  // nothing.
  message_.clear();
  const KeyCommand* command = keys_.find(key);
  if (command && command->changes && !look_only_.empty()) {
    say(look_only_, true);
  } else if (!command) {
    say(not_a_key(key), true);
  } else if (!command->action(key)) {
    // The command says why it cannot act; else this line does.
    if (message_.empty()) say(cannot_act(*command));
    // Sounds for both cases, with or without a message from the command, so the say above passes
    // no alert.
    sh_.errtune();
  }
  return !leaving_;
}

void ListScreen::run() {
  // Lets a screen that was left once be run again.
  leaving_ = false;
  do {
    draw();
  } while (handle(read_command_key(sh_)));
}

void ListScreen::say(std::string text, bool alert) {
  message_ = std::move(text);
  if (alert) sh_.errtune();
}

std::string ListScreen::take_message() { return std::exchange(message_, std::string()); }

void ListScreen::draw_unsaved(int row) {
  if (unsaved()) put_text(sh_, row, 62, "changed, not saved", 18, true);
}

bool ListScreen::back() {
  // With kKeepsChanges the test stops at its first half and no question is asked. The result is
  // true even when the user stays, since false would sound the error tune.
  if (leaving_to_ == Leaving::kKeepsChanges || may_leave(sh_, unsaved(), kMessageRow)) leave();
  return true;
}

bool ListScreen::to_menu() {
  // The exception passes out through handle and run, so leaving_ plays no part here.
  if (may_leave(sh_, unsaved(), kMessageRow)) throw MenuEscape{};
  return true;
}

}  // namespace crew
