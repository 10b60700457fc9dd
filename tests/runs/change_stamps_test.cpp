// The change stamps of the memory of evaluations: a write to a row, a unit
// or a record is dated at the next update, whatever wrote it (a record's also
// as a change of the records), and nothing else is; a write undone before the update, or to a bit no evaluation with
// no options reads, dates nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_stamps.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class ChangeStampsTest : public fixtures::KeptModelTest {};

std::int16_t& MatrixCell(int kind, int row, int cell) {
  return model::Working().base.matrix[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row * kCells + cell)];
}

std::uint8_t& LowByte(std::int16_t& word) { return reinterpret_cast<std::uint8_t&>(word); }

int MatrixRows(int kind) {
  return static_cast<int>(model::Working().base.matrix[static_cast<std::size_t>(kind)].size()) / kCells;
}

// The first byte of the unit's list of entries.
std::uint8_t& UnitListByte(int unit) {
  const std::size_t at = static_cast<std::size_t>(model::OffsetTables().unitEntries[static_cast<std::size_t>(unit)]);
  return model::Model().registry.tables[model::kUnitTable][at];
}

// The pieces an update dated after `before`: the rows of the three kinds
// and the units.
int DatedPieces(const runs::ChangeStamps& stamps, std::uint32_t before) {
  int dated = 0;
  for (int unit = 0; unit <= model::Working().units; ++unit) dated += stamps.Unit(unit) > before ? 1 : 0;
  for (int kind : {model::kGroups, model::kRooms, model::kTeachers}) {
    for (int row = 0; row < MatrixRows(kind); ++row) dated += stamps.Row(kind, row) > before ? 1 : 0;
  }
  return dated;
}

TEST_F(ChangeStampsTest, AWriteDatesWhatItWroteAndNothingElse) {
  SearchWeek week;
  const int first = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA}, week.room)}});
  const int second = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  constexpr int kUnit = -1;
  const struct {
    const char* name;
    std::function<std::uint8_t&()> byte;  // the byte written (bits flipped, then put back)
    int kind;                             // what it dates: a row of the kind, or kUnit
    int number;
    int datedPieces;                      // -1: every piece at once
    std::uint8_t bits = 1;                // the bits flipped
    bool record = false;                  // an element record: dates the records too
  } cases[] = {
      {"teacher row", [&]() -> std::uint8_t& { return LowByte(MatrixCell(model::kTeachers, week.teacher1, 7)); },
       model::kTeachers, week.teacher1, 1},
      {"group row", [&]() -> std::uint8_t& { return LowByte(MatrixCell(model::kGroups, week.groupB, 0)); },
       model::kGroups, week.groupB, 1},
      {"room row", [&]() -> std::uint8_t& { return LowByte(MatrixCell(model::kRooms, week.room, kCells - 1)); },
       model::kRooms, week.room, 1},
      {"teacher gap limits", [&]() -> std::uint8_t& {
         return LowByte(model::Working().placement.teacherGapLimitState[static_cast<std::size_t>(week.teacher2)]);
       },
       model::kTeachers, week.teacher2, 1},
      {"teacher record", [&]() -> std::uint8_t& { return model::TeacherRecord(week.teacher3)[150]; },
       model::kTeachers, week.teacher1, MatrixRows(model::kTeachers), 1, true},
      {"unit attempts", [&]() -> std::uint8_t& { return generator::Run().attempts[static_cast<std::size_t>(second)]; },
       kUnit, second, 1},
      {"unit cell", [&]() -> std::uint8_t& { return model::Working().base.unitCellTable[static_cast<std::size_t>(first)]; },
       kUnit, first, 1},
      {"unit entries", [&]() -> std::uint8_t& { return UnitListByte(second); }, kUnit, second, 1},
      {"unit placing flags", [&]() -> std::uint8_t& { return model::Working().base.unitTraitFlags[static_cast<std::size_t>(first)]; },
       kUnit, first, 1, 0x20},
      {"pending mark of the placing flags", [&]() -> std::uint8_t& {
         return model::Working().base.unitTraitFlags[static_cast<std::size_t>(first)];
       },
       kUnit, first, 0, 0x80},
      {"subject record", [&]() -> std::uint8_t& { return model::SubjectRecord(week.subject)[150]; }, kUnit, first, -1, 1, true},
  };
  const std::vector<std::uint8_t> attempts = generator::Run().attempts;
  generator::Run().attempts.assign(static_cast<std::size_t>(model::Working().units) + 1, 0);
  runs::ChangeStamps stamps;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stamps.Update();
    const std::uint32_t before = stamps.Now();
    std::uint8_t& byte = c.byte();
    byte ^= c.bits;
    stamps.Update();
    byte ^= c.bits;
    EXPECT_EQ(stamps.All() == stamps.Now(), c.datedPieces < 0);
    EXPECT_EQ(stamps.Records() == stamps.Now(), c.record);
    if (c.datedPieces >= 0) {
      EXPECT_EQ(DatedPieces(stamps, before), c.datedPieces);
    }
    if (c.datedPieces > 0) {
      EXPECT_EQ(c.kind == kUnit ? stamps.Unit(c.number) : stamps.Row(c.kind, c.number), stamps.Now());
    }
    stamps.Update();  // dates the byte put back
  }
  generator::Run().attempts = attempts;
}

TEST_F(ChangeStampsTest, AWriteUndoneBeforeTheUpdateDatesNothing) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::ChangeStamps stamps;
  stamps.Update();
  const std::uint32_t before = stamps.Now();
  std::int16_t& cell = MatrixCell(model::kGroups, week.groupA, 3);
  const std::int16_t old = cell;
  cell = 1;
  cell = old;
  stamps.Update();
  EXPECT_LE(stamps.Row(model::kGroups, week.groupA), before);
  EXPECT_LE(stamps.All(), before);
}

}  // namespace
