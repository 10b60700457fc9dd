// The unit commands of the editor's unit pane on the item under its
// cursor: deleting a class or a group, duplicating the unit; what the pane
// shows with no unit at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/recording_canvas.h"
#include "services/program_preferences.h"
#include "views/editor_menu_states.h"
#include "views/editor_unit_pane.h"
#include "views/unit_list.h"

namespace apptest {
namespace {

class EditorUnitCommandsTest : public apptest::EditorTest {
 protected:
  // Puts the pane's cursor on the first item of that kind (and value).
  static void PointPaneAt(int kind, int value = -1) {
    views::EditorState& e = views::Editor();
    const std::vector<views::UnitPaneItem> items = views::UnitPaneItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != kind || (value >= 0 && items[i].value != value)) continue;
      e.paneFirstItem = 0;
      e.paneCursorItem = static_cast<int>(i);
      return;
    }
    FAIL() << "no item of kind " << kind;
  }
  static std::vector<fixtures::EntryWords> Entries(int unit) {
    return fixtures::ReadEntries(model::EntriesOfUnitOrBlock(unit, 6));
  }
};

TEST_F(EditorUnitCommandsTest, OnAUnitWithOneClassDeletingItsSubjectDoesNothingAndAGroupIsAsked) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA, w_.groupB}}})}, w_.groupA);
  ClickCell(0, 0);
  PointPaneAt(model::kItemSubject);
  Command(1391);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(Entries(1).size(), 1u);

  PointPaneAt(model::kItemGroup, w_.groupB);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1391);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Borrar grupo?");
  ASSERT_EQ(Entries(1).size(), 1u);
  EXPECT_EQ(Entries(1)[0].groups, std::vector<int>{w_.groupA});
}

TEST_F(EditorUnitCommandsTest, WithGroupsAtTheEndSetDeletingTheHighlightedGroupLineActsOnThatGroup) {
  const int groupC = fixtures::AddGroup("1C");
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA, w_.groupB}},
                            EntryWords{0, w_.len, w_.lui, {groupC}}})},
       w_.groupA);
  services::pref::SetByte(83, 0x01);  // "Pintar grupos al final"
  ClickCell(0, 0);
  PointPaneAt(model::kItemGroup, w_.groupB);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1391);
  const std::vector<fixtures::EntryWords> entries = Entries(1);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].groups, std::vector<int>{w_.groupA});
  EXPECT_EQ(entries[1].groups, std::vector<int>{groupC});
}

// F4 removes the room of the class whose teacher the pane's cursor item
// leads to, not the first class with a room.
TEST_F(EditorUnitCommandsTest, F4RemovesTheRoomOfTheClassUnderThePaneCursor) {
  const int lab = fixtures::AddElement(model::kRooms, "LAB", "Laboratorio");
  for (int teacherPicked : {w_.lui, w_.ana}) {
    CloseEditor();
    Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}, EntryWords{lab, w_.len, w_.lui, {w_.groupB}}})},
         w_.groupA);
    ClickCell(0, 0);
    PointPaneAt(model::kItemTeacher, teacherPicked);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    Key(platform::key::kF4);
    const std::vector<fixtures::EntryWords> entries = Entries(1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].room, teacherPicked == w_.ana ? 0 : w_.room) << teacherPicked;
    EXPECT_EQ(entries[1].room, teacherPicked == w_.lui ? 0 : lab) << teacherPicked;
  }
}

TEST_F(EditorUnitCommandsTest, DuplicatingAddsTheUnitAsTheNewLastUnitAndGoesToIt) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  ClickCell(1, 0);
  PointPaneAt(model::kItemSubject);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1462);
  ASSERT_EQ(model::UnitCount(), 3);
  EXPECT_EQ(Entries(3).size(), 1u);
  EXPECT_EQ(Entries(3)[0].subject & 0xFFF, w_.len);
  EXPECT_EQ(model::GetUnitPlacementWord(3) & 0x7FF, model::kNotPlaced);
  EXPECT_EQ(model::GetUnitChainLink(3) & 0x7FFF, 3);
  EXPECT_NE(views::Editor().unitList, 0);
  EXPECT_EQ(views::SelectedUnitListUnit(), 3);
}

// "Editar unidad..." on a fixed room line asks before the room changes,
// unless the data ask for no question or the user switched it off.
TEST_F(EditorUnitCommandsTest, EditingAFixedRoomAsksBeforeChangingIt) {
  const int other = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat | model::kEntryRoomFixed, w_.ana, {w_.groupA}}})}, w_.groupA);
  model::SetParameterWord(2 * 22, 1);
  // Chooses the room for the pane's room line, with the answers given.
  const auto editRoom = [&](int room, std::vector<int> answers) {
    platform::driver::ClearShownMessageBoxes();
    ClickCell(0, 0);
    PointPaneAt(model::kItemRoom);
    platform::driver::OnDialog("ElijaDato", [room](platform::driver::DialogDriver& d) {
      d.ClickRow(200, model::OrderPositionOf(model::kRooms, room));
      d.Click(1);
    });
    platform::driver::ScriptMessageBoxAnswers(answers);
    Command(1724);
    return Entries(1)[0].room & 0xFF;
  };
  EXPECT_EQ(editRoom(other, {platform::kAnswerNo}), w_.room);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "¿Quitar aula fija? ");
  EXPECT_EQ(editRoom(other, {platform::kAnswerYes}), other);

  // Fixed again (the timetable has flagged units): "No preguntar al quitar
  // aula fija" lets it change without the question.
  services::pref::SetByte(90, 0x08);
  EXPECT_EQ(editRoom(w_.room, {}), w_.room);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// The unit commands of the pane, the format and partner dialogs among them,
