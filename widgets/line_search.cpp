/*
 * Folds and searches text, walks round a ring of lines until the caller's test holds, and sorts
 * typed go-to text into a line, a number or a name. match_starts compares bytes as they stand, so
 * both its arguments must be folded first, while go_to_target folds a name itself. No state is
 * kept between calls.
 */
#include "widgets/line_search.h"

#include <algorithm>

#include "platform/cp437.h"

namespace crew {

namespace {

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The digits' value, kept below what a line number or a seniority can be
// (a longer run of digits names no line).
long value_of(std::string_view digits) {
  long v = 0;
  for (char ch : digits) {
    v = v * 10 + (ch - '0');
    if (v > 1'000'000'000) return 1'000'000'000;
  }
  return v;
}

}  // namespace

std::string folded_text(std::string_view text) {
  std::string out(text);
  // The cast to an unsigned byte keeps codes above 127 from turning negative. One byte gives one
  // byte, so a column in the folded text is the same column in the original.
  for (char& ch : out) ch = static_cast<char>(cp437_upper(static_cast<std::uint8_t>(ch)));
  return out;
}

std::vector<std::size_t> match_starts(std::string_view text, std::string_view pattern) {
  std::vector<std::size_t> out;
  // An empty pattern would match without moving on, and the loop below would never end.
  if (pattern.empty()) return out;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, at + pattern.size())) {
    out.push_back(at);
  }
  return out;
}

std::optional<FoundLine> find_line(std::size_t count, std::size_t origin, bool forward,
                                   bool with_origin,
                                   const std::function<bool(std::size_t)>& matches) {
  if (count == 0) return std::nullopt;
  // An origin past the end counts as the last line; count is not 0 here, so the subtraction cannot
  // wrap.
  origin = std::min(origin, count - 1);
  for (std::size_t k = with_origin ? 0 : 1; k <= count; ++k) {
    if (k == count && with_origin) break;
    const std::size_t step = k % count;
    const std::size_t line = forward ? (origin + step) % count : (origin + count - step) % count;
    if (!matches(line)) continue;
    const bool wrapped = k == count || (forward ? origin + k >= count : k > origin);
    return FoundLine{line, wrapped};
  }
  return std::nullopt;
}

GoToTarget go_to_target(std::string_view typed) {
  const std::string_view text = without_blanks(typed);
  GoToTarget t;
  if (text.empty()) return t;
  if (all_digits(text)) {
    t.kind = GoToTarget::Kind::kLine;
    t.number = value_of(text);
    return t;
  }
  // Blanks may follow the sign, so "# 57" gives 57; "#" alone or "#5a" falls through to a name.
  if (text.front() == '#' && all_digits(without_blanks(text.substr(1)))) {
    t.kind = GoToTarget::Kind::kNumber;
    t.number = value_of(without_blanks(text.substr(1)));
    return t;
  }
  t.kind = GoToTarget::Kind::kName;
  t.name = folded_text(text);
  return t;
}

}  // namespace crew
