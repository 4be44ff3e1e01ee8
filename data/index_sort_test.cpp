/*
 * Exercises indexsort for each key type, checking the sorted keys and usually the order table that
 * travels with them. The expected orders depend on the exact exchanges made, as equal keys can
 * change places relative to each other. Text cases run over strings and again over views, so that
 * the packed path for short keys of one width is held to the results of the plain one. Program
 * stops are caught with stop_of and examined as values.
 */
#include "data/index_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/fake/stop_of.h"

namespace crew {
namespace {

using Texts = std::vector<std::string>;
using Order = std::vector<std::int16_t>;

// Starts at 1, so the first entry is not 0 and indexsort carries the table along.
Order one_to(int n) {
  Order o;
  for (int i = 1; i <= n; ++i) o.push_back(static_cast<std::int16_t>(i));
  return o;
}

// The last A jumps over the third in the pass with gap 2, which is why the order ends 3, 2 and not
// 2, 3 as sorting by neighbours would give.
TEST(IndexSort, TheWorkedExampleABAA) {
  Texts keys = {"A", "B", "A", "A"};
  Order order = one_to(4);
  indexsort(1, 4, std::span<std::string>(keys), order, 0);
  EXPECT_EQ(keys, (Texts{"A", "A", "A", "B"}));
  EXPECT_EQ(order, (Order{1, 4, 3, 2}));
}

// The directions 0, 1 and 5 show that only "below 1" or "1 and more" counts. Cases with keys of
// mixed widths send the views down the general path, the others down the packed one.
TEST(IndexSort, TextModes) {
  static const struct {
    int mode;
    Texts keys;
    int direction;
    Texts sorted;
    Order order;
  } cases[] = {
      // Mode 1 counts SMITH and SMITHSON equal and leaves them; mode 2 puts SMITH first.
      {1, {"SMITHSON", "SMITH"}, 0, {"SMITHSON", "SMITH"}, {1, 2}},
      {2, {"SMITHSON", "SMITH"}, 0, {"SMITH", "SMITHSON"}, {2, 1}},
      // The empty key is the smallest in mode 1.
      {1, {"B", "", "A"}, 0, {"", "A", "B"}, {2, 3, 1}},
      // Character codes: capitals before small letters, a blank before anything.
      {2, {"b", "B", " Z", "zzzzz", "Z"}, 0, {" Z", "B", "Z", "b", "zzzzz"}, {3, 2, 5, 1, 4}},
      // Bytes compare unsigned: code 200 after code 100.
      {2, {"\xc8", "d"}, 0, {"d", "\xc8"}, {2, 1}},
      // Seniorities right-justified: 2, 10, 1 order as 1, 2, 10.
      {1, {" 2", "10", " 1"}, 0, {" 1", " 2", "10"}, {3, 1, 2}},
      {1, {" 2", "10", " 1"}, 1, {"10", " 2", " 1"}, {2, 1, 3}},
      {2, {"C", "A", "B"}, 5, {"C", "B", "A"}, {1, 3, 2}},
  };
  for (const auto& c : cases) {
    Texts keys = c.keys;
    Order order = one_to(static_cast<int>(keys.size()));
    indexsort(c.mode, static_cast<int>(keys.size()), std::span<std::string>(keys), order,
              c.direction);
    EXPECT_EQ(keys, c.sorted) << "mode " << c.mode << " first key " << c.keys[0];
    EXPECT_EQ(order, c.order) << "mode " << c.mode << " first key " << c.keys[0];
    // Views of the keys sort the same way, the keys themselves left in place.
    const Texts held = c.keys;
    // The views point into `held`, which must outlive them and stay unchanged while they are
    // sorted.
    std::vector<std::string_view> views(held.begin(), held.end());
    Order by_view = one_to(static_cast<int>(views.size()));
    indexsort(c.mode, static_cast<int>(views.size()), std::span<std::string_view>(views), by_view,
              c.direction);
    EXPECT_EQ(Texts(views.begin(), views.end()), c.sorted) << "views, mode " << c.mode;
    EXPECT_EQ(by_view, c.order) << "views, mode " << c.mode;
    EXPECT_EQ(held, c.keys);
  }
}

// Many keys of one width, as the employee sort has them (bytes above 127,
// blanks, equal keys): the views take the same steps as the texts, both ways.
TEST(IndexSort, ViewsOfKeysOfOneWidthSortAsTheTexts) {
  std::mt19937 random(500);
  // Widths 1, 5 and 8 fit a packed 64-bit number; 9 is the first that does not. Width 1 allows
  // just six different keys among 500, so ties are plentiful.
  for (const int width : {1, 5, 8, 9}) {
    Texts keys;
    for (int n = 0; n < 500; ++n) {
      std::string k;
      for (int c = 0; c < width; ++c) {
        const char pool[] = {' ', '0', '1', '9', 'A', static_cast<char>(200)};
        k += pool[random() % sizeof pool];
      }
      keys.push_back(k);
    }
    for (const int mode : {1, 2}) {
      for (const int direction : {0, 1}) {
        Texts texts = keys;
        Order by_text = one_to(500);
        indexsort(mode, 500, std::span<std::string>(texts), by_text, direction);
        std::vector<std::string_view> views(keys.begin(), keys.end());
        Order by_view = one_to(500);
        indexsort(mode, 500, std::span<std::string_view>(views), by_view, direction);
        // Equal keys look alike in the sorted texts, so only the order table shows that both sorts
        // made the same exchanges.
        EXPECT_EQ(by_view, by_text) << "width " << width << " mode " << mode;
        EXPECT_EQ(Texts(views.begin(), views.end()), texts) << "width " << width;
      }
    }
  }
}

// 450 and 625 are exchanged first; the second 450 then equals its neighbour and stays, which keeps
// job 1 before job 3.
TEST(IndexSort, WagesHighToLow) {
  std::vector<std::int16_t> cents = {450, 625, 450};  // jobs 1, 2, 3
  Order order = one_to(3);
  indexsort(3, 3, std::span<std::int16_t>(cents), order, 1);
  EXPECT_EQ(order, (Order{2, 1, 3}));
  EXPECT_EQ(cents, (std::vector<std::int16_t>{625, 450, 450}));
}

TEST(IndexSort, RealModes) {
  std::vector<float> singles = {2.5f, -1.0f, 0.0f};
  Order a = one_to(3);
  indexsort(4, 3, std::span<float>(singles), a, 0);
  EXPECT_EQ(a, (Order{2, 3, 1}));
  std::vector<double> doubles = {2.5, -1.0, 9.75};
  Order b = one_to(3);
  indexsort(5, 3, std::span<double>(doubles), b, 1);
  EXPECT_EQ(b, (Order{3, 1, 2}));
}

TEST(IndexSort, ChangesNothingForOtherModesAndShortCounts) {
  static const struct {
    // Modes 0, 6 and -1 name no key kind and mode 3 names numbers, not texts. The remaining cases
    // have a valid mode but fewer than two positions to sort.
    int mode, count;
  } cases[] = {{0, 3}, {6, 3}, {-1, 3}, {3, 3}, {1, 1}, {1, 0}, {1, -4}, {2, -32768}};
  for (const auto& c : cases) {
    Texts keys = {"C", "B", "A"};
    Order order = one_to(3);
    indexsort(c.mode, c.count, std::span<std::string>(keys), order, 0);
    EXPECT_EQ(keys, (Texts{"C", "B", "A"})) << c.mode << " " << c.count;
    EXPECT_EQ(order, one_to(3)) << c.mode << " " << c.count;
  }
  std::vector<std::int16_t> cents = {1, 3, 2};
  Order order = one_to(3);
  indexsort(1, 3, std::span<std::int16_t>(cents), order, 0);  // mode 1 names text keys
  EXPECT_EQ(cents, (std::vector<std::int16_t>{1, 3, 2}));
}

TEST(IndexSort, AnOrderTableStartingWithZeroIsLeftAlone) {
  Texts keys = {"C", "B", "A"};
  // The first entry, 0, switches the carrying off; 7 and 9 would otherwise have moved with the
  // keys.
  Order order = {0, 7, 9};
  indexsort(2, 3, std::span<std::string>(keys), order, 0);
  EXPECT_EQ(keys, (Texts{"A", "B", "C"}));
  EXPECT_EQ(order, (Order{0, 7, 9}));
  Texts more = {"B", "A"};
  indexsort(2, 2, std::span<std::string>(more), {}, 0);  // no order table at all
  EXPECT_EQ(more, (Texts{"A", "B"}));
}

TEST(IndexSort, SortsLargerTablesCompletely) {
  std::vector<std::int16_t> keys;
  // 503 is prime and does not divide 7919, so the 500 keys are all different, from -250 to 252 at
  // the widest.
  for (int i = 0; i < 500; ++i) keys.push_back(static_cast<std::int16_t>((i * 7919) % 503 - 250));
  Order order = one_to(500);
  const auto original = keys;
  indexsort(3, 500, std::span<std::int16_t>(keys), order, 0);
  for (int i = 1; i < 500; ++i) EXPECT_LE(keys[i - 1], keys[i]);
  // An order entry is the 1-based place the key had before the sort, hence the minus 1.
  for (int i = 0; i < 500; ++i)
    EXPECT_EQ(original[static_cast<std::size_t>(order[i] - 1)], keys[i]);
}

TEST(IndexSort, ACountBeyondTheTablesIsAnErrorStop) {
  Texts keys = {"B", "A"};
  Order order = one_to(2);
  auto stop = stop_of([&] { indexsort(1, 3, std::span<std::string>(keys), order, 0); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->error, "Subscript out of range");
  // The keys suffice for a count of 3 here, but the carried order has two entries. The stop must
  // come before any exchange, so the keys are still unsorted.
  Texts three = {"C", "B", "A"};
  EXPECT_TRUE(stop_of([&] { indexsort(1, 3, std::span<std::string>(three), order, 0); }));
  EXPECT_EQ(three, (Texts{"C", "B", "A"}));
}

}  // namespace
}  // namespace crew
