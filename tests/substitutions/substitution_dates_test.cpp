// Dates with the short weekday names of the print labels.
#include <gtest/gtest.h>

#include "files/files.h"
#include "model/model.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

TEST(SubstitutionDates, ShortNamesComeFromThePrintLabelsAndTheWeekdayFromTheDate) {
  model::Notifications().shortWeekdayName = files::ShortWeekdayName;
  const std::uint32_t wednesday = fixtures::PackedDate(2024, 11, 13, 5);  // stored weekday wrong on purpose
  EXPECT_EQ(model::FormatPackedDate(wednesday), "13-11-2024 (Miércoles)");
  EXPECT_EQ(model::FormatPackedDate(wednesday, true), "13-11-2024 (Miérc.)");
  EXPECT_EQ(model::FormatPackedDate(fixtures::PackedDate(2024, 3, 5), true), "05-03-2024 (Martes)");
  model::Notifications().shortWeekdayName = nullptr;
  EXPECT_EQ(model::FormatPackedDate(wednesday, true), "13-11-2024 (Miércoles)");
}

}  // namespace
