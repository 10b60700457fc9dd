// Days and periods raised to what the placed units and the substitution
// records use, and the substitution records kept at the periods of the day.
#include "files/period_fitting.h"

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "timetable_test_school.h"

namespace {

// Header word for a unit in no cell; the absence case uses it so that only the substitution record
// can ask for more days.
constexpr int kNotPlaced = 0x0FE;

// Substitution records of `periods` period words: the weekday in the high
// bits of word 0, the period words as given.
void WriteSubstitutions(int periods, const std::vector<std::vector<int>>& records) {
  // The header gets the period and record counts first, and the period count also sets the byte
  // size of each record. A record may list fewer words than it has room for; the rest are not
  // written here. The ASSERT leaves only this helper, not the calling test.
  auto& header = model::Model().substitutionHeader;
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, periods);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset, static_cast<int>(records.size()));
  const int size = static_cast<int>(model::SubstitutionRecordSize(periods));
  std::uint8_t* table = model::GrowTable(model::kSubstitutionRecordTable, static_cast<int>(records.size()) * size, 0);
  ASSERT_NE(table, nullptr);
  for (std::size_t r = 0; r < records.size(); ++r) {
    // Records are size bytes apart and words two bytes, so word 6 of the first record is at byte
    // 12.
    for (std::size_t w = 0; w < records[r].size(); ++w) services::WriteU16(table + r * size + 2 * w, records[r][w]);
  }
}

int SubstitutionPeriods() {
  return services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionPeriodsOffset);
}

std::vector<std::string> Shown() {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

using PeriodFittingTest = school::FilesTest;

TEST_F(PeriodFittingTest, DaysGrowToAPlacedUnitOrASubstitutionsWeekday) {
  struct Case {
    const char* what;
    int unitHeader;
    int weekday;  // of a substitution record, -1 none
    int days;
  };
  // Day indexes start at 0: a unit on day 6 needs 7 days and weekday 5 needs 6, while days 3 and 2
  // fit the 5 the school starts with.
  const Case cases[] = {
      {"a unit on day 6", model::MakePlacement(6, 1), -1, 7},
      {"an absence on a Saturday", kNotPlaced, 5, 6},
      {"nothing beyond the week", model::MakePlacement(3, 1), 2, 5},
  };
  for (const Case& c : cases) {
    fixtures::NewSchool(5, 6, 7);
    fixtures::SetUnits({fixtures::UnitSpec(c.unitHeader, {{0, 0, 0, {}}})});
    // Weekday 5 becomes 0x5000 in word 0. The records already have the school's 6 periods, so no
    // message about correcting substitutions joins the one about days.
    WriteSubstitutions(6, c.weekday < 0 ? std::vector<std::vector<int>>{} : std::vector<std::vector<int>>{{c.weekday << 12, 1, 1}});
    platform::driver::ClearShownMessageBoxes();
    files::FitDaysAndPeriodsToData(model::DayCount(), model::PeriodsPerDay());
    EXPECT_EQ(model::DayCount(), c.days) << c.what;
    const std::vector<std::string> expected =
        c.days > 5 ? std::vector<std::string>{"Se ha aumentado el número de días\nnecesario para UnidadesI o Sustituciones"}
                   : std::vector<std::string>{};
    EXPECT_EQ(Shown(), expected) << c.what;
  }
}

TEST_F(PeriodFittingTest, SubstitutionRecordsFollowThePeriodsOfTheDay) {
  fixtures::NewSchool(5, 6, 7);
  // A record of 4 periods: three leading words, then 11 to 14 in words 3 to 6.
  WriteSubstitutions(4, {{0, 1, 1, 11, 12, 13, 14}});
  platform::driver::ClearShownMessageBoxes();
  files::FitDaysAndPeriodsToData(model::DayCount(), model::PeriodsPerDay());
  EXPECT_EQ(SubstitutionPeriods(), 6);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Error en sustituciones.\nSe corregirán éstos.\nCompruebe los resultados."});
  const std::uint8_t* record = model::TableData(model::kSubstitutionRecordTable);
  // Growing to 6 periods keeps the old words in place, so 14 is still in word 6, and word 7, the
  // first one added, is cleared.
  EXPECT_EQ(services::ReadU16(record + 2 * 6), 14);
  EXPECT_EQ(services::ReadU16(record + 2 * 7), 0);

  // Without records the count follows quietly.
  WriteSubstitutions(8, {});
  platform::driver::ClearShownMessageBoxes();
  files::FitDaysAndPeriodsToData(model::DayCount(), model::PeriodsPerDay());
  EXPECT_EQ(SubstitutionPeriods(), 6);
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
