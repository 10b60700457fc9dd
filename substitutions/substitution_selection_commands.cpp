// The commands of "Seleccionar" that work on the selection state as a
// whole: every record, the last criterion removed, the values stepped, the
// whole negated, the selection and order kept and taken back, and the
// criterion of the element under the cursor.
#include <algorithm>

#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"
#include "ui/selection_kind_dialog.h"

namespace substitutions {
namespace {

constexpr int kStrKeepSelection = 142;     // "¿Guardar selección y orden?"
constexpr int kStrRestoreSelection = 143;  // "¿Recuperar selección y orden?"
constexpr int kStrSelectionKindTitleWord = 568;         // "Sustituciones"
constexpr int kCmdNextCriterionValue = 1273;
// The cursor and the sort spec: the part of a state before its criteria.
constexpr int kStateHeadBytes = model::kSelectionCriteriaOffset;

std::uint8_t* ActiveState() { return SubstitutionList().active.data(); }
std::uint8_t* HeaderState(int offset) { return model::SubstitutionHeaderBytes() + offset; }

void SelectionChanged() {
  model::Model().modifiedFlags |= kViewChanged;
  RepaintSubstitutionList();
}

bool AskYes(int id) { return services::AskYesNoById(id, services::kStyleQuestion) == platform::kAnswerYes; }

bool CellNamesElement(int kind, int element) {
  return element >= 0 && element < model::ElementCountOfKind(kind) && (kind != model::kTeachers || element > 0);
}

struct CursorCellCriterion {
  int code;
  std::int32_t value;
};

// The date, the absent teacher, the type or the element of the cell; the
// record's weekday for a cell without element.
CursorCellCriterion CriterionOfCursorCell(const SubstitutionCell& cell, int record) {
  switch (cell.kind) {
    case kCellDate: return {kSelectDate, static_cast<std::int32_t>(model::DateWithoutWeekday(cell.date))};
    case kCellAbsent: return {kSelectAbsent, cell.absent};
    case kCellType: return {kSelectType, std::min(cell.type, model::kSubstitutionTypeCount)};
    case kCellExcursionGroup: return {kSelectGroup, cell.group};
    default: break;
  }
  const int elements[] = {cell.subject, cell.group, cell.room, cell.teacher};
  if (cell.kind <= kCellSubstitute && CellNamesElement(cell.kind, elements[cell.kind])) return {cell.kind, elements[cell.kind]};
  return {kSelectWeekday, model::RecordWeekday(model::GetSubstitutionRecord(record))};
}

}  // namespace

void SelectAll(int) {
  ResetSubstitutionSelection();
  SelectionChanged();
}

void RemoveLastCriterion(int) {
  std::uint8_t* codes = ActiveState() + model::kCriterionCodesOffset;
  const int used = static_cast<int>(std::find(codes, codes + model::kCriterionSlots, model::kNoCriterion) - codes);
  if (used == 0) return;
  codes[used - 1] = model::kNoCriterion;
  SelectionChanged();
}

void StepCriteria(int id) {
  if (StepSubstitutionCriteria(id == kCmdNextCriterionValue ? '+' : '-') == 0) return;
  SelectionChanged();
}

void NegateSelection(int) {
  if (!model::HasCriteria(ActiveState())) return;
  std::uint8_t* mask = ActiveState() + model::kNegationMaskOffset;
  *mask = static_cast<std::uint8_t>(*mask ^ model::kWholeNegationBit);
  SelectionChanged();
}

void KeepSelection(int) {
  if (!AskYes(kStrKeepSelection)) return;
  std::uint8_t* saved = HeaderState(model::kSubstitutionSavedStateOffset);
  std::copy_n(ActiveState(), model::kSelectionStateSize, saved);
  services::WriteI32(saved + model::kSelectionCursorOffset, CursorRecord());
  model::Model().modifiedFlags |= kViewChanged;
}

void RestoreSelection(int) {
  if (!AskYes(kStrRestoreSelection)) return;
  const std::uint8_t* saved = HeaderState(model::kSubstitutionSavedStateOffset);
  std::copy_n(saved, model::kSelectionStateSize, ActiveState());
  const int record = services::ReadI32(saved + model::kSelectionCursorOffset);
  if (model::IsValidSubstitutionNumber(record) != 0) SetCurrentRecord(record);
  std::copy_n(saved, kStateHeadBytes, HeaderState(model::kSubstitutionActiveStateOffset));
  SelectionChanged();
}

void AddCursorElementCriterion(int) {
  const CursorCellCriterion c = CriterionOfCursorCell(CursorCell(), CursorRecord());
  AddSubstitutionCriterion(ui::AskSelectionKind(SubstitutionsWindow().window, kStrSelectionKindTitleWord, SubstitutionList().active.data()),
                           c.code, c.value);
}

}  // namespace substitutions
