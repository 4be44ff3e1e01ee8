#pragma once

#include <string>

#include "shell/shell.h"
#include "widgets/text_field.h"

namespace crew {

// What a form shows and holds: its fields, where each stands, their values.
// A form's fields are text fields edited one at a time.
class FormContent {
 public:
  FormContent() = default;
  FormContent(const FormContent&) = delete;
  FormContent& operator=(const FormContent&) = delete;
  virtual ~FormContent() = default;

  // The number of fields; it may change as the form is edited (a table's
  // rows).
  virtual int field_count() const = 0;
  // Where field i stands and what it takes.
  virtual TextField field(int i) const = 0;
  virtual std::string value(int i) const = 0;
  // The text of field i as it is typed.
  virtual void set_value(int i, const std::string& text) = 0;
  // Draws the whole form with field i the one being edited (its meaning,
  // what keeps it from being saved).
  virtual void draw(int i) = 0;
};

// Runs the form from field `start` until Esc: every key with a character
// types into the field, Enter, Tab and the arrow down go to the next field
// (after the last, the first), Shift-Tab and the arrow up to the field
// before. Esc leaves with the field's text as typed. Returns the field that
// was being edited.
int run_form(Shell& sh, FormContent& form, int start);

// The form run as run_form does, to look at only when `look_only` says why
// (empty: to edit): every field read-only (TextField::read_only), nothing set,
// and the line on the message row (24).
int run_form(Shell& sh, FormContent& form, int start, const std::string& look_only);

}  // namespace crew
