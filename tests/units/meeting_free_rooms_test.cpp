// The rooms that stand empty while a meeting takes place: which rooms count
// as free, giving one to the meeting and taking it back from the dialog, and
// undo after the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/painted_texts.h"
#include "review_school_fixture.h"
#include "ui/list_drawing.h"
#include "units/dialogs/meeting_free_rooms.h"
#include "units/units.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::PaintedText;

constexpr int kCmdFreeRoomsDuringMeetings = 2765;
constexpr int kUnitChangedMark = 0x200;
constexpr std::uint8_t kMeetingSubjectFlag = 0x04;

class MeetingFreeRoomsTest : public ReviewSchoolTest {
 protected:
  // Unit 1 the meeting of Ana and Luis, without rooms. A1 holds a class of
  // Ana only (free); A2 a class of Ana and one of Eva (not free); A3 is
  // used by nobody (not free).
  std::vector<fixtures::UnitSpec> Meeting() {
    reu_ = fixtures::AddElement(model::kSubjects, "REU", "Reunion");
    model::SubjectRecord(reu_)[145] |= kMeetingSubjectFlag;
    a2_ = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    a3_ = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
    eva_ = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
    using fixtures::EntryWords;
    return {fixtures::UnitSpec(model::kNotPlaced, {EntryWords{0, reu_, ana_, {}}, EntryWords{0, reu_, lui_, {g1_}}}),
            fixtures::UnitSpec(model::kNotPlaced, {EntryWords{room_, mat_, ana_, {g1_}}}),
            fixtures::UnitSpec(model::kNotPlaced, {EntryWords{a2_, mat_, ana_, {g1_}}}),
            fixtures::UnitSpec(model::kNotPlaced, {EntryWords{a2_, len_, eva_, {g2_}}})};
  }
  static int RoomOfEntry(int unit, int entry) { return fixtures::ReadEntries(model::UnitEntryListAt(unit) + 2)[entry].room; }
  static bool Changed(int unit) { return (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kUnitChangedMark) != 0; }
  int reu_ = 0, a2_ = 0, a3_ = 0, eva_ = 0;
};

TEST_F(MeetingFreeRoomsTest, OnlyRoomsUsedByMeetingTeachersAloneAreFree) {
  fixtures::SetUnits(Meeting());
  EXPECT_EQ(units::MeetingUnits(), std::vector<int>{1});
  EXPECT_EQ(units::MarkFreeRoomsForMeeting(1), 1);
  EXPECT_EQ(units::MarkedFreeRooms(), std::vector<int>{room_});
}

TEST_F(MeetingFreeRoomsTest, ARingOfEquivalentRoomsCountsAsUsedWhereOneOfItsRoomsIs) {
  std::vector<fixtures::UnitSpec> units = Meeting();
  model::RoomRecord(room_)[146] = static_cast<std::uint8_t>(a3_);
  model::RoomRecord(a3_)[146] = static_cast<std::uint8_t>(room_);
  fixtures::SetUnits(units);
  EXPECT_EQ(units::MarkFreeRoomsForMeeting(1), 2);
  EXPECT_EQ(units::MarkedFreeRooms(), (std::vector<int>{room_, a3_}));
}

TEST_F(MeetingFreeRoomsTest, DoubleClickingAFreeRoomTwiceGivesItAndTakesItBackAndUndoRestoresTheUnit) {
  OpenListingAll(Meeting());
  std::vector<std::string> meetings, rooms;
  int afterGiving = -1, afterTaking = -1;
  OnDialog("AULASVACIASREUNIONES", [&](DialogDriver& d) {
    meetings = d.Rows(200);
    rooms = d.Rows(201);
    d.DoubleClickRow(201, 0);
    afterGiving = RoomOfEntry(1, 0);
    d.DoubleClickRow(201, 0);
    afterTaking = RoomOfEntry(1, 0);
    d.DoubleClickRow(201, 0);
    d.Click(2);
  });
  Command(kCmdFreeRoomsDuringMeetings);
  EXPECT_EQ(meetings, std::vector<std::string>{"1"});
  EXPECT_EQ(rooms, std::vector<std::string>{std::to_string(room_)});
  EXPECT_EQ(afterGiving, room_) << "the first entry without room";
  EXPECT_EQ(afterTaking, 0);
  EXPECT_EQ(RoomOfEntry(1, 0), room_);
  EXPECT_TRUE(Changed(1));

  model::RestoreUndoSnapshot(0);
  EXPECT_EQ(RoomOfEntry(1, 0), 0);
  EXPECT_FALSE(Changed(1));
}

