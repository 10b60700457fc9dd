// The main menu's keys pressed in the main window while a work window is
// open: they open the window they name, through the main loop as the user
// presses them; the work window's own keys stay its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "model/undo/undo.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/msgbox.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kUnitsCommand = 1109;
constexpr int kViewsCommand = 1149;

class MainWindowKeysTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool(true)), 0);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    app::UpdateMainMenuState();
    platform::driver::ClearDialogScripts();
  }
  void TearDown() override {
    platform::driver::ClearDialogScripts();
    apptest::StartedShellTest::TearDown();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::string WorkClass() {
    return Work() == platform::kNoWindow ? std::string() : platform::ClassNameOf(Work());
  }
  // A key pressed in the given window and handled by the program's own
  // message loop.
  static void PressKeyThroughLoop(platform::WindowHandle window, int key, unsigned modifiers) {
    platform::driver::QueueKey(window, key, modifiers);
    platform::QuitMainLoop(0);
    app::RunMessageLoop();
    platform::DispatchPending();
  }
  static void PressCtrl(platform::WindowHandle window, char letter) {
    PressKeyThroughLoop(window, letter, platform::mod::kControl);
  }
  void Open(int command) {
    app::DispatchCommand(command);
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow) << command;
  }
};

// Pressed where the keyboard is once the work window has opened (the main
// window itself cannot take the focus while a work window covers it).
TEST_F(MainWindowKeysTest, MainMenuKeysPressedInTheWorkWindowOpenTheirWindows) {
  struct Case {
    int openFirst;
    char letter;
    const char* opens;
  };
  const Case cases[] = {
      {kViewsCommand, 'V', "ProgHorEdiHor"},   // "Ver/Editar horario"
      {kViewsCommand, 'U', "ProgHorUni"},      // "Unidades"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    Open(c.openFirst);
    const platform::WindowHandle before = Work();
    // Whatever the closing window asks is answered "No".
    platform::driver::ScriptMessageBoxAnswers(std::vector<int>(4, platform::kAnswerNo));
    // Without a window system's focus (offscreen), the work window itself.
    const platform::WindowHandle focused = platform::FocusedWindow();
    const platform::WindowHandle focus = focused != platform::kNoWindow ? focused : Work();
    ASSERT_NE(focus, main_);
    PressCtrl(focus, c.letter);
    EXPECT_EQ(WorkClass(), c.opens);
    EXPECT_FALSE(platform::WindowExists(before));
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty())
        << platform::driver::UnscriptedDialogs().front();
    app::CloseWorkWindow();
    platform::driver::ClearDialogScripts();
  }
}

// "Deshacer cambios..." shows "Ctr+Z" in the main menu, and Ctrl+Z opens it.
TEST_F(MainWindowKeysTest, CtrlZOpensTheUndoChoice) {
  model::MarkDataModified();
  model::TakeUndoSnapshot(0, 0);
  app::UpdateMainMenuState();
  int shown = 0;
  platform::driver::OnDialog("DeshacerCambios", [&shown](platform::driver::DialogDriver& d) {
    ++shown;
    d.Click(2);
  });
  PressCtrl(main_, 'Z');
  EXPECT_EQ(shown, 1);
}

// Pressed in the main window itself (its tool bar), a main-menu key opens its
// window even when the work window has the same key: Ctrl+O opens "Ver
// horarios" afresh, and Ctrl+C and Ctrl+B, which the units window keeps for
// itself, open their windows.
TEST_F(MainWindowKeysTest, MainMenuKeysPressedInTheMainWindowOpenTheirWindows) {
  struct Case {
    int openFirst;
    char letter;
    const char* opens;
  };
  const Case cases[] = {
      {kUnitsCommand, 'C', "ProgHorClaPro"},      // "Clases de profesores"
      {kUnitsCommand, 'B', "ProgHorBlo"},         // "Bloques"
      {kViewsCommand, 'O', "ProgVistaHorarios"},  // "Ver horarios" opened afresh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    Open(c.openFirst);
    const platform::WindowHandle before = Work();
    platform::driver::ScriptMessageBoxAnswers(std::vector<int>(4, platform::kAnswerNo));
    PressCtrl(main_, c.letter);
    EXPECT_EQ(WorkClass(), c.opens);
    EXPECT_FALSE(platform::WindowExists(before));
    app::CloseWorkWindow();
    platform::driver::ClearDialogScripts();
  }
}

// In the work window itself its own key wins: Ctrl+O in the timetable views
// is their options.
TEST_F(MainWindowKeysTest, TheWorkWindowsOwnKeysStayItsOwn) {
  Open(kViewsCommand);
  const platform::WindowHandle views = Work();
  int optionDialogs = 0;
  platform::driver::OnDialog("DatosVistaHor", [&](platform::driver::DialogDriver& d) {
    ++optionDialogs;
    d.Click(2);
  });
  PressCtrl(views, 'O');
  EXPECT_EQ(optionDialogs, 1);
  EXPECT_EQ(Work(), views);
  app::CloseWorkWindow();
}

