#include "widgets/form.h"

#include <algorithm>

namespace crew {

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
    const int count = form.field_count();
    switch (r.end) {
      case FieldEnd::kEsc:
        return i;
      case FieldEnd::kBackTab:
      case FieldEnd::kUp:
        i = (i + count - 1) % count;
        break;
      default:
        i = (i + 1) % count;
        break;
    }
  }
}

}  // namespace crew
