#include "widgets/form.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fakes.h"
#include "shell/routines.h"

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

TEST(Form, AFormToLookAtOnlyTakesNothingAndSaysWhy) {
  FakeDevices fake;
  Shell sh(fake.devices(), ProgramKind::kSchedule);
  sh.defaults.set(4, "y");  // sound on
  ThreeFields form;
  const std::string why = "Look only: Rick Roe (rroe) on OFFICE-2 is editing THREE.INF";
  // A character, Backspace and Delete in field 1, Enter to field 2, "9"
  // there, Esc.
  fake.keys.type("x\b").key(KeyEvent::kDelete).type("\r9\x1b");
  EXPECT_EQ(run_form(sh, form, 1, why), 2);
  EXPECT_EQ(form.values, (std::vector<std::string>{"a", "b", "1"}));
  EXPECT_EQ(fake.speaker.tones.size(), 4 * error_tune(ProgramKind::kSchedule).size())
      << "each change refused with the error tune";
  EXPECT_EQ(fake.screen().row_text(24).substr(0, why.size()), why);
  EXPECT_EQ(fake.screen().row_text(6).substr(9, 2), "b ") << "the field shows its value";
}

}  // namespace
}  // namespace crew
