/*
 * Checks the text of places against a table of expected strings, then checks that the parts can be
 * read, compared and ordered as values without going through the text.
 */
#include "data/place.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

TEST(Place, TextAsTheUserReadsIt) {
  static const struct {
    Place place;
    const char* text;
  } cases[] = {
      {Place::item(1, "11 items"), "item 1: 11 items"},
      {[] {
         // item() takes no name, so the label is set on the finished place.
         Place p = Place::item(4);
         p.name = "Sound";
         return p;
       }(),
       "item 4 (Sound)"},
      {Place::job(4), "job 4"},
      {Place::job(4, "base wage"), "job 4, base wage"},
      {Place::job(5, {}, "base wage 400"), "job 5: base wage 400"},
      {Place::task(7, {}, "shift 9"), "task 7: shift 9"},
      {Place::task(3, "staffing code"), "task 3, staffing code"},
      {Place::field_of_list(3, "Seniority"), "field 3 (Seniority)"},
      {Place::field_of_list(8, {}, "widths of fields 1 to 8 add up to 129"),
       "field 8: widths of fields 1 to 8 add up to 129"},
      {Place::record(12, 3, "Seniority"), "record 12, field 3 (Seniority)"},
      {Place::record(0), "record 0"},
      {Place::character(2, "task 150"), "character 2: task 150"},
      {Place::force_task(2), "task 2 of the work force"},
      {Place::row(5, 2, "Seniority"), "row 5, column 2 (Seniority)"},
      {Place::row(5, 0, "Seniority"), "row 5 (Seniority)"},
      {Place::row(1, 3), "row 1, column 3"},
      {Place("501 records, more than 500"), "501 records, more than 500"},
      {Place(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.place.text(), c.text);
}

TEST(Place, TheNumbersStayValuesForAScreenToGoTo) {
  const Place p = Place::record(12, 3, "Seniority");
  EXPECT_EQ(p.unit, Place::Unit::kRecord);
  EXPECT_EQ(p.number, 12);
  EXPECT_EQ(p.field, 3);
  EXPECT_NE(p, Place::record(12, 4, "Seniority"));
  // Members compare in the order they are declared, so the number decides before the column: row 2
  // comes before row 10 although its column is higher. Compared as texts, "row 10" would come
  // first.
  EXPECT_LT(Place::row(2, 9), Place::row(10, 1));
  EXPECT_TRUE(Place().empty());
  // empty() needs both no unit and no words, so a job without words is still a place.
  EXPECT_FALSE(Place::job(1).empty());
}

}  // namespace
}  // namespace crew
