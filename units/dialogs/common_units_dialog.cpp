/*
 * Counts the units shared by each combination of the chosen groups and shows the rows in a list
 * that draws its own items and can be printed. ListCommonUnitsOfGroups runs the whole path:
 * choosing, checking the number, counting, showing. The dialog procedure finds its rows through a
 * static pointer that ShowCommonUnits sets before the run and clears after it, so the data must
 * outlive that call and two such dialogs can't be open together. Everywhere, a group's position in
 * the list is also its column and its mask bit.
 */
#include "units/dialogs/common_units_dialog.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "units/dialogs/element_cells.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kCommonRowsList = 200;
constexpr int kCommonRowNumber = 99;
constexpr int kCommonPrintButton = 999;
constexpr int kStrCommonUnitsTitle = 4193;  // "Listado de unidades comunes"
constexpr int kStrCommonGroupsChoice = 18480;
constexpr int kStrTooManyCommonGroups = 18481;
constexpr int kCommonUnitsReportKind = 5;
constexpr int kCommonGroupColumn = 6;
constexpr int kCommonGroupChars = 5;
constexpr int kCommonCountChars = 12;

struct CommonUnitsDialog {
  // Borrowed, not owned, and null while no dialog runs.
  const CommonUnits* data = nullptr;
};

CommonUnitsDialog& Common() {
  static CommonUnitsDialog d;
  return d;
}

std::string GroupColumnText(int group) {
  std::string text = print::GetElementAbbrevLevelCut(model::kGroups, group, kCommonGroupChars);
  // The text is cut at 5 characters and padded to 6, so a space parts neighbouring columns: a
  // two-letter abbreviation gets four spaces.
  text.resize(kCommonGroupColumn, ' ');
  return text;
}

void DrawCommonRow(const platform::DrawItemInfo& item) {
  const CommonUnits* data = Common().data;
  // An index outside the rows, such as a negative one, draws nothing; without the test it would
  // read beyond masks and counts.
  if (item.canvas == nullptr || data == nullptr || item.item < 0 || item.item >= static_cast<int>(data->masks.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const RowLook look = (item.state & platform::itemstate::kSelected) != 0 ? RowLook::Selected : RowLook::Plain;
  PaintRowBackground(canvas, item.rect, look);
  const int width = ui::ElementLists().charWidth;
  const std::size_t row = static_cast<std::size_t>(item.item);
  int x = item.rect.left + width / 2;
  for (std::size_t j = 0; j < data->groups.size(); ++j) {
    // The shift binds before the and. Mask 5 (binary 101) draws the first and third groups and
    // leaves the second column blank.
    if ((data->masks[row] >> j & 1) != 0) {
      const platform::Rect cell{x, item.rect.top, x + kCommonGroupChars * width, item.rect.bottom};
      DrawElementCell(canvas, cell, model::kGroups, data->groups[j], GroupColumnText(data->groups[j]).substr(0, kCommonGroupChars), look);
    }
    // Advances for absent groups too, which keeps the columns aligned: at a character width of 8,
    // each takes 48 pixels.
    x += kCommonGroupColumn * width;
  }
  DrawRowText(canvas, {x, item.rect.top, item.rect.right, item.rect.bottom}, ": " + std::to_string(data->counts[row]), look);
}

void ShowRowNumber(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kCommonRowsList));
  // Rows are shown counted from 1, and the field is blank when none is selected.
  platform::SetItemText(dialog, kCommonRowNumber, row < 0 ? std::string() : std::to_string(row + 1));
}

void OpenCommonUnits(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kCommonRowsList);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight * 9 / 8);
  for (std::size_t row = 0; row < Common().data->masks.size(); ++row) {
    // Items are added in row order because DrawCommonRow uses the item index as the row.
    platform::ListAddItem(list, platform::Utf8From1252(CommonUnitsRowText(*Common().data, row)));
  }
}

void PrintCommonUnits(WindowHandle owner) {
  const CommonUnits& data = *Common().data;
  std::vector<std::string> lines;
  for (std::size_t row = 0; row < data.masks.size(); ++row) lines.push_back(CommonUnitsRowText(data, row));
  // Three groups give 3 * 6 + 12 = 30 characters; the count part needs at most 5 of the 12, as in
  // ": 255".
  const int chars = static_cast<int>(data.groups.size()) * kCommonGroupColumn + kCommonCountChars;
  services::PrintTitledListing(owner, kStrCommonUnitsTitle, kCommonUnitsReportKind, chars, lines);
}

