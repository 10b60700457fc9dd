// The text that names a saved sort order: its heading with the order's
// number, then its keys up to the first empty one.
#include <gtest/gtest.h>

#include <string>

#include "data/sort_order.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

data::SavedSortOrder Order(std::initializer_list<int> keys, int cellSet, int descending) {
  data::SavedSortOrder order;
  order.fill(model::kNoSortKey);
  int k = 0;
  for (int key : keys) order[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(key);
  order[data::kSavedOrderCellSet] = static_cast<std::uint8_t>(cellSet);
  order[data::kSavedOrderDescending] = static_cast<std::uint8_t>(descending);
  return order;
}

TEST(SortOrderText, HeadingWithTheOrderNumberThenTheKeys) {
  fixtures::NewSchool(5, 6, 7);
  const struct {
    data::SavedSortOrder order;
    int keys, slot;
    const char* text;
  } cases[] = {
      {Order({}, 0, 0), 8, 0, "Orden 1: "},
      {Order({}, 0, 0), 2, 1, "Orden 2: "},
      {Order({200, 250}, 0, 2), 8, 0, "Orden 1: A-Introd/D-Introd"},
      {Order({1}, 2, 1), 2, 1, "Orden 2: D-Pref2"},
      {Order({200, 200, 200}, 0, 0), 2, 0, "Orden 1: A-Introd/A-Introd"},
  };
  for (const auto& c : cases) EXPECT_EQ(data::FormatSortOrderText(model::kSubjects, c.order, c.keys, c.slot), c.text);
}

// A long order is not cut inside a key: the text ends with the key that
// takes it past 120 characters.
TEST(SortOrderText, ALongOrderEndsWithTheKeyThatPassesTheLimit) {
  fixtures::NewSchool(5, 6, 7);
  const std::string key = data::SortKeyText(model::kSubjects, 24, false, 0, 0);
  ASSERT_GE(key.size(), 15u);
  std::string expected = "Orden 1: " + key;
  while (expected.size() <= 120) expected += "/" + key;
  ASSERT_LT(expected.size() - key.size() - 1, 121u);
  EXPECT_EQ(data::FormatSortOrderText(model::kSubjects, Order({24, 24, 24, 24, 24, 24, 24, 24}, 0, 0), 8, 0), expected);
}

}  // namespace