// A settings command chosen from the main menu while the blocks, units or
// preference report window is open closes it, runs its dialog and brings the
// same window back, whether the dialog was left with Escape or accepted.
TEST_F(MainWindowKeysTest, SettingsCommandBringsTheWorkWindowBack) {
  constexpr int kDaysHours = 1010;  // "Horas de los días..."
  struct Case {
    char letter;
    const char* window;
  };
  const Case cases[] = {{'B', "ProgHorBlo"}, {'U', "ProgHorUni"}, {'I', "ProgHorInfPre"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    PressCtrl(main_, c.letter);
    ASSERT_EQ(WorkClass(), c.window);
    for (const bool accept : {false, true}) {
      int shown = 0;
      platform::driver::OnDialog("HorasDias", [&](platform::driver::DialogDriver& d) {
        ++shown;
        if (accept) {
          d.Click(101);  // "Aceptar"
        } else {
          d.PressKey(platform::key::kEscape);
        }
      });
      ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kDaysHours));
      platform::DispatchPending();
      EXPECT_EQ(shown, 1);
      EXPECT_EQ(WorkClass(), c.window);
    }
    platform::driver::ScriptMessageBoxAnswers(std::vector<int>(4, platform::kAnswerNo));
    app::CloseWorkWindow();
    platform::driver::ClearDialogScripts();
  }
}

// The popup of a window's menu bar under the title with that text.
platform::MenuHandle PopupTitled(platform::WindowHandle window, const std::string& title) {
  const platform::MenuHandle bar = platform::WindowMenu(window);
  for (int i = 0; i < platform::MenuItemCount(bar); ++i) {
    if (platform::MenuItemText(bar, platform::MenuItemRef::Position(i)) == title) return platform::SubMenu(bar, i);
  }
  return platform::kNoMenu;
}

// Alt with the letter a title underlines opens that title's popup, as a click
// on it does: in the main window, and in a work window (whose keys go to the
// pane inside it) its own menu bar's.
TEST_F(MainWindowKeysTest, AltWithAnUnderlinedLetterOpensThatMenu) {
  PressKeyThroughLoop(main_, 'O', platform::mod::kAlt);
  ASSERT_NE(PopupTitled(main_, "&Opciones"), platform::kNoMenu);
  EXPECT_EQ(platform::driver::ShownMenuBarPopup(), PopupTitled(main_, "&Opciones"));
  platform::driver::CloseShownMenuBarPopup();
  PressKeyThroughLoop(main_, 'Y', platform::mod::kAlt);
  EXPECT_EQ(platform::driver::ShownMenuBarPopup(), PopupTitled(main_, "A&yuda"));
  platform::driver::CloseShownMenuBarPopup();

  PressCtrl(main_, 'U');
  ASSERT_EQ(WorkClass(), "ProgHorUni");
  PressKeyThroughLoop(Work(), 'A', platform::mod::kAlt);
  EXPECT_EQ(platform::driver::ShownMenuBarPopup(), PopupTitled(Work(), "&Archivo"));
  platform::driver::CloseShownMenuBarPopup();
  app::CloseWorkWindow();
}

// A work window closed with Alt+F4 and opened again comes back where it was
// and as large as it was: the frame around it is not added at each opening.
TEST_F(MainWindowKeysTest, AWorkWindowReopensAtTheSamePlaceAndSize) {
  for (const char letter : {'B', 'U', 'I'}) {
    SCOPED_TRACE(letter);
    PressCtrl(main_, letter);
    ASSERT_NE(Work(), platform::kNoWindow);
    const platform::Rect first = platform::WindowRect(Work());
    for (int again = 0; again < 2; ++again) {
      PressKeyThroughLoop(Work(), platform::key::kF4, platform::mod::kAlt);
      ASSERT_EQ(Work(), platform::kNoWindow);
      PressCtrl(main_, letter);
      ASSERT_NE(Work(), platform::kNoWindow);
      const platform::Rect r = platform::WindowRect(Work());
      EXPECT_EQ(r, first) << r.Width() << "x" << r.Height() << " at " << r.left << "," << r.top;
    }
    app::CloseWorkWindow();
  }
}

// A work window opens below the main window's tool bar, also with the main
// window maximised: its place is measured from the tool bar's own bottom.
TEST_F(MainWindowKeysTest, AWorkWindowOpensBelowTheToolBarOfTheMaximisedMainWindow) {
  services::pref::SetByte(services::pref::kToolBarShown, 1);
  platform::ShowWindowAs(app::AppState().toolBar, platform::ShowMode::ShowNoActivate);
  platform::ShowWindowAs(main_, platform::ShowMode::Maximised);
  platform::DispatchPending();
  app::ResetWindowPlacements(false);
  for (const char letter : {'B', 'U', 'I'}) {
    SCOPED_TRACE(letter);
    PressCtrl(main_, letter);
    ASSERT_NE(Work(), platform::kNoWindow);
    EXPECT_GE(platform::WindowRect(Work()).top, platform::WindowRect(app::AppState().toolBar).bottom);
    app::CloseWorkWindow();
  }
}

}  // namespace
