#include "units_window_fixture.h"

#include <unistd.h>

#include <fstream>

#include "files/settings_file.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/screen_fonts.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_list.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "units/units.h"
#include "units/window/units_window.h"

namespace unitstest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalUnidades";
constexpr int kUnitsRecord = 9;

}  // namespace

void UnitsWindowTest::SetUp() {
  ASSERT_EQ(platform::LoadResources(), "");
  services::ShellState() = services::ShellStateData();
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
  ui::Hover() = ui::HoverState();
  folder_ = std::filesystem::temp_directory_path() / ("vako_units_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder_);
  const std::filesystem::path settings = folder_ / files::kSettingsFileName;
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  services::WriteWindowPlacement(kUnitsRecord, {0, 0, 1000, 700, 0});
  units::UnitsWindow() = units::UnitsWindowState();
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({});
}

void UnitsWindowTest::TearDown() {
  platform::driver::ClearDialogScripts();
  Close();
  ui::HideHoverTip();
  platform::DestroyAppWindow(main_);
  files::CloseSettingsFile();
  std::filesystem::remove_all(folder_);
  services::ShellState() = services::ShellStateData();
}

void UnitsWindowUndoTest::SetUp() {
  UnitsWindowTest::SetUp();
  ASSERT_NE(model::AllocateUndoBuffers(), 0);
}

void UnitsWindowUndoTest::TearDown() {
  UnitsWindowTest::TearDown();
  model::FreeUndoBuffers();
}

void UnitsWindowTest::BuildSmallSchool() {
  fixtures::BuildSchool(fixtures::SmallSchool());
  model::Model().modifiedFlags = 0;
}

UnitsWindowTest::SevenElements UnitsWindowTest::NewSevenElementSchool() {
  return fixtures::NewSmallSchoolAs<SevenElements>("LEN", "Lengua");
}

void UnitsWindowTest::OpenOnUnits(const std::vector<fixtures::UnitSpec>& units) {
  fixtures::SetUnits(units);
  ASSERT_TRUE(Open());
  model::Model().modifiedFlags = 0;
}

bool UnitsWindowTest::Open() {
  const int opened = units::OpenUnitsWindow(false);
  platform::DispatchPending();
  return opened == 1 && units::UnitsWindowHandle() != platform::kNoWindow;
}

void UnitsWindowTest::OnItem(int unit, int kind, int nth) {
  units::PutCursorOnListRow(model::FindInSelectionListLinear(unit));
  const std::vector<units::RowItem> items = units::UnitRowItems(unit);
  for (std::size_t c = 0; c < items.size(); ++c) {
    if (items[c].kind != kind || nth-- > 0) continue;
    units::MoveListCursor(static_cast<int>(c) - units::UnitsWindow().view.firstColumn, units::UnitsWindow().view.cursorRow);
    return;
  }
  FAIL() << "no item of kind " << kind << " in unit " << unit;
}

void UnitsWindowTest::Close() {
  if (units::UnitsWindowHandle() == platform::kNoWindow) return;
  units::UnitsWindow().checkOnClose = false;
  Command(1386);
}

void UnitsWindowTest::Command(int id) {
  platform::SendMsg(units::UnitsWindowHandle(), platform::CommandMessage(id));
  platform::DispatchPending();
}

bool UnitsWindowTest::Choose(int id) {
  const bool chosen = platform::driver::ChooseMenuItem(units::UnitsWindowHandle(), id);
  platform::DispatchPending();
  return chosen;
}

void UnitsWindowTest::Key(int virtualKey, unsigned modifiers) {
  platform::driver::PressKey(units::UnitsWindow().pane, virtualKey, modifiers);
  platform::DispatchPending();
}

bool UnitsWindowTest::Greyed(int id) const {
  units::UpdateUnitsMenuState();
  return (platform::MenuItemState(services::ShellState().workMenu, platform::MenuItemRef::Id(id)) &
          platform::menuflag::kGrey) != 0;
}

std::string UnitsWindowTest::Field(int field) const { return units::StatusFieldText(field); }

std::string UnitsWindowTest::Title() const { return platform::WindowTitle(units::UnitsWindowHandle()); }

std::vector<std::string> UnitsWindowTest::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

int UnitsWindowTest::CursorUnit() const { return units::CursorUnit(); }

int UnitsWindowTest::AbsoluteCursorRow() const { return ui::AbsoluteCursorRow(units::UnitsWindow().view); }

int UnitsWindowTest::ListCount() const { return model::UnitSelectionList().count; }

std::vector<std::uint8_t> UnitsWindowTest::SettingsBytes(std::int64_t offset, int length) const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  std::ifstream file(folder_ / files::kSettingsFileName, std::ios::binary);
  file.seekg(offset);
  file.read(reinterpret_cast<char*>(bytes.data()), length);
  return bytes;
}

}  // namespace unitstest
