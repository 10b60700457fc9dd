// The items the data window's menu shares with its context menu, and the
// selection by related elements or cells: greyed when they cannot act.
#include <gtest/gtest.h>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "files/admin_codes.h"
#include "files/timetable_state.h"
#include "data_fixture.h"
#include "model/model.h"
#include "ui/notifications.h"
#include "tests/fixtures/school_builder.h"
#include "window_commands.h"

namespace datatest {
namespace {

constexpr int kRelatedToGroups = 1878 + 4096;
constexpr int kRelatedToCells = 18262;
constexpr int kGoToBlocks = 1868, kGoToUnits = 1869, kGoBack = 1882;

class SharedMenuItemsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    model::ResetUndoSnapshots();
  }
  void TearDown() override {
    model::FreeUndoBuffers();
    DataWindowTest::TearDown();
  }
};

TEST_F(SharedMenuItemsTest, GreyedByTheCurrentElementTheUndoRingAndTheLists) {
  const auto s = fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kTeachers));
  data::SetCurrentElement(0);
  EXPECT_TRUE(Greyed(kDelete)) << "the no-teacher element";
  data::SetCurrentElement(s[5]);
  EXPECT_FALSE(Greyed(kDelete));

  EXPECT_TRUE(Greyed(kUndo)) << "no snapshot";
  model::TakeUndoSnapshot(19, 0);
  EXPECT_FALSE(Greyed(kUndo));

  EXPECT_TRUE(Greyed(kRelatedToGroups)) << "neither blocks nor units";
  EXPECT_TRUE(Greyed(kGoToBlocks));
  fixtures::SetBlocks({fixtures::BlockSpec{0x0FE, {{0, s[0], s[5], {s[2]}}}}});
  EXPECT_FALSE(Greyed(kRelatedToGroups));
  EXPECT_FALSE(Greyed(kGoToBlocks));
  EXPECT_TRUE(Greyed(kRelatedToCells)) << "cells relate through the units only";
  EXPECT_TRUE(Greyed(kGoToUnits)) << "blocks but no units";
  fixtures::SetUnits({fixtures::UnitSpec(0x0FE, {{0, s[0], s[5], {s[2]}}})});
  EXPECT_FALSE(Greyed(kRelatedToCells));
  EXPECT_FALSE(Greyed(kGoToUnits));

  EXPECT_TRUE(Greyed(kGoBack)) << "no window to return to";
  data::DataWindow().returnCommand = kGoToUnits;
  EXPECT_FALSE(Greyed(kGoBack));
  data::DataWindow().movedElement = s[5];
  for (int id : {kDelete, kUndo, kRelatedToGroups, kRelatedToCells, kGoToBlocks, kGoToUnits, kGoBack}) {
    EXPECT_TRUE(Greyed(id)) << "moving: " << id;
  }
  data::DataWindow().returnCommand = 0;
  data::DataWindow().movedElement = -1;
}

// The selections that look at the elements of the kind need one past the
// fixed first element; the search for equal neighbours waits for a move.
TEST_F(SharedMenuItemsTest, SelectionsByValueNeedElementsAndNoMove) {
  constexpr int kRestoreSelection = 1874, kEqualValue = 1881, kByLevelsOrTypes = 1887, kEqualNeighbours = 1890;
  fixtures::NewSchool(5, 6, 7);
  ASSERT_TRUE(Open(model::kSubjects));
  for (int id : {kRestoreSelection, kEqualValue, kByLevelsOrTypes}) EXPECT_TRUE(Greyed(id)) << "no subjects: " << id;
  Close();
  const auto s = fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kSubjects));
  for (int id : {kRestoreSelection, kEqualValue, kByLevelsOrTypes, kEqualNeighbours}) EXPECT_FALSE(Greyed(id)) << id;
  data::DataWindow().movedElement = s[0];
  for (int id : {kRestoreSelection, kEqualValue, kByLevelsOrTypes, kEqualNeighbours}) EXPECT_TRUE(Greyed(id)) << "moving: " << id;
  data::DataWindow().movedElement = -1;
}

// Editing courses, field conditions and timetable types, printing fields
// and the preferences by period wait for a move to end; the Séneca teaching
// type needs the Séneca or Rayuela codes on.
TEST_F(SharedMenuItemsTest, EditingItemsWaitForTheMoveAndTheirData) {
  constexpr int kEditCourses = 1178, kPrintFields = 1217, kFieldCondition = 2570, kTimetableType = 2501,
                kPreferenceHours = 1197, kTeachingType = 2638, kByTeachingType = 2639;
  fixtures::NewSchool(5, 6, 7);
  ASSERT_TRUE(Open(model::kSubjects));
  for (int id : {kPrintFields, kTimetableType}) EXPECT_TRUE(Greyed(id)) << "no subjects: " << id;
  Close();
  const auto s = fixtures::NewSmallSchool("LEN", "Lengua");
  ASSERT_TRUE(Open(model::kSubjects));
  const int items[] = {kEditCourses, kPrintFields, kFieldCondition, kTimetableType, kPreferenceHours};
  for (int id : items) EXPECT_FALSE(Greyed(id)) << id;
  EXPECT_TRUE(Greyed(kTeachingType)) << "codes off";
  EXPECT_TRUE(Greyed(kByTeachingType)) << "codes off";
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kRayuela);
  EXPECT_FALSE(Greyed(kTeachingType));
  EXPECT_FALSE(Greyed(kByTeachingType));
  files::SetAdministrationSystem(files::kItaca);
  EXPECT_TRUE(Greyed(kTeachingType)) << "ITACA codes";
  files::TimetableFile().adminCodes.fill(0);
  data::DataWindow().movedElement = s[0];
  for (int id : items) EXPECT_TRUE(Greyed(id)) << "moving: " << id;
  data::DataWindow().movedElement = -1;
}

// The main menu is set again when the first subject comes or the last goes.
TEST_F(SharedMenuItemsTest, TheMainMenuFollowsTheFirstAndLastSubject) {
  fixtures::NewSchool(5, 6, 7);
  ASSERT_TRUE(Open(model::kSubjects));
  int updates = 0;
  const auto kept = ui::Notifications().updateMainMenuState;
  ui::Notifications().updateMainMenuState = [&updates] { ++updates; };
  data::UpdateDataContextMenu();
  EXPECT_EQ(updates, 0);
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  data::UpdateDataContextMenu();
  EXPECT_EQ(updates, 1);
  fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  data::UpdateDataContextMenu();
  EXPECT_EQ(updates, 1) << "one subject more changes nothing";
  ui::Notifications().updateMainMenuState = kept;
}

}  // namespace
}  // namespace datatest
