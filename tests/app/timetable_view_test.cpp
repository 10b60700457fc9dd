// "Ver horarios" through the real windows: the view opens as the work window
// of the sample school, chooses its element, zooms, takes its options and
// shows a cell's text, as the user does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/title_step.h"
#include "files/print_settings.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "ui/hover_tips.h"
#include "ui/colour_schemes.h"
#include "platform/testing/recording_canvas.h"
#include "print/view_options.h"
#include "views/view_paint.h"
#include "views/view_state.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::WindowHandle;

constexpr int kViewTimetables = 1149;
constexpr int kZoomIn = 1938;
constexpr int kZoomDialog = 1940;
constexpr int kOptions = 1936;
constexpr int kPrint = 1921;
constexpr int kNextElement = 1930;
constexpr int kNotes = 1354;
constexpr int kPrefColourMode = 150;  // the cell colour mode byte

// The selection dialog, in either layout the preferences choose, answered
// with its first two elements.
void ChooseTheFirstTwoInTheSelection() {
  const auto chooseTwo = [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.ClickRow(200, 1);
    d.Click(1);
  };
  OnDialog("HazSelImpresion", chooseTwo);
  OnDialog("HazSelImpresion1", chooseTwo);
}

class TimetableViewTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
    app::UpdateMainMenuState();
  }
  void TearDown() override {
    if (View() != platform::kNoWindow) platform::DestroyAppWindow(View());
    platform::driver::ClearDialogScripts();
    views::View() = views::TimetableViewState{};  // the next test opens at 100 %
    apptest::StartedShellTest::TearDown();
  }

  WindowHandle OpenView() {
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, kViewTimetables));
    platform::DispatchPending();
    return View();
  }
  static WindowHandle View() { return services::ShellState().workWindow; }
  static WindowHandle List() { return platform::ChildById(View(), 25); }
  static std::string Describe(int kind, int element) {
    char text[128] = {};
    model::DescribeElement(element, kind, text);
    return platform::Utf8From1252(text);
  }
  // A key as the main loop gives it to the work window: through the view's
  // accelerator table.
  static void PressAccelerator(int key, unsigned modifiers) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    down.window = View();
    ASSERT_TRUE(platform::ApplyAccelerator(View(), services::ShellState().workAccelerators, down));
    platform::DispatchPending();
  }
  static bool Grey(int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(View()), platform::MenuItemRef::Id(id));
    return (state & platform::menuflag::kGrey) != 0;
  }
};

TEST_F(TimetableViewTest, OpensOnATeacherAndChoosesOtherElementsAndFreeViews) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(view), "ProgVistaHorarios");
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 0);
  EXPECT_EQ(platform::WindowTitle(view), "Ver Horarios - Profesor: " + Describe(model::kTeachers, teacher));
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 1), "Zoom: 100%");
  EXPECT_FALSE(Grey(kPrint));
  EXPECT_FALSE(Grey(kNotes));

  OnDialog("ElijaDato", [](DialogDriver& d) {
    d.ClickRow(200, 1);
    d.Click(1);
  });
  PressAccelerator('G', platform::mod::kControl);
  const int group = model::ElementAtOrderPosition(model::kGroups, 1);
  EXPECT_EQ(platform::WindowTitle(view), "Ver Horarios - Grupo: " + Describe(model::kGroups, group));
  // The notes of the element shown.
  std::string notesCaption;
  OnDialog("NotasHorario", [&notesCaption](DialogDriver& d) {
    notesCaption = d.Caption();
    d.Click(2);
  });
  PressAccelerator('T', platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(notesCaption, "Notas al horario de " + Describe(model::kGroups, group));

  ChooseTheFirstTwoInTheSelection();
  PressAccelerator('P', platform::mod::kControl | platform::mod::kShift);
  EXPECT_EQ(platform::WindowTitle(view), "Ver Horarios - Profesores libres");
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

// A free view chosen from the "Ver" menu leaves the file in the status bar:
// the menu's closing shows it again over the item's help.
TEST_F(TimetableViewTest, AFreeViewChosenFromTheMenuLeavesTheFileInTheStatusBar) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  ChooseTheFirstTwoInTheSelection();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, 1943));
  platform::DispatchPending();
  EXPECT_EQ(platform::WindowTitle(view), "Ver Horarios - Profesores libres");
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 0).rfind("Archivo: ", 0), 0u)
      << platform::StatusText(services::ShellState().workStatusBar, 0);
}

