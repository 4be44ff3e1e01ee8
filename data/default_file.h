#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/data_fault.h"
#include "data/defaults.h"

namespace crew {

// DEFAULT.INF: a count N (0 to 10), then N text items, the items 1 to N of
// `defaults`.

// The table of the file's bytes, named `file` in faults: "Input past end",
// "String too long", and "Subscript out of range" for N above 10 or below 0.
// When given, `partial` receives the items read before a fault, as a program
// that stops there holds them.
DataResult<Defaults> read_default_file(std::string_view bytes, const std::string& file,
                                       Defaults* partial = nullptr);

// The bytes in the data tool's layout: the count on a line of its own, then
// each item quoted on a line of its own, every line ended by CR LF.
// REQUIRES: every item passes item_text_fault.
std::string default_file_bytes(const Defaults& defaults);

// The three colour values of items 1 to 3.
struct Colours {
  std::int16_t fgcolor = 7;
  std::int16_t bgcolor = 0;
  std::int16_t hicolor = 7;
  bool operator==(const Colours&) const = default;
};

// The whole values of items 1, 2 and 3 (the leading number of each text,
// rounded, halves away from zero; 0 without one). Beyond 16 bits: "Overflow"
// ("foreground colour 99999").
DataResult<Colours> colour_values(const Defaults& defaults, const std::string& file);

// What the screen refuses of a pair of screen colours: a foreground outside
// 0 to 31 or a background outside 0 to 15 is "Illegal function call" ("colours
// 32 on 0"), as DEFAULT.INF's colours are; nullopt when it takes them.
std::optional<DataFault> screen_colours_fault(int fg, int bg);
// The same for a foreground set alone ("colour 40").
std::optional<DataFault> foreground_fault(int fg);

}  // namespace crew
