/*
 * Drives the main window through its commands, menu messages and close message, and checks what
 * they leave in the model, the shell state and the status bar. A test sets up its case by writing
 * straight into the shared Model(), ShellState() and AppState(), or by registering its own action
 * for a command id. Answers to message boxes, dialogs and choosers are scripted before the command
 * that asks for them, because the questions come up while the call is still running. The boxes
 * shown are then read back in order, so a test with a second step clears the list in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/testing/dialog_script.h"
#include "app/app_state.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "app/status_help.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "files/course_records.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "ui/notes_editor.h"

namespace {

using platform::driver::ClearShownMessageBoxes;
using platform::driver::ScriptMessageBoxAnswers;
using platform::driver::ShownMessageBoxes;

class MainWindowTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // Boxes shown while the shell started would otherwise shift the counts and indexes the tests
    // read.
    ClearShownMessageBoxes();
  }

  // A work window whose Close is refused (its own save question cancelled)
  // or accepted.
  platform::WindowHandle OpenWorkWindow(bool refusesToClose) {
    // The two behaviours need two class names: a class is registered only once and its procedure
    // keeps the refusesToClose it captured then, so under a shared name the second kind of window
    // would behave like the first.
    platform::WindowClass work;
    work.name = refusesToClose ? "PruebaTrabajoTerco" : "PruebaTrabajo";
    work.procedure = [refusesToClose](const platform::Message& m) -> std::intptr_t {
      // Returning 0 here swallows the message before DefaultProcedure sees it, so the window stays
      // open.
      if (m.id == platform::Msg::Close && refusesToClose) return 0;
      // The shell must forget the handle as the window goes, or later commands would take a
      // destroyed window for the open work window.
      if (m.id == platform::Msg::Destroy) services::ShellState().workWindow = platform::kNoWindow;
      return platform::DefaultProcedure(m);
    };
    if (!platform::WindowClassRegistered(work.name)) platform::RegisterWindowClass(work);
    platform::WindowSpec spec;
    spec.className = work.name;
    spec.rect = {0, 0, 300, 200};
    spec.parent = main_;
    services::ShellState().workWindow = platform::CreateAppWindow(spec);
    return services::ShellState().workWindow;
  }
};

TEST_F(MainWindowTest, ClosingKeepsTheProgramWhileTheWorkWindowRefuses) {
  const platform::WindowHandle work = OpenWorkWindow(true);
  app::SendCloseMessage(main_);
  EXPECT_TRUE(platform::WindowExists(main_));
  EXPECT_TRUE(platform::WindowExists(work));
  // The flag has to be down again after a refused close, as the program goes on running.
  EXPECT_FALSE(app::AppState().closing);

  // Destroying the window directly sends no Close, so even the stubborn one goes; its Destroy
  // branch empties workWindow before the next window is opened.
  platform::DestroyAppWindow(work);
  OpenWorkWindow(false);
  app::SendCloseMessage(main_);
  EXPECT_FALSE(platform::WindowExists(main_));
}

TEST_F(MainWindowTest, CancelInTheSaveQuestionStopsNew) {
  fixtures::AddNumbered(model::kSubjects, 4, "AS", "Asignatura");
  fixtures::AddNumbered(model::kGroups, 3, "G", "Grupo");
  // With unmodified data there would be nothing to save, and the question that this test cancels
  // would not come.
  model::Model().modifiedFlags = 1;
  app::RegisterShellCommands();
  services::ShellState().currentFilePath = "/tmp/colegio";

  // One answer for each box, in order: the third goes to the save question, and Cancel there must
  // leave the subjects and the file path as they were.
  ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerCancel});
  app::DispatchCommand(1001);
  ASSERT_EQ(ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "¿Nuevo horario?\nSe borrarán todos los datos");
  EXPECT_NE(ShownMessageBoxes()[2].text.find("¿Grabar?"), std::string::npos);  // the save question
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());  // the conditions did not open
  EXPECT_EQ(model::ElementCount(model::kCountSubjects), 4);
  EXPECT_EQ(services::ShellState().currentFilePath, "/tmp/colegio");
}

TEST_F(MainWindowTest, NewWithOnlyTheDefaultRecordsAsksTheShortQuestion) {
  int conditionsDialogs = 0;
  platform::driver::OnDialog("CondicInic0", [&](platform::driver::DialogDriver& d) {
    ++conditionsDialogs;
    d.Click(101);
  });
  app::RegisterShellCommands();
  // The short question depends on there being almost no data: the four element kinds together may
  // hold two records at most. The test before this one adds 4 subjects and 3 groups and gets the
  // longer text.
  ASSERT_LE(model::ElementCount(0) + model::ElementCount(1) + model::ElementCount(2) +
                model::ElementCount(3), 2);
  ScriptMessageBoxAnswers({platform::kAnswerYes});
  app::DispatchCommand(1001);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "¿Nuevo horario?");
  // 0x1E0 sets bits 5 to 8 and leaves bit 0 clear, the bit other tests set to stand for changed
  // data.
  EXPECT_EQ(model::Model().modifiedFlags, 0x1E0);
  EXPECT_EQ(conditionsDialogs, 1);
}

// The new timetable counts no courses, though the records of the school it
// replaced are still held: the file saved then opens again without a fault.
TEST_F(MainWindowTest, ANewTimetableAfterASchoolWithCoursesIsSavedAsOneThatOpens) {
  fixtures::AddNumbered(model::kSubjects, 4, "AS", "Asignatura");
  fixtures::AddNumbered(model::kGroups, 3, "G", "Grupo");
  // The value returned is the index of the inserted course, so 0 and then 1 show that both went
  // in.
  ASSERT_EQ(files::InsertBlankCourse(0), 0);
  ASSERT_EQ(files::InsertBlankCourse(1), 1);
  model::Model().modifiedFlags = 1;
  platform::driver::OnDialog("CondicInic0", [](platform::driver::DialogDriver& d) { d.Click(101); });
  ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes, platform::kAnswerNo});  // no save
  app::DispatchCommand(1001);
  ASSERT_EQ(model::CourseCount(), 0);

  const fixtures::ScratchFolder scratch("new_courses");
  const std::string path = (scratch.path() / "nuevo.tod").string();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  ASSERT_EQ(files::SaveTimetableFileAs(main_), 1);
  // From here on the list holds only what opening the file shows, so an empty list means it opened
  // without a complaint.
  ClearShownMessageBoxes();
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(path)});
  EXPECT_EQ(files::OpenTimetableCommand(main_), 1);
  // The text after << is evaluated only when the check fails, and then the list has a first
  // element to read.
  EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownMessageBoxes()[0].text;
  EXPECT_EQ(files::CourseRecordCount(), 0);
}

TEST_F(MainWindowTest, DataGuardsStopCommandsWithTheirMessage) {
  int runs = 0;
  // The test's own action takes the place of the command's, so runs stays 0 only if the guard
  // stops the command before its action.
  app::RegisterCommandAction(1128, [&](int) { ++runs; });
  app::DispatchCommand(1128);
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No hay asignaturas");

  // With subjects and groups present the same command gets past the first guard and stops at the
  // next missing data, the units.
  fixtures::AddNumbered(model::kSubjects, 2, "AS", "Asignatura");
  fixtures::AddNumbered(model::kGroups, 2, "G", "Grupo");
  ClearShownMessageBoxes();
  app::DispatchCommand(1128);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No hay unidades");
  EXPECT_EQ(runs, 0);
}

TEST_F(MainWindowTest, ReopenCommandBringsTheWorkWindowBack) {
  std::vector<int> order;
  app::RegisterCommandAction(1106, [&](int id) {
    order.push_back(id);
    // The action names itself as the command to run again, as one that opens a work window would.
    app::AppState().reopenCommand = 1106;
  });
  app::RegisterCommandAction(1009, [&](int id) { order.push_back(id); });
  fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  fixtures::AddGroup("1A");
  app::DispatchCommand(1106);
  // Gives command 1009 a work window that agrees to close. The expected order is 1106 from the
  // first dispatch, 1009, then 1106 again without being dispatched by the test.
  OpenWorkWindow(false);
  app::DispatchCommand(1009);
  EXPECT_EQ(order, (std::vector<int>{1106, 1009, 1106}));
}

TEST_F(MainWindowTest, MenuGreysCommandsWithoutTheirSubsystemOrData) {
  app::UpdateMainMenuState();
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  ASSERT_NE(menu, platform::kNoMenu);
  // Looks at the grey bit alone, so other state bits of the item do not matter.
  auto grey = [&](int id) {
    return (platform::MenuItemState(menu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  };
  EXPECT_FALSE(grey(1059));  // Salir
  EXPECT_FALSE(grey(1162));  // help
  EXPECT_TRUE(grey(1003));   // Grabar without a file name
  EXPECT_TRUE(grey(1168));   // substitutions need units
  EXPECT_TRUE(grey(1024));   // only the default room exists

}

// Every item the main menu offers reaches an action through the dispatcher.
TEST_F(MainWindowTest, EveryEnabledMenuItemHasADispatchedCommand) {
  // A school with data enables the items that depend on it; with an empty one many would be grey
  // and skipped below.
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  app::UpdateMainMenuState();
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  const platform::MenuTemplate* tree = platform::FindMenuTemplate("ProgHorTod");
  ASSERT_NE(tree, nullptr);
  // A stack of items still to visit replaces recursion. It holds pointers into the template, which
  // the walk does not change.
  std::vector<const platform::MenuItemTemplate*> pending;
  for (const auto& item : tree->items) pending.push_back(&item);
  int walked = 0;
  while (!pending.empty()) {
    const platform::MenuItemTemplate* item = pending.back();
    pending.pop_back();
    // The inner items are pushed before the popup itself is skipped, otherwise the contents of
    // submenus would not be checked.
    for (const auto& inner : item->items) pending.push_back(&inner);
    if (item->popup || item->separator || item->id == 0) continue;
    if ((platform::MenuItemState(menu, platform::MenuItemRef::Id(item->id)) & platform::menuflag::kGrey) != 0) continue;
    ++walked;
    EXPECT_TRUE(app::FindCommandSpec(item->id) != nullptr && app::CommandAvailable(item->id))
        << item->id << " " << item->text;
  }
  // Keeps the test from passing without having checked much, for instance if nearly every item
  // were grey.
  EXPECT_GT(walked, 50);
}

TEST_F(MainWindowTest, ModifiedStateAndStatusHelp) {
  model::Model().modifiedFlags = 1;
  app::DispatchCommand(1116);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Se han modificado:\n Datos: Sí   Entorno: No");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Aviso");

  const platform::WindowHandle bar = services::ShellState().mainStatusBar;
  // Starts as zeros, so the bytes behind each copied entry end its text; an entry must stay
  // shorter than kRecentFileEntrySize.
  std::array<std::uint8_t, files::kRecentFileCount * files::kRecentFileEntrySize> recent{};
  for (int n = 0; n < files::kRecentFileCount; ++n) {
    const std::string entry = "&" + std::to_string(n) + ") /tmp/reciente" + std::to_string(n);
    std::copy(entry.begin(), entry.end(), recent.begin() + files::kRecentFileEntrySize * n);
  }
  ASSERT_TRUE(files::WriteSettings(files::kRecentFilesOffset, recent));
  // Recent file n has the id 2200 + n, so 2209 is entry 9. Its stored text "&9) /tmp/reciente9"
  // must appear without the four characters "&9) " in front.
  app::ShowMainMenuHelp(2209);
  EXPECT_EQ(platform::StatusText(bar, 0), "/tmp/reciente9");
  EXPECT_EQ(services::ShellState().helpContextId, 1169);
  app::ShowMainMenuHelp(2210);  // not a recent file: its own string, none here
  EXPECT_NE(platform::StatusText(bar, 0), "/tmp/reciente10");
  app::ShowMainMenuHelp(58533);  // Totales de: the help of 1189
  EXPECT_EQ(services::ShellState().helpContextId, 1189);
}

// Where an item of the menu bar lies: the popup that holds it and its
// position there; a popup is found by its first command.
struct MenuPlace {
  platform::MenuHandle menu = platform::kNoMenu;
  int position = -1;
};
// Searches depth first and returns the first match. With popupOpenedBy false, id is a command and
// the result is its place in the menu holding it; with true, the result is the place of the popup
// whose first item has that id, in the menu one level up. So 1157 gives two different places.
MenuPlace FindMenuPlace(platform::MenuHandle menu, int id, bool popupOpenedBy) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    if (popup == platform::kNoMenu) {
      if (!popupOpenedBy && platform::MenuItemIdAt(menu, i) == id) return {menu, i};
      continue;
    }
    if (popupOpenedBy && platform::MenuItemIdAt(popup, 0) == id) return {menu, i};
    // Only a hit ends the search; an empty result lets the loop go on with the next item of this
    // menu.
    if (const MenuPlace inside = FindMenuPlace(popup, id, popupOpenedBy); inside.menu != platform::kNoMenu) return inside;
  }
  return {};
}

// The commands of the distribution, the tutorships, the teaching teams and
// the substitutions, and the popups "Tutorías" and "Equipos docentes" (by
// their first command's help), explain themselves in the status bar when
// the mouse is over them.
TEST_F(MainWindowTest, DepartmentTutorshipAndSubstitutionItemsShowTheirHelp) {
  const platform::WindowHandle bar = services::ShellState().mainStatusBar;
  const struct {
    int id;
    bool popup;
  } items[] = {{2503, false}, {2561, false}, {2579, false}, {1168, false}, {1157, false}, {1158, false},
               {2783, false}, {2781, false}, {2782, false}, {1157, true}, {2781, true}};
  for (const auto& item : items) {
    const MenuPlace place = FindMenuPlace(platform::WindowMenu(main_), item.id, item.popup);
    ASSERT_NE(place.menu, platform::kNoMenu) << item.id;
    // Clears what the previous item left. 1157 and 2781 are tested both as command and as popup
    // with the same expected text, so a leftover could pass for an answer.
    services::SetStatusBarText(bar, "");
    services::ShellState().mainStatusHelpId = -1;
    platform::Message select;
    select.id = platform::Msg::MenuSelect;
    select.menu = place.menu;
    // A menu selection message identifies a popup by its position and a command by its id; the
    // popup flag tells the receiver which of the two it got.
    select.menuItem = item.popup ? place.position : item.id;
    select.menuFlags = item.popup ? platform::menuflag::kPopup : 0;
    platform::SendMsg(main_, select);
    const std::string shown = platform::StatusText(bar, 0);
    EXPECT_FALSE(shown.empty()) << item.id;
    EXPECT_EQ(shown, services::LoadResString(item.id)) << item.id << (item.popup ? " (its popup)" : "");
  }
}

TEST_F(MainWindowTest, AcceleratorTableFollowsTheWindowInUse) {
  const auto& state = app::AppState();
  platform::Message key;
  EXPECT_EQ(app::ChooseAccelerator(key).table, state.mainAccelerators);
  // Two missing tables would also compare equal, so the main table, and below it the notes
  // editor's, must be shown to exist.
  EXPECT_NE(state.mainAccelerators, platform::kNoAccelerators);
  EXPECT_NE(ui::NotesEditorAccelerators(), platform::kNoAccelerators);
  services::ShellState().viewFlags = 1;
  EXPECT_EQ(app::ChooseAccelerator(key).table, ui::NotesEditorAccelerators());
  services::ShellState().viewFlags = 0;
  OpenWorkWindow(false);
  EXPECT_EQ(app::ChooseAccelerator(key).table, platform::kNoAccelerators);  // a work window without its own table
  // Any existing window will do as the preview here, since only the handle being set is needed; it
  // is emptied again below so that the teardown does not find it.
  app::AppState().printPreview = main_;
  EXPECT_EQ(app::ChooseAccelerator(key).table, platform::kNoAccelerators);
  app::AppState().printPreview = platform::kNoWindow;
}

}  // namespace

namespace {

TEST_F(MainWindowTest, WindowPlacementsFollowTheMainWindow) {
  app::ResetWindowPlacements(true);
  const services::WindowPlacement first = services::ReadWindowPlacement(0);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  // Only the sign is checked, while entry 25 has a fixed width; entry 43 must match this one
  // whatever its value.
  EXPECT_GT(first.width, 0);
  EXPECT_EQ(first.state, 1);
  EXPECT_EQ(services::ReadWindowPlacement(25).width, 470);
  EXPECT_EQ(services::ReadWindowPlacement(38).y, 40);
  EXPECT_EQ(services::ReadWindowPlacement(39).y, 40);
  EXPECT_EQ(services::ReadWindowPlacement(43).width, first.width);

  // A minimised window keeps its rectangle; only its state follows.
  platform::ShowWindowAs(main_, platform::ShowMode::Normal);
  services::SaveWindowPlacement(3, main_);
  const services::WindowPlacement shown = services::ReadWindowPlacement(3);
  EXPECT_EQ(shown.width, platform::WindowRect(main_).Width());
  EXPECT_EQ(shown.state, 0);
  platform::ShowWindowAs(main_, platform::ShowMode::Minimised);
  // State 1 is written first so that reading 0 afterwards proves the second save did store the
  // state, while the unchanged x and width show that it did not take the minimised window's
  // rectangle.
  services::WriteWindowPlacement(3, {shown.x, shown.y, shown.width, shown.height, 1});
  services::SaveWindowPlacement(3, main_);
  const services::WindowPlacement minimised = services::ReadWindowPlacement(3);
  EXPECT_EQ(minimised.state, 0);
  EXPECT_EQ(minimised.width, shown.width);
  EXPECT_EQ(minimised.x, shown.x);
}

}  // namespace
