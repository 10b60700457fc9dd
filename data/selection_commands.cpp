// The data window's selection commands built on the marks of a query: the
// saved selections, equal abbreviations, equal neighbours in the sort
// order, and the dialog PideTipoSel that combines the marked elements with
// the selection shown.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_marks.h"
#include "editors/days_hours.h"
#include "editors/grid_view_save.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "ui/search_cell_counts.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrCombineCaption = 613;     // "Elija tipo de selección de "
constexpr int kStrCountDigits = 5379;       // "¿Tener en cuenta los números?"
constexpr int kStrNoEqualInOrder = 4313;    // "No hay elementos iguales en el orden"
constexpr int kCombineHelp = 31081;
constexpr int kStart = 100;
constexpr int kAnd = 101;
constexpr int kOr = 102;
constexpr int kNegate = 103;
constexpr int kNegated = 128;
constexpr int kSelectionModified = 6;       // ModifiedFlags bits 1 and 2
constexpr int kStrChoose = 883;             // "Elija "
constexpr int kLevelsOrTypesHelp = 139;
constexpr int kRelatedHelp = 100;
constexpr int kPurposeDataSource = 100;  // the choice offers "Bloques" and "Unidades"
constexpr int kRelatedCells = 4;
constexpr std::uint8_t kChosen = ui::kMarkChosen;
constexpr int kKindBits = 12;
constexpr int kStrFieldCaption = 884;       // "Elija campo para selección de "
constexpr int kFieldChoiceList = 200;
constexpr int kFieldRow = 199;
constexpr int kFieldAllCells = 400;
constexpr int kFieldAccept = 99;

std::intptr_t CombineDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      services::ShellState().helpContextId = kCombineHelp;
      platform::SetDialogCaption(m.window, services::LoadResString(kStrCombineCaption) + services::LoadResString(kStrKindNames + Kind()));
      platform::EnableItem(m.window, kAnd, W().selectionCount != 0);
      platform::EnableItem(m.window, kOr, W().selectionCount != 0);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kStart:
        case kAnd:
        case kOr: {
          const bool negated = platform::ItemCheck(m.window, kNegate) == platform::CheckState::Checked;
          platform::EndDialog(m.window, m.commandId - kStart + (negated ? kNegated : 0));
          return 1;
        }
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// Saved selection `mark` (1..4) takes the held one (bit 0) of every
// element from the first countable one; nothing for another number.
void SaveSelectionMark(int mark) {
  if (mark < 1 || mark > 4) return;
  bool changed = false;
  for (int e = W().firstMovable; e < ElementCount(); ++e) {
    const int bit = model::TestElementMarkBit(0, e, Kind());
    if (model::TestElementMarkBit(mark, e, Kind()) == bit) continue;
    model::SetElementMarkBit(mark, e, Kind(), bit);
    changed = true;
  }
  RecomputeMarksInUse(Kind());
  if (changed) model::Model().modifiedFlags |= kSelectionModified;
}

// The elements of saved selection `mark` (1..4) are found (bit 7), ready to
// be combined with the selection.
void RestoreSelectionMark(int mark) {
  if (mark < 1 || mark > 4) return;
  ClearMarks();
  for (int e = W().firstMovable; e < MarkCount(); ++e) {
    if (model::TestElementMarkBit(mark, e, Kind()) != 0) Marks()[e] = kFound;
  }
}

void SaveSelection() {
  if (W().selectionCount == 0) return;
  SetElementSelected(W().currentElement, true);
  SaveSelectionMark(ui::AskSelectionNumber(W().window, ui::kSelectionStoring, Kind()));
}

void RestoreSelection() {
  if (W().selectionCount != 0) SetElementSelected(W().currentElement, true);
  const int n = ui::AskSelectionNumber(W().window, ui::kSelectionRecovering, Kind());
  if (n == 0) {
    W().selectionCount = 1;
    RecountSelection();
    ShowSelectionCount();
    RepaintDataWindow();
    FindLastSelectedElement();
    return;
  }
  if (n < 1 || n > 4) return;
  RestoreSelectionMark(n);
  CombineFlaggedWithSelection();
}

