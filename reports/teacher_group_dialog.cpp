// "Asigne o quite asignaturas" (AsignaturasProGru): the entries of one
// teacher-group cell, those he teaches first; a double click or Return on
// an entry takes him off it or puts him in it. Entries that have a teacher
// now are drawn grey. The grid under the list shows the selected entry's
// block with the entry marked.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_subjects.h"
#include "services/help.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"

namespace reports {
namespace {

// Lists the entries of one teacher-group cell in an owner-drawn list box and toggles the teacher
// on them. RunTeacherGroupEntriesDialog fills a static state before the dialog starts, and the
// handlers read it from there. A row number in the list box is also the index into that state's
// entries, so the two must keep the same order and length while the dialog is open. After a toggle
// the list and the block grid are repainted, not refilled, and their drawing reads the model
// again.
constexpr int kProGruTeacherField = 101;
constexpr int kProGruGroupField = 102;
constexpr int kProGruBlockField = 120;
constexpr int kProGruEntryList = 200;
constexpr int kProGruDialogHelp = 31113;
constexpr int kProGruBlocksList = 4;
// Without kTextNoPrefix an ampersand in a subject's name would be taken as an underline mark
// instead of being drawn.
constexpr unsigned kProGruItemText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Written by RunTeacherGroupEntriesDialog alone; the message handlers just read it.
struct ProGruDialogState {
  int teacher = 0;
  int group = 0;
  std::vector<ProGruEntry> entries;
};

// There is one state for the whole program, so two of these dialogs can't be open at the same
// time.
ProGruDialogState& ProGruDialog() {
  static ProGruDialogState state;
  return state;
}

// The model writes Windows-1252 text, while the controls are given UTF-8, hence the conversion on
// the way out.
std::string ProGruShortDescription(int kind, int element) {
  char text[256] = {};
  model::DescribeElementShort(element, kind, text);
  return platform::Utf8From1252(text);
}

// The subject's code and level, its name, its weekly format and the
// teacher's pairs of it with a block and without.
std::string ProGruItemText(const ProGruEntry& e) {
  char code[16] = {};
  model::FormatCodeSpaceLevel(model::kSubjects, e.subject, code);
  const std::uint8_t* record = model::ElementRecordAt(model::kSubjects, e.subject);
  const auto* name = reinterpret_cast<const char*>(model::Name(record));
  char format[32] = {};
  // A negative length is raised to 0: cast to std::size_t it would become a huge number and the
  // string would read far past the buffer.
  const std::string formatText(format, static_cast<std::size_t>(std::max(model::FormatSubjectFormatText(record, format), 0)));
  // Two 16-bit counts come packed in one int and the low half is printed first: 0x00020003 gives
  // "(3-2)".
  const int pairs = CountTeacherSubjectPairs(ProGruDialog().teacher, e.subject);
  // The search for the terminator stops at kNameLength, so a name that fills its field is taken
  // whole. The parts are joined as Windows-1252 and converted once at the end.
  return platform::Utf8From1252(std::string(code) + ": " + std::string(name, std::find(name, name + model::kNameLength, '\0')) + " - " +
                                formatText + " (" + std::to_string(pairs & 0xFFFF) + "-" + std::to_string(pairs >> 16) + ")");
}

// Looks the entry up in the model on each call, so a repaint is enough to turn an item grey or
// back after a toggle. An entry that isn't found counts as one without a teacher.
bool ProGruEntryHasTeacher(const ProGruEntry& e) {
  const std::uint8_t* entry = ProGruEntryAt(e.block, e.entry);
  return entry != nullptr && model::EntryTeacher(entry) != 0;
}

// Colours are chosen by priority: the selection, then grey for an entry with a teacher, then the
// subject's own colours, and the ordinary ones if SetElementColours returns a negative number. A
// selected item therefore doesn't show whether it has a teacher.
void DrawProGruItem(const platform::DrawItemInfo& item) {
  const std::vector<ProGruEntry>& entries = ProGruDialog().entries;
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(entries.size())) return;
  const ProGruEntry& e = entries[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  if (selected) {
    services::SetSystemColours(canvas, 1);
  } else if (ProGruEntryHasTeacher(e)) {
    services::SetSystemColours(canvas, 0);
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
  } else if (ui::SetElementColours(canvas, model::kSubjects, model::OrderPositionOf(model::kSubjects, e.subject), ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, 0);
  }
  // Uses the background colour set by the branches above, so it must follow them and precede the
  // text.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  platform::Rect box = item.rect;
  canvas.DrawText(box, ProGruItemText(e), kProGruItemText);
  services::SetSystemColours(canvas, 0);
}

// The selected item's block in the field and in the grid, scrolled to show
// the item's entry with its subject marked.
void ShowProGruSelectedBlock(platform::WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kProGruEntryList));
  const std::vector<ProGruEntry>& entries = ProGruDialog().entries;
  // With no selection or an invalid block nothing is touched, and the field and the grid keep what
  // they showed.
  if (row < 0 || row >= static_cast<int>(entries.size()) || model::IsValidBlock(entries[static_cast<std::size_t>(row)].block) == 0) return;
  const ProGruEntry& e = entries[static_cast<std::size_t>(row)];
  platform::SetItemText(dialog, kProGruBlockField, std::to_string(e.block));
  ui::RecordGridState& grid = ui::RecordGrid();
  // The DrawItem handler takes the block to paint from here, so this must be set before the grid
  // is invalidated.
  grid.recordShown = e.block;
  const std::vector<ui::RecordCell> cells = ui::RecordCells(model::BlockRecordAt(e.block));
  // e.entry counts the block's subject cells from 1. For e.entry = 2 the first subject cell raises
  // the counter to 1 and is passed over, the second raises it to 2 and is shown; cells of other
  // kinds don't move the counter.
  int entry = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].kind != model::kSubjects || ++entry != e.entry) continue;
    ui::ShowRecordCell(static_cast<int>(i));
    break;
  }
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

