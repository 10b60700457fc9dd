// The totals lines under the preference grid: the label and total of the
// current element, highlighted when its units do not fit its free cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data_fixture.h"
#include "model/model.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/system_colours.h"
#include "platform/window.h"
#include "tests/fixtures/school_builder.h"

namespace datatest {
namespace {

constexpr int kNextHighlightedTotals = 1238;

class ElementUseTest : public DataWindowTest {
 protected:
  // The texts of the lines, and whether each was drawn highlighted.
  std::vector<std::pair<std::string, bool>> Lines(int element, int* mask) {
    platform::driver::RecordingCanvas recording(1200, 200);
    *mask = data::DrawElementUse(&recording.canvas(), element);
    const platform::ColourRef highlighted = platform::SystemColour(platform::SysColour::HighlightText);
    std::vector<std::pair<std::string, bool>> texts;
    for (const auto& t : recording.Texts()) texts.emplace_back(t.text, t.textColour == highlighted);
    return texts;
  }

  // Units of the group that are not placed, one per unit.
  void GiveUnits(const School& s, int count) {
    std::vector<fixtures::UnitSpec> units;
    for (int i = 0; i < count; ++i) units.emplace_back(0x0FE, std::vector<fixtures::EntryWords>{{0, s.mat, s.ana, {s.g1}}});
    fixtures::SetUnits(units);
  }

  // Leaves `free` blank cells in the group's week, "N" in the others.
  void LeaveFreeCells(int group, int free) {
    std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(group));
    for (int c = 0; c < 30; ++c) model::SetGridMark(grid, c / 6, c % 6, c < free ? model::kMarkBlank : model::kMarkNo);
  }
};

TEST_F(ElementUseTest, ASubjectShowsItsHoursNeverHighlightedAndItsDistributionPairsWithoutUnits) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  fixtures::WriteWords(model::kDistributionPairTable, {s.ana, s.len, s.lui, s.len, s.ana, s.mat, 0xFFFF});
  ASSERT_TRUE(Open(model::kSubjects));
  int mask = -1;
  const auto lines = Lines(s.len, &mask);
  EXPECT_EQ(mask, 0);
  ASSERT_EQ(lines.size(), 4u);  // the last: the format totals, no classes
  EXPECT_EQ(lines[3].first, "0");
  EXPECT_EQ(lines[0], std::make_pair(std::string("TH:"), false));
  EXPECT_EQ(lines[1], std::make_pair(std::string("0"), false));
  EXPECT_EQ(lines[2].first, " - NAR:2");
  EXPECT_EQ(data::DescribeElementUse(s.len, 0), 0);
}

TEST_F(ElementUseTest, AGroupWithAsManyUnitsAsFreeCellsFitsAndOneUnitMoreIsHighlighted) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  GiveUnits(s, 3);
  LeaveFreeCells(s.g1, 3);
  ASSERT_TRUE(Open(model::kGroups));
  int mask = -1;
  auto lines = Lines(s.g1, &mask);
  EXPECT_EQ(mask, 0);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, "TU:");
  EXPECT_EQ(lines[1], std::make_pair(std::string("3"), false));

  GiveUnits(s, 4);
  Close();
  ASSERT_TRUE(Open(model::kGroups));
  lines = Lines(s.g1, &mask);
  EXPECT_EQ(mask, 5);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::make_pair(std::string("4"), true));
  EXPECT_EQ(data::DescribeElementUse(s.g1, 0), 5);
  EXPECT_EQ(data::DescribeElementUse(s.g1, 1), 5);
}

TEST_F(ElementUseTest, PlacedUnitsCountOnceACellOnlyWhereTheElementsGridIsNotBlank) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  const fixtures::EntryWords ofG1{0, s.mat, s.ana, {s.g1}};
  const fixtures::EntryWords ofG2{0, s.mat, s.ana, {s.g2}};
  // Two units of 1A on Tuesday's third period, one of 1B on Monday's first
  // and one of 1A on Wednesday's first, whose cell stays blank.
  fixtures::SetUnits({fixtures::UnitSpec(0x102, {ofG1}), fixtures::UnitSpec(0x102, {ofG1}),
                      fixtures::UnitSpec(0x000, {ofG2}), fixtures::UnitSpec(0x200, {ofG1})});
  std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(s.g1));
  model::SetGridMark(grid, 1, 2, model::kMarkNo);
  model::SetGridMark(grid, 0, 0, model::kMarkNo);
  model::Halves halves{};
  EXPECT_EQ(model::TallyElementInUnits(model::kGroups, s.g1, &halves), 1);
  EXPECT_EQ(halves, (model::Halves{1, 0}));
  EXPECT_EQ(model::TallyElementInUnits(model::kSubjects, s.mat, nullptr), 0);
}

TEST_F(ElementUseTest, ATeacherIsHighlightedWhenItsClassesCannotReachItsMinimumPerDay) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  std::vector<fixtures::UnitSpec> units;
  for (int i = 0; i < 4; ++i) units.emplace_back(0x0FE, std::vector<fixtures::EntryWords>{{0, s.mat, s.lui, {s.g1}}});
  fixtures::SetUnits(units);
  std::uint8_t* record = model::TeacherRecord(s.lui);
  model::ConditionValueByLetter(record, 82, 5);   // days of class
  model::ConditionValueByLetter(record, 90, 6);   // most classes a day
  struct Case {
    int minimumPerDay;
    int mask;
  };
  // Four classes of one period over five days leave a day without class.
  for (const Case c : {Case{3, 5}, Case{1, 5}, Case{0, 0}}) {
    model::ConditionValueByLetter(record, 84, c.minimumPerDay);
    ASSERT_TRUE(Open(model::kTeachers));
    int mask = -1;
    const auto lines = Lines(s.lui, &mask);
    EXPECT_EQ(mask, c.mask) << c.minimumPerDay;
    EXPECT_EQ(data::DescribeElementUse(s.lui, 0), c.mask);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].first, "TU:");
    EXPECT_EQ(lines[1], std::make_pair(std::string("4"), c.mask != 0));
    EXPECT_EQ(lines[2].first, "-");
    EXPECT_EQ(lines[3], std::make_pair(std::string("0"), false));
    EXPECT_EQ(lines.back().first, "4");  // four classes of one period
    Close();
  }
  // Teacher 1 ("Sin profesor") has no limits to meet.
  ASSERT_TRUE(Open(model::kTeachers));
  int mask = -1;
  EXPECT_EQ(Lines(0, &mask).front().first, "TH:");
  EXPECT_EQ(mask, 0);
}

