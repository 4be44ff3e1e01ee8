#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "widgets/screen_key.h"

namespace crew {

// One key of a screen's key table: the name the bottom row gives it and the
// keystrokes it takes, made together so that the two cannot differ.
class Key {
 public:
  // A letter in either case ("a" takes a and A); `ch` is a to z.
  static Key letter(char ch);
  // Exactly this character ("/").
  static Key character(char ch);
  static Key enter();      // "Enter"
  static Key esc();        // "Esc"
  static Key backspace();  // "Backspace"
  static Key space();      // the space bar, "Space"
  // A key without a character code: the arrows "\x18" "\x19" "\x1b" "\x1a",
  // "PgUp", "PgDn", "Home", "End", "Ins", "Del", "Shift-Tab".
  static Key named(KeyEvent::NoCode key);
  // Function key n with an empty expansion text: "F3".
  static Key function(int n);
  // Every typed character (codes 32 and up) that `takes_character` takes,
  // under one name for them all ("0-9", "letters").
  static Key typed(std::string_view name, bool (*takes_character)(unsigned char));

  // The same key, taken but not named on the row (Home and End where the
  // row has no room for them, F3 beside "/").
  Key unnamed() const;

  // The name on the row; empty when the key is not named.
  const std::string& name() const { return name_; }
  bool takes(const ScreenKey& key) const;

 private:
  enum class Kind { kLetter, kCharacter, kNoCode, kFunction, kTyped };
  Key(Kind kind, int value, std::string name, bool (*characters)(unsigned char) = nullptr)
      : kind_(kind), value_(value), name_(std::move(name)), typed_(characters) {}

  Kind kind_;
  int value_;
  std::string name_;
  bool (*typed_)(unsigned char);
};

// A command of a screen: its keys, what the bottom row says it does (may be
// empty), and the action. The action returns false when the command cannot
// act here (nothing under the cursor, a move past the end), and the error
// tune sounds.
struct KeyCommand {
  std::vector<Key> keys;
  std::string does;
  std::function<bool(const ScreenKey&)> action;
  // The command changes what the screen edits: a screen opened to look at
  // only refuses it.
  bool changes = false;
};

// The command, marked as one that changes what the screen edits.
inline KeyCommand changing(KeyCommand command) {
  command.changes = true;
  return command;
}

// The action of a command that always acts (a save, whatever it says).
inline std::function<bool(const ScreenKey&)> acts(std::function<void()> f) {
  return [f = std::move(f)](const ScreenKey&) {
    f();
    return true;
  };
}

// The commands of a screen in the order the bottom row names them. The one
// table gives both the row and the dispatch of the keys, as a function-key
// bar and its events do.
class KeyTable {
 public:
  KeyTable() = default;
  explicit KeyTable(std::vector<KeyCommand> commands) : commands_(std::move(commands)) {}

  void add(KeyCommand command) { commands_.push_back(std::move(command)); }

  // The row's name of a command: the names of its named keys with a blank
  // between, none between two arrows ("\x18\x19 PgUp PgDn", "u d", "Enter
  // Esc"); empty when none of its keys is named, and the row leaves the
  // command out.
  static std::string name_of(const KeyCommand& command);

  // Draws the bottom row (key_row): each named command's name and what it
  // does.
  void draw(Shell& sh) const;

  // The first command that takes `key`; nullptr when none does.
  const KeyCommand* find(const ScreenKey& key) const;

  // Runs the command that takes `key`, the error tune sounding when it
  // cannot act. False, and nothing done, when no command takes the key (the
  // caller gives the sign).
  bool dispatch(Shell& sh, const ScreenKey& key) const;

 private:
  std::vector<KeyCommand> commands_;
};

// The message for a key that no command of a screen takes: "\"x\" is not a
// key of this screen: the bottom row names its keys".
std::string not_a_key(const ScreenKey& key);

// The message for a command that cannot act where it is and said nothing of
// its own: "Nothing here for r (remove)".
std::string cannot_act(const KeyCommand& command);

}  // namespace crew
