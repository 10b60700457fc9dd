/*
 * Finds teachers who teach one group in several classes and shows them in a modal dialog that can
 * sort them, store them as a selection and print them. The public List functions gather the
 * findings through FindingsOf and hand them to ShowRepeats, which puts them into the one static
 * state behind Repeats() before the dialog runs and empties it afterwards. A list row and its
 * index in that vector are the same number, so a new sort has to be followed by FillFindings.
 * FindingItems supplies the contents of a row to the list text, the drawing and the printout.
 */
#include "units/dialogs/teacher_group_repeats.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/lists/teacher_group_pairs.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/selection/listed_units.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/print.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/record_grid.h"
#include "units/dialogs/element_cells.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFindingsList = 200;
constexpr int kTeacherText = 101;
constexpr int kFindingRowNumber = 102;
constexpr int kNumberLabel = 119;
constexpr int kNumberText = 120;
constexpr int kByGroupsBox = 201;
constexpr int kSaveTeachersButton = 502;
constexpr int kPrintButton = 109;
constexpr int kAcceptButton = 110;
constexpr int kHelpTopic = 31135;
constexpr int kStrUnitNumberLabel = 878;  // "Núm.unidad"
constexpr int kStrTeachersList = 810;     // "Listado de profesores"
constexpr int kFindingsReportKind = 31;
constexpr int kFindingsChars = 60;
constexpr int kFindingsLeastChars = 20;
constexpr int kFindingCellChars = 5;
constexpr int kFindingColumnChars = 6;
// Passed as they are to model::EntriesOfUnitOrBlock and stored in currentListKind, so both values
// must stay the ones the model uses for units and blocks.
constexpr int kFindingsOfUnits = 6;
constexpr int kFindingsOfBlocks = 4;
constexpr std::uint8_t kChosenMark = 2;

struct RepeatsDialog {
  std::vector<TeacherGroupFinding> findings;
  int listKind = kFindingsOfUnits;
};

RepeatsDialog& Repeats() {
  static RepeatsDialog d;
  return d;
}

// Goes through the teachers in display order from position 1 on. The units flag has to agree with
// the scope given.
std::vector<TeacherGroupFinding> FindingsOf(const model::TeacherGroupScope& scope, bool units) {
  std::vector<TeacherGroupFinding> findings;
  for (int position = 1; position < model::ElementCountOfKind(model::kTeachers); ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    for (const model::TeacherGroupPair& p : model::BuildTeacherGroupPairs(teacher, units, scope)) {
      findings.push_back({p.record, p.group, p.teacher});
    }
  }
  return findings;
}

// By teacher, group and number in display order, or by group first.
void SortFindings(std::vector<TeacherGroupFinding>& findings, bool byGroups) {
  // The key uses order positions and not element numbers, so rows follow the display order. A
  // teacher at position 3 with a group at position 7 gives (3, 7, number), or (7, 3, number) by
  // groups.
  auto key = [byGroups](const TeacherGroupFinding& f) {
    const int t = model::OrderPositionOf(model::kTeachers, f.teacher);
    const int g = model::OrderPositionOf(model::kGroups, f.group);
    return byGroups ? std::make_tuple(g, t, f.number) : std::make_tuple(t, g, f.number);
  };
  std::stable_sort(findings.begin(), findings.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

// The element texts of a finding's row: its teacher and group, then the
// subject and teacher of every entry with a teacher in the runs that hold
// the group.
struct FindingItem {
  int kind = 0;
  int element = 0;
};
std::vector<FindingItem> FindingItems(const TeacherGroupFinding& f, int listKind) {
  std::vector<FindingItem> items = {{model::kTeachers, f.teacher}, {model::kGroups, f.group}};
  std::vector<FindingItem> run;
  // Entries gather in a run that ends at the first entry with groups, since those groups apply to
  // the whole run. With entries (subject 4, teacher 9, no groups) and (subject 6, teacher 2, group
  // 5), a finding for group 5 gets both pairs, one for group 8 gets neither. Entries left after
  // the last one with groups are dropped.
  model::ForEachEntry(model::EntriesOfUnitOrBlock(f.number, listKind), [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if (u.teacher != 0) run.insert(run.end(), {{model::kSubjects, u.subject}, {model::kTeachers, u.teacher}});
    if (model::EntryHasNoGroups(e)) return true;
    bool holds = false;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { holds = holds || g == f.group; });
    if (holds) items.insert(items.end(), run.begin(), run.end());
    run.clear();
    return true;
  });
  return items;
}

// Takes exactly 5 bytes from the record and then cuts trailing spaces and zero bytes, so a blank
// abbreviation gives an empty text. The result is still in code page 1252, which is why
// FillFindings converts it.
std::string ItemText(const FindingItem& item) {
  std::string text(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(item.kind, item.element))),
                   kFindingCellChars);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// Gives null when no row is current or the row lies outside the findings. The pointer leads into
