/*
 * Reads a page in one pass from front to back and either builds a tree of nodes or stops at the
 * first breach of its rules with a message and a line number. The parser keeps one read position,
 * which its helper methods move forward, and a stack of the elements still open; a new node goes
 * under the top of that stack. The helpers return false and leave their message in a shared
 * string, which the main loop passes to the method that adds the line. The resulting tree owns its
 * strings, so it can be queried after the page text is gone, while the queries return pointers
 * into the tree and need it to stay alive and unchanged.
 */
#pragma once

// A strict reader of the HTML our tools write, for tests: it accepts a page
// only when it is well-formed in the stricter sense of XML as well as HTML
// (every element closed, in the order opened; void elements without end
// tags; attribute values in double quotes; no "<" or ">" in text and no "&"
// that is not a known character reference; script and style without their
// own end tag inside; ids unique; a few parent rules of tables, lists and
// paragraphs) and gives the document as a tree to query.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/utf8_text.h"

namespace crew {

// An element has its name in tag and keeps text in child nodes; a text node has an empty tag and
// no children. Code that walks the tree tells the two apart by the empty tag alone.
struct HtmlNode {
  std::string tag;                                              // empty for a text node
  std::vector<std::pair<std::string, std::string>> attributes;  // values with references resolved
  std::string text;                                             // a text node's text, resolved
  std::vector<HtmlNode> children;

  // Null means the attribute is absent, while a pointer to an empty string means it is there
  // without a value or with an empty one.
  const std::string* attribute(std::string_view name) const {
    for (const auto& [n, v] : attributes) {
      if (n == name) return &v;
    }
    return nullptr;
  }
  bool has_class(std::string_view c) const {
    const std::string* cls = attribute("class");
    if (cls == nullptr) return false;
    std::size_t at = 0;
    while (at <= cls->size()) {
      // Without the cap at the size, the last word would give npos and at = end + 1 would wrap to
      // 0. With the class "a b", the first round compares "a" and sets at to 2, the second
      // compares "b" and sets at to 4, past the size of 3, which ends the loop.
      const std::size_t end = std::min(cls->find(' ', at), cls->size());
      if (std::string_view(*cls).substr(at, end - at) == c) return true;
      at = end + 1;
    }
    return false;
  }
  // The text of the node and all below it, as a browser's textContent.
  std::string text_content() const {
    if (tag.empty()) return text;
    std::string out;
    // Text and elements are joined in order: "a<b>c</b>d" gives "acd". The body of a script or
    // style below the node counts too, since it is stored as a text node.
    for (const HtmlNode& c : children) out += c.text_content();
    return out;
  }
  // The elements at and below this node for which `pred` holds, in document order.
  void find_all(const std::function<bool(const HtmlNode&)>& pred,
                std::vector<const HtmlNode*>& out) const {
    // The node is tested before its children, which gives document order. Text nodes are never
    // handed to the predicate.
    if (!tag.empty() && pred(*this)) out.push_back(this);
    for (const HtmlNode& c : children) c.find_all(pred, out);
  }
  std::vector<const HtmlNode*> all(std::string_view t) const {
    std::vector<const HtmlNode*> out;
    find_all([t](const HtmlNode& n) { return n.tag == t; }, out);
    return out;
  }
  const HtmlNode* by_id(std::string_view id) const {
    std::vector<const HtmlNode*> out;
    find_all(
        [id](const HtmlNode& n) {
          const std::string* v = n.attribute("id");
          return v && *v == id;
        },
        out);
    // In a tree from the parser there is at most one match, because a repeated id refuses the
    // page.
    return out.empty() ? nullptr : out.front();
  }
  // The element children, without the text between them.
  std::vector<const HtmlNode*> elements() const {
    std::vector<const HtmlNode*> out;
    for (const HtmlNode& c : children) {
      if (!c.tag.empty()) out.push_back(&c);
    }
    return out;
  }
};

// Exactly one of the two is filled: a root with an empty error, or no root and a message.
struct HtmlParse {
  std::optional<HtmlNode> root;  // the html element
  std::string error;             // where and what, when the page is refused
};

namespace html_check_detail {

inline bool is_void(std::string_view t) {
  static const std::set<std::string_view> v = {"area",   "base",  "br",    "col",  "embed",
                                               "hr",     "img",   "input", "link", "meta",
                                               "source", "track", "wbr"};
  return v.contains(t);
}

// Which parents an element may have; elements not listed may stand anywhere.
inline bool parent_allowed(std::string_view child, std::string_view parent) {
  // A listed child is decided here by its direct parent and never reaches the paragraph rule
  // below. A tr directly in a table is refused, for instance: it needs a thead, tbody or tfoot
  // between.
  static const struct {
    std::string_view child;
    std::set<std::string_view> parents;
  } rules[] = {
      {"head", {"html"}},      {"body", {"html"}},    {"title", {"head"}},
      {"meta", {"head"}},      {"style", {"head"}},   {"caption", {"table"}},
      {"colgroup", {"table"}}, {"col", {"colgroup"}}, {"thead", {"table"}},
      {"tbody", {"table"}},    {"tfoot", {"table"}},  {"tr", {"thead", "tbody", "tfoot"}},
      {"td", {"tr"}},          {"th", {"tr"}},        {"li", {"ul", "ol"}},
  };
  for (const auto& r : rules) {
    if (r.child == child) return r.parents.contains(parent);
  }
  // Nothing that ends a paragraph stands inside one.
  static const std::set<std::string_view> no_p = {
      "p",  "div", "ul", "ol", "table", "section", "header", "footer", "main", "nav",
      "h1", "h2",  "h3", "h4", "h5",    "h6",      "pre",    "form",   "dl"};
  if (parent == "p" && no_p.contains(child)) return false;
  return true;
}

class Parser {
 public:
  // Only a view of the page is held, so the text must outlive the parser. The position and the ids
  // seen are not reset, so a parser serves for one page.
  explicit Parser(std::string_view s) : s_(s) {}

