// Rewrites of the listed units as a whole: "Duplicar selección
// sustituyendo...", "Borrar elementos ficticios..." and "Poner formatos
// cambiados en Asignaturas...".
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_selection.h"
#include "ui/substitute_choice.h"
#include "units/dialogs/kind_criteria.h"
#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Three bulk rewrites of units, each made of a worker that returns a result and a command that
// rebuilds the window's selection afterwards. The workers keep one order: ask the user, park the
// selection, take the undo snapshot, then edit, so a declined question returns before any of the
// rest. Duplicating and putting formats work on the valid listed units, while removing fictitious
// elements goes through every unit of the model.
constexpr int kStrDuplicateSubstituting = 640;  // "Elija elementos a sustituir para duplicar unidades seleccionadas de: "
constexpr int kStrChangedFormatsQuestion = 4211;
constexpr int kUndoDuplicateSubstituting = 113;
constexpr int kUndoDeleteFictitious = 109;
constexpr int kUndoChangedFormats = 188;
}  // namespace

int DuplicateSelectionSubstituting() {
  const int slot = FirstElementCriterion();
  if (slot < 0) return 0;
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int kind = model::CriterionCode(state, slot);
  const int element = model::CriterionValue(state, slot) & 0xFFFF;
  const std::vector<int> chosen =
      ui::ChooseSubstitutes(UnitsWindowHandle(), ui::SubstituteChoiceTitle(kStrDuplicateSubstituting, kind, element), kind, element);
  if (chosen.empty()) return 0;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDuplicateSubstituting, 0);
  std::vector<int> sources = ValidSelectedUnits();
  // Copies go in right after their source, so the sources are taken from the highest number down
  // and those still to do keep their numbers. With sources 3 and 7 and two substitutes, 7 asks for
  // places 8 and 9, then 3 for 4 and 5.
  std::sort(sources.rbegin(), sources.rend());
  for (int source : sources) {
    const UnitWords original = ReadUnitWords(source);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      UnitWords copy = original;
      for (EntryWords& e : copy.entries) ReplaceEntryElement(e, kind, element, chosen[i]);
      // A refused insertion ends the whole run, yet the result is still 1 because earlier copies
      // may already be in; the snapshot covers them.
      if (model::InsertUnit(ListWordsOf(copy), source + 1 + static_cast<int>(i)) == 0) return 1;
    }
  }
  return 1;
}

int DeleteFictitiousElements(int listKind) {
  const int result = ui::RunElijaFicticios(UnitsWindowHandle());
  // For another list kind the dialog's result goes back as it is and no unit is touched.
  if (result <= 0 || listKind != kListKindUnits) return result;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDeleteFictitious, 0);
  // Going down keeps the numbers still to visit right when a unit is deleted. A unit whose last
  // entry goes is deleted instead of being written back empty.
  for (int unit = model::UnitCount(); unit >= 1; --unit) {
    UnitWords words = ReadUnitWords(unit);
    if (!RemoveChosenFictitious(words, model::kEntryRoomFixed)) continue;
    if (words.entries.empty()) {
      model::DeleteUnit(unit);
    } else {
      WriteUnitWords(unit, words);
    }
  }
  model::MarkDataModified();
  return result;
}

int PutChangedFormatsInSubjects() {
  if (services::AskYesNoById(kStrChangedFormatsQuestion, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return 0;
  }
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoChangedFormats, 0);
  std::uint8_t* marks = model::ElementMarkArray();
  // The mark array is shared with other commands, so the places of the subjects are zeroed before
  // the first pass.
  std::fill(marks, marks + model::ElementCountOfKind(model::kSubjects), 0);
  const std::vector<int> units = ValidSelectedUnits();
  for (int unit : units) model::CheckUnitGroupsSplit(unit, model::kFormatMarkAgreeing);
  // This needs its own loop: the marking pass must have seen the whole list before the first
  // rewrite.
  for (int unit : units) model::CheckUnitGroupsSplit(unit, model::kFormatRewriteFirst);
  return 1;
}

void DuplicateSelectionSubstitutingCommand(int) {
  DuplicateSelectionSubstituting();
  ReapplyUnitSelection();
}

void DeleteFictitiousElementsCommand(int) {
  if (DeleteFictitiousElements(kListKindUnits) > 0) ReapplyUnitSelection();
}

void PutChangedFormatsInSubjectsCommand(int) {
  if (PutChangedFormatsInSubjects() != 0) ReapplyUnitSelection();
}

}  // namespace units
