#include "platform/terminal/key_sequences.h"

#include <curses.h>

namespace crew {

namespace {

std::vector<KeySequence> make_sequences() {
  std::vector<KeySequence> out;
  const std::string esc = "\x1b";
  auto add = [&](const std::string& tail, int code) { out.push_back({esc + tail, code}); };

  // The editing keys in the VT220 form, with rxvt's Home and End.
  static const struct {
    int number;
    int code;
  } tilde[] = {{1, KEY_HOME},  {2, KEY_IC},    {3, KEY_DC},   {4, KEY_END},
               {5, KEY_PPAGE}, {6, KEY_NPAGE}, {7, KEY_HOME}, {8, KEY_END}};
  // The keys with a final letter: the arrows, and xterm's Home and End.
  static const struct {
    char final;
    int code;
  } lettered[] = {{'A', KEY_UP},   {'B', KEY_DOWN}, {'C', KEY_RIGHT},
                  {'D', KEY_LEFT}, {'H', KEY_HOME}, {'F', KEY_END}};
  for (const auto& t : tilde) add("[" + std::to_string(t.number) + "~", t.code);
  for (const auto& l : lettered) {
    add(std::string("[") + l.final, l.code);  // normal cursor keys
    add(std::string("O") + l.final, l.code);  // application cursor keys
  }
  // With a modifier held: xterm's ESC [ 1 ; m X and ESC [ n ; m ~ for m = 2
  // (Shift) to 8 (Shift, Alt and Ctrl).
  for (int m = 2; m <= 8; ++m) {
    const std::string mod = ";" + std::to_string(m);
    for (const auto& l : lettered) add("[1" + mod + l.final, l.code);
    for (const auto& t : tilde) add("[" + std::to_string(t.number) + mod + "~", t.code);
  }

  // F1 to F4: VT100 and xterm (ESC O P ...), rxvt and PuTTY (ESC [ 11 ~ ...);
  // F1 to F5 of the Linux console (ESC [ [ A ...); F5 to F12 as all of them
  // send them (ESC [ 15 ~, ESC [ 17 ~ ... ESC [ 24 ~, 16 and 22 left out).
  for (int n = 1; n <= 4; ++n) add(std::string("O") + static_cast<char>('P' + n - 1), KEY_F(n));
  for (int n = 1; n <= 5; ++n) add(std::string("[[") + static_cast<char>('A' + n - 1), KEY_F(n));
  static const int numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int n = 1; n <= 12; ++n) add("[" + std::to_string(numbers[n - 1]) + "~", KEY_F(n));

  add("[Z", KEY_BTAB);   // Shift-Tab
  add("OM", KEY_ENTER);  // the keypad's Enter in application mode
  return out;
}

}  // namespace

const std::vector<KeySequence>& common_key_sequences() {
  static const std::vector<KeySequence> sequences = make_sequences();
  return sequences;
}

void define_common_keys() {
  for (const KeySequence& k : common_key_sequences()) define_key(k.bytes.c_str(), k.key_code);
}

}  // namespace crew
