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
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_selection.h"
#include "units/dialogs/kind_criteria.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrDuplicateSubstituting = 640;  // "Elija elementos a sustituir para duplicar unidades seleccionadas de: "
constexpr int kStrChangedFormatsQuestion = 4211;
constexpr int kUndoDuplicateSubstituting = 113;
constexpr int kUndoDeleteFictitious = 109;
constexpr int kUndoChangedFormats = 188;
constexpr int kPurposeDuplicateSubstituting = 108;
constexpr int kCodeFieldChars = 11;
constexpr int kFictitiousSubjectBit = 1;
constexpr int kFictitiousGroupBit = 2;
constexpr int kFictitiousRoomBit = 4;
constexpr int kFictitiousTeacherBit = 8;

// The element of the kind in the entry replaced by another; whether the
// entry had it.
bool ReplaceElement(EntryWords& e, int kind, int from, int to) {
  bool had = false;
  switch (kind) {
    case model::kSubjects:
      had = (e.subject & 0xFFF) == from;
      if (had) e.subject = (e.subject & ~0xFFF) | to;
      break;
    case model::kRooms:
      had = (e.room & 0xFF) == from;
      if (had) e.room = (e.room & ~0xFF) | to;
      break;
    case model::kTeachers:
      had = (e.teacher & 0x1FF) == from;
      if (had) e.teacher = (e.teacher & ~0x1FF) | to;
      break;
    default:
      for (int& g : e.groups) {
        if (g != from) continue;
        g = to;
        had = true;
      }
      break;
  }
  return had;
}

bool Marked(int element, int bit) { return element >= 0 && element < model::kElementMarkArraySize && (model::ElementMarkArray()[element] & bit) != 0; }

// The unit without its chosen fictitious elements: the classes of chosen
// subjects or teachers leave with the groups only they had, chosen groups
// leave every group list and chosen rooms become no room.
bool StripFictitious(UnitWords& words) {
  bool changed = false;
  std::vector<EntryWords> kept;
  std::vector<EntryWords> run;
  for (EntryWords& e : words.entries) {
    const std::size_t before = e.groups.size();
    e.groups.erase(std::remove_if(e.groups.begin(), e.groups.end(), [](int g) { return Marked(g, kFictitiousGroupBit); }), e.groups.end());
    changed = changed || e.groups.size() != before;
    if (Marked(e.room & 0xFF, kFictitiousRoomBit) && (e.room & 0xFF) != 0) {
      e.room &= ~0xFF;
      e.subject &= ~model::kEntryRoomFixed;
      changed = true;
    }
    run.push_back(e);
    if (before == 0) continue;
    // The run ends at the class with groups: its groups go to the last class
    // of the run that stays.
    const std::vector<int> groups = run.back().groups;
    std::vector<EntryWords> staying;
    for (EntryWords& c : run) {
      if (Marked(c.subject & 0xFFF, kFictitiousSubjectBit) || Marked(c.teacher & 0x1FF, kFictitiousTeacherBit)) {
        changed = true;
        continue;
      }
      c.groups.clear();
      staying.push_back(c);
    }
    if (!staying.empty()) staying.back().groups = groups;
    kept.insert(kept.end(), staying.begin(), staying.end());
    run.clear();
  }
  for (EntryWords& c : run) {
    if (Marked(c.subject & 0xFFF, kFictitiousSubjectBit) || Marked(c.teacher & 0x1FF, kFictitiousTeacherBit)) {
      changed = true;
      continue;
    }
    kept.push_back(c);
  }
  words.entries = std::move(kept);
  return changed;
}

}  // namespace

int DuplicateSelectionSubstituting() {
  const int slot = FirstElementCriterion();
  if (slot < 0) return 0;
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int kind = model::CriterionCode(state, slot);
  const int element = model::CriterionValue(state, slot) & 0xFFFF;
  char code[16] = {};
  model::FormatCodeSpaceLevel(kind, element, code);
  const std::string title = services::LoadResString(kStrDuplicateSubstituting) + platform::Utf8From1252(std::string_view(code, kCodeFieldChars));
  std::memset(model::ElementMarkArray(), 0, model::kElementMarkArraySize);
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) model::ElementMarkArray()[e] = e == element ? 0 : ui::kMarkOffered;
  services::ShellState().dialogPurposeCode = kPurposeDuplicateSubstituting;
  if (ui::RunHazSelImpresion(UnitsWindowHandle(), title, ui::kKeepMarks, kind) < 1) return 0;
  std::vector<int> chosen;
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    if ((model::ElementMarkArray()[e] & ui::kMarkChosen) != 0) chosen.push_back(e);
  }
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDuplicateSubstituting, 0);
  std::vector<int> sources = ValidSelectedUnits();
  std::sort(sources.rbegin(), sources.rend());
  for (int source : sources) {
    const UnitWords original = ReadUnitWords(source);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      UnitWords copy = original;
      for (EntryWords& e : copy.entries) ReplaceElement(e, kind, element, chosen[i]);
      if (model::InsertUnit(ListWordsOf(copy), source + 1 + static_cast<int>(i)) == 0) return 1;
    }
  }
  return 1;
}

int DeleteFictitiousElements(int listKind) {
  const int result = ui::RunElijaFicticios(UnitsWindowHandle());
  if (result <= 0 || listKind != kListKindUnits) return result;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDeleteFictitious, 0);
  for (int unit = model::UnitCount(); unit >= 1; --unit) {
    UnitWords words = ReadUnitWords(unit);
    if (!StripFictitious(words)) continue;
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
  std::fill(marks, marks + model::ElementCountOfKind(model::kSubjects), 0);
  const std::vector<int> units = ValidSelectedUnits();
  for (int unit : units) model::CheckUnitGroupsSplit(unit, model::kFormatMarkAgreeing);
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
