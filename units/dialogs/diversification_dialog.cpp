/*
 * Shows packed lines of groups that share classes in an owner-drawn list, turns chosen lines into
 * multiple groups and prints them all. The caller owns the lines and the unit lists; the state
 * here points at them while the modal dialog runs and is cleared afterwards. Drawing, creating and
 * printing find a line by its row number and decode it anew. Creating groups leaves the lines as
 * they are, so the row numbers hold as long as the dialog is open. Screen and paper both build
 * their columns with LineCells.
 */
#include "units/dialogs/diversification_dialog.h"

#include <algorithm>
#include <cstdio>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "units/links/diversification_sets.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "ui/element_list.h"
#include "units/dialogs/diversification_group.h"
#include "units/dialogs/element_cells.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kLinesList = 200;
constexpr int kColumnBar = 112;
constexpr int kMultipleGroupButton = 998;
constexpr int kLinesPrintButton = 999;
constexpr int kLinesHelpTopic = 20002;
constexpr int kMostColumnShift = 100;
constexpr int kColumnPage = 10;
constexpr int kStrDiversificationTitle = 4344;  // "Impresión de grupos comunes"
constexpr int kStrGroupsWithoutBase = 4345;
constexpr int kStrMultipleGroupForAll = 4346;
constexpr int kUndoDiversificationGroup = 195;
constexpr int kDiversificationReportKind = 19;
constexpr int kDiversificationChars = 40;
constexpr int kContinuationIndent = 4;
constexpr int kLineGroupChars = 5;
constexpr int kLineHoursChars = 3;
constexpr int kDoubtColumns = 2;

// The pointers are borrowed and null outside ShowDiversificationGroups. The shift counts the
// characters scrolled off at the left.
struct DiversificationDialog {
  const std::vector<std::uint8_t>* lines = nullptr;
  const GroupUnitLists* lists = nullptr;
  int shift = 0;
  bool created = false;
};

DiversificationDialog& Diversification() {
  static DiversificationDialog d;
  return d;
}

// One column of a line: its text (code page 1252) and the group it shows,
// -1 for a count or a missing base group.
struct LineCell {
  std::string text;
  int group = -1;
};

// Right-aligned in 3 places, so 7 becomes two blanks and a 7. The values come from single bytes,
// at most 255, and fit.
std::string HoursText(int hours) {
  char text[8] = {};
  std::snprintf(text, sizeof text, "%*d", kLineHoursChars, hours);
  return text;
}

// 5 characters in either case, padded or cut, so the columns line up. A number past the last group
// is shown like a missing base group.
LineCell GroupCell(int group) {
  if (group == kNoBaseGroup || group >= model::ElementCountOfKind(model::kGroups)) return {"No   ", -1};
  std::string text = print::GetElementAbbrevLevelCut(model::kGroups, group, kLineGroupChars);
  text.resize(kLineGroupChars, ' ');
  return {text, group};
}

// The classes in common come first, then three cells per triple, so 2 triples give 7 cells; the
// printing steps through them by that pattern.
std::vector<LineCell> LineCells(const DiversificationLine& line) {
  std::vector<LineCell> cells{{HoursText(line.hours), -1}};
  for (const DiversificationTriple& t : line.triples) {
    cells.push_back(GroupCell(t.group));
    cells.push_back(GroupCell(t.base));
    cells.push_back({HoursText(t.hours), -1});
  }
  return cells;
}

const std::vector<std::uint8_t>& Lines() { return *Diversification().lines; }

// Lines differ in length, so each call walks from the first line to the row.
DiversificationLine LineOfRow(int row) { return ReadDiversificationLine(Lines(), FindDiversificationLine(Lines(), row)); }

void DrawLineRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || Diversification().lines == nullptr || item.item < 0) return;
  const DiversificationLine line = LineOfRow(item.item);
  if (line.triples.empty()) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The selection wins over the line's highlight flag.
  const RowLook look = selected ? RowLook::Selected : (line.flags & kLineHighlighted) != 0 ? RowLook::Highlighted : RowLook::Plain;
  PaintRowBackground(canvas, item.rect, look);
  const int width = ui::ElementLists().charWidth;
  const int left = item.rect.left + width / 2;
  // The mark stands in the two columns kept free at the left and does not scroll with the others.
  if ((line.flags & kLineDoubtful) != 0) DrawRowText(canvas, {left, item.rect.top, left + width, item.rect.bottom}, "?", look);
  int column = -Diversification().shift;
  for (const LineCell& cell : LineCells(line)) {
    const int chars = static_cast<int>(cell.text.size());
    // A cell that starts left of the view is dropped whole, not cut. With a shift of 5 the hours
    // start at -5 and the first group at -1, both dropped; the base group is drawn at 5.
    if (column >= 0) {
      const int x = left + (kDoubtColumns + column) * width;
      if (x >= item.rect.right) break;
      const platform::Rect rect{x, item.rect.top, std::min<int>(x + chars * width, item.rect.right), item.rect.bottom};
      if (cell.group >= 0) {
        DrawElementCell(canvas, rect, model::kGroups, cell.group, cell.text, look);
      } else {
        DrawRowText(canvas, rect, cell.text, look);
      }
    }
    column += chars + 1;
  }
}