// Abbreviations equal without case; without the numbers, a blank or a digit
// matches any blank or digit.
bool SameAbbreviation(const std::uint8_t* a, const std::uint8_t* b, bool numbers) {
  const auto digitOrBlank = [](std::uint8_t c) { return c == ' ' || (c >= '0' && c <= '9'); };
  for (int i = 0; i < model::kAbbreviationLength; ++i) {
    if (!numbers && digitOrBlank(a[i]) && digitOrBlank(b[i])) continue;
    if (platform::Upper1252(a[i]) != platform::Upper1252(b[i])) return false;
  }
  return true;
}

void EqualAbbreviations() {
  if (Kind() != model::kSubjects || W().currentElement < 0) return;
  const int answer = services::AskYesNoCancelById(kStrCountDigits, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  const std::uint8_t* current = model::Abbreviation(model::SubjectRecord(W().currentElement));
  ClearMarks();
  for (int e = 0; e < MarkCount(); ++e) {
    if (SameAbbreviation(model::Abbreviation(model::SubjectRecord(e)), current, answer == platform::kAnswerYes)) Marks()[e] = kFound;
  }
  CombineFlaggedWithSelection();
}

void EqualNeighbours() {
  const int kind = Kind();
  if ((SortFlags(kind) & kHandOrderBit) != 0 || ElementCount() < 2) return;
  int keys = 0;
  while (keys < 8 && model::SortKey(kind, keys) != model::kNoSortKey) ++keys;
  ClearMarks();
  bool any = false;
  for (int p = 0; p + 1 < MarkCount(); ++p) {
    const int a = model::ElementAtOrderPosition(kind, p);
    const int b = model::ElementAtOrderPosition(kind, p + 1);
    if (model::CompareElementsByKeys(kind, a, b, keys) != 0) continue;
    Marks()[a] = kFound;
    Marks()[b] = kFound;
    any = true;
  }
  if (any) {
    CombineFlaggedWithSelection();
  } else {
    services::ShowErrorById(kStrNoEqualInOrder);
  }
}

// The element choice dialog for a kind, titled "Elija " and the kind's
// plural; false when cancelled.
bool ChooseElements(int kind, int helpContext, int purpose) {
  services::ShellState().dialogPurposeCode = purpose;
  services::ShellState().helpContextId = helpContext;
  const std::string title = services::LoadResString(kStrChoose) + services::LoadResString(kStrKindNames + kind);
  return ui::RunHazSelImpresion(W().window, title, ui::kOfferAll, kind) >= 0;
}

// "Seleccionar por niveles o tipos...": the chosen elements are marked.
void SelectByLevelsOrTypes() {
  if (!ChooseElements(Kind(), kLevelsOrTypesHelp, 0)) return;
  for (int e = 0; e < MarkCount(); ++e) {
    Marks()[e] = static_cast<std::uint8_t>((Marks()[e] & kChosen) != 0 ? Marks()[e] | kFound : Marks()[e] & ~kFound);
  }
  CombineFlaggedWithSelection();
}

// Bit 1 of an element's byte: chosen in the element choice dialog.
bool HasChosenMark(int element) {
  return element >= 0 && element < model::kElementMarkArraySize && (Marks()[element] & kChosen) != 0;
}

void Find(int element) {
  if (element >= 0 && element < MarkCount()) Marks()[element] |= kFound;
}

// Whether the cell a unit is placed in is one of the chosen cells (bits 0-6
// of the cell's byte).
bool PlacedInChosenCell(int unit) {
  const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
  return cell >= 0 && cell < std::min(model::CellsPerWeek(), model::kElementMarkArraySize) && (Marks()[cell] & 0x7F) != 0;
}

// One unit or block record: the elements of the window's kind in the entries
// related to the chosen elements of kind k (4: the unit placed in a chosen
// cell). The groups of a run of entries stand for each of its entries; a
// run without groups is related by the chosen no-group row (the element
// numbered as the group count).
void FindRelatedInRecord(int k, model::ConstWords first, bool inChosenCell) {
  model::ForEachEntryRun(first, [&](const std::vector<model::UnpackedUnitEntry>& run, const std::vector<int>& groups) {
    for (const model::UnpackedUnitEntry& e : run) {
      bool related = inChosenCell;
      if (k == model::kGroups) {
        related = groups.empty() ? HasChosenMark(model::ElementCountOfKind(model::kGroups))
                                 : std::any_of(groups.begin(), groups.end(), [](int g) { return HasChosenMark(g); });
      } else if (k < kRelatedCells) {
        related = HasChosenMark(k == model::kSubjects ? e.subject : k == model::kRooms ? e.room : e.teacher);
      }
      if (!related) continue;
      switch (Kind()) {
        case model::kSubjects: Find(e.subject); break;
        case model::kGroups:
          for (int g : groups) Find(g);
          break;
        case model::kRooms: Find(e.room); break;
        default: Find(e.teacher); break;
      }
    }
  });
}

}  // namespace

