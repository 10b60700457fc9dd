// The commands of "Seleccionar" that work on the selection state as a
// whole: every record, the last criterion removed, the whole negated, and
// the selection and order kept and taken back.
#include <algorithm>

#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

constexpr int kStrKeepSelection = 142;     // "¿Guardar selección y orden?"
constexpr int kStrRestoreSelection = 143;  // "¿Recuperar selección y orden?"
// The cursor and the sort spec: the part of a state before its criteria.
constexpr int kStateHeadBytes = model::kSelectionCriteriaOffset;

std::uint8_t* ActiveState() { return SubstitutionList().active.data(); }
std::uint8_t* HeaderState(int offset) { return model::SubstitutionHeaderBytes() + offset; }

void SelectionChanged() {
  model::Model().modifiedFlags |= kViewChanged;
  RepaintSubstitutionList();
}

bool AskYes(int id) { return services::AskYesNoById(id, services::kStyleQuestion) == platform::kAnswerYes; }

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

}  // namespace substitutions