void OpenDiversification(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kLinesList);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight);
  for (int row = 0; row < CountDiversificationLines(Lines()); ++row) {
    const DiversificationLine line = LineOfRow(row);
    // A line without triples still adds an empty item, so that item numbers and line rows stay
    // equal. The drawing reads the line, not this text.
    platform::ListAddItem(list, line.triples.empty() ? std::string() : platform::Utf8From1252(GroupCell(line.triples.front().group).text));
  }
  Diversification().shift = 0;
  platform::SetScrollControl(platform::DialogItem(dialog, kColumnBar), 0, kMostColumnShift, kColumnPage, 0);
}

void ShiftColumns(WindowHandle dialog, platform::ScrollCode code, int position) {
  int shift = Diversification().shift;
  switch (code) {
    case platform::ScrollCode::LineUp: --shift; break;
    case platform::ScrollCode::LineDown: ++shift; break;
    case platform::ScrollCode::PageUp: shift -= kColumnPage; break;
    case platform::ScrollCode::PageDown: shift += kColumnPage; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: shift = position; break;
    default: return;
  }
  // The thumb gives a position, the other codes a step from the present one; all end within 0 to
  // 100, so a page on from 95 stops at 100.
  Diversification().shift = std::clamp(shift, 0, kMostColumnShift);
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kColumnBar), Diversification().shift);
  platform::InvalidateWindow(platform::DialogItem(dialog, kLinesList));
}

// "Poner grupo múltiple": the line at the cursor, or every line of its kind
// (highlighted or not) from the first, stopping at the first that fails.
void PutMultipleGroup(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kLinesList));
  if (row < 0) return;
  const DiversificationLine chosen = LineOfRow(row);
  if (chosen.triples.empty()) return;
  if ((chosen.flags & kLineWithoutBase) != 0) {
    services::ShowErrorById(kStrGroupsWithoutBase);
    return;
  }
  const int answer = services::AskYesNoCancelById(kStrMultipleGroupForAll, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  // One snapshot before the first group is made serves for the whole command, however many lines
  // follow.
  model::TakeUndoSnapshot(kUndoDiversificationGroup, 0);
  const GroupUnitLists& lists = *Diversification().lists;
  if (answer != platform::kAnswerYes) {
    // The |= keeps a true from an earlier command, so a failure now does not hide groups already
    // made.
    Diversification().created |= CreateDiversificationGroup(Lines(), FindDiversificationLine(Lines(), row), lists) != 0;
    return;
  }
  const int kind = chosen.flags & kLineHighlighted;
  for (int r = 0; r < CountDiversificationLines(Lines()); ++r) {
    const DiversificationLine line = LineOfRow(r);
    // Lines without a base group are passed over silently here; just the chosen line brings up the
    // message.
    if ((line.flags & kLineWithoutBase) != 0 || (line.flags & kLineHighlighted) != kind) continue;
    // A failure, for instance no room for another group, ends the run; the groups made before it
    // stay.
    if (CreateDiversificationGroup(Lines(), FindDiversificationLine(Lines(), r), lists) == 0) break;
    Diversification().created = true;
  }
}

void PrintDiversificationList(WindowHandle owner) {
  services::PrintTitledListing(owner, kStrDiversificationTitle, kDiversificationReportKind, kDiversificationChars,
                               [](int chars) { return DiversificationPrintLines(Lines(), chars); });
}

std::intptr_t DiversificationDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OpenDiversification(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kLinesList) DrawLineRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: ShiftColumns(dialog, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kMultipleGroupButton: PutMultipleGroup(dialog); return 1;
        case kLinesPrintButton: PrintDiversificationList(dialog); return 1;
        case services::kHelpCommand: services::OpenHelpTopic(kLinesHelpTopic); return 1;
        case 1:
        // Both ways of closing end with 0; whether groups were made is told by the created flag
        // instead.
        case 2: platform::EndDialog(dialog, 0); return 1;
        default: return 1;
      }
    default: return 0;
  }
}

}  // namespace

std::vector<std::string> DiversificationPrintLines(const std::vector<std::uint8_t>& lines, int charsPerLine) {
  std::vector<std::string> printed;
  for (int row = 0; row < CountDiversificationLines(lines); ++row) {
    const std::vector<LineCell> cells = LineCells(ReadDiversificationLine(lines, FindDiversificationLine(lines, row)));
    std::string text = cells.front().text;
    // A group, its base group and their classes stay on one line.
    for (std::size_t i = 1; i + 2 < cells.size(); i += 3) {
      const std::string triple = cells[i].text + " " + cells[i + 1].text + " " + cells[i + 2].text;
      if (static_cast<int>(text.size() + 1 + triple.size()) > charsPerLine) {
        printed.push_back(text);
        text = std::string(kContinuationIndent, ' ') + triple;
      } else {
        text += " " + triple;
      }
    }
    printed.push_back(text);
  }
  return printed;
}

// The lines and lists must outlive the modal run, as only their addresses are kept.
bool ShowDiversificationGroups(WindowHandle owner, const std::vector<std::uint8_t>& lines, const GroupUnitLists& lists) {
  Diversification() = {&lines, &lists, 0, false};
  services::RunDialogInModalLevel("LisGruDiv", owner, DiversificationDlgProc);
  const bool created = Diversification().created;
  // Drops the pointers to the caller's data; the flag has to be read before this. DrawLineRow
  // tests for the null left here.
  Diversification() = {};
  return created;
}

bool ListDiversificationGroups(WindowHandle owner) {
  const GroupUnitLists lists = BuildGroupWorkArrays();
  // The temporary lines live until the full expression ends, and so through the whole dialog.
  return ShowDiversificationGroups(owner, ListDiversificationLines(lists), lists);
}

}  // namespace units