// The records walked: for cells the units only; otherwise the blocks when
// the element choice asked for them, followed by the units when it asked
// for both, else the units only. While units exist an invalid unit is
// skipped.
int FlagElementsRelatedTo(int k) {
  for (int e = 0; e < MarkCount(); ++e) Marks()[e] &= static_cast<std::uint8_t>(~kFound);
  const std::uint32_t source = services::ShellState().programFlags;
  const bool blocks = k < kRelatedCells && (source & services::kStateDataFromBlocks) != 0;
  const bool units = !blocks || (source & services::kStateDataFromUnits) != 0;
  if (blocks) {
    for (int b = 1; b <= model::BlockCount(); ++b) FindRelatedInRecord(k, model::EntriesOfUnitOrBlock(b, 4), false);
  }
  if (units) {
    for (int u = 1; u <= model::UnitCount(); ++u) {
      if (model::IsUnitInvalid(u)) continue;
      FindRelatedInRecord(k, model::EntriesOfUnitOrBlock(u, 6), k == kRelatedCells && PlacedInChosenCell(u));
    }
  }
  return CombineFlaggedWithSelection();
}

namespace {

// "Seleccionar relacionados con" > "Casillas...": the cells are chosen in
// the days-and-hours window, which selects when it closes; the grid view of
// the data window is kept meanwhile.
void ChooseRelatedCells() {
  editors::SaveGridView(true);
  if (editors::OpenDaysHoursWindow(editors::kDaysHoursRelated, 0) == platform::kNoWindow) editors::SaveGridView(false);
}

// "Seleccionar relacionados con" a kind (the kind in bits 12-13 of the id);
// the choice also says whether the blocks or the units relate them.
void SelectRelated(int id) {
  const int k = (id >> kKindBits) & 3;
  if (ChooseElements(k, kRelatedHelp, kPurposeDataSource)) FlagElementsRelatedTo(k);
}

// PideCampoDatosAGA: the kind's fields by caption; the chosen field's code
// plus 0x100 for "Búsq1" or 0x200 for "Búsq2", -1 when cancelled.
std::string FieldCaption(int position) {
  std::string caption = services::LoadResString(model::FieldCaptionId(Kind(), position));
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  if (!caption.empty() && caption.back() == ':') caption.pop_back();
  return caption;
}

void EndFieldChoice(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kFieldChoiceList);
  const int row = platform::ListCurrent(list);
  if (row < 0) return;
  int cells = 0;
  for (int k = 1; k <= 2; ++k) {
    if (platform::ItemCheck(dialog, kFieldAllCells + k) == platform::CheckState::Checked) cells = k;
  }
  platform::EndDialog(dialog, static_cast<int>(platform::ListItemData(list, row)) | (cells << kCellSetShift));
}

