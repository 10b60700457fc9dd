// The period rows of the options dialogs' period list, the periods an
// element's timetable prints and the chosen elements dropped when they have
// nothing to print.
#include <gtest/gtest.h>

#include "files/files.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/message_boxes.h"
#include "print/output_lists.h"
#include "print/print_state.h"
#include "print/printed_periods.h"
#include "print/timetable_option_choices.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace print;

class PrintedPeriods : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    ASSERT_EQ(platform::LoadResources(), "");
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    PrintState() = TimetablePrintState{};
  }
  void TearDown() override {
    std::fill_n(model::ElementMarkArray(), model::kElementMarkArraySize, 0);
    PrintState() = TimetablePrintState{};
    KeptModelTest::TearDown();
  }
  // Every day and the periods given chosen.
  static void ChooseDaysAndPeriods(std::initializer_list<int> periods) {
    for (int day = 0; day < model::DayCount(); ++day) PrintMark(day) |= kMarkDayPrinted;
    for (int p : periods) PrintMark(p) |= kMarkPeriodPrinted;
    BuildDayPeriodOutputFlags();
  }
};

TEST_F(PrintedPeriods, APeriodRowShowsItsLabelTimesAndFirstFourHourTypes) {
  fixtures::NewMathSchool();
  model::Parameters()[model::kPeriodLabelOffset] = '1';
  model::SetParameterWord(model::kPeriodStartOffset, 8 * 60);
  model::SetParameterWord(model::kPeriodEndOffset, 9 * 60);
  model::Parameters()[model::kPeriodOptionOffset] = 0x01 | 0x04 | 0x10 | 0x40 | 0x80;  // types 1, 3, 5, 7, 8
  EXPECT_EQ(PeriodListRowText(0, kPeriodRowsPlain), "1  8:00- 9:00 1357");
  files::PeriodFill(0, 0) = 0x82;  // Monday: background C, marked for the listings
  files::PeriodFill(2, 0) = 0x01;
  EXPECT_EQ(PeriodListRowText(0, kPeriodRowsBackground), "1  8:00- 9:00 1357 CABAA");
  EXPECT_EQ(PeriodListRowText(0, kPeriodRowsDayMarks), "1  8:00- 9:00 1357 L    ");
  files::PeriodFill(0, 0) = 0;
  files::PeriodFill(2, 0) = 0;
}

TEST_F(PrintedPeriods, EmptyLinkedPeriodsPrintBlankByTheirKind) {
  const auto [s, a, b] = fixtures::NewMathSchool();
  const int t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, s, t, {a}}})});
  model::SetNonSimultaneousEntry(2, 16, 3);  // periods 2 and 3 may not hold classes at once
  model::SetNonSimultaneousEntry(3, 16, 2);
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  ChooseDaysAndPeriods({0, 2, 3});
  PrintState().optionBytes[kOptBlankCompatible] = 1;
  EXPECT_EQ(MarkPrintedPeriods(model::kGroups, a), 2);
  const PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  EXPECT_EQ(flags.flags[kDayPeriodSlots + 0], kSlotChosen | kSlotPrinted);
  EXPECT_EQ(flags.flags[kDayPeriodSlots + 2], kSlotChosen | kSlotPrinted | kSlotCompatible);
  EXPECT_EQ(flags.flags[kDayPeriodSlots + 3], kSlotChosen | kSlotIncompatible);
  EXPECT_EQ(flags.flags[kDayPeriodSlots + 1], 0);
  EXPECT_EQ(flags.chosenPeriods, 2);
  PrintState().optionBytes[kOptBlankIncompatible] = 1;
  EXPECT_EQ(MarkPrintedPeriods(model::kGroups, a), 3);
  PrintState().optionBytes = {};
  EXPECT_EQ(MarkPrintedPeriods(model::kGroups, b), 0);  // no class and no blank periods
}

TEST_F(PrintedPeriods, ElementsWithoutClassesInTheChosenCellsAreDropped) {
  const auto [s, a, b] = fixtures::NewMathSchool();
  const int t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  const int idle = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(1, 4), {{0, s, t, {a}}})});
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  ChooseDaysAndPeriods({3, 4});
  PrintMark(t) |= kMarkOutput;
  PrintMark(idle) |= kMarkOutput;
  // Without "Imprimir sólo los que tengan clase" every chosen one stays.
  EXPECT_EQ(CountElementsWithClasses(model::kTeachers), 2);
  PrintState().optionBytes[kOptOnlyWithClasses] = 1;
  EXPECT_EQ(CountElementsWithClasses(model::kTeachers), 1);
  EXPECT_NE(PrintMark(t) & kMarkOutput, 0);
  EXPECT_EQ(PrintMark(idle) & kMarkOutput, 0);
  // Period 4 no longer chosen: nothing is left to print.
  PrintMark(4) &= static_cast<std::uint8_t>(~kMarkPeriodPrinted);
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(CountElementsWithClasses(model::kTeachers), 0);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "No hay elementos que imprimir");
  (void)b;
}

TEST_F(PrintedPeriods, ATeacherWithoutRealGroupsCountsThroughClassesWithoutGroups) {
  const auto [s, a, b] = fixtures::NewMathSchool();
  const int t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::Parameters()[model::kPeriodOptionOffset + 0] = 0x01;
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, s, t, {}}})});
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  ChooseDaysAndPeriods({0});
  PrintMark(t) |= kMarkOutput;
  // Hour type 1 with "only teachers with real groups": this teacher has no
  // group anywhere, so the rule does not apply to them.
  model::Output().hourTypeFilter = 0x01 | model::kTeachersThroughRealGroups;
  EXPECT_EQ(CountElementsWithClasses(model::kTeachers), 1);
  EXPECT_EQ(model::Output().hourTypeFilter, 0x01 | model::kTeachersThroughRealGroups);
  (void)a;
  (void)b;
}

// The hour types chosen decide which elements print, not which of their
// periods do: a period whose class is of another type keeps its row.
TEST_F(PrintedPeriods, TheHourTypesLeaveThePeriodsWithClassesPrinted) {
  const auto [s, a, b] = fixtures::NewMathSchool();
  const int t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  model::Parameters()[model::kPeriodOptionOffset + 0] = 0x01;
  model::Parameters()[model::kPeriodOptionOffset + 1] = 0x02;
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, s, t, {a}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 1), {{0, s, t, {a}}})});
  fixtures::Built built;
  ASSERT_EQ(built.result, 0);
  ChooseDaysAndPeriods({0, 1});
  model::Output().hourTypeFilter = 0x01;
  EXPECT_EQ(MarkPrintedPeriods(model::kGroups, a), 2);
  EXPECT_EQ(PrintState().dayPeriods.flags[kDayPeriodSlots + 1], kSlotChosen | kSlotPrinted);
  model::Output().hourTypeFilter = 0;
  (void)b;
}

}  // namespace
