/*
 * Turns a task's staffing code into a phrase and reads such a phrase back. Writing goes through
 * the code in groups of four digits and ends with the shift digit. Reading splits the text into
 * lower-case words, takes the shift off the end first and then reads the groups from the front.
 * Both directions share one table of shift words and one prefix for codes that have no phrase, so
 * a change to either affects both. Nothing is kept between calls.
 */
#include "transfer/staffing_text.h"

#include <array>
#include <cctype>
#include <vector>

#include "data/numeric.h"

namespace crew::transfer {

namespace {

// The index is the shift digit, so reordering the words would change what existing phrases mean.
// Digits 5 to 9 have no word and are written as "shift 7" and the like.
constexpr std::array<std::string_view, 5> kShiftWords = {"None", "Days", "Swing", "Grave",
                                                         "Relief"};
constexpr std::string_view kCodePrefix = "code ";

// True for an empty text, so callers rule that out themselves.
bool is_digits(std::string_view s) {
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// Holds for 0 to 99 only, the range small_number lets through.
std::string two_digits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast matters for bytes above 127, which may be negative as char and are then not valid for
  // tolower.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The words of the text; a comma is a word of its own.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Empty words are dropped, so runs of blanks leave no trace: "7,1  of" gives "7", ",", "1",
  // "of".
  auto flush = [&] {
    if (!word.empty()) words.push_back(lower(word));
    word.clear();
  };
  for (char ch : text) {
    if (ch == ' ' || ch == '\t') {
      flush();
    } else if (ch == ',') {
      flush();
      words.emplace_back(",");
    } else {
      word += ch;
    }
  }
  flush();
  return words;
}

// A whole number of one or two digits.
std::optional<int> small_number(const std::string& word) {
  if (word.empty() || word.size() > 2 || !is_digits(word)) return std::nullopt;
  return static_cast<int>(whole_value(word));
}

}  // namespace

std::string staffing_text(std::string_view code) {
  if (code.empty() || code.size() % 4 != 1 || !is_digits(code)) {
    return std::string(kCodePrefix) + std::string(code);
  }
  std::string text;
  // The bound leaves out the shift digit. For "020301011" the groups start at 0 and 4; for "3" the
  // loop never runs and the text becomes "nobody".
  for (std::size_t k = 0; k + 1 < code.size(); k += 4) {
    if (!text.empty()) text += ", ";
    const int persons = static_cast<int>(whole_value(code.substr(k, 2)));
    const int job = static_cast<int>(whole_value(code.substr(k + 2, 2)));
    text += std::to_string(persons) + " of job " + std::to_string(job);
  }
  if (text.empty()) text = "nobody";
  const int shift = code.back() - '0';
  text += " on ";
  text += shift < static_cast<int>(kShiftWords.size())
              ? std::string(kShiftWords[static_cast<std::size_t>(shift)])
              : "shift " + std::to_string(shift);
  return text;
}

StaffingCode staffing_code_of(std::string_view text) {
  StaffingCode result;
  std::size_t lead = 0;
  while (lead < text.size() && (text[lead] == ' ' || text[lead] == '\t')) ++lead;
  if (lower(text.substr(lead)) == "code") return result;  // the empty code, its blank trimmed
  // Only the prefix is compared without regard to case. What follows it is taken over unchanged,
  // blanks included, so "code 021 3" gives "021 3".
  if (lower(text.substr(lead, kCodePrefix.size())) == kCodePrefix) {
    result.code = std::string(text.substr(lead + kCodePrefix.size()));
    return result;
  }
  const std::vector<std::string> w = words_of(text);
  auto fail = [&](std::string why) {
    result.code.clear();
    result.fault = std::move(why) +
                   " (write it as \"2 of job 7, 1 of job 4 on Days\", \"nobody on Grave\" or "
                   "\"code\" and the code itself)";
    return result;
  };
  // The shift: "on" and a shift word, or "on shift" and a digit, at the end.
  std::size_t end = w.size();
  // Stays -1 when no shift is recognised, also after "on" with an unknown word such as "Mornings".
  int shift = -1;
  if (end >= 2 && w[end - 2] == "on") {
    for (std::size_t s = 0; s < kShiftWords.size(); ++s) {
      if (w[end - 1] == lower(kShiftWords[s])) shift = static_cast<int>(s);
    }
    end -= 2;
  } else if (end >= 3 && w[end - 3] == "on" && w[end - 2] == "shift" && w[end - 1].size() == 1 &&
             is_digits(w[end - 1])) {
    shift = w[end - 1][0] - '0';
    end -= 3;
  }
  if (shift < 0) return fail("no shift at the end");
  std::string code;
  // "nobody" counts only as the sole word before the shift. Setting end to 0 skips the groups, and
  // the code is the shift digit alone.
  if (end == 1 && w[0] == "nobody") {
    end = 0;
  } else if (end == 0) {
    return fail("no persons before the shift");
  }
  std::size_t i = 0;
  while (i < end) {
    // The length test comes first, as it keeps the indexes up to i + 3 within the words before the
    // shift.
    if (i + 4 > end || w[i + 1] != "of" || w[i + 2] != "job") {
      return fail("\"" + w[i] + "\" does not begin a group such as \"2 of job 7\"");
    }
    std::optional<int> persons = small_number(w[i]);
    std::optional<int> job = small_number(w[i + 3]);
    if (!persons) return fail("the number of persons \"" + w[i] + "\" is not 0 to 99");
    if (!job) return fail("the job number \"" + w[i + 3] + "\" is not 0 to 99");
    // Padding restores the leading zeros: 2 and 7 become "0207".
    code += two_digits(*persons) + two_digits(*job);
    i += 4;
    if (i < end) {
      if (w[i] != ",") return fail("a comma is missing before \"" + w[i] + "\"");
      ++i;
      if (i == end) return fail("a comma stands before the shift");
    }
  }
  code += static_cast<char>('0' + shift);
  result.code = std::move(code);
  return result;
}

}  // namespace crew::transfer