  HtmlParse parse() {
    HtmlParse out;
    skip_blank();
    const std::string_view doctype = "<!DOCTYPE html>";
    if (s_.substr(at_, doctype.size()) != doctype) return fail("no <!DOCTYPE html> at the start");
    at_ += doctype.size();
    HtmlNode document;
    document.tag = "#document";
    // The pointers stay valid although children are held by value: only the top element gains
    // children, and the open elements below it are each the last child of their parent, whose
    // vector does not grow until they are closed.
    std::vector<HtmlNode*> stack{&document};
    while (at_ < s_.size()) {
      // The comment and end tag tests must come before the plain "<" test, which would take both
      // for start tags. A comment leaves no node, so text on either side of it becomes two text
      // nodes.
      if (s_.compare(at_, 4, "<!--") == 0) {
        const std::size_t end = s_.find("-->", at_ + 4);
        if (end == std::string_view::npos) return fail("a comment is not closed");
        at_ = end + 3;
      } else if (s_.compare(at_, 2, "</") == 0) {
        std::string name;
        at_ += 2;
        while (at_ < s_.size() && is_name(s_[at_])) name += s_[at_++];
        if (at_ >= s_.size() || s_[at_] != '>') return fail("a broken end tag </" + name);
        ++at_;
        if (stack.size() == 1) return fail("</" + name + "> closes nothing");
        if (stack.back()->tag != name) {
          return fail("</" + name + "> where </" + stack.back()->tag + "> belongs");
        }
        stack.pop_back();
      } else if (s_[at_] == '<') {
        HtmlNode element;
        if (!start_tag(element)) return fail(error_);
        HtmlNode* parent = stack.back();
        if (parent == &document && element.tag != "html") {
          return fail("<" + element.tag + "> outside <html>");
        }
        if (parent != &document && !parent_allowed(element.tag, parent->tag)) {
          return fail("<" + element.tag + "> inside <" + parent->tag + ">");
        }
        // The id is compared with its references already resolved, and insert reports false in
        // second when the set holds it already.
        if (const std::string* id = element.attribute("id"); id && !ids_.insert(*id).second) {
          return fail("the id \"" + *id + "\" stands twice");
        }
        // A copy, because the element is moved from on the next line and its name is still needed
        // after that.
        const std::string tag = element.tag;
        parent->children.push_back(std::move(element));
        HtmlNode* added = &parent->children.back();
        // The body is taken as it stands, without resolving references or looking for tags, and
        // the element is closed here, so it never goes on the stack.
        if (tag == "script" || tag == "style") {
          const std::string end = "</" + tag + ">";
          const std::size_t close = s_.find(end, at_);
          if (close == std::string_view::npos) return fail("<" + tag + "> is not closed");
          const std::string_view body = s_.substr(at_, close - at_);
          for (std::string_view bad : {std::string_view("<!--"), std::string_view("</")}) {
            if (body.find(bad) != std::string_view::npos) {
              return fail("<" + tag + "> holds \"" + std::string(bad) + "\"");
            }
          }
          HtmlNode text;
          text.text = std::string(body);
          added->children.push_back(std::move(text));
          at_ = close + end.size();
        } else if (!is_void(tag)) {
          stack.push_back(added);
        }
      } else {
        std::string text;
        if (!text_run(text)) return fail(error_);
        HtmlNode* parent = stack.back();
        if (parent == &document) {
          // Blanks around the html element are dropped without a node, which leaves only elements
          // under the document node.
          if (text.find_first_not_of(" \t\r\n") != std::string::npos) {
            return fail("text outside <html>");
          }
          continue;
        }
        HtmlNode node;
        node.text = std::move(text);
        parent->children.push_back(std::move(node));
      }
    }
    if (stack.size() > 1) return fail("<" + stack.back()->tag + "> is not closed");
    std::vector<const HtmlNode*> roots = document.elements();
    if (roots.size() != 1) return fail("not exactly one <html> element");
    // A deep copy, since the document node ends with this call.
    out.root = *roots.front();
    return out;
  }

 private:
  static bool is_name(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-';
  }

