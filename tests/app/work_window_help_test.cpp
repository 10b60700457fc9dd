// F1 in every work window the main menu opens on the sample school, and in
// every dialog met on the way there, finds its help page. Each window is
// opened as the user opens it, through the menus, with the choices that come
// before it answered; F1 then goes where the main loop sends it. The topics
// are therefore the ones the windows and dialogs set while they run. The
// school is a copy in the test's own folder, opened again whenever a window
// left it changed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/message_loop.h"
#include "built_help.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/browser_requests.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

constexpr char kTopicWithoutPage[] = "Error en el archivo de ayuda.";
constexpr int kFileMaskField = 102;

// A work window and the way to it: the main menu's command, then, for a
// window opened from another work window, the command of that window's menu.
struct WayToAWindow {
  int command;
  int windowCommand;
  const char* window;
};

constexpr WayToAWindow kWaysToWorkWindows[] = {
    {1005, 0, "Archivos"},
    {1101, 0, "Datos > Asignaturas"},
    {1102, 0, "Datos > Grupos"},
    {1103, 0, "Datos > Aulas"},
    {1104, 0, "Datos > Profesores"},
    {1105, 0, "Datos > Totales preferencias"},
    {1106, 0, "Datos > Bloques"},
    {1107, 0, "Datos > Clases de profesores"},
    {1108, 0, "Datos > Profesores de las asignaturas"},
    {1109, 0, "Datos > Unidades"},
    {2503, 0, "Datos > Reparto"},
    {21610, 0, "Horarios > Selección a poner > Días y horas"},
    {1046, 0, "Opciones > Casillas diferenciadas"},
    {1283, 0, "Opciones > Conjuntos de casillas no simultáneos"},
    {1284, 0, "Opciones > Conjuntos de casillas escalonados"},
    {1142, 0, "Resultados > Posibilidades grupos"},
    {1149, 0, "Resultados > Ver horarios"},
    {1143, 0, "Resultados > Ver/Editar horario"},
    {1144, 0, "Resultados > Edición horizontal"},
    {4123, 0, "Resultados > Asignación visual de aulas"},
    {1145, 0, "Resultados > Total huecos"},
    {1147, 0, "Resultados > Informe preferencias"},
    {1118, 0, "Resultados > ?,!,N no respetadas por casillas"},
    {1148, 0, "Resultados > Preferencias no respetadas > Asignaturas"},
    {13436, 0, "Resultados > Preferencias no respetadas > Profesores"},
    {1132, 0, "Resultados > Valores de los profesores"},
    {1157, 0, "Resultados > Tutorías > Tutorías de grupos"},
    {1158, 0, "Resultados > Tutorías > Tutorías de profesores"},
    {1338, 0, "Resultados > Clases mixtas"},
    {2590, 0, "Resultados > Asignaturas profesor-grupo"},
    {2591, 0, "Resultados > Ocupación por casillas"},
    {5285, 0, "Resultados > Totales de > Asignaturas > Grupos"},
    {2602, 0, "Resultados > Totales de profesores por niveles de > Asignaturas"},
    {1168, 0, "Resultados > Sustituciones"},
    {1109, 1486, "Unidades > Duplicar unidad día-hora (días y horas)"},
    {1102, 18262, "Grupos > Seleccionar relacionados con > Casillas (días y horas)"},
};

// The choices that come before a window, answered so that it opens; every
// other dialog is cancelled, so that nothing is changed.
struct ChoiceBeforeAWindow {
  const char* dialog;  // upper case
  int list;       // a list that must have a row chosen, or 0
  int chooseAll;  // the button that chooses all its rows
  int button;
};

constexpr ChoiceBeforeAWindow kChoicesBeforeWindows[] = {
    {"HAZSELIMPRESION", 200, 150, 1},  // the elements the window shows: all, when none is chosen
    {"HAZSELIMPRESION1", 200, 150, 1},
    {"TOMARDATOSBLOUNI", 0, 0, 101},   // totals taken from the units
    {"PIDETIPOFIJARH", 0, 0, 1},       // how the duplicated unit is fixed
};

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void AnswerDialog(DialogDriver& d) {
  const std::string name = UpperCase(d.TemplateName());
  for (const ChoiceBeforeAWindow& choice : kChoicesBeforeWindows) {
    if (name != choice.dialog) continue;
    if (choice.list != 0 && d.SelectedRows(choice.list).empty()) d.Click(choice.chooseAll);
    d.Click(choice.button);
    return;
  }
  if (d.Enabled(2)) d.Click(2);
}

class WorkWindowHelpTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    folder_ = fs::path(::testing::TempDir()) / ("vako_window_help_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    school_ = folder_ / "colegio.tod";
    services::ShellState().helpFilePath = (apptest::kBuiltHelp / services::kHelpStartPage).string();
    OpenFreshCopy();
  }
  void TearDown() override {
    CloseWindows();
    platform::driver::ClearDialogScripts();
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearBrowserRequests();
    model::Model().modifiedFlags = 0;
    apptest::StartedShellTest::TearDown();
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  void OpenFreshCopy() {
    model::Model().modifiedFlags = 0;
    fs::copy_file(test_paths::SampleSchool(), school_, fs::copy_options::overwrite_existing);
    ASSERT_EQ(files::OpenTimetableFile(school_.string(), main_), 1);
  }
  // The days-and-hours window opened from another window is closed with its
  // "Cancelar", which gives the main window back; then the work window.
  static void CloseWindows() {
    const platform::WindowHandle single = services::ShellState().singleElementDataWindow;
    if (single != platform::kNoWindow) platform::SendMsg(single, platform::CommandMessage(2));
    platform::DispatchPending();
    const platform::WindowHandle work = services::ShellState().workWindow;
    if (work != platform::kNoWindow) platform::DestroyAppWindow(work);
    platform::DispatchPending();
  }

  // F1 where the user is, and what it showed: nothing wrong (""), the topic
  // without a page, or no page at all.
  static std::string HelpAfter(const std::function<void()>& pressF1) {
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ClearBrowserRequests();
    pressF1();
    platform::DispatchPending();
    for (const auto& box : platform::driver::ShownMessageBoxes()) {
      if (box.text.rfind(kTopicWithoutPage, 0) == 0) return "tema sin página";
    }
    return platform::driver::BrowserRequests().empty() ? "ninguna página" : "";
  }
  // F1 in a work window, through the table of keys the main loop chooses.
  static std::string HelpOfWindow(platform::WindowHandle window) {
    return HelpAfter([window] {
      platform::Message key;
      key.id = platform::Msg::KeyDown;
      key.key = platform::key::kF1;
      key.window = window;
      const platform::AcceleratorChoice choice = app::ChooseAccelerator(key);
      if (choice.table == platform::kNoAccelerators || !platform::ApplyAccelerator(choice.target, choice.table, key)) {
        platform::SendMsg(window, key);
      }
    });
  }

  fs::path folder_;
  fs::path school_;
};

TEST_F(WorkWindowHelpTest, F1InEveryWorkWindowOfTheMainMenuAndOnTheWayFindsItsPage) {
  std::vector<std::string> faults;
  std::string way;
  // Every dialog on the way: F1 (a dialog may have no help, but none may ask
  // for a topic without a page), then the answer.
  platform::driver::OnAnyDialog([&faults, &way](DialogDriver& d) {
    const std::string help = HelpAfter([&d] { d.PressKey(platform::key::kF1); });
    if (help == "tema sin página") faults.push_back(way + ", diálogo " + d.TemplateName() + ": " + help);
    AnswerDialog(d);
  });
  // "Archivos" asks for its folder when the one it kept is gone.
  platform::driver::OnDialog("PideMasArchivos", [this](DialogDriver& d) {
    d.SetText(kFileMaskField, (folder_ / "*.tod").string());
    d.Click(1);
  });
  for (const WayToAWindow& to : kWaysToWorkWindows) {
    way = to.window;
    CloseWindows();
    if (model::Model().modifiedFlags != 0) OpenFreshCopy();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, to.command)) << way;
    platform::DispatchPending();
    if (to.windowCommand != 0) {
      ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow) << way;
      ASSERT_TRUE(platform::driver::ChooseMenuItem(services::ShellState().workWindow, to.windowCommand)) << way;
      platform::DispatchPending();
    }
    const platform::WindowHandle single = services::ShellState().singleElementDataWindow;
    const platform::WindowHandle window = single != platform::kNoWindow ? single : services::ShellState().workWindow;
    if (window == platform::kNoWindow) {
      faults.push_back(way + ": no se abrió");
      continue;
    }
    if (const std::string help = HelpOfWindow(window); !help.empty()) {
      faults.push_back(way + " (" + platform::WindowTitle(window) + "): " + help);
    }
  }
  EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
