#include "explain/html_writer.h"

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

}  // namespace

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const char ch = text.front();
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default: {
        const std::size_t n = utf8_length(text);
        if (n == 0) {
          out += "\xef\xbf\xbd";  // U+FFFD
          text.remove_prefix(1);
        } else {
          out.append(text.substr(0, n));
          text.remove_prefix(n);
        }
        continue;
      }
    }
    text.remove_prefix(1);
  }
  return out;
}

void HtmlWriter::start_tag(std::string_view tag, Attributes attributes) {
  out_ += '<';
  out_ += tag;
  for (const auto& [name, value] : attributes) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += html_escaped(value);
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

void HtmlWriter::text(std::string_view utf8) { out_ += html_escaped(utf8); }

void HtmlWriter::cp437(std::string_view bytes) { out_ += html_escaped(cp437_to_utf8(bytes)); }

void HtmlWriter::raw(std::string_view html) { out_ += html; }

}  // namespace crew::explain
