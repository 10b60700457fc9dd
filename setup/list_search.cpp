/*
 * Searches the records behind the rows of a list, not the visible text, by turning each row back
 * into its element number.
 */
#include "setup/list_search.h"

#include <algorithm>
#include <string_view>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "setup/trial_report_window.h"
#include "ui/text_search_dialog.h"

namespace setup {
namespace {

constexpr int kSearchedBytes = 56;  // abbreviation, name and code of a record

}  // namespace

int SelectListItemFrom(platform::WindowHandle dialog, int listId, int kind) {
  const platform::WindowHandle list = platform::DialogItem(dialog, listId);
  if (list == platform::kNoWindow) return -1;
  const int rows = platform::ListCount(list);
  // Without a caret the search starts at the first row.
  const int start = std::max(platform::ListCaret(list), 0);
  const int found = ui::FindInRows(dialog, kind, start, rows, [list, kind](int row) {
    const int element = RowNumber(platform::ListItemText(list, row));
    // A row whose number names no element yields an empty view, so the record table is not read
    // out of range.
    if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string_view();
    const std::uint8_t* r = model::ElementRecordAt(kind, element);
    return std::string_view(reinterpret_cast<const char*>(r), kSearchedBytes);
  });
  if (found >= 0) {
    platform::GiveFocus(list);
    platform::SetListCaret(list, found);
    // Sent by hand so that the dialog handles the found row like a selection made by the user.
    platform::SendMsg(dialog, platform::CommandMessage(listId, platform::notify::kListSelChange, list));
  }
  // Set again whether or not a row was found, since the search ran its own dialog.
  services::ShellState().activeDialog = dialog;
  return found;
}

}  // namespace setup
