#pragma once

// HTML written element by element: every element closed in the order opened,
// every text and attribute value escaped.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crew::explain {

// `text` (UTF-8) as it reads inside an element or a quoted attribute value:
// `&`, `<`, `>`, `"` and `'` as character references, and each byte that is
// not part of a UTF-8 character as U+FFFD, so that no text ever becomes markup
// and the page stays UTF-8.
std::string html_escaped(std::string_view text);

class HtmlWriter {
 public:
  // Attribute names and values; the values are escaped.
  using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

  // The start tag of an element that is closed by close().
  void open(std::string_view tag, Attributes attributes = {});
  // The end tag of the element opened last. REQUIRES: an element is open.
  void close();
  // An element without content or end tag (meta, input).
  void empty(std::string_view tag, Attributes attributes = {});
  // An element holding only `utf8`.
  void element(std::string_view tag, std::string_view utf8, Attributes attributes = {});

  // Text in UTF-8, escaped.
  void text(std::string_view utf8);
  // Text in code page 437, as the data files hold it, escaped.
  void cp437(std::string_view bytes);
  // Markup of the page's own (its style sheet and script), written as it is.
  void raw(std::string_view html);
  // A line end, so that the page's source reads a line an element.
  void line_end() { out_ += '\n'; }

  // The elements still open, the outermost first.
  const std::vector<std::string>& open_elements() const { return open_; }
  const std::string& html() const { return out_; }
  // Room for `bytes` of HTML, so that a long page is not copied as it grows.
  void reserve(std::size_t bytes) { out_.reserve(bytes); }
  // The HTML written; the writer is spent.
  std::string take() { return std::move(out_); }

 private:
  void start_tag(std::string_view tag, Attributes attributes);

  std::string out_;
  std::vector<std::string> open_;
};

}  // namespace crew::explain