TEST_F(ElementUseTest, WithTwoShiftsARoomOverItsMorningCellsIsHighlightedThoughItsTotalFits) {
  // Mornings are periods 1-3, afternoons 4-6.
  fixtures::NewSchool(5, 6, 4);
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  const int group = fixtures::AddElement(model::kGroups, "1A", "Primero A");
  fixtures::AddElement(model::kRooms, "SA", "Sin aula");
  const int room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  const int teacher = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  // The group has mornings only; the room two free morning cells and every
  // afternoon cell free: 17 in all.
  for (int day = 0; day < 5; ++day) {
    for (int period = 0; period < 6; ++period) {
      if (period >= 3) model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), day, period, model::kMarkNo);
      if (period < 3 && day * 3 + period >= 2) {
        model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(room)), day, period, model::kMarkNo);
      }
    }
  }
  ASSERT_EQ(model::DayTables().dayHalfCount, 2);
  for (const int units : {2, 3}) {
    std::vector<fixtures::UnitSpec> list;
    for (int i = 0; i < units; ++i) {
      list.emplace_back(0x0FE, std::vector<fixtures::EntryWords>{{room, subject, teacher, {group}}});
    }
    fixtures::SetUnits(list);
    ASSERT_TRUE(Open(model::kRooms));
    int mask = -1;
    const auto lines = Lines(room, &mask);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], std::make_pair(std::to_string(units), units == 3)) << units;
    EXPECT_EQ(mask, units == 3 ? 5 : 0) << units;
    EXPECT_EQ(data::DescribeElementUse(room, 0), mask) << units;
    Close();
  }
}

// A cursor step asks for the totals lines to be painted again, for the new
// current element, with the rest of the window.
TEST_F(ElementUseTest, ACursorStepRepaintsTheTotalsLines) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  GiveUnits(s, 3);
  ASSERT_TRUE(Open(model::kTeachers));
  platform::DispatchPending();
  ASSERT_EQ(platform::UpdateArea(window_).Height(), 0);
  data::SetCurrentElement(s.ana);
  const platform::Rect pending = platform::UpdateArea(window_);
  for (int region : {8, 12}) {
    const platform::Rect line = data::DataWindow().regions[static_cast<std::size_t>(region)].rect;
    EXPECT_TRUE(pending.left <= line.left && pending.top <= line.top && pending.bottom >= line.bottom) << region;
  }
}

// The format totals count each class once: three one-period units that
// exclude each other are three classes of one period, two units that follow
// each other on a day one class of two.
TEST_F(ElementUseTest, TheFormatTotalsCountEachClassOnce) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  const std::vector<fixtures::EntryWords> mat{{0, s.mat, s.ana, {s.g1}}};
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, mat, 0, -1, {2, 3}), fixtures::UnitSpec(0x0FE, mat, 0, -1, {1, 3}),
                      fixtures::UnitSpec(0x0FE, mat, 0, -1, {1, 2}), fixtures::UnitSpec(0x0FE, mat, 0, 5),
                      fixtures::UnitSpec(0x0FE, mat, 0, 4)});
  for (const int kind : {model::kSubjects, model::kGroups}) {
    ASSERT_TRUE(Open(kind));
    int mask = -1;
    const auto lines = Lines(kind == model::kSubjects ? s.mat : s.g1, &mask);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().first, "3-1") << kind;
    Close();
  }
}

TEST_F(ElementUseTest, NothingIsDescribedWithoutBlocksUnitsOrDistributionPairs) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kGroups));
  int mask = -1;
  EXPECT_TRUE(Lines(s.g1, &mask).empty());
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(data::DescribeElementUse(-1, 0), 0);
}

TEST_F(ElementUseTest, CtrlUGoesRoundToTheNextElementWithHighlightedTotals) {
  auto s = fixtures::NewSmallSchoolAs<School>("LEN", "Lengua");
  GiveUnits(s, 4);
  LeaveFreeCells(s.g1, 3);
  LeaveFreeCells(s.g2, 0);  // 1B, without units, fits
  ASSERT_TRUE(Open(model::kGroups));
  platform::driver::ClearShownMessageBoxes();
  const int highlighted = model::OrderPositionOf(model::kGroups, s.g1);
  data::SetListCursor(model::kGroups, model::OrderPositionOf(model::kGroups, s.g2));
  Command(kNextHighlightedTotals);  // from 1B round to 1A
  EXPECT_EQ(Cursor(), highlighted);
  EXPECT_TRUE(LastMessageText().empty());

  GiveUnits(s, 3);
  Close();
  ASSERT_TRUE(Open(model::kGroups));
  platform::driver::ClearShownMessageBoxes();
  Command(kNextHighlightedTotals);
  EXPECT_EQ(LastMessageText(), "No se ha encontrado el dato");
}

}  // namespace
}  // namespace datatest
