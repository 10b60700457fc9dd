// The window kit over a real school: the chooser lists the school's
// elements in their display order, leaves out those a block already names,
// puts a kind's order back after the user re-sorted it, and the list font
// travels with the timetable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/font_record.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "services/shell_state.h"
#include "school_fixture.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/notifications.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

using uitest::kList;
constexpr int kSort = 105;

class SchoolListsTest : public uitest::SchoolTest {};

TEST_F(SchoolListsTest, ChooserListsTheTeachersInTheirDisplayOrder) {
  OnDialog("ElijaDato", [](DialogDriver& d) {
    // PT1, VA1, RE1, MU1, EF2, EF1, ING2, ING1, the tutors TU12 to TU1, and
    // last "Sin profesor", whose abbreviation is blank.
    std::vector<std::string> expected{"P", "V", "R", "M", "E", "E", "I", "I"};
    expected.resize(20, "T");
    expected.push_back("");
    EXPECT_EQ(d.Rows(kList), expected);
    EXPECT_EQ(d.Text(100), "1/21");
    EXPECT_NE(d.Text(103).find("Pedagogía Terapéutica"), std::string::npos) << d.Text(103);
    d.ClickRow(kList, 3);
    EXPECT_NE(d.Text(103).find("Música"), std::string::npos) << d.Text(103);
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 20, ui::kChooseAny, 3, 0, 0), 17);   // MU1
}

TEST_F(SchoolListsTest, ChooserLeavesOutTheRoomsTheBlockAlreadyHas) {
  // Block 1 is the Lengua of group 1A, in room 1.
  constexpr int kBlock = 1;
  constexpr int kRoomOfBlock = 1;
  ASSERT_TRUE(model::BlockHasElement(kBlock, model::kRooms, kRoomOfBlock));
  const int options = model::kRooms | ui::kChooseExceptBlockElements;
  OnDialog("ElijaDato", [](DialogDriver& d) {
    d.DoubleClickRow(kList, kRoomOfBlock);
    EXPECT_TRUE(d.IsOpen());
    d.DoubleClickRow(kList, kRoomOfBlock + 1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseNotInBlock, options, kBlock, 0), kRoomOfBlock + 1);
  // The element the caller keeps stays choosable.
  OnDialog("ElijaDato", [](DialogDriver& d) { d.DoubleClickRow(kList, kRoomOfBlock); });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseNotInBlock, options, kBlock, kRoomOfBlock),
            kRoomOfBlock);
}

TEST_F(SchoolListsTest, ChooserPutsTheOrderBackAfterTheUserReSorted) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  std::uint8_t& handOrder = model::Model().header[model::kHandOrderOffset + model::kSubjects];
  // The sort keys dialog of the data windows: the subjects in reverse order, by hand.
  ui::Notifications().editSortKeys = [&](platform::WindowHandle, int kind) {
    for (int p = 0; p < subjects; ++p) model::SetOrderSlotAt(kind, p, subjects - 1 - p);
    handOrder = 0x80;
    return true;
  };
  OnDialog("ElijaDato", [&](DialogDriver& d) {
    EXPECT_EQ(d.Rows(kList).front(), "L");   // LEN
    d.ClickRow(kList, 1);                     // MAT
    d.Click(kSort);
    EXPECT_EQ(d.Rows(kList).front(), "A");   // APO
    EXPECT_EQ(d.SelectedRows(kList), std::vector<int>{subjects - 2});   // MAT still chosen
    d.Click(1);
  });
  EXPECT_EQ(ui::ChooseElement(platform::kNoWindow, 0, ui::kChooseAny, model::kSubjects, 0, 0), 1);
  EXPECT_EQ(model::ElementAtOrderPosition(model::kSubjects, 0), 0);
  EXPECT_EQ(handOrder, 0);
}

TEST_F(SchoolListsTest, TheListFontTravelsWithTheTimetable) {
  platform::FontRecord chosen{};
  platform::SetFontHeight(chosen, -12);
  platform::SetFontFaceName(chosen, "Courier New");
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerFont(chosen)});
  ui::ChooseListFont();
  EXPECT_EQ(files::TimetableFile().header.screenFont, chosen);
  EXPECT_EQ(model::Model().modifiedFlags & model::kEnvironmentEditFlags, model::kEnvironmentEditFlags);

  // A timetable without a font of its own keeps the program's; one with a font brings it.
  auto& program = services::ShellState().fonts.listFontRecord;
  platform::FontRecord other = chosen;
  platform::SetFontHeight(other, -16);
  program = other;
  files::TimetableFile().header.screenFont.fill(0);
  ui::TakeListFontFromHeader();
  EXPECT_EQ(program, other);
  files::TimetableFile().header.screenFont = chosen;
  ui::TakeListFontFromHeader();
  EXPECT_EQ(program, chosen);
}

}  // namespace