// A school's first view shows the teacher at the first position, "Sin
// profesor", which stands for the classes without a teacher: none lacks one
// here, and its cells are blank rather than counting nothing.
TEST_F(TimetableViewTest, TheNoTeacherElementFirstShownHasBlankCells) {
  ASSERT_EQ(model::ElementAtOrderPosition(model::kTeachers, 0), 0);
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  EXPECT_NE(platform::WindowTitle(view).find("Sin profesor"), std::string::npos) << platform::WindowTitle(view);
  platform::driver::RecordingCanvas recording(3000, 3000);
  views::PaintTimetableView(recording.canvas());
  const std::vector<platform::driver::DrawnText> drawn = recording.Texts();
  EXPECT_FALSE(drawn.empty());
  EXPECT_TRUE(std::none_of(drawn.begin(), drawn.end(), [](const platform::driver::DrawnText& t) { return t.text == "0"; }));
}

// "Imprimir horario" prints the element shown: its option sheet offers only
// that element, and no selection comes first.
TEST_F(TimetableViewTest, PrintingPrintsTheShownElementWithoutASelection) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kNextElement));  // a teacher with classes
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, 1);
  ASSERT_EQ(views::View().element, teacher);
  const std::string pdf = ::testing::TempDir() + "vako_horario_vista.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  services::PrintEngine().requestFlags = 0;
  services::SetCentreName("Colegio de prueba");
  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  OnDialog("DatosImpreHor", [](DialogDriver& d) {
    EXPECT_EQ(d.SelectedRows(100), std::vector<int>{1});
    for (int id = 2000; id <= 2003; ++id) d.SetText(id, "5");
    d.SetText(2004, "12");
    d.Click(1);
  });
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(8)});
  const platform::driver::PrintedTextRecord printed;
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kPrint));
  platform::DispatchPending();
  const std::vector<std::string> texts = printed.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Profesor: "), texts.end());
  std::string name = print::GetElementNameCut(model::kTeachers, teacher, 35);
  name.erase(name.find_last_not_of(' ') + 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), platform::Utf8From1252(name)), texts.end()) << "the heading names the teacher";
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::RemoveTestPrinter();
}

// The print from the view asks first when the centre has no name, and opens
// its option sheet on the days and periods the view shows.
TEST_F(TimetableViewTest, PrintingAsksForTheCentreNameAndKeepsTheShownDaysAndPeriods) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  OnDialog("DatosVistaHor", [](DialogDriver& d) {
    for (int row : d.SelectedRows(200)) d.ClickRow(200, row);
    for (int row : {0, 1, 2}) d.ClickRow(200, row);
    for (int row : d.SelectedRows(300)) d.ClickRow(300, row);
    for (int row : {1, 2}) d.ClickRow(300, row);
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kOptions));

  services::SetCentreName("");
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kPrint));
  platform::DispatchPending();
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty()) << "\"No\" prints nothing";

  std::vector<int> days, periods;
  // The print's level-63 kinds are the prints' own, not the view's.
  const std::uint8_t viewKinds = files::ViewLevel63OutputMask();
  const std::uint8_t printKinds = files::Level63OutputMask();
  files::ViewLevel63OutputMask() = 0x02;
  files::Level63OutputMask() = 0x10;
  int level63 = 0;
  OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
  OnDialog("DatosImpreHor", [&days, &periods, &level63](DialogDriver& d) {
    days = d.SelectedRows(200);
    periods = d.SelectedRows(300);
    level63 = print::CurrentLevel63Kinds();
    d.Click(2);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kPrint));
  platform::DispatchPending();
  EXPECT_EQ(days, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(periods, (std::vector<int>{1, 2}));
  EXPECT_EQ(print::PrintState().presetMode, 0);
  EXPECT_EQ(level63, 0x10);
  EXPECT_EQ(print::CurrentLevel63Kinds(), 0x02);
  files::ViewLevel63OutputMask() = viewKinds;
  files::Level63OutputMask() = printKinds;
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(TimetableViewTest, ZoomStepsByClickAndDialog) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  std::vector<std::string> rows;
  std::vector<int> selected;
  OnDialog("ElijaZoom", [&](DialogDriver& d) {
    rows = d.Rows(200);
    selected = d.SelectedRows(200);
    d.ClickRow(200, 19);
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kZoomDialog));
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front(), "  25%");
  EXPECT_EQ(rows.back(), " 500%");
  EXPECT_EQ(selected, std::vector<int>{3});
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 1), "Zoom: 500%");
  platform::RepaintNow(List());
  EXPECT_TRUE(Grey(kZoomIn));
  EXPECT_FALSE(platform::driver::ChooseMenuItem(view, kZoomIn));
  platform::driver::Click(List(), {20, 20}, platform::driver::Button::Right, platform::mod::kControl);
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 1), "Zoom: 475%");
  platform::driver::Click(List(), {20, 20}, platform::driver::Button::Left, platform::mod::kControl);
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 1), "Zoom: 500%");
}

