// "Datos" > "Asignaturas...", "Grupos...", "Aulas...", "Profesores..." open
// the data window of the kind in place of the open work window.
#include <gtest/gtest.h>

#include <string>

#include "app/undo_dialog.h"
#include "data/data.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/window_images.h"
#include "platform/canvas.h"
#include "platform/menu.h"
#include "services/program_preferences.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

class DataWindowCommandTest : public apptest::StartedShellTest {};

TEST_F(DataWindowCommandTest, EachDataCommandOpensItsKindInPlaceOfTheWorkWindow) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  const char* titles[] = {"Asignaturas", "Grupos", "Aulas", "Profesores"};
  platform::WindowHandle previous = platform::kNoWindow;
  for (int kind = 0; kind < 4; ++kind) {
    // The four commands have consecutive numbers in the order of the titles, so 1104, used alone
    // in the later tests, opens the teachers.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1101 + kind)) << kind;
    const platform::WindowHandle work = services::ShellState().workWindow;
    ASSERT_NE(work, platform::kNoWindow);
    EXPECT_EQ(platform::ClassNameOf(work), "ProgHorDat");
    EXPECT_EQ(platform::WindowTitle(work), titles[kind]);
    // A handle may be given out again after its window is destroyed, so a previous handle that
    // still exists is accepted when it is the new window's own.
    EXPECT_FALSE(platform::WindowExists(previous) && previous != work) << "the previous work window closed";
    // The kind reported counts from 1 while the loop counts from 0; with no work window open it is
    // -1, as checked at the end.
    EXPECT_EQ(services::WorkWindowKind(), kind + 1) << "the undo list names the window by it";
    previous = work;
  }
  platform::DestroyAppWindow(previous);
  EXPECT_EQ(services::WorkWindowKind(), -1);
}

TEST_F(DataWindowCommandTest, TheUndoListNamesTheDataWindowOfTheChange) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  std::string name = "Sustituible";
  // Text fields in the records have a fixed length. The name is padded with blanks to that length
  // because the setter is given a bare pointer and the full length to take from it.
  name.resize(model::kNameLength, ' ');
  model::SetTextField(model::TeacherRecord(1), model::kNameOffset, model::kNameLength, name.data());
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1104));
  platform::DispatchPending();
  // The current element is set to the teacher renamed above before the replace command is chosen,
  // since the command works in the open data window.
  data::SetCurrentElement(1);
  data::MakeFieldCurrent(3);
  platform::driver::OnDialog("BuscarSustCad", [](platform::driver::DialogDriver& d) {
    // Each box is emptied before typing, so that it holds nothing but the typed text.
    d.SetText(101, "");
    d.Type(101, "Sustituible");
    d.SetText(102, "");
    d.Type(102, "Sustituido");
    EXPECT_TRUE(d.Enabled(1));
    // Leaves the box unchecked whatever state the dialog opened with.
    if (d.Checked(303)) d.Click(303);
    d.Click(1);
  });
  // This command belongs to the menu of the data window, not to that of the main window as in the
  // other calls.
  ASSERT_TRUE(platform::driver::ChooseMenuItem(services::ShellState().workWindow, 2464));  // "Buscar y sustituir..."
  platform::DispatchPending();
  // Compares just the ten letters of "Sustituido", leaving out the blanks behind them. It is an
  // ASSERT because the undo list would have no such entry without the change.
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(model::TeacherRecord(1)) + model::kNameOffset, 10), "Sustituido");
  std::string newest;
  // The script runs inside UndoChangesCommand(), so it can hand the text out through a reference
  // to a local. It leaves with button 2, and the command then returns -1.
  platform::driver::OnDialog("DeshacerCambios", [&](platform::driver::DialogDriver& d) {
    newest = d.Text(201);
    d.Click(2);
  });
  EXPECT_EQ(app::UndoChangesCommand(services::ShellState().workWindow), -1);
  EXPECT_EQ(newest, "Profesores - Sustituir");
}

// Runs of at least 8 inked pixels along a line of the window: each column
// of cells drawn across it gives one.
int InkedRunsAcross(platform::WindowHandle window, int y) {
  const platform::ColourRef blank = platform::SystemColour(platform::SysColour::Window);
  int runs = 0;
  int length = 0;
  for (int x = 0; x < platform::ClientRect(window).Width(); ++x) {
    const bool inked = platform::driver::WindowPixel(window, {x, y}) != blank;
    length = inked ? length + 1 : 0;
    // Counts a run once, at the moment it reaches 8 pixels: a run of 20 adds one, a run of 7 adds
    // none, and the next blank pixel starts the length again.
    if (length == 8) ++runs;
  }
  return runs;
}

