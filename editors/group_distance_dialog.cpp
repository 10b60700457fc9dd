// The minimum distance in a session between classes of different subjects
// that a teacher gives to one group (ElijaDisGruSes): the pairs of classes
// it concerns, the two distances (complete and incomplete groups) and the
// groups that the condition ignores.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/list_rows.h"
#include "editors/model_counts.h"
#include "editors/number_edits.h"
#include "editors/room_conditions.h"
#include "model/fields/totals_buffer.h"
#include "model/lists/teacher_group_pairs.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_ending.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_selection.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Shows a teacher's pairs with groups in an owner-drawn list, draws the unit or block of the
// current pair in a grid, and takes two distances and the ignored groups. RunElijaDisGruSes fills
// the shared DistanceDialog before the dialog opens, because creation and painting read it. The
// row number in the list is the index into the pairs, which links the selection with DrawPair,
// ShowPair and the grid. The two distances travel packed in one value and go back as the result,
// whereas the ignored groups are written to the group records as soon as they are chosen.
constexpr int kTeacherLine = 101;
constexpr int kDistanceRowNumber = 102;
constexpr int kRecordLabel = 119;
constexpr int kRecordNumber = 120;
constexpr int kMaxPairs = 200;
constexpr int kIgnoredCaption = 399;
constexpr int kIgnored = 400;
constexpr int kIgnoredCount = 401;
constexpr int kChange = 402;
constexpr int kDistanceRespectCombo = 2021;
constexpr int kDistanceRespectWord = 21;  // "P - Respetar distancia clases grupo sesión"
constexpr NumberEdit kComplete{301, 302, 0, 15, 2, 0};
constexpr NumberEdit kIncomplete{311, 312, 0, 15, 2, 0};
constexpr int kIgnoredBit = 0x80;  // group byte 145
constexpr int kIgnoredWidth = 11;
constexpr int kDistanceHelpTopic = 31134;
constexpr int kStrUnitNumber = 878;  // "Núm.unidad"
constexpr int kStrChoose = 4179;     // "Elija "

// State of the open dialog. value packs both distances, the complete groups' in the low four bits
// and the incomplete groups' in the next four. units tells whether the record numbers in pairs
// mean units or blocks.
struct DistanceDialog {
  int teacher = 0;
  int value = 0;
  bool units = false;
  std::vector<model::TeacherGroupPair> pairs;
};

DistanceDialog& OpenDistance() {
  static DistanceDialog d;
  return d;
}

int EntryKind() { return OpenDistance().units ? 6 : 4; }

// Gives null for a row outside the list, a negative one included, which the callers take as no
// pair. The pointer leads into the vector, so it holds only while pairs is unchanged.
const model::TeacherGroupPair* PairAt(int row) {
  return row >= 0 && row < static_cast<int>(OpenDistance().pairs.size()) ? &OpenDistance().pairs[static_cast<std::size_t>(row)] : nullptr;
}

// A pair row: the group, then the subject and teacher of each entry run of
// the record that holds the group and has a teacher.
std::vector<std::pair<int, int>> PairCells(const model::TeacherGroupPair& p) {
  std::vector<std::pair<int, int>> cells{{model::kGroups, p.group}};
  // Entries gather here until one with groups closes the run. If a first entry has no groups and a
  // second holds the group, the teachers of both get cells; if the second holds only other groups,
  // neither does. Entries after the last one with groups add nothing.
  std::vector<model::UnpackedUnitEntry> run;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(p.record, EntryKind()), [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    run.push_back(u);
    if (model::EntryHasNoGroups(e)) return true;
    bool holds = false;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { holds = holds || g == p.group; });
    if (holds) {
      for (const model::UnpackedUnitEntry& entry : run) {
        if (entry.teacher == 0) continue;
        cells.push_back({model::kSubjects, entry.subject});
        cells.push_back({model::kTeachers, entry.teacher});
      }
    }
    run.clear();
    return true;
  });
  return cells;
}

