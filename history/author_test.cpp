#include "history/author.h"

#include <gtest/gtest.h>

namespace crew {
namespace {

// The program named before the author is first needed, and one named after,
// are both the author's; the account and host are read all the same.
TEST(Author, TheProgramNamedBeforeOrAfterTheFirstLookIsTheAuthors) {
  set_author_program("SCHEDULE");
  const Author& first = this_author();
  EXPECT_EQ(first.program, "SCHEDULE");
  EXPECT_FALSE(first.login.empty());
  EXPECT_FALSE(first.version.empty());
  set_author_program("crewdata");
  EXPECT_EQ(this_author().program, "crewdata");
  EXPECT_EQ(this_author().login, first.login);
}

}  // namespace
}  // namespace crew
