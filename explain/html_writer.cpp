#include "explain/html_writer.h"

#include <array>
#include <stdexcept>

#include "platform/utf8_text.h"

namespace crew::explain {

namespace {

// The length of the UTF-8 character at the start of `s`, or 0 when it does
// not begin with one (a stray continuation byte, a cut or overlong sequence,
// a surrogate, a code beyond U+10FFFF).
std::size_t utf8_length(std::string_view s) {
  const auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  unsigned int least = 0;
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) {
    n = 2;
    least = 0x80;
  } else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    least = 0x800;
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  unsigned int code = c & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (b(i) & 0x3f);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return n;
}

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
    const std::size_t n = utf8_length(text.substr(i));
    if (n == 0) {
      out += "\xef\xbf\xbd";  // U+FFFD
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
}

// The escaped UTF-8 form of each code-page-437 byte.
const std::array<std::string, 256>& cp437_escaped() {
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
  open_.emplace_back(tag);
}

void HtmlWriter::close() {
  if (open_.empty()) throw std::logic_error("HtmlWriter::close: no element is open");
  out_ += "</";
  out_ += open_.back();
  out_ += '>';
  open_.pop_back();
}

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
