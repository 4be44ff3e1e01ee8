#pragma once

// Finding a text among the lines of a viewer, letter case aside, and what a
// text typed to "go to" names.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crew {

// `text` (code page 437) with every letter in capitals, so that texts compare
// letter case aside.
std::string folded_text(std::string_view text);

// Where `pattern` stands in `text`, both folded: the first column (0-based) of
// each match, left to right, none overlapping the one before. None for an
// empty pattern.
std::vector<std::size_t> match_starts(std::string_view text, std::string_view pattern);

// A line found among `count` lines, and whether the way to it went past the
// last line and on from the first (or, backward, past the first and on from
// the last).
struct FoundLine {
  std::size_t line = 0;
  bool wrapped = false;
};

// The first line for which `matches` holds, going from `origin` forward or
// backward and on round the end. The origin is looked at first when
// `with_origin`, else last (as the end of the way round, so wrapped). None
// when no line matches or there are none.
std::optional<FoundLine> find_line(std::size_t count, std::size_t origin, bool forward,
                                   bool with_origin,
                                   const std::function<bool(std::size_t)>& matches);

// What a text typed to "go to" names: nothing (an empty text), a line by its
// number ("40"), a number a line is found by after "#" ("#57", a seniority),
// or a name (any other text). Blanks around it do not count.
struct GoToTarget {
  enum class Kind { kNothing, kLine, kNumber, kName };
  Kind kind = Kind::kNothing;
  long number = 0;   // kLine, kNumber
  std::string name;  // kName: folded
};
GoToTarget go_to_target(std::string_view typed);

}  // namespace crew
