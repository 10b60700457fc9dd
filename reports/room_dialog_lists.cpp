/*
 * Works on list boxes by row index, for lists where several rows can be selected at once, and
 * keeps the count beside each list up to date.
 */
#include "reports/room_dialog_lists.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "ui/element_row_texts.h"

namespace reports {

std::vector<int> SelectedListRows(platform::WindowHandle list) {
  std::vector<int> rows;
  for (int row = 0; row < platform::ListCount(list); ++row) {
    if (platform::ListSelected(list, row)) rows.push_back(row);
  }
  return rows;
}

void ShowSelectedCount(platform::WindowHandle dialog, int listId) {
  // List 102, for instance, has its count in control 104.
  platform::SetItemInt(dialog, listId + 2, platform::ListSelectedCount(platform::DialogItem(dialog, listId)));
}

void DeselectList(platform::WindowHandle dialog, int listId) {
  const platform::WindowHandle list = platform::DialogItem(dialog, listId);
  for (int row = 0; row < platform::ListCount(list); ++row) platform::SetListSelected(list, row, false);
  // The count is written once, after the loop, when no row is selected any more.
  ShowSelectedCount(dialog, listId);
}

std::string DescribedElement(int kind, int element) { return platform::Utf8From1252(ui::ElementShortDescription(kind, element)); }

}  // namespace reports
