/*
 * Builds HTML in one growing string and keeps the names of the open elements on a stack, from
 * which close() writes the matching end tag. Text and attribute values pass through append_escaped
 * on their way out, and code page 437 text through a table that the same function filled. Tag
 * names, attribute names and raw() markup are written as given, so they must come from the page
 * itself and not from the data.
 */
#include "explain/html_writer.h"

#include <array>
#include <stdexcept>

#include "platform/utf8_text.h"

namespace crew::explain {

namespace {

// The reference that stands for `ch` in escaped text, or nullptr for a
// character that stands for itself.
const char* reference_of(char ch) {
  switch (ch) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

void append_escaped(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of ASCII characters that stand for themselves, appended at once.
    std::size_t j = i;
    // The cast matters where char is signed: a byte from 0x80 up would be negative there, pass as
    // ASCII and skip the UTF-8 check below.
    while (j < text.size() && static_cast<unsigned char>(text[j]) < 0x80 &&
           reference_of(text[j]) == nullptr) {
      ++j;
    }
    out.append(text.substr(i, j - i));
    i = j;
    if (i == text.size()) break;
    if (const char* ref = reference_of(text[i])) {
      out += ref;
      ++i;
      continue;
    }
    const std::size_t start = i;
    if (next_code_point(text, i)) {
      out.append(text.substr(start, i - start));
    } else {
      // One byte is replaced and the scan resumes at the next, so a character cut to its two bytes
      // e2 82 gives two replacement characters.
      out += "\xef\xbf\xbd";  // U+FFFD
      ++i;
    }
  }
}

// The escaped UTF-8 form of each code-page-437 byte.
const std::array<std::string, 256>& cp437_escaped() {
  // Built on the first call and shared by all writers afterwards; the entries are already escaped,
  // so cp437() must not escape them again.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      append_escaped(t[static_cast<std::size_t>(b)],
                     cp437_to_utf8(std::string(1, static_cast<char>(b))));
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

void HtmlWriter::start_tag(std::string_view tag, Attributes attributes) {
  out_ += '<';
  out_ += tag;
  for (const auto& [name, value] : attributes) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_escaped(out_, value);
    out_ += '"';
  }
  out_ += '>';
}

void HtmlWriter::open(std::string_view tag, Attributes attributes) {
  start_tag(tag, attributes);
  // Keeps its own copy of the name, as the view passed in need not last until close().
  open_.emplace_back(tag);
}

void HtmlWriter::close() {
  if (open_.empty()) throw std::logic_error("HtmlWriter::close: no element is open");
  out_ += "</";
  out_ += open_.back();
  out_ += '>';
  open_.pop_back();
}

// Nothing goes on the stack, so no close() belongs to this call.
void HtmlWriter::empty(std::string_view tag, Attributes attributes) { start_tag(tag, attributes); }

void HtmlWriter::element(std::string_view tag, std::string_view utf8, Attributes attributes) {
  open(tag, attributes);
  text(utf8);
  close();
}

void HtmlWriter::text(std::string_view utf8) { append_escaped(out_, utf8); }

void HtmlWriter::cp437(std::string_view bytes) {
  const std::array<std::string, 256>& escaped = cp437_escaped();
  std::size_t i = 0;
  while (i < bytes.size()) {
    // A run of bytes that stand for themselves, appended at once.
    std::size_t j = i;
    // Both tests are needed: byte 0 has a one-byte form, a blank, but does not stand for itself.
    while (j < bytes.size() && escaped[static_cast<unsigned char>(bytes[j])].size() == 1 &&
           escaped[static_cast<unsigned char>(bytes[j])][0] == bytes[j]) {
      ++j;
    }
    out_.append(bytes.substr(i, j - i));
    if (j < bytes.size()) out_ += escaped[static_cast<unsigned char>(bytes[j++])];
    i = j;
  }
}

void HtmlWriter::raw(std::string_view html) { out_ += html; }

}  // namespace crew::explain
