#include "substitutions_window_fixture.h"

#include <unistd.h>

#include <fstream>

#include "files/settings_file.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/screen_fonts.h"
#include "services/window_positions.h"
#include "substitutions/substitutions.h"
#include "ui/date_dialog.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"

namespace substitutiontest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalSustituciones";
constexpr int kSubstitutionsRecord = 30;
constexpr int kElementRows = 200;

}  // namespace

void ScriptDate(int day, int month, int year) {
  platform::driver::OnDialog("PideFecha", [=](platform::driver::DialogDriver& d) {
    d.SetText(ui::kDateDayField, std::to_string(day));
    d.SetText(ui::kDateMonthField, std::to_string(month));
    d.SetText(ui::kDateYearField, std::to_string(year));
    d.Click(1);
  });
}

void ScriptElements(int kind, std::vector<int> elements, std::vector<int> refused) {
  platform::driver::OnDialog("HazSelImpresion", [=](platform::driver::DialogDriver& d) {
    for (int e : refused) d.ClickRow(kElementRows, model::OrderPositionOf(kind, e), true);
    EXPECT_TRUE(d.SelectedRows(kElementRows).empty()) << "a teacher recorded that date cannot be chosen";
    for (int e : elements) d.ClickRow(kElementRows, model::OrderPositionOf(kind, e), true);
    EXPECT_EQ(d.Enabled(1), !elements.empty()) << "\"Aceptar\" needs a choice";
    d.Click(elements.empty() ? 2 : 1);
  });
}


void SubstitutionsWindowTest::SetUp() {
  ASSERT_EQ(platform::LoadResources(), "");
  services::ShellState() = services::ShellStateData();
  SubstitutionTest::SetUp();
  if (!platform::WindowClassRegistered(kMainClass)) {
    platform::WindowClass main;
    main.name = kMainClass;
    main.procedure = platform::DefaultProcedure;
    platform::RegisterWindowClass(main);
  }
  platform::WindowSpec spec;
  spec.className = kMainClass;
  spec.style = platform::kStyleOverlappedWindow;
  spec.rect = {0, 0, 1000, 700};
  main_ = platform::CreateAppWindow(spec);
  services::ShellState().mainWindow = main_;
  platform::ShowWindowAs(main_, platform::ShowMode::Normal);
  services::CreateScreenFonts();
  ui::RegisterHoverTipWindow();
  ui::ElementLists() = ui::ElementListState();
  ui::ApplyListFont();
  folder_ = std::filesystem::temp_directory_path() / ("vako_substitutions_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_);
  const std::filesystem::path settings = folder_ / files::kSettingsFileName;
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  services::WriteWindowPlacement(kSubstitutionsRecord, {0, 0, 1000, 600, 0});
  services::pref::SetByte(services::pref::kSubstitutionView, substitutions::kViewSubjects);
  substitutions::SubstitutionsRun() = substitutions::SubstitutionsSession();
  platform::driver::ClearShownMessageBoxes();
}

void SubstitutionsWindowTest::TearDown() {
  Close();
  ui::HideHoverTip();
  platform::DestroyAppWindow(main_);
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder_);
  SubstitutionTest::TearDown();
  services::ShellState() = services::ShellStateData();
}

void SubstitutionsWindowTest::SetClasses(const std::vector<fixtures::UnitSpec>& units) {
  fixtures::SetUnits(units);
  model::BuildDayTables();
}

bool SubstitutionsWindowTest::Open() {
  const int opened = substitutions::OpenSubstitutionsWindow();
  platform::DispatchPending();
  return opened == 1 && substitutions::SubstitutionsWindowHandle() != platform::kNoWindow;
}

void SubstitutionsWindowTest::Close() {
  if (substitutions::SubstitutionsWindowHandle() == platform::kNoWindow) return;
  Command(1256);
}

void SubstitutionsWindowTest::Command(int id) {
  platform::SendMsg(substitutions::SubstitutionsWindowHandle(), platform::CommandMessage(id));
  platform::DispatchPending();
}

void SubstitutionsWindowTest::Key(int virtualKey, unsigned modifiers) {
  platform::driver::PressKey(substitutions::SubstitutionsWindow().pane, virtualKey, modifiers);
  platform::DispatchPending();
}

bool SubstitutionsWindowTest::Greyed(int id) const {
  substitutions::UpdateSubstitutionMenus();
  return (platform::MenuItemState(services::ShellState().workMenu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
}

void SubstitutionsWindowTest::CursorTo(int position, int column) {
  substitutions::PutSubstitutionCursor(position, column);
  platform::DispatchPending();
}

}  // namespace substitutiontest