// What the dialog shows of its controls as drawn on the screen.
std::vector<std::string> ShownTexts(const DialogDriver& d, int control) {
  std::vector<std::string> texts;
  for (const PaintedText& t : platform::driver::RenderedTexts(d.Handle())) {
    if (t.painter == platform::DialogItem(d.Handle(), control)) texts.push_back(t.text);
  }
  return texts;
}

// The placement cell of the meeting's row as drawn: its day and, two
// characters further, its period.
struct DrawnPlacement {
  std::string day, period;
  int periodIn = 0;  // pixels from the day's left to the period's
};
DrawnPlacement PlacementShown(const DialogDriver& d) {
  std::vector<PaintedText> texts;
  for (const PaintedText& t : platform::driver::RenderedTexts(d.Handle())) {
    if (t.painter == platform::DialogItem(d.Handle(), 200)) texts.push_back(t);
  }
  if (texts.size() < 4) return {};
  return {texts[2].text, texts[3].text, texts[3].box.left - texts[2].box.left};
}

// Placed and unplaced meetings show their day and period from 1, or 0 and
// 0, the period two characters after the day.
TEST_F(MeetingFreeRoomsTest, TheMeetingsPlacementShowsItsDayAndTwoCharactersFurtherItsPeriod) {
  struct Case {
    int placement;
    DrawnPlacement shown;
  };
  for (const Case& c : {Case{model::kNotPlaced, {"0", "0"}}, Case{model::MakePlacement(1, 2), {"2", "3"}}}) {
    std::vector<fixtures::UnitSpec> units = Meeting();
    units.front().header = c.placement;
    OpenListingAll(units);
    DrawnPlacement shown;
    OnDialog("AULASVACIASREUNIONES", [&](DialogDriver& d) {
      shown = PlacementShown(d);
      d.Click(2);
    });
    Command(kCmdFreeRoomsDuringMeetings);
    EXPECT_EQ(shown.day, c.shown.day);
    EXPECT_EQ(shown.period, c.shown.period);
    EXPECT_NEAR(shown.periodIn, 2 * ui::ListCharWidth(), 1) << "placement " << c.placement;
  }
}

// The unplaced meeting's row as the dialog opens: its free rooms, its
// number and "0", "0" for the placement before its entries; then a clicked
// room's description stays on the screen while the meetings list repaints.
TEST_F(MeetingFreeRoomsTest, TheUnplacedMeetingShowsZerosAndAClickedRoomItsDescription) {
  OpenListingAll(Meeting());
  std::vector<std::string> row, description, afterGiving;
  OnDialog("AULASVACIASREUNIONES", [&](DialogDriver& d) {
    row = ShownTexts(d, 200);
    d.ClickRow(201, 0);
    description = ShownTexts(d, 123);
    d.DoubleClickRow(201, 0);
    afterGiving = ShownTexts(d, 123);
    d.Click(2);
  });
  Command(kCmdFreeRoomsDuringMeetings);
  ASSERT_GE(row.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 5), (std::vector<std::string>{"1", "1", "0", "0", "REU  "}));
  ASSERT_EQ(description.size(), 1u);
  EXPECT_NE(description.front().find("Aula 1"), std::string::npos) << description.front();
  EXPECT_EQ(afterGiving, description);
}

TEST_F(MeetingFreeRoomsTest, SwitchingTheSizeReopensTheOtherLayoutAtTheSameMeeting) {
  std::vector<fixtures::UnitSpec> units = Meeting();
  units.push_back(units.front());
  OpenListingAll(units);
  std::vector<int> selected;
  OnDialog("AULASVACIASREUNIONES", [](DialogDriver& d) {
    d.ClickRow(200, 1);
    d.Click(11000);
  });
  OnDialog("AULASVACIASREUNIONES1", [&](DialogDriver& d) {
    selected = d.SelectedRows(200);
    d.Click(11000);
  });
  OnDialog("AULASVACIASREUNIONES", [](DialogDriver& d) { d.Click(2); });
  Command(kCmdFreeRoomsDuringMeetings);
  EXPECT_EQ(selected, std::vector<int>{1});
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
}  // namespace unitstest
