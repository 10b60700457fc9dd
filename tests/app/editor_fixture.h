#pragma once
// The timetable editor opened through the main window on a small week of
// units, and what its tests do as the user: clicks on cells, keys through
// the editor's accelerator table, commands, and what the menu offers.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"

namespace apptest {

using fixtures::EntryWords;
using fixtures::UnitSpec;
using platform::WindowHandle;

// Five days of six periods, all of them in the morning.
struct Week {
  int mat, len;
  int groupA, groupB;
  int room;
  int ana, lui, pep;
};

inline Week NewWeek(int firstAfternoon = 7) {
  fixtures::NewSchool(5, 6, firstAfternoon);
  Week w{};
  w.mat = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  w.len = fixtures::AddElement(model::kSubjects, "LEN", "Lengua");
  w.groupA = fixtures::AddGroup("1A");
  w.groupB = fixtures::AddGroup("1B");
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  w.room = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  w.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  w.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  w.pep = fixtures::AddElement(model::kTeachers, "PEP", "Pepe");
  return w;
}

inline int At(int day, int period) { return model::MakePlacement(day, period); }

// What a search that finds nothing says.
constexpr const char* kNotFound = "No se encuentra";

class EditorTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    views::Editor() = views::EditorState{};
    w_ = NewWeek();
  }
  void TearDown() override {
    CloseEditor();
    views::Editor() = views::EditorState{};
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }

  // Closes the editor when it is open, so that the next Open builds it afresh.
  static void CloseEditor() {
    if (Editor() != platform::kNoWindow) platform::DestroyAppWindow(Editor());
  }

  // Writes the units and opens the editor on the group.
  void Open(const std::vector<UnitSpec>& units, int group) {
    OpenWith(units, views::kEditorCommand);
    ShowGroup(group);
  }
  // Writes the units and opens the form of the main menu's command.
  void OpenWith(const std::vector<UnitSpec>& units, int command) {
    fixtures::SetUnits(units);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    ASSERT_NE(Editor(), platform::kNoWindow);
  }
  static WindowHandle Editor() { return services::ShellState().workWindow; }
  static WindowHandle Child(int id) { return platform::ChildById(Editor(), id); }
  static void ShowGroup(int group) { ShowElement(model::kGroups, group); }
  static void ClickListRow(int kind, int element) {
    const WindowHandle list = Child(views::kFirstListControl + kind);
    const platform::Rect r = platform::ListItemRect(list, model::OrderPositionOf(kind, element));
    platform::driver::Click(list, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    platform::DispatchPending();
  }
  // A click on the element's row in its list makes it current.
  static void ShowElement(int kind, int element) {
    views::EditorState& e = views::Editor();
    // The list may already follow the cursor unit's class to that row, and a
    // click on the selected row changes nothing.
    platform::SetListCurrent(Child(views::kFirstListControl + kind), -1);
    ClickListRow(kind, element);
    ASSERT_EQ(e.currentKind, kind);
    ASSERT_EQ(e.currentElement, element);
  }
  static platform::Point CellPoint(int day, int period) {
    const views::EditorGeometry& g = views::Editor().geometry;
    return {g.zoomedLabelWidth + g.zoomedCellWidth * day + g.zoomedCellWidth / 2,
            g.headerHeight + g.zoomedCellHeight * views::ShownIndexOfPeriod(period) + g.zoomedCellHeight / 2};
  }
  static void ClickCell(int day, int period) {
    platform::driver::Click(Child(views::ActiveGrid()), CellPoint(day, period));
    platform::RepaintNow(Child(views::ActiveGrid()));
  }
  // A key as the main loop gives it to the editor: through its accelerator
  // table (a key without an accelerator does nothing there).
  static void Key(int key, unsigned modifiers = 0) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    down.window = Editor();
    platform::ApplyAccelerator(Editor(), services::ShellState().workAccelerators, down);
    platform::DispatchPending();
  }
  // F9 on the unit at the first cell, the cursor to the second, F9.
  static void Move(int fromDay, int fromPeriod, int toDay, int toPeriod) {
    ClickCell(fromDay, fromPeriod);
    Key(platform::key::kF9);
    ClickCell(toDay, toPeriod);
    Key(platform::key::kF9);
  }
  // Ctrl+F9 on the cursor's cell, "Intercambiar horas" answered with the
  // other period (1-based); the dialog's caption as it showed.
  static std::string SwapCursorPeriodWith(int otherPeriod) {
    std::string caption;
    platform::driver::OnDialog("PideHorInter", [&](platform::driver::DialogDriver& d) {
      caption = d.Caption();
      d.SetText(31, std::to_string(otherPeriod));
      d.Click(1);
    });
    Key(platform::key::kF9, platform::mod::kControl);
    return caption;
  }
  // Ctrl+Z back to before the newest change; the editor opens again.
  static void UndoNewestChange() {
    platform::driver::OnDialog("DeshacerCambios", [](platform::driver::DialogDriver& d) { d.Click(101); });
    Key('Z', platform::mod::kControl);
    platform::DispatchPending();
  }
  static int CellOf(int unit) { return model::CellOfPlacementWord(model::GetUnitPlacementWord(unit)); }
  static int Cell(int day, int period) { return day * model::PeriodsPerDay() + period; }
  static int NewestUndoAction() {
    const int slot = model::UndoSlotOfAge(0);
    return slot < 0 ? -1 : model::UndoSlot(slot).action;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& b : platform::driver::ShownMessageBoxes()) texts.push_back(b.text);
    return texts;
  }
  static bool ItemOffered(int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(Editor()), platform::MenuItemRef::Id(id));
    return (state & (platform::menuflag::kGrey | platform::menuflag::kDisabled)) == 0;
  }

  // A command as the editor's menu gives it.
  static void Command(int id) {
    platform::Message c;
    c.id = platform::Msg::Command;
    c.commandId = id;
    platform::SendMsg(Editor(), c);
    platform::DispatchPending();
  }

  Week w_{};
};

}  // namespace apptest
