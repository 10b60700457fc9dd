// "Asignar aulas por asignaturas y grupos..." as the user meets it: the room
// lists written in AsignaGenAulasGr, the passes that give placed classes
// without room the listed rooms (single-room lists first, then rooms free
// in every linked cell, then with the third pass the fewest conflicts),
// the most linked classes first, one undo step, and the ".aad" file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "files/files.h"
#include "platform/testing/chooser_script.h"
#include "reports/reports.h"
#include "services/program_preferences.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kListsSubjects = 102;
constexpr int kListsGroups = 202;
constexpr int kListsRooms = 302;
constexpr int kListsAdd = 310;
constexpr int kListsAppend = 500;
constexpr int kListsThirdPass = 501;
constexpr int kListsAssign = 703;

class RoomListsTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    a2_ = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
    a3_ = fixtures::AddElement(model::kRooms, "A3", "Aula 3");
    groupC_ = fixtures::AddGroup("1C");
    groupD_ = fixtures::AddGroup("1D");
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  static int Row(int kind, int element) { return model::OrderPositionOf(kind, element); }
  // The room of the unit's class (the command leaves the unit index to be
  // built again by the next reader).
  static int RoomOf(int unit, int entry = 0) {
    model::RebuildUnitIndex();
    int room = -1;
    int n = 0;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
      if (n++ == entry) room = e.room;
    });
    return room;
  }
  // Runs the command with the units; the dialog script writes the lists.
  void Run(const std::vector<UnitSpec>& units, const platform::driver::DialogScript& lists,
           std::vector<int> answers = {platform::kAnswerNo}) {
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    OnDialog("ElijaFormaAsign1", [](DialogDriver& d) { d.Click(1); });
    OnDialog("AsignaGenAulasGr", lists);
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers(std::move(answers));
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kSubjectGroupRoomsCommand));
    platform::DispatchPending();
  }
  // The rooms listed for the subject, in order, then the given options, then "Asignar".
  platform::driver::DialogScript ListForSubject(int subject, std::vector<int> rooms, bool thirdPass) {
    return [=, this](DialogDriver& d) {
      d.ClickRow(kListsSubjects, Row(model::kSubjects, subject));
      for (const int room : rooms) {
        d.ClickRow(kListsRooms, Row(model::kRooms, room), true);
        d.Click(kListsAdd);
        d.ClickRow(kListsSubjects, Row(model::kSubjects, subject));
        if (!d.Checked(kListsAppend)) d.Click(kListsAppend);
      }
      if (thirdPass) d.Click(kListsThirdPass);
      d.Click(kListsAssign);
    };
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }

  Week w_{};
  int a2_ = 0;
  int a3_ = 0;
  int groupC_ = 0;
  int groupD_ = 0;
};

// Ana's two linked sessions stand on Monday 1 and 2 without room; Luis
// holds A2 on Monday 2 (and A3 there in the last case); Pepe's class
// already has A1.
TEST_F(RoomListsTest, ListedRoomsGoWhereTheyAreFreeByPass) {
  struct Case {
    const char* name;
    std::vector<int> list;
    bool a3BusyToo;
    bool thirdPass;
    int first, second;
  };
  const std::vector<Case> cases = {
      {"a single room goes where it is free, even with a busy linked cell", {a2_}, false, false, a2_, 0},
      {"two rooms: the one free in both cells", {a2_, a3_}, false, false, a3_, a3_},
      {"no common free room: nothing without the third pass", {a2_, a3_}, true, false, 0, 0},
      {"third pass: the first of the fewest conflicts", {a2_, a3_}, true, true, a2_, 0},
  };
  for (const Case& c : cases) {
    std::vector<UnitSpec> units = {UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}}, 0, 2),
                                   UnitSpec(At(0, 1), {{0, w_.mat, w_.ana, {w_.groupA}}}, 0, 1),
                                   UnitSpec(At(0, 1), {{a2_, w_.len, w_.lui, {w_.groupB}}}),
                                   UnitSpec(At(0, 2), {{w_.room, w_.mat, w_.pep, {w_.groupB}}})};
    if (c.a3BusyToo) units.push_back(UnitSpec(At(0, 1), {{a3_, w_.len, w_.pep, {groupC_}}}));
    Run(units, ListForSubject(w_.mat, c.list, c.thirdPass));
    EXPECT_EQ(RoomOf(1), c.first) << c.name;
    EXPECT_EQ(RoomOf(2), c.second) << c.name;
    EXPECT_EQ(RoomOf(4), w_.room) << c.name << ": a real room stays";
    EXPECT_EQ(Boxes().back(), "Terminado correctamente") << c.name;
  }
}

