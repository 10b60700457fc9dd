/*
 * Lets the user choose one of the units that contain a given element, and returns its number or 0.
 * ChooseUnitForNote stores the request in a static that the dialog code reads, so it has to be set
 * before the dialog runs. Creating the dialog fills the list with the matching units; ShowUnit
 * then puts the selected one into the number field and the shared record grid, and does so again
 * after each selection change.
 */
#include "units/dialogs/unit_for_note_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "ui/element_list.h"
#include "ui/record_grid.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kNoteUnitList = 200;
constexpr int kUnitNumber = 120;
constexpr int kColumnChars = 5;
constexpr int kNoteUnitDescriptionBytes = 512;

struct UnitForNote {
  int kind = 0;
  int element = 0;
  int initialUnit = 0;
};
UnitForNote& Request() {
  static UnitForNote request;
  return request;
}

WindowHandle NoteUnitList(WindowHandle dialog) { return platform::DialogItem(dialog, kNoteUnitList); }

// Units are numbered from 1, so 0 is free to mean that no row is selected.
int SelectedUnit(WindowHandle dialog) {
  const int row = platform::ListCurrent(NoteUnitList(dialog));
  return row < 0 ? 0 : static_cast<int>(platform::ListItemData(NoteUnitList(dialog), row));
}

// The unit in the number field and the grid, scrolled to the element's cell.
void ShowUnit(WindowHandle dialog) {
  const int unit = SelectedUnit(dialog);
  platform::SetItemText(dialog, kUnitNumber, unit == 0 ? std::string() : std::to_string(unit));
  ui::RecordGridState& grid = ui::RecordGrid();
  grid.recordShown = unit;
  // Drops the cell selection and scroll position that belonged to the unit shown before.
  grid.selectedCell = -1;
  grid.firstCell = 0;
  if (unit != 0) {
    const std::vector<ui::RecordCell> cells = ui::RecordCells(model::UnitEntryListAt(unit));
    const auto at = std::find_if(cells.begin(), cells.end(), [](const ui::RecordCell& c) {
      return c.kind == Request().kind && c.element == Request().element;
    });
    // If the element has no cell of its own, the grid starts at the first cell.
    const int index = at == cells.end() ? 0 : static_cast<int>(at - cells.begin());
    // Scrolls until the element is the last visible cell: with 10 cells, 4 visible and the element
    // at 7, the first is 7 - 4 + 1 = 4. An element near the start gives a negative value, raised
    // to 0; the inner maximum keeps the upper bound valid when all cells fit.
    grid.firstCell = std::clamp(index - grid.visibleCells + 1, 0, std::max(static_cast<int>(cells.size()) - grid.visibleCells, 0));
  }
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

std::intptr_t OnCreateUnitForNote(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const UnitForNote& r = Request();
  std::array<char, kNoteUnitDescriptionBytes> text{};
  const int length = model::DescribeElement(r.element, r.kind, text.data());
  // The description is added to the caption already there. Its length is clamped to the buffer, so
  // a negative or oversized result can't read outside it.
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) +
                                         platform::Utf8From1252(std::string_view(text.data(), static_cast<std::size_t>(std::clamp(length, 0, kNoteUnitDescriptionBytes)))));
  const WindowHandle list = NoteUnitList(dialog);
  // A character width of 0 is raised to 1, so the columns don't collapse.
  platform::SetListColumnWidth(list, kColumnChars * std::max(ui::ElementLists().charWidth, 1));
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    // Only valid units that contain the requested element get a row.
    if (model::IsUnitInvalid(unit) != 0 || model::GetUnitFieldByKind(unit, r.kind, static_cast<std::uint32_t>(r.element)) == 0) continue;
    const int row = platform::ListAddItem(list, std::to_string(unit), unit);
    // If the initial unit was filtered out, no row is selected here.
    if (unit == r.initialUnit) platform::SetListCurrent(list, row);
  }
  ui::ScrollDialogList(dialog);
  // Comes after the list is filled, because it reads the selected row to fill the number and the
  // grid.
  ShowUnit(dialog);
  return 1;
}

std::intptr_t EditaUnidadNotasDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateUnitForNote(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == ui::kRecordGridControl) {
        const int unit = ui::RecordGrid().recordShown;
        // With no unit selected recordShown is 0, and the grid is painted without a record.
        ui::PaintDialogGrid(m.window, *m.drawItem, model::IsValidUnit(unit) ? model::UnitEntryListAt(unit) : nullptr);
      }
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      if (m.commandId == kNoteUnitList && m.notifyCode == platform::notify::kListSelChange) ShowUnit(m.window);
      if (m.commandId == ui::kRecordGridControl) ui::DialogGridClick(m.window);
      // Accepting without a selection ends with 0, just like a cancel.
      if (m.commandId == 1) platform::EndDialog(m.window, SelectedUnit(m.window));
      if (m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

int ChooseUnitForNote(WindowHandle owner, int kind, int element, int initialUnit) {
  Request() = {kind, element, initialUnit};
  const int result = services::RunDialogInModalLevel("EditaUnidadNotas", owner, EditaUnidadNotasDlgProc);
  // The grid state is shared with other dialogs, so the unit shown here is cleared once this one
  // closes.
  ui::RecordGrid().recordShown = 0;
  // Cancel, no selection and a dialog that failed to open all reach the caller as 0.
  return result > 0 ? result : 0;
}

}  // namespace units
