/*
 * Finds the command of a screen that a key press belongs to, runs it, and names the commands on
 * the bottom row. Both come from one table, so the row and the keys that work stay in step.
 * Commands are tried in table order and the first with a matching key wins, so a broad key such as
 * a typed one belongs after the narrower ones it overlaps.
 */
#include "widgets/key_table.h"

#include "widgets/screen_text.h"

namespace crew {

namespace {

// An arrow's name is one character of code 24 to 27.
bool is_arrow(const std::string& name) {
  return name.size() == 1 && name[0] >= '\x18' && name[0] <= '\x1b';
}

}  // namespace

// `ch` is compared as given with the folded key, so it must be in the case that
// ScreenKey::letter() returns.
Key Key::letter(char ch) { return Key(Kind::kLetter, ch, std::string(1, ch)); }

Key Key::character(char ch) { return Key(Kind::kCharacter, ch, std::string(1, ch)); }

Key Key::enter() { return Key(Kind::kCharacter, 13, "Enter"); }

Key Key::esc() { return Key(Kind::kCharacter, 27, "Esc"); }

Key Key::backspace() { return Key(Kind::kCharacter, 8, "Backspace"); }

Key Key::space() { return Key(Kind::kCharacter, ' ', "Space"); }

Key Key::named(KeyEvent::NoCode key) { return Key(Kind::kNoCode, key, no_code_name(key)); }

Key Key::function(int n) { return Key(Kind::kFunction, n, "F" + std::to_string(n)); }

// The function is called unchecked in takes(), so it must not be null.
Key Key::typed(std::string_view name, bool (*takes_character)(unsigned char)) {
  return Key(Kind::kTyped, 0, std::string(name), takes_character);
}

// The copy takes the same presses, but name_of passes over it.
Key Key::unnamed() const {
  Key k = *this;
  k.name_.clear();
  return k;
}

bool Key::takes(const ScreenKey& key) const {
  switch (kind_) {
    case Kind::kLetter:
      // letter() folds the case of every code, so that only a letter's two
      // cases give it; a key without a code gives a blank.
      return key.code != 0 && key.letter() == static_cast<char>(value_);
    case Kind::kCharacter:
      return key.code == value_;
    case Kind::kNoCode:
      return key.is(static_cast<KeyEvent::NoCode>(value_));
    case Kind::kFunction:
      return key.is_function(value_);
    case Kind::kTyped:
      return key.is_typed() && typed_(static_cast<unsigned char>(key.code));
  }
  return false;
}

std::string KeyTable::name_of(const KeyCommand& command) {
  std::string out;
  std::string last;
  for (const Key& k : command.keys) {
    if (k.name().empty()) continue;
    // Neighbouring arrows are joined: up, down and Enter give "\x18\x19 Enter". An unnamed key
    // between two arrows does not part them, as `last` keeps the last name shown.
    if (!out.empty() && !(is_arrow(last) && is_arrow(k.name()))) out += ' ';
    out += k.name();
    last = k.name();
  }
  return out;
}

void KeyTable::draw(Shell& sh) const {
  std::vector<std::string> names;
  for (const KeyCommand& c : commands_) names.push_back(name_of(c));
  std::vector<KeyName> row;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // A command with no named key is left off the row but still found by find.
    if (!names[i].empty()) row.push_back({names[i], commands_[i].does});
  }
  key_row(sh, row);
}

const KeyCommand* KeyTable::find(const ScreenKey& key) const {
  for (const KeyCommand& c : commands_) {
    for (const Key& k : c.keys) {
      if (k.takes(key)) return &c;
    }
  }
  return nullptr;
}

std::string not_a_key(const ScreenKey& key) {
  return key_name(key) + " is not a key of this screen: the bottom row names its keys";
}

std::string cannot_act(const KeyCommand& command) {
  const std::string name = KeyTable::name_of(command);
  if (name.empty()) return "Nothing here for that key";
  return "Nothing here for " + name + (command.does.empty() ? "" : " (" + command.does + ")");
}

bool KeyTable::dispatch(Shell& sh, const ScreenKey& key) const {
  const KeyCommand* c = find(key);
  if (!c) return false;
  // An action that returns false could not act. The key still counts as taken; false from dispatch
  // means that no command has it.
  if (!c->action(key)) sh.errtune();
  return true;
}

}  // namespace crew
