// The escaping of the page's texts and the nesting of its elements.

#include "explain/html_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "explain/linked_text.h"

namespace crew::explain {
namespace {

// Malformed UTF-8 is expected to give one U+FFFD a byte, not one a sequence: the overlong c0 bc,
// which would decode to "<", gives two, and the four bytes of f4 90 80 80 give four. The first
// case starts from text that already holds a reference, whose "&" must be escaped again so that it
// reads as typed.
TEST(HtmlEscaped, KeepsMarkupAsTextAndThePageUtf8) {
  static const struct {
    const char* name;
    std::string text;
    std::string html;
  } cases[] = {
      {"markup", "<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
      {"quotes", "O'BRIEN \"RED\"", "O&#39;BRIEN &quot;RED&quot;"},
      {"UTF-8 kept", "M\xc3\x9cLLER \xe2\x82\xac \xf0\x9f\x99\x82",
       "M\xc3\x9cLLER \xe2\x82\xac \xf0\x9f\x99\x82"},
      {"a stray byte",
       "A\xff"
       "B",
       "A\xef\xbf\xbd"
       "B"},
      {"a cut character", "A\xe2\x82", "A\xef\xbf\xbd\xef\xbf\xbd"},
      {"an overlong form", "\xc0\xbc", "\xef\xbf\xbd\xef\xbf\xbd"},
      {"a surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
  };
  // The name of the case is printed on failure, as the loop shares one line.
  for (const auto& c : cases) EXPECT_EQ(html_escaped(c.text), c.html) << c.name;
}

TEST(HtmlWriter, WritesCodePage437AsEscapedUtf8) {
  // The length is given because the literal holds a zero byte, at which the string would otherwise
  // end after one character.
  HtmlWriter h;
  // Ü, the byte 0 (a blank), a smiling face (1), "<", "&", ½.
  h.cp437(std::string("\x9a\x00\x01<&\xab", 6));
  EXPECT_EQ(h.html(), "\xc3\x9c \xe2\x98\xba&lt;&amp;\xc2\xbd");
}

TEST(HtmlWriter, ClosesInTheOrderOpenedAndEscapesAttributes) {
  HtmlWriter h;
  h.open("p", {{"title", "a \"b\" <c>"}});
  h.open("a", {{"href", "#seniority-1"}});
  h.text("x & y");
  EXPECT_EQ(h.open_elements(), (std::vector<std::string>{"p", "a"}));
  h.close();
  // Stands between the two closes to show that an empty element leaves the stack alone: the next
  // close() still ends the "p".
  h.empty("br");
  h.close();
  EXPECT_EQ(
      h.html(),
      "<p title=\"a &quot;b&quot; &lt;c&gt;\"><a href=\"#seniority-1\">x &amp; y</a><br></p>");
  EXPECT_TRUE(h.open_elements().empty());
  EXPECT_THROW(h.close(), std::logic_error);
}

TEST(LinkedText, JoinsPlainTextAndKeepsThePeopleApart) {
  LinkedText t = "held by " + LinkedText::person("ADAMS (seniority 1)", 7) + " and " +
                 LinkedText::person("BAKER (seniority 2)", 9) + ".";
  EXPECT_EQ(t.plain(), "held by ADAMS (seniority 1) and BAKER (seniority 2).");
  // Asserted, not just expected, because the lines below index the pieces.
  ASSERT_EQ(t.pieces().size(), 5u);
  EXPECT_EQ(t.pieces()[0].record, 0);
  EXPECT_EQ(t.pieces()[1].record, 7);
  EXPECT_EQ(t.pieces()[2].text, " and ");
  EXPECT_EQ(t.pieces()[3].record, 9);
  EXPECT_EQ(t.pieces()[4].text, ".");
  EXPECT_TRUE(LinkedText().empty());
}

}  // namespace
}  // namespace crew::explain
