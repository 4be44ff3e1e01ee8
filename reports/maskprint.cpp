/*
 * Turns a mask and a list of numbers into text and sends it to the printer. The mask is cut into
 * pieces once; `mask_text` then walks the pieces as often as the values require, and `field_text`
 * writes each number from the decimal digits that `round_decimal` supplies. Nothing is kept
 * between calls.
 */
#include "reports/maskprint.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace crew {

namespace {

struct NumberField {
  int before = 0;  // P
  int after = 0;   // D
  bool dollar = false;
};

// A mask cut into pieces: a literal text, or a number field.
struct MaskPiece {
  std::string literal;
  bool is_field = false;
  NumberField field;
};

std::vector<MaskPiece> parse_mask(std::string_view mask) {
  std::vector<MaskPiece> pieces;
  std::string literal;
  // Gives 0 at or past the end of the mask, so callers may look ahead without checking the length.
  auto hashes_at = [&](std::size_t i) {
    std::size_t n = 0;
    while (i + n < mask.size() && mask[i + n] == '#') ++n;
    return n;
  };
  std::size_t i = 0;
  while (i < mask.size()) {
    // "$$" opens a field only when "#" follows; otherwise each dollar sign goes to the literal by
    // itself.
    const bool dollar = mask.substr(i, 2) == "$$" && hashes_at(i + 2) > 0;
    if (!dollar && mask[i] != '#') {
      literal += mask[i++];
      continue;
    }
    if (!literal.empty()) pieces.push_back({std::move(literal), false, {}});
    // A moved-from string has an unspecified value, so it is cleared before the next literal is
    // collected.
    literal.clear();
    NumberField f;
    f.dollar = dollar;
    if (dollar) {
      f.before = 2;
      i += 2;
    }
    const std::size_t whole = hashes_at(i);
    f.before += static_cast<int>(whole);
    i += whole;
    // A point without "#" after it stays out of the field: "##." is a field of two positions and
    // the literal ".".
    if (i < mask.size() && mask[i] == '.' && hashes_at(i + 1) > 0) {
      const std::size_t places = hashes_at(i + 1);
      f.after = static_cast<int>(places);
      i += 1 + places;
    }
    pieces.push_back({{}, true, f});
  }
  if (!literal.empty()) pieces.push_back({std::move(literal), false, {}});
  return pieces;
}

// |value| rounded to `places` decimals: the digits before the point (at least
// one) and the `places` digits after it. Works on the first 15 significant
// digits of the value.
struct Rounded {
  std::string whole;
  std::string fraction;
  bool zero = true;
};

Rounded round_decimal(double value, int places) {
  char buf[64];
  // This gives 15 digits, one before the point and 14 after it. 1.005 becomes
  // 1.00500000000000e+00; with two places three digits are kept, "100", and the 5 after them
  // rounds up to "101", which is 1.01.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  // The value is 0.<digits> times 10 to the power (exponent + 1); keep the
  // digits down to the last decimal place and round on the next one.
  const int keep = exponent + 1 + places;
  std::string kept;
  bool up = false;
  if (keep <= 0) {
    // With no digit kept, the first digit itself decides: 0.005 at two places rounds up to 0.01.
    // When `keep` is negative the value is below a tenth of the last place and becomes 0.
    up = keep == 0 && digits[0] >= '5';
  } else if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else {
    kept = digits.substr(0, static_cast<std::size_t>(keep));
    up = digits[static_cast<std::size_t>(keep)] >= '5';
  }
  if (up) {
    std::size_t k = kept.size();
    while (k > 0 && kept[k - 1] == '9') kept[--k] = '0';
    // Either all kept digits were nines or none were kept, so the carry needs a new digit in
    // front: 99.995 keeps "9999", which turns into "0000" and then "10000", or 100.00.
    if (k == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[k - 1];
    }
  }
  const auto width = static_cast<std::size_t>(places) + 1;
  // Zeros in front ensure at least one digit before the point, so the two cuts below stay inside
  // the string: "1" with two places becomes "001".
  if (kept.size() < width) kept.insert(0, width - kept.size(), '0');
  Rounded r;
  r.whole = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
  r.fraction = kept.substr(kept.size() - static_cast<std::size_t>(places));
  const std::size_t first = r.whole.find_first_not_of('0');
  r.whole = first == std::string::npos ? "0" : r.whole.substr(first);
  r.zero = kept.find_first_not_of('0') == std::string::npos;
  return r;
}

std::string field_text(const NumberField& f, double value) {
  const bool finite = std::isfinite(value);
  const Rounded r = finite ? round_decimal(value, f.after) : Rounded{};
  // The sign depends on the rounded digits, so -0.001 at two places prints as 0.00 without a
  // minus. An infinite value has no digits to test and keeps its sign.
  const bool negative = value < 0 && (!finite || !r.zero);
  std::string body = negative ? "-" : "";
  if (f.dollar) body += '$';
  const auto room = static_cast<std::size_t>(f.before);
  // Sign and dollar count towards the room. "$$#.##" has 3 positions, so "$999999" with 7
  // characters is still written in full, while "$1000000" with 8 goes to exponential form.
  if (!finite || body.size() + r.whole.size() > room + 4) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6E", std::fabs(value));
    return "%" + body + buf;
  }
  body += r.whole;
  std::string out;
  if (body.size() <= room) {
    out = std::string(room - body.size(), ' ') + body;
  } else {
    out = "%" + body;
  }
  if (f.after > 0) out += "." + r.fraction;
  return out;
}

}  // namespace

std::string mask_text(std::string_view mask, std::span<const double> values) {
  const std::vector<MaskPiece> pieces = parse_mask(mask);
  std::string out;
  bool has_field = false;
  for (const MaskPiece& p : pieces) has_field = has_field || p.is_field;
  // Without a field no value would ever be used up, and the loop below would not end.
  if (!has_field) {
    out = std::string(mask);
    return out;
  }
  std::size_t next = 0;
  for (;;) {
    for (const MaskPiece& p : pieces) {
      if (!p.is_field) {
        out += p.literal;
      } else if (next < values.size()) {
        out += field_text(p.field, values[next++]);
      } else {
        // The values have run out at a field, so the text ends after the literal before it; with
        // no values at all that is the mask's opening literal.
        return out;
      }
    }
    if (next >= values.size()) return out;
  }
}

void maskprint(PrinterOutput& printer, std::string_view mask,
               std::initializer_list<double> values) {
  printer.send(mask_text(mask, std::span<const double>(values.begin(), values.size())));
}

}  // namespace crew