void ToggleProGruSelectedEntry(platform::WindowHandle dialog) {
  const platform::WindowHandle list = platform::DialogItem(dialog, kProGruEntryList);
  const int row = platform::ListCurrent(list);
  const ProGruDialogState& s = ProGruDialog();
  if (row < 0 || row >= static_cast<int>(s.entries.size())) return;
  // A result of 0 skips the repaint. Otherwise the item keeps its row, even though it may now
  // belong to the other half of the list.
  if (ToggleProGruEntry(s.teacher, s.group, s.entries[static_cast<std::size_t>(row)]) == 0) return;
  platform::InvalidateWindow(list);
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

std::intptr_t OnCreateProGruDialog(platform::WindowHandle dialog) {
  const ProGruDialogState& s = ProGruDialog();
  platform::SetItemText(dialog, kProGruTeacherField, ProGruShortDescription(model::kTeachers, s.teacher));
  platform::SetItemText(dialog, kProGruGroupField, ProGruShortDescription(model::kGroups, s.group));
  ui::ScrollDialogList(dialog);
  const platform::WindowHandle list = platform::DialogItem(dialog, kProGruEntryList);
  // Adding in the order of s.entries is what makes row and index equal. DrawProGruItem builds the
  // text again, so the pair counts in it follow later toggles.
  for (const ProGruEntry& e : s.entries) platform::ListAddItem(list, ProGruItemText(e));
  platform::SetListCurrent(list, 0);
  // Called directly, because a selection set by code sends no change notification in Win32.
  ShowProGruSelectedBlock(dialog);
  services::ShellState().helpContextId = kProGruDialogHelp;
  return 1;
}

std::intptr_t AsignaturasProGruDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateProGruDialog(m.window);
    case platform::Msg::MeasureItem:
      // One and a half text heights in whole numbers: 16 gives 24, 15 gives 22.
      if (m.measureItem != nullptr) m.measureItem->height = 3 * ui::ElementLists().textHeight / 2;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == ui::kRecordGridControl) {
        const int block = ui::RecordGrid().recordShown;
        ui::PaintDialogGrid(m.window, *m.drawItem, model::IsValidBlock(block) != 0 ? model::BlockRecordAt(block) : nullptr);
      } else {
        DrawProGruItem(*m.drawItem);
      }
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      if (m.commandId == ui::kRecordGridControl) {
        ui::DialogGridClick(m.window);
        return 1;
      }
      if (m.commandId == kProGruEntryList) {
        if (m.notifyCode == platform::notify::kListSelChange) ShowProGruSelectedBlock(m.window);
        if (m.notifyCode == platform::notify::kListDoubleClick) ToggleProGruSelectedEntry(m.window);
        return 1;
      }
      // Command 1 is what Return sends in a dialog. With the list focused it toggles and must
      // return here, or the test further down would close the dialog.
      if (m.commandId == 1 && platform::FocusedWindow() == platform::DialogItem(m.window, kProGruEntryList)) {
        ToggleProGruSelectedEntry(m.window);
        return 1;
      }
      if (m.commandId == services::kHelpCommand) services::OpenHelpTopic(kProGruDialogHelp);
      // Both commands end the dialog alike: toggles already made stay, and the caller ignores the
      // result.
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 1);
      return 1;
    default: return 0;
  }
}

}  // namespace

void RunTeacherGroupEntriesDialog(platform::WindowHandle owner, int teacher, int group) {
  ComputeProGruCell(teacher, group);
  ProGruDialogState& s = ProGruDialog();
  s.teacher = teacher;
  s.group = group;
  // Copied, because the lists in ProGruTables are working space that the next ComputeProGruCell
  // fills for another cell.
  s.entries = ProGruTables().lists[kProGruAssigned];
  const std::vector<ProGruEntry>& open = ProGruTables().lists[kProGruOpen];
  s.entries.insert(s.entries.end(), open.begin(), open.end());
  // Leaves before currentListKind is changed, so there is nothing to restore.
  if (s.entries.empty()) return;
  // The grid's header cell shows a block's common days.
  int& listKind = model::Model().currentListKind;
  const int previousListKind = std::exchange(listKind, kProGruBlocksList);
  platform::RunModalDialog("AsignaturasProGru", owner, AsignaturasProGruDlgProc, 0);
  listKind = previousListKind;
  s.entries.clear();
}

}  // namespace reports
