// The use of the rooms at one cell: an empty cell, a multiple room holding
// three classes, the classes that need a room and have none, and the groups
// of a room with their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "review_school_fixture.h"
#include "units/dialogs/room_distribution.h"
#include "units/dialogs/room_distribution_dialog.h"

namespace unitstest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kMonday1 = 0;

// Adds to the review school a multiple room and two rooms inside it. The tests then compare what
// RoomUseAtCell returns for a room and a cell with what the dialog draws for the same cell.
class RoomDistributionTest : public ReviewSchoolTest {
 protected:
  // The multiple room M of three places with its rooms L1 and L2.
  void AddMultipleRoom() {
    multiple_ = fixtures::AddElement(model::kRooms, "M", "Laboratorios");
    // Byte 150 holds how many classes the room takes at once.
    model::RoomRecord(multiple_)[150] = 3;
    first_ = fixtures::AddElement(model::kRooms, "L1", "Laboratorio 1");
    second_ = fixtures::AddElement(model::kRooms, "L2", "Laboratorio 2");
    // Byte 147 of a room names the multiple room it belongs to. It is a single byte, so the number
    // must fit in it.
    for (int room : {first_, second_}) model::RoomRecord(room)[147] = static_cast<std::uint8_t>(multiple_);
  }
  fixtures::UnitSpec At(int placement, int room, int subject, int teacher, std::vector<int> groups) const {
    return fixtures::UnitSpec(placement, {fixtures::EntryWords{room, subject, teacher, std::move(groups)}});
  }
  static std::vector<std::string> RowTexts(DialogDriver& d, int id, int row) {
    platform::driver::RecordingCanvas canvas(800, 30);
    d.DrawRow(id, row, {0, 0, 800, 20}, canvas.canvas());
    std::vector<std::string> texts;
    for (const auto& t : canvas.Texts()) texts.push_back(t.text);
    return texts;
  }
  int multiple_ = 0, first_ = 0, second_ = 0;
};

TEST_F(RoomDistributionTest, AnEmptyCellShowsEveryRoomFreeAndNoClassWithoutRoom) {
  AddMultipleRoom();
  const int tuesday = model::MakePlacement(1, 0);
  // Every unit is on Tuesday, so Monday's first period is empty although the units exist.
  fixtures::SetUnits({At(tuesday, room_, mat_, ana_, {g1_}), At(tuesday, 0, len_, lui_, {g2_}), At(tuesday, 0, mat_, ana_, {})});
  for (int room = 1; room < model::ElementCountOfKind(model::kRooms); ++room) {
    // A multiple room answers with a count of classes, so empty is 0, while an ordinary room
    // answers with kRoomFree.
    EXPECT_EQ(units::RoomUseAtCell(room, kMonday1), room == multiple_ ? 0 : units::kRoomFree) << room;
  }
  // The "?" entries make sure that an empty list was really read from the dialog and is not just
  // the starting value.
  std::vector<std::string> missing{"?"}, room{"?"};
  OnDialog("DistribucionAulas", [&](DialogDriver& d) {
    missing = d.Rows(700);
    room = RowTexts(d, 200, model::OrderPositionOf(model::kRooms, room_));
    d.Click(2);
  });
  units::OpenDistribucionAulas(main_, kMonday1);
  EXPECT_TRUE(missing.empty());
  ASSERT_EQ(room.size(), 1u) << "the room's code alone";

  OnDialog("DistribucionAulas", [&](DialogDriver& d) {
    missing = d.Rows(700);
    d.Click(2);
  });
  // The day is in the high byte and the period in the low one, so 1 << 8 is the first period of
  // Tuesday.
  units::OpenDistribucionAulas(main_, 1 << 8);
  EXPECT_EQ(missing, std::vector<std::string>{"2"}) << "Tuesday's class of Luis has no room; Ana's class without groups needs none";
}

TEST_F(RoomDistributionTest, AMultipleRoomOfThreeClassesShowsThreeAndItsMaximaInBrackets) {
  AddMultipleRoom();
  const int eva = fixtures::AddElement(model::kTeachers, "EVA", "Eva");
  fixtures::SetUnits({At(kMonday1, multiple_, mat_, ana_, {g1_}), At(kMonday1, first_, len_, lui_, {g2_}),
                      At(kMonday1, second_, mat_, eva, {g1_})});
  // Classes in L1 and L2 count towards M as well as its own: 1 + 1 + 1 = 3.
  EXPECT_EQ(units::RoomUseAtCell(multiple_, kMonday1), 3);
  // An ordinary room in use answers with the group it holds.
  EXPECT_EQ(units::RoomUseAtCell(first_, kMonday1), g2_);
  std::vector<std::string> row;
  OnDialog("DistribucionAulas", [&](DialogDriver& d) {
    row = RowTexts(d, 200, model::OrderPositionOf(model::kRooms, multiple_));
    d.Click(2);
  });
  units::OpenDistribucionAulas(main_, kMonday1);
  EXPECT_NE(std::find(row.begin(), row.end(), "3 (3)"), row.end());
}

TEST_F(RoomDistributionTest, TheGroupsOfTheChosenRoomAddUpTheirValuesAndRoomZeroShowsNone) {
  // Both classes are in the same room and the first has no groups, so the two rows expected come
  // from the second class alone.
  fixtures::SetUnits({fixtures::UnitSpec(kMonday1, {fixtures::EntryWords{room_, mat_, ana_, {}}, fixtures::EntryWords{room_, len_, lui_, {g1_, g2_}}})});
  model::SetGroupValue(g1_, 1.25F);
  model::SetGroupValue(g2_, 0.5F);
  std::vector<std::string> atZero{"?"}, atRoom;
  std::string zeroTotal, roomTotal;
  OnDialog("DistribucionAulas", [&](DialogDriver& d) {
    // These are read before any click, when the list still stands on room 0, which has no groups
    // and a total of zero.
    atZero = d.Rows(210);
    zeroTotal = d.Text(212);
    d.ClickRow(200, model::OrderPositionOf(model::kRooms, room_));
    atRoom = d.Rows(210);
    roomTotal = d.Text(212);
    d.Click(2);
  });
  units::OpenDistribucionAulas(main_, kMonday1);
  EXPECT_TRUE(atZero.empty());
  EXPECT_EQ(zeroTotal, "Total: 0.000");
  EXPECT_EQ(atRoom.size(), 2u);
  // 1.25 + 0.5 = 1.75, and both values are exact in binary, so the text cannot vary through
  // rounding.
  EXPECT_EQ(roomTotal, "Total: 1.750");
}

}  // namespace
}  // namespace unitstest
