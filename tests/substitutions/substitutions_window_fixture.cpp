/*
 * Drives the substitutions window as a user would: dialog answers are registered first, then a
 * command is sent that opens those dialogs. SetUp gives each test a known placement, view and
 * session, so nothing carries over from an earlier one. Commands and keys go to the window that is
 * open at that moment, so a test calls Open before them. Pending messages are dispatched after
 * opening, key presses and cursor moves, so that a test reads the settled state.
 */
#include "substitutions_window_fixture.h"

#include "platform/menu.h"
#include "platform/testing/input.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/window_positions.h"
#include "substitutions/substitutions.h"
#include "ui/date_dialog.h"

namespace substitutiontest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalSustituciones";
constexpr int kSubstitutionsRecord = 30;
constexpr int kElementRows = 200;

}  // namespace

void ScriptDate(int day, int month, int year) {
  // The values are captured by copy because the handler runs later, when this function has
  // returned.
  platform::driver::OnDialog("PideFecha", [=](platform::driver::DialogDriver& d) {
    d.SetText(ui::kDateDayField, std::to_string(day));
    d.SetText(ui::kDateMonthField, std::to_string(month));
    d.SetText(ui::kDateYearField, std::to_string(year));
    d.Click(1);
  });
}

void ScriptElements(int kind, std::vector<int> elements, std::vector<int> refused) {
  platform::driver::OnDialog("HazSelImpresion", [=](platform::driver::DialogDriver& d) {
    // Refused rows are clicked while nothing is chosen yet, so an empty selection afterwards
    // proves the refusal. Rows follow the display order, hence the conversion from element
    // numbers.
    for (int e : refused) d.ClickRow(kElementRows, model::OrderPositionOf(kind, e), true);
    EXPECT_TRUE(d.SelectedRows(kElementRows).empty()) << "a teacher recorded that date cannot be chosen";
    for (int e : elements) d.ClickRow(kElementRows, model::OrderPositionOf(kind, e), true);
    EXPECT_EQ(d.Enabled(1), !elements.empty()) << "\"Aceptar\" needs a choice";
    d.Click(elements.empty() ? 2 : 1);
  });
}


SubstitutionsWindowTest::SubstitutionsWindowTest()
    : WindowTest({kMainClass, 1000, 700, "vako_substitutions_window", {}}) {}

void SubstitutionsWindowTest::SetUp() {
  WindowTest::SetUp();
  // A fatal failure in the base SetUp only returns from that function; without this check the
  // set-up would go on.
  if (HasFatalFailure()) return;
  services::WriteWindowPlacement(kSubstitutionsRecord, {0, 0, 1000, 600, 0});
  services::pref::SetByte(services::pref::kSubstitutionView, substitutions::kViewSubjects);
  substitutions::SubstitutionsRun() = substitutions::SubstitutionsSession();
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
  // Lets the tear-down hook call Close even when the test has closed the window itself.
  if (substitutions::SubstitutionsWindowHandle() == platform::kNoWindow) return;
  Command(1256);
}

void SubstitutionsWindowTest::Command(int id) { fixtures::SendCommand(substitutions::SubstitutionsWindowHandle(), id); }

void SubstitutionsWindowTest::Key(int virtualKey, unsigned modifiers) {
  platform::driver::PressKey(substitutions::SubstitutionsWindow().pane, virtualKey, modifiers);
  platform::DispatchPending();
}

bool SubstitutionsWindowTest::Greyed(int id) const {
  // The grey flags are refreshed first, as they may date from an earlier cursor or list.
  substitutions::UpdateSubstitutionMenus();
  return fixtures::WorkMenuItemHas(id, platform::menuflag::kGrey);
}

void SubstitutionsWindowTest::CursorTo(int position, int column) {
  substitutions::PutSubstitutionCursor(position, column);
  platform::DispatchPending();
}

}  // namespace substitutiontest
