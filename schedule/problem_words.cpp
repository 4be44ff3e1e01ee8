/*
 * Words a reading problem for the screen: a copy gets its name shortened, then its text is
 * converted by screen_form.
 */
#include "schedule/problem_words.h"

#include "widgets/screen_text.h"

namespace crew {

namespace {

reading::Problem shortened(const reading::Problem& p) {
  reading::Problem out = p;
  out.where.name = shown_name(p.where.name);
  return out;
}

}  // namespace

std::string shown_name(std::string_view name) {
  if (name.size() <= kShownName) return std::string(name);
  // With a limit of 30, a 31-character name keeps 27 and the dots.
  return std::string(name.substr(0, kShownName - 3)) + "...";
}

std::string problem_words(const reading::Problem& p) { return screen_form(shortened(p).text()); }

std::string place_words(const reading::Problem& p) {
  return screen_form(shortened(p).where.text());
}

}  // namespace crew