void DrawPair(const platform::DrawItemInfo& item) {
  const model::TeacherGroupPair* p = PairAt(item.item);
  if (item.canvas == nullptr || p == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  // The colours must be set before the fill, which takes its brush from the canvas's background
  // colour.
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int width = 6 * ui::ElementLists().charWidth;
  // The cells stand clear of the selection frame, which would hide the
  // first letters of the row.
  const int left = item.rect.left + ui::kSelectionFrameWidth;
  platform::Rect cell{left, item.rect.top, left + width, item.rect.bottom};
  for (const auto& [kind, element] : PairCells(*p)) {
    if (cell.left >= item.rect.right) break;
    // Each cell sets colours of its own; the row's colours are kept and put back so that they hold
    // again for what is drawn after it.
    const platform::ColourRef text = canvas.TextColour();
    const platform::ColourRef back = canvas.BackColour();
    ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs);
    canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
    platform::Rect textRect = cell;
    canvas.DrawText(textRect, AbbreviationText(kind, element), platform::kTextSingleLine | platform::kTextVCentre);
    canvas.SetTextColour(text);
    canvas.SetBackColour(back);
    cell.left += width;
    cell.right += width;
  }
  if ((item.state & platform::itemstate::kFocus) != 0) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

// A pair's record number is looked up among units or blocks according to units; with no pair the
// result is null, which the grid painter receives as it is.
const std::uint8_t* RecordOf(const model::TeacherGroupPair* p) {
  if (p == nullptr) return nullptr;
  return OpenDistance().units ? model::UnitEntryListAt(p->record) : model::BlockRecordAt(p->record);
}

const model::TeacherGroupPair* CurrentPair(WindowHandle dialog) {
  return PairAt(platform::ListCurrent(platform::DialogItem(dialog, kMaxPairs)));
}

// The grid shows the pair's unit or block from the row of the teacher's
// first entry.
void ShowPair(WindowHandle dialog) {
  const model::TeacherGroupPair* p = CurrentPair(dialog);
  platform::SetItemInt(dialog, kDistanceRowNumber, platform::ListCurrent(platform::DialogItem(dialog, kMaxPairs)) + 1);
  platform::SetItemText(dialog, kRecordNumber, p != nullptr ? std::to_string(p->record) : "");
  ui::RecordGridState& grid = ui::RecordGrid();
  grid.recordShown = p != nullptr ? p->record : 0;
  grid.firstCell = 0;
  if (p != nullptr) {
    const std::vector<ui::RecordCell> cells = ui::RecordCells(RecordOf(p));
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].kind != model::kTeachers || cells[i].element != p->teacher) continue;
      // Rounds down to the start of the grid row: with 5 columns, cell 17 gives 17 - 2 = 15. The
      // lower bound of 1 keeps the remainder from dividing by zero when the grid has no columns.
      grid.firstCell = static_cast<int>(i) - static_cast<int>(i) % std::max(grid.columns, 1);
      break;
    }
  }
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

void FillIgnored(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kIgnored);
  platform::SetItemInt(dialog, kIgnoredCount, FillIgnoredGroupsList(list));
}

// Bit 7 of the chosen groups set, of the others cleared.
void ChangeIgnoredGroups(WindowHandle dialog) {
  // Multiple groups get mark 0, so they are not offered, and the second loop then clears their bit
  // as well. The mark array is shared with other choices, so it is filled afresh before this one
  // and read back right after it.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < GroupCount(); ++g) {
    const bool multiple = model::GroupMultiple(model::GroupRecord(g)) != 0;
    marks[g] = multiple ? 0 : ui::kMarkOffered | (IsGroupConditionBit7(g) ? ui::kMarkChosen : 0);
  }
  const std::string title = services::LoadResString(kStrChoose) + platform::ItemText(dialog, kIgnoredCaption);
  if (ui::RunHazSelImpresion(dialog, title, ui::kKeepMarks, model::kGroups) < 0) return;
  for (int g = 0; g < GroupCount(); ++g) {
    model::Record r = model::GroupRecord(g);
    // Only the top bit changes: 0x05 becomes 0x85 when chosen and 0x85 becomes 0x05 when not; the
    // other seven bits of the byte keep their value.
    r[145] = static_cast<std::uint8_t>((marks[g] & ui::kMarkChosen) != 0 ? r[145] | kIgnoredBit : r[145] & ~kIgnoredBit);
  }
  MarkModified();
  FillIgnored(dialog);
}

