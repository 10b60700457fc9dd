// The colour commands of the data window: how its elements are coloured,
// the colour table of its timetables, and the colour of the current
// element's slot.
#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

// Each element kind keeps one preference byte that packs its colour set and its timetable table.
// The two choosers read it, let a dialog pick a value and write back their own bits; the slot edit
// reads from it which table to change. A cancelled dialog or an unchanged choice leaves the byte
// alone and repaints nothing.
constexpr int kColourSetBits = 0x0F;
constexpr int kTimetableTableShift = 4;
constexpr int kTimetableTableBits = 7;
// These two bits are the upper half of the colour set, not a separate field: byte 0x5B holds set
// 11, element table 2 and timetable table 5.
constexpr int kElementTableShift = 2;
constexpr int kElementTableBits = 3;

int ColourByte() { return services::pref::Byte(kColourPreference + Kind()); }
void SetColourByte(int value) { services::pref::SetByte(kColourPreference + Kind(), static_cast<std::uint8_t>(value)); }

void RepaintWindowAndList() {
  platform::InvalidateWindow(DataWindow().window, true);
  platform::InvalidateWindow(ListPaneHandle(), true);
}

}  // namespace

void ChooseElementColours() {
  const int set = ColourByte() & kColourSetBits;
  const int chosen = ui::RunElijaColorDatos(DataWindow().window, Kind(), set);
  if (chosen < 0 || (chosen & kColourSetBits) == set) return;
  SetColourByte((ColourByte() & ~kColourSetBits) | (chosen & kColourSetBits));
  // Each kind has its own flag from bit 5 up: kind 2 sets 128.
  model::Model().modifiedFlags |= 1 << (5 + Kind());
  RepaintWindowAndList();
}

void ChooseTimetableColours() {
  const int byte = ColourByte();
  const int table = ui::RunElijaTablaFondo(DataWindow().window, (byte >> kTimetableTableShift) & kTimetableTableBits);
  if (table < 0 || table == ((byte >> kTimetableTableShift) & kTimetableTableBits)) return;
  // Replaces bits 4 to 6 and keeps the colour set and bit 7.
  SetColourByte((byte & ~(kTimetableTableBits << kTimetableTableShift)) | ((table & kTimetableTableBits) << kTimetableTableShift));
  ui::SelectColourTable(table);
  platform::InvalidateWindow(platform::ChildById(DataWindow().window, kGridPaneId));
}

int CurrentColourSlot() { return ui::LevelColourSlot(Kind(), ListCursor(Kind()), Kind()); }

void EditCursorColour() {
  const int slot = CurrentColourSlot();
  if (slot < 0) return;
  const int table = (ColourByte() >> kElementTableShift) & kElementTableBits;
  if (ui::EditColourTableSlot(table, slot, DataWindow().window) != 0) RepaintWindowAndList();
}

}  // namespace data
