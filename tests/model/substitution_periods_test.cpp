// The period columns of the substitution records follow the periods of the
// day: inserted zeroed, removed, with the header's period count.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/records/substitution_periods.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Two records of `periods` periods: words 0-2 are the date and the absent
// teacher, the period words hold 10 * record + period + 1.
void WriteRecords(int periods) {
  // The first afternoon period lies just past the last period, so the day has no afternoon.
  fixtures::NewSchool(5, periods, periods + 1);
  auto& header = model::Model().substitutionHeader;
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, periods);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset, 2);
  const int size = static_cast<int>(model::SubstitutionRecordSize(periods));
  std::uint8_t* table = model::GrowTable(model::kSubstitutionRecordTable, 2 * size, 0);
  // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
  ASSERT_NE(table, nullptr);
  for (int r = 0; r < 2; ++r) {
    // Record 1 with six periods holds 900, 901, 902, then 11 to 16. Every word of it is distinct,
    // so a shifted or lost column shows.
    for (int w = 0; w < 3 + periods; ++w) services::WriteU16(table + r * size + 2 * w, w < 3 ? 900 + w : 10 * r + w - 2);
  }
}

// Takes the period count from the header, so the length of the result also shows whether the
// header followed the change.
std::vector<int> RecordWords(int record) {
  const int periods = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionPeriodsOffset);
  const std::uint8_t* r = model::TableData(model::kSubstitutionRecordTable) + record * model::SubstitutionRecordSize(periods);
  std::vector<int> words;
  for (int w = 0; w < 3 + periods; ++w) words.push_back(services::ReadU16(r + 2 * w));
  return words;
}

TEST(SubstitutionPeriods, ColumnsAreInsertedAndRemovedInEveryRecord) {
  struct Case {
    const char* what;
    int position;
    // Positive inserts that many zeroed periods before the position; negative removes the ones
    // just before it. Position 6 with -2 drops periods 4 and 5, and position 1 with -2 would begin
    // at -1, so it is refused.
    int count;
    int result;
    std::vector<int> second;  // the second record afterwards
  };
  const std::vector<Case> cases = {
      {"one period inserted at 2", 2, 1, 1, {900, 901, 902, 11, 12, 0, 13, 14, 15, 16}},
      {"two periods appended", 6, 2, 1, {900, 901, 902, 11, 12, 13, 14, 15, 16, 0, 0}},
      {"period 1 removed", 2, -1, 1, {900, 901, 902, 11, 13, 14, 15, 16}},
      {"the last two removed", 6, -2, 1, {900, 901, 902, 11, 12, 13, 14}},
      {"a position past the periods", 7, 1, 0, {900, 901, 902, 11, 12, 13, 14, 15, 16}},
      {"a removal before period 0", 1, -2, 0, {900, 901, 902, 11, 12, 13, 14, 15, 16}},
      {"nothing to change", 3, 0, 0, {900, 901, 902, 11, 12, 13, 14, 15, 16}},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh records, since the one before may have changed the number of
    // columns.
    WriteRecords(6);
    model::Model().modifiedFlags = 0;
    EXPECT_EQ(model::InsertSubstitutionPeriods(c.position, c.count), c.result) << c.what;
    EXPECT_EQ(RecordWords(1), c.second) << c.what;
    // Period 0 of the first record stays put in all these cases. A wrong record size would show up
    // mostly in the second record, which is why that one is compared whole.
    EXPECT_EQ(RecordWords(0)[3], 1) << c.what;
    // A refused or empty change must not mark the model as modified.
    EXPECT_EQ(model::Model().modifiedFlags != 0, c.result == 1) << c.what;
  }
}

}  // namespace