TEST_F(TimetableViewTest, OptionsKeepTheWidthsTogetherAndNeedADay) {
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  const int substitute = model::Model().header[model::kPrintViewOptionsOffset + 1];
  const std::vector<int> stored = {9, 4, 4, 9, 9, 3, 3, 12, 12};
  for (int i = 0; i < 9; ++i) services::pref::SetInt16(272 + 2 * i, stored[static_cast<std::size_t>(i)]);
  OnDialog("DatosVistaHor", [&stored](DialogDriver& d) {
    const auto widths = [&d] {
      std::vector<int> shown;
      for (int i = 0; i < 9; ++i) shown.push_back(std::stoi(d.Text(2000 + i)));
      return shown;
    };
    EXPECT_EQ(widths(), stored);
    d.Click(800);  // "Poner valores por defecto"
    EXPECT_EQ(widths(), (std::vector<int>{14, 5, 5, 14, 14, 0, 0, 24, 24}));
    EXPECT_TRUE(d.Checked(700));
    EXPECT_FALSE(d.Checked(702));
    d.SetText(2004, "3");
    EXPECT_EQ(d.Text(2000), "3");
    EXPECT_EQ(d.Text(2001), "3");
    EXPECT_EQ(d.Text(2003), "3");
    d.SetText(2004, "1");
    EXPECT_EQ(d.Text(2004), "2");
    d.SetText(2002, "9");
    EXPECT_EQ(d.Text(2004), "9");
    d.SetText(1712, "\x01");
    for (int row : d.SelectedRows(200)) d.ClickRow(200, row);
    EXPECT_FALSE(d.Enabled(1));
    d.ClickRow(200, 0);
    EXPECT_TRUE(d.Enabled(1));
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kOptions));
  EXPECT_EQ(services::pref::Int16(272 + 2 * 4), 9);
  EXPECT_EQ(services::pref::Int16(272 + 2 * 2), 9);
  EXPECT_EQ(model::Model().header[model::kPrintViewOptionsOffset + 1], substitute);  // a control character is not stored
}

TEST_F(TimetableViewTest, RightClickOnACellShowsItsDayPeriodAndColour) {
  services::pref::SetByte(150, 0);  // colour table 1, colours by incompatibilities
  services::pref::SetByte(138, 1);  // every period shown, with classes or not
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  platform::RepaintNow(List());
  // Monday's cell of the first row: its column starts 9 characters right
  // of the left margin; the row is the one after the title, the kinds line,
  // a blank line and the column labels.
  const views::TimetableViewState& v = views::View();
  const int x = v.leftMargin + (9 + services::pref::Int16(272 + 2 * 4) / 2) * v.charWidth;
  const int y = v.topMargin + 5 * v.lineHeight + v.lineHeight / 2;
  platform::driver::Click(List(), {x, y}, platform::driver::Button::Right);
  const std::string tip = ui::HoverTipShown();
  EXPECT_EQ(tip.rfind("Día: Lunes\nHora: ", 0), 0u) << tip;
  EXPECT_NE(tip.find("\nFondo "), std::string::npos) << tip;
  EXPECT_EQ(tip.find("("), tip.find("Hora: ") + 7);  // the period's label only, no second colour
}

TEST_F(TimetableViewTest, ViewOnlyEndsTheProgramWithoutAskingToSave) {
  app::AppState().viewOnly = true;
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  EXPECT_FALSE(platform::WindowEnabled(main_));
  // F12 and the notes do nothing, and the notes are greyed.
  platform::RepaintNow(List());
  EXPECT_TRUE(Grey(kNotes));
  PressAccelerator(platform::key::kF12, 0);
  EXPECT_FALSE(platform::WindowVisible(services::ShellState().notesEditor));
  model::Model().modifiedFlags = 1;
  platform::driver::ClearShownMessageBoxes();
  platform::driver::CloseFromTitleBar(view);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowExists(view));
  EXPECT_FALSE(platform::WindowExists(main_));
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  app::AppState().viewOnly = false;
  model::Model().modifiedFlags = 0;
}

// In view-only mode the main window waits disabled behind the view, which
// owns the keyboard: Down scrolls it, and Alt+F4 closes it and the program.
TEST_F(TimetableViewTest, ViewOnlyTheViewTakesTheKeyboardOverTheDisabledMainWindow) {
  app::AppState().viewOnly = true;
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  EXPECT_FALSE(platform::WindowEnabled(main_));
  EXPECT_TRUE(platform::WindowEnabled(view));
  EXPECT_TRUE(platform::WindowEnabled(List()));
  platform::MoveWindowTo(view, {0, 0, 240, 160});
  platform::DispatchPending();
  ASSERT_GT(views::View().scrollYMax, 0);
  ASSERT_EQ(views::View().scrollY, 0);
  platform::driver::PressKey(List(), platform::key::kDown);
  EXPECT_GT(views::View().scrollY, 0);
  platform::driver::PressKey(view, platform::key::kF4, platform::mod::kAlt);
  platform::DispatchPending();
  EXPECT_FALSE(platform::WindowExists(view));
  EXPECT_FALSE(platform::WindowExists(main_));
  app::AppState().viewOnly = false;
}

