/*
 * Edits the fields of a form one at a time, handing each text back to the form as it is typed and
 * again when the field is left. Looking only runs the same loop over a wrapper that passes on the
 * form's fields and values but drops what is set.
 */
#include "widgets/form.h"

#include <algorithm>

#include "widgets/screen_text.h"

namespace crew {

namespace {

constexpr int kMessageRow = 24;

// A form shown as it is, taking nothing, with why on the message row.
class LookOnlyForm : public FormContent {
 public:
  LookOnlyForm(Shell& sh, FormContent& form, const std::string& why)
      : sh_(sh), form_(form), why_(why) {}
  int field_count() const override { return form_.field_count(); }
  TextField field(int i) const override {
    TextField f = form_.field(i);
    f.read_only = true;
    return f;
  }
  std::string value(int i) const override { return form_.value(i); }
  void set_value(int, const std::string&) override {}
  void draw(int i) override {
    form_.draw(i);
    put_text(sh_, kMessageRow, 1, why_, kLastColumn, true);
  }

 private:
  Shell& sh_;
  FormContent& form_;
  // Held by reference, as the form is: both must outlive this object.
  const std::string& why_;
};

}  // namespace

int run_form(Shell& sh, FormContent& form, int start) {
  int i = std::clamp(start, 0, std::max(form.field_count() - 1, 0));
  for (;;) {
    if (form.field_count() == 0) return 0;
    form.draw(i);
    const FieldResult r = edit_text(sh, form.field(i), form.value(i), [&](const std::string& text) {
      form.set_value(i, text);
      form.draw(i);
    });
    form.set_value(i, r.typed);
    // Counted after set_value, which may add or remove rows.
    const int count = form.field_count();
    switch (r.end) {
      case FieldEnd::kEsc:
        return i;
      case FieldEnd::kBackTab:
      case FieldEnd::kUp:
        // Adding count keeps this from going negative: up from field 0 of 3 gives (0 + 3 - 1) % 3
        // = 2.
        i = (i + count - 1) % count;
        break;
      default:
        i = (i + 1) % count;
        break;
    }
  }
}

int run_form(Shell& sh, FormContent& form, int start, const std::string& look_only) {
  if (look_only.empty()) return run_form(sh, form, start);
  LookOnlyForm shown(sh, form, look_only);
  return run_form(sh, shown, start);
}

}  // namespace crew