// the vector, so it must not be kept across a sort or the clearing in ShowRepeats.
const TeacherGroupFinding* SelectedFinding(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kFindingsList));
  const auto& findings = Repeats().findings;
  return row >= 0 && row < static_cast<int>(findings.size()) ? &findings[static_cast<std::size_t>(row)] : nullptr;
}

// The grid shows the finding's unit or block from the first entry of its
// teacher on (the entry's subject cell first).
void ScrollGridToTeacher(const TeacherGroupFinding& f) {
  ui::RecordGridState& grid = ui::RecordGrid();
  grid.recordShown = f.number;
  grid.selectedCell = -1;
  const model::Words record = Repeats().listKind == kFindingsOfUnits ? model::UnitEntryListAt(f.number) : model::BlockRecordAt(f.number);
  const std::vector<ui::RecordCell> cells = ui::RecordCells(record);
  const auto teacher = std::find_if(cells.begin(), cells.end(), [&f](const ui::RecordCell& c) {
    return c.kind == model::kTeachers && c.element == f.teacher;
  });
  // Steps back one cell from the teacher to the subject before it; a teacher not found starts the
  // grid at cell 0.
  const int subjectCell = teacher == cells.end() ? 0 : std::max(static_cast<int>(teacher - cells.begin()) - 1, 0);
  // Keeps the last page full: with 20 cells and 12 visible, a subject at cell 14 scrolls only to
  // 8. The inner max stops the upper bound from falling below 0 when all cells fit, which
  // std::clamp does not allow.
  grid.firstCell = std::clamp(subjectCell, 0, std::max(static_cast<int>(cells.size()) - grid.visibleCells, 0));
}

void ShowSelected(WindowHandle dialog) {
  const TeacherGroupFinding* f = SelectedFinding(dialog);
  if (f == nullptr) return;
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kFindingsList));
  platform::SetItemText(dialog, kFindingRowNumber, std::to_string(row + 1));
  char text[160] = {};
  model::DescribeElement(f->teacher, model::kTeachers, text);
  platform::SetItemText(dialog, kTeacherText, platform::Utf8From1252(text));
  platform::SetItemText(dialog, kNumberText, std::to_string(f->number));
  ScrollGridToTeacher(*f);
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
}

// Rebuilds the list in the order of the findings and makes the first row current, so the previous
// choice is lost after a sort. ShowSelected then brings the text fields and the grid in line with
// that row.
void FillFindings(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kFindingsList);
  platform::ListReset(list);
  for (std::size_t i = 0; i < Repeats().findings.size(); ++i) {
    std::string text;
    for (const FindingItem& item : FindingItems(Repeats().findings[i], Repeats().listKind)) text += ItemText(item) + " ";
    platform::ListAddItem(list, platform::Utf8From1252(text));
  }
  if (!Repeats().findings.empty()) platform::SetListCurrent(list, 0);
  ShowSelected(dialog);
}

void DrawFinding(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(Repeats().findings.size())) return;
  platform::Canvas& canvas = *item.canvas;
  const RowLook look = (item.state & platform::itemstate::kSelected) != 0 ? RowLook::Selected : RowLook::Plain;
  PaintRowBackground(canvas, item.rect, look);
  const int width = ui::ElementLists().charWidth;
  // With a character width of 8 the first cell starts 4 in and is 40 wide, and the next starts at
  // 48, a gap of half a character.
  int x = item.rect.left + width / 2;
  for (const FindingItem& r : FindingItems(Repeats().findings[static_cast<std::size_t>(item.item)], Repeats().listKind)) {
    if (x >= item.rect.right) break;
    platform::Rect cell{x, item.rect.top, std::min<int>(x + kFindingCellChars * width, item.rect.right), item.rect.bottom};
    DrawElementCell(canvas, cell, r.kind, r.element, ItemText(r), look);
    x += kFindingCellChars * width + width / 2;
  }
}

// "Guardar selección prof.": exactly the teachers of the findings become
// the chosen teachers, kept as the selection mark asked for.
void SaveTeachers(WindowHandle dialog) {
  const int n = ui::AskSelectionNumber(dialog, ui::kSelectionStoring | ui::kSelectionCaptionAddition, model::kTeachers);
  if (n < 0) return;
  std::uint8_t* marks = model::ElementMarkArray();
  // Old marks have to go first, or teachers marked earlier would be stored along with those of the
  // findings. A teacher in several findings is simply marked again.
  std::fill(marks, marks + model::ElementCountOfKind(model::kTeachers), 0);
  for (const TeacherGroupFinding& f : Repeats().findings) marks[f.teacher] = kChosenMark;
  ui::StoreListSelectionMark(n, model::kTeachers);
}