void OnCreateDistance(WindowHandle dialog) {
  const DistanceDialog& d = OpenDistance();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  char line[100] = {};
  model::DescribeElementLine(d.teacher, model::kTeachers, line);
  platform::SetItemText(dialog, kTeacherLine, platform::Utf8From1252(line));
  if (d.units) platform::SetItemText(dialog, kRecordLabel, services::LoadResString(kStrUnitNumber) + ":");
  const WindowHandle pairs = platform::DialogItem(dialog, kMaxPairs);
  // The rows carry no text, since DrawPair fetches the pair by row number; they must therefore
  // stay in the order of pairs.
  for (std::size_t i = 0; i < d.pairs.size(); ++i) platform::ListInsertItem(pairs, -1, "", static_cast<std::intptr_t>(i));
  if (!d.pairs.empty()) platform::SetListCurrent(pairs, 0);
  // For a value of 50 (0x32) the complete edit gets 2 and the incomplete one 3.
  SetUpNumberEdit(dialog, kComplete, d.value & 0x0F);
  SetUpNumberEdit(dialog, kIncomplete, (d.value >> 4) & 0x0F);
  // Multiple groups can't be ignored here, so a leftover bit is cleared before FillIgnored lists
  // and counts the marked groups.
  for (int g = 0; g < GroupCount(); ++g) {
    if (model::GroupMultiple(model::GroupRecord(g)) != 0) model::GroupRecord(g)[145] &= ~kIgnoredBit;
  }
  platform::SetListColumnWidth(platform::DialogItem(dialog, kIgnored), kIgnoredWidth * ui::ElementLists().charWidth);
  FillIgnored(dialog);
  FillRespectCombo(platform::DialogItem(dialog, kDistanceRespectCombo), kDistanceRespectWord, false);
  ui::ScrollDialogList(dialog);
  ShowPair(dialog);
}

std::intptr_t Paint(WindowHandle dialog, platform::ControlColourInfo* info) {
  const std::intptr_t painted = PaintNumberEdit(dialog, kComplete, info);
  return painted != 0 ? painted : PaintNumberEdit(dialog, kIncomplete, info);
}

std::intptr_t DistanceProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateDistance(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == ui::kRecordGridControl) {
        ui::PaintDialogGrid(dialog, *m.drawItem, RecordOf(CurrentPair(dialog)));
      } else if (m.drawItem->controlId == kMaxPairs) {
        DrawPair(*m.drawItem);
      }
      return 1;
    case platform::Msg::ControlColour: return Paint(dialog, m.controlColour);
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ui::ScrollDialogGrid(dialog, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kMaxPairs:
          if (m.notifyCode == platform::notify::kListSelChange) ShowPair(dialog);
          return 1;
        case 301:
        case 311: {
          const NumberEdit& e = m.commandId == 301 ? kComplete : kIncomplete;
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, e);
          if (m.notifyCode == platform::notify::kEditChange) platform::InvalidateWindow(platform::DialogItem(dialog, e.edit));
          return 1;
        }
        case kChange: ChangeIgnoredGroups(dialog); return 1;
        case 1:
        case kAcceptButton:
          // The respect mode is stored only on accepting, and while the combo still exists.
          StoreRespectCombo(platform::DialogItem(dialog, kDistanceRespectCombo), kDistanceRespectWord);
          // Packs the distances the way OnCreateDistance unpacks them: 4 and 2 give 4 + 16 * 2 =
          // 36. Each must stay within 0 to 15, or it would spill into the other's bits.
          ui::EndChoice(dialog, m.commandId, TypedNumber(dialog, kComplete) + 16 * TypedNumber(dialog, kIncomplete));
          return 1;
        // -1 can't be mistaken for a choice, since two distances of 0 give 0.
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

int IsGroupConditionBit7(int group) { return (model::GroupRecord(group)[145] & kIgnoredBit) != 0 ? 1 : 0; }

// Walks the groups by order position, so the rows follow that order, while the item data holds the
// group's index. The list is emptied first, so this can be called again after a change; the result
// is the number of rows.
int FillIgnoredGroupsList(WindowHandle list) {
  platform::ListReset(list);
  int count = 0;
  for (int p = 0; p < GroupCount(); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (IsGroupConditionBit7(g) == 0) continue;
    char level[16] = {};
    model::FormatCodeSpaceLevel(model::kGroups, g, level);
    platform::ListInsertItem(list, -1, platform::Utf8From1252(level), g);
    ++count;
  }
  return count;
}

int RunElijaDisGruSes(WindowHandle owner, int teacher, int value) {
  DistanceDialog& d = OpenDistance();
  d.teacher = teacher;
  d.value = value;
  // Units are used only when there are some and the totals come from them; otherwise the pairs
  // come from blocks.
  d.units = model::UnitCount() > 0 && model::AreUnitTotalsFromUnits();
  d.pairs = model::BuildTeacherGroupPairs(teacher, d.units);
  const int result = services::RunDialogWithHelp("ElijaDisGruSes", owner, DistanceProcedure, kDistanceHelpTopic);
  d.pairs.clear();
  // A dialog that couldn't open looks to the caller like a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