// A run that only views the timetable prints it but writes no HTML or dBASE
// files: their buttons stay grey on the option sheet whatever is chosen; an
// ordinary run offers them.
TEST_F(TimetableViewTest, ViewOnlyPrintSheetOffersNoFileOutputs) {
  services::SetCentreName("Colegio de prueba");
  for (const bool viewOnly : {true, false}) {
    app::AppState().viewOnly = viewOnly;
    const WindowHandle view = OpenView();
    ASSERT_NE(view, platform::kNoWindow);
    bool seen = false;
    OnDialog("MensajeAvisosDatos", [](DialogDriver& d) { d.Click(1); });
    OnDialog("DatosImpreHor", [&seen, viewOnly](DialogDriver& d) {
      seen = true;
      for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(d.Enabled(1));
        EXPECT_EQ(d.Enabled(995), !viewOnly) << "Salida DBF, pass " << pass;
        EXPECT_EQ(d.Enabled(996), !viewOnly) << "Salida HTML, pass " << pass;
        d.ClickRow(300, 0);  // a change of the period list sets the buttons again
        d.ClickRow(300, 0);
      }
      d.Click(2);
    });
    ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kPrint));
    platform::DispatchPending();
    EXPECT_TRUE(seen);
    platform::driver::ClearDialogScripts();
    platform::DestroyAppWindow(view);
    platform::SetWindowEnabled(main_, true);
  }
  app::AppState().viewOnly = false;
  services::SetCentreName("");
}

TEST_F(TimetableViewTest, CellColoursChooseTheModeWithoutTheCursorBox) {
  services::pref::SetByte(kPrefColourMode, 0x12);  // table 2, groups by teachers' level
  ASSERT_NE(OpenView(), platform::kNoWindow);
  platform::RepaintNow(List());
  EXPECT_FALSE(Grey(1731));

  bool cursorBoxShown = true;
  OnDialog("ElijaTablaFondo1", [&](DialogDriver& d) {
    cursorBoxShown = d.Shown(900);
    EXPECT_TRUE(d.Checked(602));
    EXPECT_TRUE(d.Checked(701));
    d.Click(601);
    d.Click(801);
    d.Click(1);
  });
  PressAccelerator(platform::key::kF12, platform::mod::kControl);
  EXPECT_FALSE(cursorBoxShown);
  EXPECT_EQ(services::pref::Byte(kPrefColourMode), 0x19);
  EXPECT_EQ(ui::SelectedColourTable(), 1);

  OnDialog("ElijaTablaFondo1", [](DialogDriver& d) {
    d.Click(604);
    d.Click(2);  // Cancelar
  });
  PressAccelerator(platform::key::kF12, platform::mod::kControl);
  EXPECT_EQ(services::pref::Byte(kPrefColourMode), 0x19);
  EXPECT_EQ(ui::SelectedColourTable(), 1);
}


TEST_F(TimetableViewTest, OptionsOpenOnTheStoredWidthsAndKeepThemOnAcceptingUnchanged) {
  constexpr int kStored[] = {14, 5, 5, 14, 14};
  for (int i = 0; i <= print::kWidthCell; ++i) print::SetViewWidth(i, kStored[i]);
  const WindowHandle view = OpenView();
  ASSERT_NE(view, platform::kNoWindow);
  std::vector<std::string> shown;
  OnDialog("DatosVistaHor", [&](DialogDriver& d) {
    for (int i = 0; i <= print::kWidthCell; ++i) shown.push_back(d.Text(2000 + i));
    d.Click(1);
  });
  ASSERT_TRUE(platform::driver::ChooseMenuItem(view, kOptions));
  EXPECT_EQ(shown, (std::vector<std::string>{"14", "5", "5", "14", "14"}));
  for (int i = 0; i <= print::kWidthCell; ++i) EXPECT_EQ(print::ViewWidth(i), kStored[i]) << i;

  // A group's cell still writes its subject's name up to the subject width.
  OnDialog("ElijaDato", [](DialogDriver& d) {
    d.ClickRow(200, 0);
    d.Click(1);
  });
  PressAccelerator('G', platform::mod::kControl);
  platform::driver::RecordingCanvas recording(3000, 3000);
  views::PaintTimetableView(recording.canvas());
  const std::vector<platform::driver::DrawnText> drawn = recording.Texts();
  const bool fullName = std::any_of(drawn.begin(), drawn.end(), [](const platform::driver::DrawnText& t) {
    return t.text.rfind("Lengua Castell", 0) == 0;
  });
  EXPECT_TRUE(fullName);
}

}  // namespace