// "Listado de profesores": a line per finding, the pairs in columns of 6
// characters, continued one column in on the next line.
std::vector<std::string> FindingLines(int charsPerLine) {
  std::vector<std::string> lines;
  // At least 3 columns, enough for the indent and one pair, so that a continued line takes a pair
  // however narrow the page.
  const std::size_t columns = static_cast<std::size_t>(std::max(charsPerLine / kFindingColumnChars, 3));
  for (const TeacherGroupFinding& f : Repeats().findings) {
    const std::vector<FindingItem> items = FindingItems(f, Repeats().listKind);
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Items 0 and 1 are the teacher and the group; from item 2 on, subject and teacher go in
      // twos and stay on one line. At 60 characters there are 10 columns: four pairs fit after the
      // teacher and group, and the fifth finds column at 10, where 10 + 2 exceeds 10, and wraps.
      const bool pairStart = i >= 2 && i % 2 == 0;
      if (pairStart && column + 2 > columns) {
        lines.push_back(line);
        line = std::string(kFindingColumnChars, ' ');
        column = 1;
      }
      std::string cell = ItemText(items[i]);
      cell.resize(kFindingColumnChars, ' ');
      line += cell;
      ++column;
    }
    lines.push_back(line);
  }
  return lines;
}

void PrintFindings(WindowHandle dialog) {
  // A font of more than 20 characters a line will do; the pairs wrap at the
  // line's end.
  services::PrintTitledListing(dialog, kStrTeachersList, kFindingsReportKind, kFindingsChars, FindingLines, kFindingsLeastChars + 1);
}

void OpenRepeats(WindowHandle dialog) {
  services::CentreDialog(dialog);
  ui::ScrollDialogList(dialog);
  model::Model().currentListKind = Repeats().listKind;
  SortFindings(Repeats().findings, false);
  // Blocks keep the label from the dialog template.
  if (Repeats().listKind == kFindingsOfUnits) platform::SetItemText(dialog, kNumberLabel, services::LoadResString(kStrUnitNumberLabel) + ":");
  FillFindings(dialog);
}

std::intptr_t RepeatsCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kFindingsList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowSelected(dialog);
      return 1;
    case ui::kRecordGridControl: ui::DialogGridClick(dialog); return 1;
    case kByGroupsBox:
      SortFindings(Repeats().findings, services::IsItemChecked(dialog, kByGroupsBox));
      FillFindings(dialog);
      return 1;
    case kSaveTeachersButton: SaveTeachers(dialog); return 1;
    case kPrintButton: PrintFindings(dialog); return 1;
    case kAcceptButton: platform::EndDialog(dialog, 1); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case services::kHelpCommand: services::OpenHelpTopic(kHelpTopic); return 1;
    default: return 1;
  }
}

std::intptr_t ProfGrupoMas1DlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OpenRepeats(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == ui::kRecordGridControl) {
        const TeacherGroupFinding* f = SelectedFinding(dialog);
        const model::Words record = f == nullptr ? nullptr
                                    : Repeats().listKind == kFindingsOfUnits ? model::UnitEntryListAt(f->number)
                                                                       : model::BlockRecordAt(f->number);
        ui::PaintDialogGrid(dialog, *m.drawItem, record);
      } else if (m.drawItem->controlId == kFindingsList) {
        DrawFinding(*m.drawItem);
      }
      return 1;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ui::ScrollDialogGrid(dialog, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return RepeatsCommand(dialog, m);
    default: return 0;
  }
}

void ShowRepeats(WindowHandle owner, std::vector<TeacherGroupFinding> findings, int listKind) {
  // The findings have to be in place before the dialog runs, since its creation sorts and lists
  // them at once.
  Repeats() = {std::move(findings), listKind};
  services::RunDialogInModalLevel("ProfGrupoMas1", owner, ProfGrupoMas1DlgProc);
  Repeats().findings.clear();
}

}  // namespace

std::vector<TeacherGroupFinding> FindTeacherGroupRepeatsInUnits() {
  // Indexed by unit number, so it has one slot more than there are units and slot 0 stays unused.
  // The scope holds only its address, so the vector has to outlive the call to FindingsOf.
  std::vector<std::uint8_t> eligible(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  for (int unit : model::SelectedUnits()) {
    if (unit >= 1 && unit <= model::UnitCount()) eligible[static_cast<std::size_t>(unit)] = 1;
  }
  return FindingsOf({&eligible, false}, true);
}

// Passes no map of eligible records, unlike the search over units: the selection is not consulted.
std::vector<TeacherGroupFinding> FindTeacherGroupRepeatsInBlocks() { return FindingsOf({nullptr, true}, false); }

void ListTeacherGroupRepeatsInUnits(WindowHandle owner) { ShowRepeats(owner, FindTeacherGroupRepeatsInUnits(), kFindingsOfUnits); }

void ListTeacherGroupRepeatsInBlocks(WindowHandle owner) { ShowRepeats(owner, FindTeacherGroupRepeatsInBlocks(), kFindingsOfBlocks); }

}  // namespace units