// Looks through the children of the data window for the list by its class name and gives kNoWindow
// when there is none.
platform::WindowHandle ElementListOf(platform::WindowHandle dataWindow) {
  for (const platform::WindowHandle child : platform::ChildrenOf(dataWindow)) {
    if (platform::ClassNameOf(child) == "ProgHorDatLis") return child;
  }
  return platform::kNoWindow;
}

TEST_F(DataWindowCommandTest, TheTeachersListKeepsEveryColumnAfterTheDatosMenuClosesOverIt) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  fixtures::AddNumbered(model::kTeachers, 60, "PR", "Profesor");  // more than one column holds
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1104));
  // The pending messages are handled first so that the list is painted before its pixels are read.
  platform::DispatchPending();
  const platform::WindowHandle work = services::ShellState().workWindow;
  const platform::WindowHandle list = ElementListOf(work);
  ASSERT_NE(list, platform::kNoWindow);
  const int y = 5;  // across the first row
  const int columns = InkedRunsAcross(list, y);
  // With a single column the later comparison could not show that the others had been lost.
  ASSERT_GE(columns, 2);
  // Every popup of the main menu opens over the list, then the menu closes.
  EXPECT_FALSE(platform::driver::EnabledMenuBarCommands(main_).empty());
  // Sends the main window the message that reports a closed menu, since the call above opens the
  // popups without a user to dismiss them.
  platform::Message closed;
  closed.id = platform::Msg::MenuSelect;
  closed.menuFlags = platform::menuflag::kClosed;
  platform::SendMsg(main_, closed);
  // Asks for a repaint of the list, carried out by the dispatch below, so the second count sees
  // the list as redrawn after the menu.
  platform::InvalidateWindow(list, false);
  platform::DispatchPending();
  EXPECT_EQ(InkedRunsAcross(list, y), columns);
  platform::DestroyAppWindow(work);
}

// "Cuando cambie de tamaño la principal" is on in the settings the program
// ships: the work window fills the main window's new client area.
TEST_F(DataWindowCommandTest, TheWorkWindowFollowsAResizeOfTheMainWindow) {
  // The test depends on this option being on at the start; it is switched off further down for the
  // opposite case.
  ASSERT_TRUE(services::pref::AnyBit(services::pref::kResizeOptions, 1));
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1104));
  platform::DispatchPending();
  const platform::WindowHandle work = services::ShellState().workWindow;
  // Both sizes are worked out from this first rectangle, not from one another: the window grows by
  // 300 x 200, then shrinks to 100 x 50 less than it was at the start.
  const platform::Rect before = platform::WindowRect(main_);
  for (const platform::Size size : {platform::Size{before.Width() + 300, before.Height() + 200},
                                    platform::Size{before.Width() - 100, before.Height() - 50}}) {
    platform::ResizeWindow(main_, size);
    platform::DispatchPending();
    const platform::Rect client = platform::ClientRect(main_);
    // WindowRect() is in screen coordinates and ClientRect() is not, so the far corner of the
    // client area is converted before the two are compared.
    const platform::Point clientEnd = platform::ToScreen(main_, platform::Point{client.right, client.bottom});
    const platform::Point origin = services::ShellState().workAreaOrigin;  // on the screen
    const platform::Rect w = platform::WindowRect(work);
    EXPECT_EQ(w.left, origin.x) << size.width;
    EXPECT_EQ(w.top, origin.y) << size.width;
    // The top left corner must match exactly, but the far edges have some room: the work window
    // has to cover the client area and may reach beyond it, up to the outer edge of the main
    // window.
    EXPECT_GE(w.right, clientEnd.x) << size.width;
    EXPECT_GE(w.bottom, clientEnd.y) << size.width;
    EXPECT_LE(w.right, platform::WindowRect(main_).right) << size.width;
    EXPECT_LE(w.bottom, platform::WindowRect(main_).bottom) << size.width;
  }
  // Without the option the work window stays as it is.
  services::pref::SetByte(services::pref::kResizeOptions, 0);
  const platform::Rect kept = platform::WindowRect(work);
  // Going back to the first size is a real change, as the loop left the window smaller, so an
  // unmoved work window shows that the option was obeyed.
  platform::ResizeWindow(main_, {before.Width(), before.Height()});
  platform::DispatchPending();
  EXPECT_EQ(platform::WindowRect(work), kept);
  platform::DestroyAppWindow(work);
}

}  // namespace
