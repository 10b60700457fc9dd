// An edit of the cursor's class carried further: "&Sustituir dato..."
// replaces the old element by the new one in every listed unit, "Editar y
// en seg-inc..." makes the same change in the units linked to the edited one.
#include <vector>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/replace_question.h"
#include "units/links/unit_element_choice.h"
#include "units/links/unit_words.h"
#include "units/window/units_cursor_edits.h"

namespace units {
namespace {

// Repeats one change of element in other units, either over the whole selection or over the units
// linked to the edited one. Both paths read a unit's words, change the copy and store it with
// WriteUnitWords, after OfferedToUnit has confirmed that the unit may take the new element. The
// linked path also looks up the matching class or group by its old values and occurrence, and
// carries the user's answer about full groups from unit to unit in questionState.
constexpr int kCmdReplaceDatumInList = 1308;
constexpr int kStrLinkedGroupFull = 464;
constexpr int kRoomFixed = model::kEntryRoomFixed;
constexpr int kLinkedFollowSplits = 2;

// The answer is read from a shared mark array, so it must be taken right after the marking for
// this unit. An element outside the array counts as not offered.
bool OfferedToUnit(int kind, int unit, int element) {
  MarkElementsAvailableForUnit(kind, unit, -1);
  return element >= 0 && element < model::kElementMarkArraySize && model::ElementMarkArray()[element] != 0;
}

// The replacement inside one unit's entries; whether something changed.
bool ReplaceInUnit(UnitWords& words, int kind, int oldElement, int newElement) {
  bool changed = false;
  for (EntryWords& e : words.entries) {
    switch (kind) {
      case model::kRooms:
        if ((e.room & 0xFF) != oldElement) continue;
        // Only the low byte is the room; the upper bits stay. Replacing 5 by 9 turns 0x0305 into
        // 0x0309.
        e.room = (e.room & ~0xFF) | newElement;
        changed = true;
        // A nonzero room with a class maximum of 0 goes into the first matching entry only, and
        // returning here leaves that entry's fixed mark in place.
        if (newElement != 0 && model::GetRoomMaxClasses(newElement) == 0) return true;
        e.subject &= ~kRoomFixed;
        break;
      case model::kSubjects:
        if ((e.subject & 0xFFF) != oldElement) continue;
        e.subject = (e.subject & ~0xFFF) | newElement;
        changed = true;
        break;
      case model::kTeachers:
        if ((e.teacher & 0x1FF) != oldElement) continue;
        e.teacher = (e.teacher & ~0x1FF) | newElement;
        changed = true;
        // A real teacher replaces the first match only, while 0 goes on to clear every match.
        if (newElement != 0) return true;
        break;
      default:
        for (int& g : e.groups) {
          if (g != oldElement) continue;
          g = newElement;
          changed = true;
        }
        break;
    }
  }
  return changed;
}

// An unplaced unit occupies no cell, so it cannot clash. For a placed one, any nonzero mark in the
// element's grid at its day and period counts.
bool PlacedOnMarkedCell(int unit, int kind, int element) {
  const int placement = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(placement)) return false;
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  return model::GetGridMark(grid, model::DayOfPlacement(placement), model::PeriodOfPlacement(placement)) != 0;
}

// The (occurrence + 1)-th entry with the subject and teacher; null for none.
EntryWords* NthClass(UnitWords& words, int subject, int teacher, int occurrence) {
  for (EntryWords& e : words.entries) {
    // The countdown runs only on a match, because it stands last in the condition. With occurrence
    // 1 the first match lowers it to 0 and the second is returned.
    if ((e.subject & 0xFFF) == subject && (e.teacher & 0x1FF) == teacher && occurrence-- == 0) return &e;
  }
  return nullptr;
}

// Counts matches through all entries in a row, without starting again at each entry.
int* NthGroupWord(UnitWords& words, int group, int occurrence) {
  for (EntryWords& e : words.entries) {
    for (int& g : e.groups) {
      if ((g & 0xFF) == group && occurrence-- == 0) return &g;
    }
  }
  return nullptr;
}

// Whether a full multiple group may take the class: the answer given once
// holds for the rest of the units.
bool MayOverfillGroup(int unit, int group, int& questionState) {
  // State 1 is a remembered yes, 0 a remembered no, and any other value means not asked yet. After
  // a no, groups that are not full still pass, because fullness is tested first.
  if (questionState == 1 || model::IsMultipleGroupFullAtCell(unit, group) == 0) return true;
  if (questionState == 0) return false;
  questionState = services::AskContinueById(kStrLinkedGroupFull, '\n') == platform::kAnswerYes ? 1 : 0;
  return questionState == 1;
}

bool EditLinkedUnit(int linked, const EditedFields& old, int occurrence, int kind, int newElement, int& questionState) {
  UnitWords words = ReadUnitWords(linked);
  if (kind == model::kGroups) {
    int* word = NthGroupWord(words, old.group, occurrence);
    if (word == nullptr || !MayOverfillGroup(linked, newElement, questionState)) return false;
    *word = (*word & ~0xFF) | newElement;
  } else {
    EntryWords* e = NthClass(words, old.subject, old.teacher, occurrence);
    if (e == nullptr) return false;
    int& word = kind == model::kSubjects ? e->subject : e->teacher;
    word = (word & 0xF000) | newElement;
  }
  return WriteUnitWords(linked, words);
}

}  // namespace

