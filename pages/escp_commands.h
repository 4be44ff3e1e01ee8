#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace crew::pages {

// What the page layout makes of an escape sequence.
enum class EscapeKind {
  kCarriedOut,       // a command the pages carry out
  kPrinterSpecific,  // taken without effect and without a notice (ESC 8, ESC B n, ESC M n, ESC 9)
  kUnsupported,      // an ESC/P command the pages do not show: consumed whole, with a notice
  kUnknown,          // no command of the printer: ESC and the next byte are dropped, with a notice
};

struct EscapeSequence {
  EscapeKind kind = EscapeKind::kUnknown;
  // The number of bytes of the whole sequence, ESC and data included; 0 while
  // the bytes seen so far do not yet tell (more must come).
  std::size_t length = 0;
};

// Classifies the escape sequence at the start of `bytes` (bytes[0] is ESC,
// 27) and tells its length as far as `bytes` lets it be known. The length of
// a bit image or of other data is known once its count has arrived, before
// the data itself.
EscapeSequence escape_sequence(std::string_view bytes);

// The sequence's command for a notice: "ESC W (27 87)", "ESC * (27 42)".
std::string escape_name(std::string_view bytes);

}  // namespace crew::pages