// are offered on a unit.
TEST_F(EditorUnitCommandsTest, ThePaneUnitCommandsAreOfferedOnAUnit) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ClickCell(0, 0);
  PointPaneAt(model::kItemSubject);
  for (int id : {1462, 1494, 1483, 1581, 1845, 2628, 1558}) EXPECT_TRUE(ItemOffered(id)) << id;
  EXPECT_FALSE(ItemOffered(1584)) << "the unit is not split";
}

// "Borrar desdoble..." is offered on a unit split with another.
TEST_F(EditorUnitCommandsTest, RemovingASplitIsOfferedOnASplitUnit) {
  constexpr int kSplitRelation = 0x8000;
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}, 0, -1, {kSplitRelation | 2}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}}, 0, -1, {kSplitRelation | 1})},
       w_.groupA);
  ClickCell(0, 0);
  PointPaneAt(model::kItemSubject);
  views::UpdateEditorMenuStates();
  EXPECT_TRUE(ItemOffered(1584));
}

// A subject has no timetable of its own: the pane lists the units of the
// cursor cell, and its unit commands act on the unit of its cursor item.
TEST_F(EditorUnitCommandsTest, OnASubjectThePaneUnitCommandsAreOfferedOnThePanesUnit) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}})}, w_.groupA);
  ShowElement(model::kSubjects, w_.mat);
  ClickCell(0, 0);
  ASSERT_EQ(views::Editor().cursorUnit, 0);
  PointPaneAt(model::kItemSubject);
  views::UpdateEditorMenuStates();
  for (int id : {1462, 1494, 1845}) EXPECT_TRUE(ItemOffered(id)) << id;
  EXPECT_FALSE(ItemOffered(1584));
}

// "Modificar formato..." opens the format of the pane unit's class: two
// incompatible singles become one double.
TEST_F(EditorUnitCommandsTest, ModifyingTheFormatRegroupsThePaneUnitsClass) {
  const EntryWords mat{w_.room, w_.mat, w_.ana, {w_.groupA}};
  Open({UnitSpec(At(0, 0), {mat}, 0, -1, {2}), UnitSpec(At(1, 0), {mat}, 0, -1, {1})}, w_.groupA);
  model::AllocateUndoBuffers();
  ClickCell(0, 0);
  PointPaneAt(model::kItemSubject);
  platform::driver::OnDialog("CambiarFormato", [](platform::driver::DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "11");
    d.Type(103, "2");
    d.Click(1);
  });
  Command(1494);
  EXPECT_EQ(model::CountChainUnits(1), 2);
  EXPECT_EQ(model::GetUnitPlacementWord(1) & 0x7FF, model::kNotPlaced);
}

// On a free cell the pane shows the teachers' gaps as they stand: Ana has two
// gaps on Monday, Luis one on Tuesday; the current record at the left, the
// worst excess over the allowances (no classes left to place: the gaps
// themselves) at column 50, the timetable file below.
TEST_F(EditorUnitCommandsTest, WithNoUnitThePaneShowsTheTeachersGaps) {
  Open({UnitSpec(At(0, 0), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
        UnitSpec(At(0, 3), {EntryWords{w_.room, w_.len, w_.ana, {w_.groupA}}}),
        UnitSpec(At(1, 0), {EntryWords{w_.room, w_.mat, w_.lui, {w_.groupB}}}),
        UnitSpec(At(1, 2), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}})},
       w_.groupA);
  ClickCell(2, 0);
  ASSERT_EQ(views::UnitPaneItemCount(), 0);
  platform::driver::RecordingCanvas recorder(1200, 100);
  views::PaintUnitPane(recorder.canvas(), Child(views::kUnitPane));
  const int cw = views::FontCharWidth();
  std::vector<std::pair<std::string, int>> firstRow;
  std::string secondRow;
  for (const auto& t : recorder.Texts()) {
    if (t.rect.top == 0) firstRow.emplace_back(t.text, t.rect.left / cw);
    if (t.rect.top > 0 && t.rect.left == 0) secondRow = t.text;
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"Huec:", 0},  {"MáxH:", 12}, {"NºPr:", 24}, {"3", 5},  {"2", 17}, {"1", 29},
      {"Huec:", 50}, {"MáxH:", 62}, {"NºPr:", 74}, {"3", 55}, {"2", 67}, {"1", 79}};
  EXPECT_EQ(firstRow, expected);
  EXPECT_EQ(secondRow, services::ShellState().currentFilePath);
}

TEST_F(EditorUnitCommandsTest, ChangingTheFormatByDraggingListsTheClusterOfThePaneUnit) {
  const EntryWords maths{w_.room, w_.mat, w_.ana, {w_.groupA}};
  Open({UnitSpec(At(0, 0), {maths}, 0, -1, {2}), UnitSpec(At(1, 0), {maths}, 0, -1, {1}),
        UnitSpec(At(2, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupA}}})},
       w_.groupA);
  ClickCell(0, 0);
  PointPaneAt(model::kItemSubject);
  std::vector<std::string> rows;
  std::string format;
  platform::driver::OnDialog("CambiaFormatoArrastrando", [&](platform::driver::DialogDriver& d) {
    rows = d.Rows(200);
    format = d.Text(122);
    d.Click(2);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(Editor(), 1558));
  EXPECT_EQ(rows, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(format, "Fto:11");
  EXPECT_EQ(model::AreUnitsLinked(1, 2), 1) << "cancelled";
}

}  // namespace
}  // namespace apptest