std::intptr_t FieldChoiceDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      platform::SetDialogCaption(m.window, services::LoadResString(kStrFieldCaption) + services::LoadResString(kStrKindNames + Kind()));
      const WindowHandle list = platform::DialogItem(m.window, kFieldChoiceList);
      const auto fields = model::ElementFieldList(Kind());
      for (std::size_t p = 0; p < fields.size(); ++p) platform::ListAddItem(list, FieldCaption(static_cast<int>(p)), fields[p]);
      const int current = FieldCodeAtCursor(W().fieldCursor);
      for (int row = 0; row < platform::ListCount(list); ++row) {
        if (platform::ListItemData(list, row) == current) platform::SetListCurrent(list, row);
      }
      platform::SetItemInt(m.window, kFieldRow, platform::ListCurrent(list) + 1);
      platform::CheckRadioItem(m.window, kFieldAllCells, kFieldAllCells + 2, kFieldAllCells);
      ui::ShowSearchCellCounts(m.window);
      return 1;
    }
    case platform::Msg::Command:
      switch (m.commandId) {
        case kFieldChoiceList:
          if (m.notifyCode == platform::notify::kListDoubleClick) {
            EndFieldChoice(m.window);
          } else {
            platform::SetItemInt(m.window, kFieldRow, platform::ListCurrent(platform::DialogItem(m.window, kFieldChoiceList)) + 1);
          }
          return 1;
        case 1:
        case kFieldAccept: EndFieldChoice(m.window); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// "Seleccionar igual valor actual...": the elements whose chosen field
// equals the current element's.
void SelectEqualValue() {
  if (W().currentElement < 0) return;
  const int field = services::RunDialogInModalLevel("PideCampoDatosAGA", W().window, FieldChoiceDlgProc);
  if (field < 0 || FindEqualFieldElement(1, true, field) < 0) return;
  for (int e = 0; e < MarkCount(); ++e) {
    const bool equal = static_cast<std::size_t>(e) < W().equalMarks.size() && (W().equalMarks[static_cast<std::size_t>(e)] & kEqualFieldMark) != 0;
    Marks()[e] = equal ? kFound : 0;
  }
  Marks()[W().currentElement] |= kFound;
  CombineFlaggedWithSelection();
}

}  // namespace

// The rooms whose associated multiple room is the given one (Ctrl+F5 in the
// rooms' window).
void MarkRoomsOfMultipleRoom(int room) {
  if (room < 1 || room >= model::ElementCountOfKind(model::kRooms) || model::GetRoomMaxClasses(room) == 0) return;
  ClearMarks();
  bool any = false;
  for (int r = 1; r < MarkCount(); ++r) {
    if (model::GetAssociatedMultipleRoom(r) != room) continue;
    Marks()[r] = kFound;
    any = true;
  }
  if (any) CombineFlaggedWithSelection();
}

int CombineFlaggedWithSelection() {
  const int answer = services::RunDialogInModalLevel("PideTipoSel", W().window, CombineDlgProc);
  if (answer < 0) return answer;
  const int type = answer & ~kNegated;
  const bool held = type != 0 && W().selectionCount != 0;
  if (type == 0) {
    for (int e = 0; e < ElementCount(); ++e) SetElementSelected(e, false);
  }
  bool any = false;
  for (int e = 0; e < MarkCount(); ++e) {
    bool f = (Marks()[e] & kFound) != 0;
    if ((answer & kNegated) != 0) f = !f;
    const bool selected = IsElementSelected(e) || (held && e == W().currentElement);
    if (type == 1) f = f && selected;
    if (type != 1) f = f || (held && selected);
    SetElementSelected(e, f);
    any = any || f;
  }
  W().selectionCount = any ? 1 : 0;
  RecountSelection();
  ShowSelectionCount();
  RepaintDataWindow();
  platform::GiveFocus(ListPaneHandle());
  FindLastSelectedElement();
  return answer;
}

void SelectionQueryCommand(int id) {
  switch (id) {
    case 1873: SaveSelection(); return;
    case 1874: RestoreSelection(); return;
    case 2549: EqualAbbreviations(); return;
    case 1890: EqualNeighbours(); return;
    case 1887: SelectByLevelsOrTypes(); return;
    case 1881: SelectEqualValue(); return;
    case 2598:
      if (Kind() == model::kRooms) MarkRoomsOfMultipleRoom(W().currentElement);
      return;
    case 1878:
    case 5974:
    case 10070:
    case 14166: SelectRelated(id); return;
    case 18262: ChooseRelatedCells(); return;
    default: return;
  }
}

}  // namespace data
