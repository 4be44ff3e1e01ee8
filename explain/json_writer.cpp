/*
 * Builds the JSON in one growing string, with a stack that remembers for each open bracket whether
 * anything has been written inside it yet. Values and keys first pass through value_start(), which
 * places the comma and the line break; a key then sets a flag so that its value stays on the same
 * line. Callers must pair each begin with its matching end, as close() pops a level whichever
 * bracket it is given.
 */
#include "explain/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace crew::explain {

void JsonWriter::newline() {
  out_ += '\n';
  out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::value_start() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  // The outermost value has no level around it, so it gets neither comma nor line break.
  if (!levels_.empty()) {
    if (!levels_.back().empty) out_ += ',';
    levels_.back().empty = false;
    newline();
  }
}

void JsonWriter::begin_object() {
  value_start();
  out_ += '{';
  levels_.push_back({});
}

void JsonWriter::begin_array() {
  value_start();
  out_ += '[';
  levels_.push_back({});
}

void JsonWriter::close(char bracket) {
  // Read before the pop, which discards the flag. The line break comes after the pop, so the
  // bracket lines up with the line that opened it; an empty level closes at once, as {} or [].
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) newline();
  out_ += bracket;
  if (levels_.empty()) out_ += '\n';
}

void JsonWriter::end_object() { close('}'); }
void JsonWriter::end_array() { close(']'); }

void JsonWriter::key(std::string_view name) {
  value_start();
  quoted(name);
  out_ += ": ";
  after_key_ = true;
}

void JsonWriter::string(std::string_view utf8) {
  value_start();
  quoted(utf8);
}

void JsonWriter::quoted(std::string_view utf8) {
  out_ += '"';
  // As unsigned char, UTF-8 bytes from 0x80 up stay above the control range and are copied
  // unchanged; as negative chars they would pass the test for ch < 0x20.
  for (unsigned char ch : utf8) {
    switch (ch) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (ch < 0x20 || ch == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", ch);
          out_ += buf;
        } else {
          out_ += static_cast<char>(ch);
        }
    }
  }
  out_ += '"';
}

void JsonWriter::number(long long n) {
  value_start();
  out_ += std::to_string(n);
}

void JsonWriter::real(double v) {
  value_start();
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out_.append(buf, end);
}

void JsonWriter::number(double v, int decimals) {
  value_start();
  if (!std::isfinite(v)) {
    out_ += "null";
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  out_ += buf;
}

void JsonWriter::boolean(bool b) {
  value_start();
  out_ += b ? "true" : "false";
}

void JsonWriter::null() {
  value_start();
  out_ += "null";
}

}  // namespace crew::explain