  HtmlParse fail(std::string what) const {
    std::size_t line = 1;
    for (std::size_t i = 0; i < at_ && i < s_.size(); ++i) line += s_[i] == '\n' ? 1 : 0;
    // The line is one more than the newlines before the read position, so it tells where reading
    // stopped. For an element left open that is the end of the page, not its start tag.
    return HtmlParse{std::nullopt, "line " + std::to_string(line) + ": " + what};
  }

  void skip_blank() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\t')) ++at_;
  }

  // A character reference at at_ ("&amp;"), resolved into `out`.
  bool reference(std::string& out) {
    const std::size_t semi = s_.find(';', at_);
    // The name between "&" and ";" may have at most 9 characters, which leaves room for the
    // longest code point, "#x10FFFF". Without this limit a bare "&" would pair with a semicolon
    // far down the page.
    if (semi == std::string_view::npos || semi - at_ > 10) {
      error_ = "a bare \"&\"";
      return false;
    }
    const std::string_view name = s_.substr(at_ + 1, semi - at_ - 1);
    static const std::pair<std::string_view, std::uint32_t> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::optional<std::uint32_t> cp;
    for (const auto& [n, c] : named) {
      if (name == n) cp = c;
    }
    if (!cp && name.size() >= 2 && name[0] == '#') {
      std::uint32_t v = 0;
      // Hexadecimal is taken in lower case only: "&#xa0;" gives 10, then 10 * 16 + 0 = 160, while
      // "&#xA0;" is refused as unknown.
      const bool hex = name[1] == 'x';
      bool ok = name.size() > (hex ? 2u : 1u);
      for (std::size_t i = hex ? 2 : 1; i < name.size() && ok; ++i) {
        const char ch = name[i];
        if (ch >= '0' && ch <= '9') {
          v = v * (hex ? 16 : 10) + static_cast<std::uint32_t>(ch - '0');
        } else if (hex && ch >= 'a' && ch <= 'f') {
          v = v * 16 + static_cast<std::uint32_t>(ch - 'a' + 10);
        } else {
          ok = false;
        }
        // Testing after each digit ends the loop before v can overflow 32 bits.
        if (v > 0x10FFFF) ok = false;
      }
      if (ok && v != 0) cp = v;
    }
    if (!cp) {
      error_ = "an unknown character reference &" + std::string(name) + ";";
      return false;
    }
    append_utf8(out, *cp);
    at_ = semi + 1;
    return true;
  }

  bool text_run(std::string& out) {
    while (at_ < s_.size() && s_[at_] != '<') {
      if (s_[at_] == '&') {
        if (!reference(out)) return false;
        // The reference has already moved the position past its semicolon.
        continue;
      }
      if (s_[at_] == '>') {
        error_ = "a \">\" in text";
        return false;
      }
      out += s_[at_++];
    }
    return true;
  }

  // Expects the position on "<" and on success leaves it just after ">". A "/" is no name
  // character, so "<br/>" is refused as a broken attribute.
  bool start_tag(HtmlNode& element) {
    ++at_;
    while (at_ < s_.size() && is_name(s_[at_])) element.tag += s_[at_++];
    // Digits and hyphens are name characters, as h1 needs, so the first one has to be checked on
    // its own to be a letter.
    if (element.tag.empty() || element.tag[0] < 'a' || element.tag[0] > 'z') {
      error_ = "a \"<\" that starts no tag";
      return false;
    }
    for (;;) {
      skip_blank();
      if (at_ >= s_.size()) {
        error_ = "<" + element.tag + " is not ended";
        return false;
      }
      if (s_[at_] == '>') {
        ++at_;
        return true;
      }
      std::string name;
      while (at_ < s_.size() && is_name(s_[at_])) name += s_[at_++];
      if (name.empty()) {
        error_ = "a broken attribute in <" + element.tag + ">";
        return false;
      }
      if (element.attribute(name)) {
        error_ = "the attribute " + name + " twice in <" + element.tag + ">";
        return false;
      }
      std::string value;
      // The "=" must follow the name directly. In id = "x" the name ends at the blank, id gets an
      // empty value, and the next round fails on "=" as a broken attribute.
      if (at_ < s_.size() && s_[at_] == '=') {
        ++at_;
        if (at_ >= s_.size() || s_[at_] != '"') {
          error_ = "the value of " + name + " is not in double quotes";
          return false;
        }
        ++at_;
        while (at_ < s_.size() && s_[at_] != '"') {
          if (s_[at_] == '<' || s_[at_] == '>') {
            error_ = "a \"" + std::string(1, s_[at_]) + "\" in the value of " + name;
            return false;
          }
          if (s_[at_] == '&') {
            if (!reference(value)) return false;
            continue;
          }
          value += s_[at_++];
        }
        if (at_ >= s_.size()) {
          error_ = "the value of " + name + " is not closed";
          return false;
        }
        ++at_;
      }
      element.attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
  // Set by the reading methods before they return false; it has no line number until fail() adds
  // one.
  std::string error_;
  std::set<std::string> ids_;
};

}  // namespace html_check_detail

// The page read as a tree, or the first thing that keeps it from being
// well-formed.
inline HtmlParse parse_html(std::string_view page) {
  return html_check_detail::Parser(page).parse();
}

}  // namespace crew
