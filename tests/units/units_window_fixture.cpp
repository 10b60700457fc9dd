/*
 * Prepares the units window for a test and then works it as a user would, through commands, menu
 * items and keys. A test first writes its school, then opens the window, acts and reads the result
 * back. Pending messages are dispatched after opening, choosing an item or pressing a key, so that
 * their effects are in place before anything is read. The window's state is shared by all callers,
 * so the set-up replaces it with a fresh one.
 */
#include "units_window_fixture.h"

#include "model/model.h"
#include "platform/menu.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/window.h"
#include "services/window_positions.h"
#include "tests/fixtures/school_builder.h"
#include "units/units.h"
#include "units/window/units_window.h"

namespace unitstest {
namespace {

constexpr const char* kMainClass = "PruebaVentanaPrincipalUnidades";
constexpr int kUnitsRecord = 9;

}  // namespace

UnitsWindowTest::UnitsWindowTest() : WindowTest({kMainClass, 1000, 700, "vako_units_window", {}}) {}

void UnitsWindowTest::SetUp() {
  WindowTest::SetUp();
  if (HasFatalFailure()) return;
  services::WriteWindowPlacement(kUnitsRecord, {0, 0, 1000, 700, 0});
  units::UnitsWindow() = units::UnitsWindowState();
}

void UnitsWindowUndoTest::SetUp() {
  UnitsWindowTest::SetUp();
  ASSERT_NE(model::AllocateUndoBuffers(), 0);
}

void UnitsWindowUndoTest::TearDown() {
  // The base tear-down comes first, so that the undo buffers still exist while it runs.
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
    // nth counts down on items of the kind only, as the kinds are compared first. With nth 1 the
    // first match is skipped (1 > 0) and leaves 0, so the second is taken.
    if (items[c].kind != kind || nth-- > 0) continue;
    // The column passed is relative to the first one shown: item 5 with firstColumn 3 gives 2.
    units::MoveListCursor(static_cast<int>(c) - units::UnitsWindow().view.firstColumn, units::UnitsWindow().view.cursorRow);
    return;
  }
  FAIL() << "no item of kind " << kind << " in unit " << unit;
}

void UnitsWindowTest::Close() {
  // Without a window there is nothing to close, so the tear-down can call this after a test that
  // closed it itself.
  if (units::UnitsWindowHandle() == platform::kNoWindow) return;
  units::UnitsWindow().checkOnClose = false;
  Command(1386);
}

void UnitsWindowTest::Command(int id) { fixtures::SendCommand(units::UnitsWindowHandle(), id); }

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
  // The menu state is refreshed first; otherwise the flag read would date from the last update.
  units::UpdateUnitsMenuState();
  return fixtures::WorkMenuItemHas(id, platform::menuflag::kGrey);
}

std::string UnitsWindowTest::Field(int field) const { return units::StatusFieldText(field); }

std::string UnitsWindowTest::Title() const { return platform::WindowTitle(units::UnitsWindowHandle()); }

int UnitsWindowTest::CursorUnit() const { return units::CursorUnit(); }

int UnitsWindowTest::AbsoluteCursorRow() const { return ui::AbsoluteCursorRow(units::UnitsWindow().view); }

int UnitsWindowTest::ListCount() const { return model::UnitSelectionList().count; }

}  // namespace unitstest
