// The rooms of no group or teacher and their possible errors: a group that
// owns the room by its classes, subjects that share an abbreviation, the
// notice off a room column and the layout switch that keeps the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/screen_capture.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "review_school_fixture.h"
#include "services/program_preferences.h"
#include "units/dialogs/room_owner_review.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using units::kRoomReviewOfUnits;

// Sent with Command once the dialog scripts are queued, since the review opens its dialogs while
// the command runs.
constexpr int kCmdRoomOwners = 2764;

class RoomOwnerReviewTest : public ReviewSchoolTest {
 protected:
  // The base set-up runs first because LAB is added to the school it leaves behind. The number
  // that AddElement returns is kept, since the tests both place classes in the room and look up
  // its flags by it.
  void SetUp() override {
    ReviewSchoolTest::SetUp();
    lab_ = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  }
  // One unplaced unit with a single class for a single group. The units count from 1 in the order
  // they are handed to the fixture, so the expected records below read as positions in those
  // lists.
  fixtures::UnitSpec In(int room, int subject, int teacher, int group) const {
    return fixtures::UnitSpec(model::kNotPlaced, {fixtures::EntryWords{room, subject, teacher, {group}}});
  }
  static bool Has(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }
  int lab_ = 0;
};

// 1A has two of its three classes in LAB, which is more than half. 1B has its one class there too,
// so the share alone does not decide: 1A comes out as the owner, with two classes against one, and
// unit 4 is the error. Unit 3 is a class of 1A in another room; it is neither a record of LAB nor
// an error.
TEST_F(RoomOwnerReviewTest, AGroupWithMoreThanHalfItsClassesInTheRoomOwnsItAndTheOtherUnitsAreErrors) {
  // 1A: two of its three classes in LAB; 1B once.
  fixtures::SetUnits({In(lab_, mat_, ana_, g1_), In(lab_, len_, ana_, g1_), In(room_, mat_, lui_, g1_), In(lab_, len_, lui_, g2_)});
  units::RoomReview review;
  units::FillRoomRecords(review, lab_, true);
  EXPECT_EQ(review.roomRecords, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(review.errorRecords, std::vector<int>{4});
  // The flags are indexed by element number, with different bits for rooms and for subjects, so
  // the same vector answers for a room here and for subjects in the next test.
  EXPECT_NE(review.errorFlags[static_cast<std::size_t>(lab_)] & units::kErrorRoom, 0);
}

// Neither group owns LAB: 1A has one of its three classes there and 1B one of its five, counting
// the ART units. The subjects taught in LAB then decide what is an error elsewhere. Unit 3 repeats
// MAT itself, and unit 4 has another subject whose abbreviation differs from it only in case.
TEST_F(RoomOwnerReviewTest, WithoutAnOwnerClassesOfItsSubjectsElsewhereAreErrorsAlsoByAbbreviation) {
  const int mat2 = fixtures::AddElement(model::kSubjects, "mat", "Matematicas 2");
  const int art = fixtures::AddElement(model::kSubjects, "ART", "Arte");
  // LAB: MAT of 1A and LEN of 1B, each group with most classes elsewhere.
  fixtures::SetUnits({In(lab_, mat_, ana_, g1_), In(lab_, len_, lui_, g2_), In(room_, mat_, lui_, g2_), In(room_, mat2, lui_, g2_),
                      In(room_, art, lui_, g1_), In(room_, art, lui_, g1_), In(room_, art, lui_, g2_), In(room_, art, lui_, g2_)});
  units::RoomReview review;
  units::FillRoomRecords(review, lab_, true);
  EXPECT_TRUE(Has(review.errorRecords, 3)) << "MAT in another room";
  EXPECT_TRUE(Has(review.errorRecords, 4)) << "a subject with the same abbreviation";
  // ART is not taught in LAB, so its classes in the other room stay out of the errors.
  EXPECT_FALSE(Has(review.errorRecords, 5));
  // The namesake is flagged although it has no class in LAB: sharing the abbreviation is enough.
  EXPECT_NE(review.errorFlags[static_cast<std::size_t>(mat2)] & units::kErrorSubject, 0);
  EXPECT_EQ(review.errorFlags[static_cast<std::size_t>(art)] & units::kErrorSubject, 0);
}

// Button 11000 leaves one layout for the other, so three scripts are queued: first layout, second
// layout, first again. TAL is chosen in the first and must still be selected in the third. Each
// group and each teacher has one class in either room, an even split that leaves both rooms in the
// list.
TEST_F(RoomOwnerReviewTest, ADoubleClickOffARoomColumnAsksForOneAndTheSizeSwitchesBackAtTheSameRoom) {
  const int other = fixtures::AddElement(model::kRooms, "TAL", "Taller");
  OpenListingAll({In(lab_, mat_, ana_, g1_), In(lab_, len_, lui_, g2_), In(other, mat_, ana_, g2_), In(other, len_, lui_, g1_)});
  std::vector<std::string> rooms;
  int shownRows = -1;
  OnDialog("AulasNogrupoNoprofe", [&](DialogDriver& d) {
    rooms = d.Rows(100);
    d.ClickRow(100, 1);
    shownRows = static_cast<int>(d.Rows(200).size());
    d.ClickRow(200, 0);
    // The units list needs the keyboard before the arrow keys can move its cursor. Two steps take
    // it off the room column, so the double click is answered with the message.
    d.Focus(200);
    d.PressKey(platform::key::kRight);
    d.PressKey(platform::key::kRight);  // the subject column
    d.DoubleClickRow(200, 0);
    d.Click(11000);
  });
  std::vector<int> selected;
  OnDialog("AulasNogrupoNoprofe1", [](DialogDriver& d) { d.Click(11000); });
  OnDialog("AulasNogrupoNoprofe", [&](DialogDriver& d) {
    selected = d.SelectedRows(100);
    d.Click(2);
  });
  Command(kCmdRoomOwners);
  EXPECT_EQ(rooms, (std::vector<std::string>{std::to_string(lab_), std::to_string(other)}));
  EXPECT_EQ(shownRows, 2);
  EXPECT_EQ(Texts(), std::vector<std::string>{"El cursor debe estar en un aula"});
  EXPECT_EQ(selected, std::vector<int>{1});
  // Two switches cancel out and leave the top two bits of the layout byte at 0.
  EXPECT_EQ(services::pref::Byte(services::pref::kRoomReviewLayout) & 0xC0, 0);
}

TEST_F(RoomOwnerReviewTest, TheRoomInUseIsDrawnInTheColourTableOfItsKindWithThatTablesTextColour) {
  OpenListingAll({In(lab_, mat_, ana_, g1_), In(lab_, len_, lui_, g2_)});
  // The colours and the association byte outlive the test, so they are copied here and put back
  // after the command.
  auto& shell = services::ShellState();
  const auto keptTables = shell.colourTables;
  const auto keptTexts = shell.cursorTextColours;
  const std::uint8_t keptAssociation = services::pref::Byte(services::pref::kColourAssociation + model::kRooms);
  // The table number sits two bits up in the byte: index 2 is stored as 8.
  services::pref::SetByte(services::pref::kColourAssociation + model::kRooms, 2 << 2);  // the third table
  // A table takes 64 entries of four bytes, so the one with index 2 starts at byte 512. The search
  // further down recognises the marked text by this value.
  services::WriteU32(&shell.colourTables[2 * 64 * 4], 0x00C0FFEEu);
  shell.cursorTextColours[2] = 0x00123456u;
  std::vector<platform::driver::DrawnText> drawn;
  OnDialog("AulasNogrupoNoprofe", [&](DialogDriver& d) {
    d.ClickRow(100, 0);
    platform::driver::RecordingCanvas canvas(800, 40);
    d.DrawRow(200, 1, {0, 0, 800, 20}, canvas.canvas());
    drawn = canvas.Containing("LAB");
    d.Click(2);
  });
  Command(kCmdRoomOwners);
  // Put back before the ASSERT, which on failure leaves the test at once and would let the altered
  // colours reach later tests.
  shell.colourTables = keptTables;
  shell.cursorTextColours = keptTexts;
  services::pref::SetByte(services::pref::kColourAssociation + model::kRooms, keptAssociation);
  // The room can be drawn more than once in the row; the text wanted is the one on the planted
  // background.
  const auto marked = std::find_if(drawn.begin(), drawn.end(), [](const auto& t) { return t.backColour == 0x00C0FFEEu; });
  ASSERT_NE(marked, drawn.end());
  EXPECT_EQ(marked->textColour, 0x00123456u);
}

// A unit of many classes makes the rows wider than the lists: one step of
// the bar under the errors list shows every row of the room's units shifted
// sideways on the screen, as a fresh paint of the list shows it, and the
// errors list with them.
TEST_F(RoomOwnerReviewTest, OneStepOfTheColumnsBarShiftsEveryRowOnTheScreen) {
  std::vector<fixtures::EntryWords> classes;
  for (int i = 0; i < 12; ++i) classes.push_back({lab_, i % 2 == 0 ? mat_ : len_, i % 2 == 0 ? ana_ : lui_, {g1_, g2_}});
  OpenListingAll({fixtures::UnitSpec(model::kNotPlaced, classes), In(lab_, mat_, ana_, g1_), In(lab_, len_, lui_, g2_)});
  using platform::driver::CaptureContents;
  using platform::driver::Crop;
  using platform::driver::RenderedContents;
  int rows = 0, from = 0, to = 0, shifted = 0, stale = 0;
  OnDialog("AulasNogrupoNoprofe", [&](DialogDriver& d) {
    d.ClickRow(100, 0);
    const platform::WindowHandle units = platform::DialogItem(d.Handle(), 200);
    const platform::WindowHandle errors = platform::DialogItem(d.Handle(), 201);
    const platform::WindowHandle bar = platform::DialogItem(d.Handle(), 324);
    rows = platform::ListCount(units);
    // Taken from the screen without a repaint, so a row that the step did not redraw would still
    // show its old pixels.
    const platform::driver::ScreenCapture before = CaptureContents(units);
    from = platform::ScrollControlPosition(bar);
    platform::driver::HoldScrollArrow(bar, false, 1);
    to = platform::ScrollControlPosition(bar);
    const platform::driver::ScreenCapture after = CaptureContents(units);
    // Each row is cut out of both captures at the same rectangle. An unchanged row adds nothing,
    // so the total reaches the row count when all of them have moved.
    for (int row = 0; row < rows; ++row) {
      const platform::Rect r = platform::ListItemRect(units, row);
      shifted += platform::driver::SameCapture(Crop(before, r), Crop(after, r)) ? 0 : 1;
    }
    // The differences of both lists are summed, so 0 requires that each of them matches its fresh
    // paint.
    stale = platform::driver::DifferingPixels(after, RenderedContents(units)) +
            platform::driver::DifferingPixels(CaptureContents(errors), RenderedContents(errors));
    d.Click(2);
  });
  Command(kCmdRoomOwners);
  // Checked first and fatally: with no rows at all, shifted would equal rows at 0 and prove
  // nothing.
  ASSERT_EQ(rows, 3);
  EXPECT_EQ(to, from + 1);
  EXPECT_EQ(shifted, rows);
  EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace unitstest
