#include "widgets/form.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fakes.h"

namespace crew {
namespace {

// Three fields on rows 5 to 7; the third takes digits only.
class ThreeFields : public FormContent {
 public:
  int field_count() const override { return 3; }
  TextField field(int i) const override {
    TextField f{.row = 5 + i, .column = 10, .width = 10, .max_length = 8};
    if (i == 2) f.accepts = [](unsigned char ch) { return ch >= '0' && ch <= '9'; };
    return f;
  }
  std::string value(int i) const override { return values[static_cast<std::size_t>(i)]; }
  void set_value(int i, const std::string& text) override {
    values[static_cast<std::size_t>(i)] = text;
  }
  void draw(int i) override { drawn.push_back(i); }
  std::vector<std::string> values = {"a", "b", "1"};
  std::vector<int> drawn;
};

TEST(Form, EnterTabAndTheArrowsMoveBetweenFieldsAndEscLeavesWithTheText) {
  FakeDevices fake;
  Shell sh(fake.devices(), ProgramKind::kSchedule);
  ThreeFields form;
  // In field 1 "m" types; Enter to field 2, "x" refused there; Tab wraps to
  // field 0; the arrow up back to field 2; "9" and Esc.
  fake.keys.type("m\rx\t").key(KeyEvent::kUp).type("9\x1b");
  EXPECT_EQ(run_form(sh, form, 1), 2);
  EXPECT_EQ(form.values, (std::vector<std::string>{"a", "bm", "19"}));
  EXPECT_EQ(form.drawn.front(), 1);
  EXPECT_TRUE(fake.keys.exhausted());
}

}  // namespace
}  // namespace crew
