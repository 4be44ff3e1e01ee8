#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crew {

// The item syntax as the data files are written.

// `text` between double quotes, as a text item.
std::string quoted_item(std::string_view text);

// A number as a numeric item: whole numbers without a point ("12"), others in
// the shortest decimal form without an exponent that reads back as the same
// number ("2.5", "0.00001").
std::string number_item(double value);

// Why `text` cannot stand as a quoted text item that reads back unchanged
// (a double quote, a line end, the end-of-file mark 26, more than 255
// characters), or nullopt when it can.
std::optional<std::string> item_text_fault(std::string_view text);

}  // namespace crew
