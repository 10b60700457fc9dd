// Every key of the days-and-hours window's accelerator table reaches a
// command of its buttons and keys.
#include <gtest/gtest.h>

#include <vector>

#include "editors/days_hours.h"
#include "platform/resources.h"
#include "tests/fixtures/menu_guard.h"

namespace {

TEST(DaysHoursKeys, EveryKeyOfTheWindowHasAnAction) {
  ASSERT_EQ(platform::LoadResources(), "");
  EXPECT_EQ(fixtures::ItemsWithoutAction("DiasHoras", editors::DaysHoursCommandBuilt), std::vector<int>{});
}

}  // namespace