// Returns 0 when the command is not the list replacement, the user's own answer when it is not
// yes, and 1 once the list has been gone through, even if no unit matched.
int ReplaceDatumInSelection(int command, int kind, int oldElement, int newElement) {
  if (command != kCmdReplaceDatumInList) return 0;
  const int answer = ui::AskReplaceInSelection(kind, oldElement, newElement);
  if (answer != platform::kAnswerYes) return answer;
  model::MarkDataModified();
  for (int unit : ValidSelectedUnits()) {
    if (!OfferedToUnit(kind, unit, newElement)) continue;
    UnitWords words = ReadUnitWords(unit);
    // The extent is measured only after a successful write, since it depends on the stored unit.
    if (ReplaceInUnit(words, kind, oldElement, newElement) && WriteUnitWords(unit, words)) UpdateLongestUnitExtent(unit);
  }
  RepaintUnitsPane();
  return 1;
}

int ApplyEditToLinkedUnits(int unit, const EditedFields& old, int occurrence, int kind, int newElement, int& questionState) {
  if (model::IsUnitInvalid(unit) != 0) return 0;
  const bool split = model::GetUnitRelationKind(unit, 0) != 0;
  std::vector<int> linked;
  // The linked units are collected first, so that the writes below cannot disturb the enumeration
  // by index.
  for (int k = 0;; ++k) {
    const int v = model::EnumerateUnitRelations(unit, k, kLinkedFollowSplits);
    if (v <= 0) break;
    linked.push_back(v);
  }
  int changed = 0;
  for (int v : linked) {
    if (v == unit) continue;
    // Units of the same chain always pass. Others pass only when their first relation agrees with
    // the edited unit's on being split or not.
    if (model::AreUnitsInSameChain(v, unit) == 0 && (model::GetUnitRelationKind(v, 0) != 0) != split) continue;
    if (model::FindInSelectionListLinear(v) < 0) continue;
    // These silent tests come before EditLinkedUnit, which may ask about a full group, so no
    // question is put for a unit that would be skipped anyway.
    if (model::IsUnitInvalid(v) != 0 || !OfferedToUnit(kind, v, newElement) || PlacedOnMarkedCell(v, kind, newElement)) continue;
    if (EditLinkedUnit(v, old, occurrence, kind, newElement, questionState)) changed = 1;
  }
  return changed;
}

}  // namespace units