// Luis's class on Monday 1 is linked to five other cells (as many as days):
// the next period in its chain and one class on each other day. It is
// served first and takes A2 before Ana's lone class there.
TEST_F(RoomListsTest, TheMostLinkedClassesAreServedFirstAndOneUndoTakesAllBack) {
  std::vector<UnitSpec> units = {UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})};
  const std::vector<int> cells = {At(0, 0), At(0, 1), At(1, 0), At(2, 0), At(3, 0), At(4, 0)};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int unit = 2 + static_cast<int>(i);
    std::vector<int> related;
    for (int other = 4; other <= 7; ++other) {
      if (other != unit) related.push_back(other);
    }
    if (unit >= 4) related.insert(related.begin(), {2, 3});
    const int link = unit == 2 ? 3 : unit == 3 ? 2 : -1;
    units.push_back(UnitSpec(cells[i], {{0, w_.mat, w_.lui, {w_.groupB}}}, 0, link, related));
  }
  Run(units, ListForSubject(w_.mat, {a2_}, false));
  EXPECT_EQ(RoomOf(1), 0);
  for (int unit = 2; unit <= 7; ++unit) EXPECT_EQ(RoomOf(unit), a2_) << unit;
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, reports::kSubjectGroupRoomsUndoAction);
  EXPECT_EQ(model::Model().modifiedFlags & model::kDataEditFlags, model::kDataEditFlags);
  ASSERT_EQ(model::RestoreUndoSnapshot(0), 0);
  for (int unit = 2; unit <= 7; ++unit) EXPECT_EQ(RoomOf(unit), 0) << unit;
}

TEST_F(RoomListsTest, ARoomAddedTwiceIsStoredOnceAndReplacingStartsTheListAnew) {
  std::vector<int> appended;
  std::vector<int> replaced;
  auto list = [this] {
    std::vector<int> rooms;
    for (const int r : reports::RoomListOf(0, w_.mat)) {
      if (r != 0) rooms.push_back(r);
    }
    return rooms;
  };
  Run({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})}, [&](DialogDriver& d) {
    const int mat = Row(model::kSubjects, w_.mat);
    for (const int room : {a2_, a3_, a2_}) {
      d.ClickRow(kListsSubjects, mat);
      d.ClickRow(kListsRooms, Row(model::kRooms, room), true);
      d.Click(kListsAdd);
      if (!d.Checked(kListsAppend)) d.Click(kListsAppend);
    }
    appended = list();
    d.Click(kListsAppend);
    d.ClickRow(kListsSubjects, mat);
    d.ClickRow(kListsRooms, Row(model::kRooms, a3_), true);
    d.Click(kListsAdd);
    replaced = list();
    d.Click(2);
  }, {platform::kAnswerYes});
  EXPECT_EQ(appended, (std::vector<int>{a2_, a3_}));
  EXPECT_EQ(replaced, (std::vector<int>{a3_}));
}

TEST_F(RoomListsTest, SwitchingTheLayoutKeepsTheSelectionsOfTheThreeLists) {
  std::vector<std::vector<int>> before;
  std::vector<std::vector<int>> after;
  OnDialog("AsignaGenAulasGr1", [&](DialogDriver& d) {
    for (const int id : {kListsSubjects, kListsGroups, kListsRooms}) after.push_back(d.SelectedRows(id));
    d.Click(2);
  });
  Run({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})}, [&](DialogDriver& d) {
    d.ClickRow(kListsSubjects, Row(model::kSubjects, w_.len));
    d.ClickRow(kListsGroups, Row(model::kGroups, w_.groupB));
    d.ClickRow(kListsRooms, Row(model::kRooms, a2_), true);
    d.ClickRow(kListsRooms, Row(model::kRooms, a3_), true);
    for (const int id : {kListsSubjects, kListsGroups, kListsRooms}) before.push_back(d.SelectedRows(id));
    d.Click(11000);
  });
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[2].size(), 2u);
  EXPECT_EQ(after, before);
  services::pref::ToggleBits(services::pref::kRoomAssignmentLayouts, reports::kRoomListsSecondLayout);
}

TEST_F(RoomListsTest, TheListsAreWrittenAndReadBackEqual) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "vako_listas.aad";
  std::filesystem::remove(file);
  std::vector<std::uint8_t> written;
  std::vector<std::uint8_t> read;
  Run({UnitSpec(At(0, 0), {{0, w_.mat, w_.ana, {w_.groupA}}})}, [&](DialogDriver& d) {
    d.ClickRow(kListsSubjects, Row(model::kSubjects, w_.len));
    d.ClickRow(kListsGroups, Row(model::kGroups, w_.groupB), true);
    d.ClickRow(kListsRooms, Row(model::kRooms, a3_), true);
    d.Click(kListsAdd);
    written = files::RoomListsBytes();
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    d.Click(700);
    for (const std::span<std::uint8_t> list : {reports::RoomListOf(0, w_.len), reports::RoomListOf(1, w_.groupB)}) {
      std::fill(list.begin(), list.end(), 0);
    }
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(file)});
    d.Click(701);
    read = files::RoomListsBytes();
    d.Click(2);
  });
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(read, written);
  EXPECT_EQ(written[3 + 64 * w_.len], a3_);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace apptest