std::intptr_t CommonUnitsDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OpenCommonUnits(dialog); return 1;
    case platform::Msg::MeasureItem:
      // The same height as in OpenCommonUnits; change both together.
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight * 9 / 8;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kCommonRowsList) DrawCommonRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kCommonRowsList:
          if (m.notifyCode == platform::notify::kListSelChange) ShowRowNumber(dialog);
          return 1;
        case kCommonPrintButton: PrintCommonUnits(dialog); return 1;
        case 1:
        // Both buttons close with 0, since there is nothing to accept.
        case 2: platform::EndDialog(dialog, 0); return 1;
        default: return 1;
      }
    default: return 0;
  }
}

// The groups chosen in the element selection, in display order.
std::vector<int> ChosenGroups() {
  std::vector<int> groups;
  for (int position = 0; position < model::ElementCountOfKind(model::kGroups); ++position) {
    const int g = model::ElementAtOrderPosition(model::kGroups, position);
    // The order of this walk settles which column and mask bit each group gets.
    if ((model::ElementMarkArray()[g] & ui::kMarkChosen) != 0) groups.push_back(g);
  }
  return groups;
}

}  // namespace

CommonUnits CountCommonUnits(const std::vector<int>& groups, const GroupUnitLists& lists) {
  CommonUnits data;
  data.groups = groups;
  // Three groups give 8 - 1 = 7 masks, the empty combination being left out. A mask is stored in
  // one byte, so there may be at most 8 groups (masks up to 255); the caller checks this.
  const unsigned combinations = (1u << groups.size()) - 1;
  std::vector<unsigned> masks(combinations);
  std::iota(masks.begin(), masks.end(), 1u);
  // A stable sort by number of groups keeps equal sizes in ascending mask order: for three groups
  // 1, 2, 4, 3, 5, 6, 7.
  std::stable_sort(masks.begin(), masks.end(), [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
  for (const unsigned mask : masks) {
    std::vector<int> common;
    bool first = true;
    for (std::size_t j = 0; j < groups.size(); ++j) {
      if ((mask >> j & 1) == 0) continue;
      const std::size_t g = static_cast<std::size_t>(groups[j]);
      // A group beyond the lists counts as having no units, which brings each combination
      // containing it to 0.
      const std::vector<int> units = g < lists.size() ? lists[g] : std::vector<int>();
      // The first group's list is taken whole, because intersecting with the empty start would
      // leave nothing.
      if (first) {
        common = units;
        first = false;
        continue;
      }
      std::vector<int> kept;
      // Both lists must be in ascending order for this. {3, 5, 8} and {5, 8, 9} keep {5, 8}, a
      // count of 2.
      std::set_intersection(common.begin(), common.end(), units.begin(), units.end(), std::back_inserter(kept));
      common = std::move(kept);
    }
    data.masks.push_back(static_cast<std::uint8_t>(mask));
    // The cap keeps 300 from wrapping to 44 in a byte.
    data.counts.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(common.size(), 255)));
  }
  return data;
}

std::string CommonUnitsRowText(const CommonUnits& data, std::size_t row) {
  std::string text;
  for (std::size_t j = 0; j < data.groups.size(); ++j) {
    // An absent group still takes six spaces: with two groups and mask 2, the row starts with six
    // blanks, then the second group.
    text += (data.masks[row] >> j & 1) != 0 ? GroupColumnText(data.groups[j]) : std::string(kCommonGroupColumn, ' ');
  }
  return text + ": " + std::to_string(data.counts[row]);
}

int ShowCommonUnits(WindowHandle owner, const CommonUnits& data) {
  Common().data = &data;
  services::RunDialogInModalLevel("LisUniComunGru", owner, CommonUnitsDlgProc);
  // Cleared once the dialog has returned, so the pointer doesn't outlive the caller's data.
  Common().data = nullptr;
  return 0;
}

void ListCommonUnitsOfGroups(WindowHandle owner) {
  services::ShellState().dialogPurposeCode = 0;
  const int chosen = ui::RunHazSelImpresion(owner, services::LoadResString(kStrCommonGroupsChoice), ui::kOfferAll, model::kGroups);
  // The sign is tested first, because -1 masked with 0xFFFF is 65535 and would pass as a choice.
  if (chosen < 0 || (chosen & 0xFFFF) < 1) return;
  const std::vector<int> groups = ChosenGroups();
  if (groups.empty()) return;
  // Checked before counting, since a ninth group would need masks from 256 up, which don't fit the
  // byte.
  if (static_cast<int>(groups.size()) > kMostCommonUnitGroups) {
    services::ShowErrorById(kStrTooManyCommonGroups);
    return;
  }
  ShowCommonUnits(owner, CountCommonUnits(groups, BuildGroupWorkArrays()));
}

}  // namespace units
