/*
 * Carries out the editor's commands on the unit and item under the unit pane's cursor.
 * RunEditorUnitCommand reads that item once, turns away an invalid unit and passes the work to a
 * handler here or to one of the unit dialogs. The handlers work directly on the words of the unit
 * list: they find an entry by its index, cut or insert words there and finish in Finish, which
 * rebuilds the working timetable from the changed units. An entry's address holds only until the
 * list is next spliced, so indices are carried from step to step and addresses are looked up close
 * to their use.
 */
#include "views/pane_unit_commands.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/teacher_questions.h"
#include "units/units.h"
#include "views/current_element_commands.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_unit_pane.h"
#include "views/question_styles.h"
#include "views/room_assignment_state.h"
#include "views/string_ids.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kStrWithRelations = 4219;
constexpr int kStrDeleteClass = 32;
constexpr int kStrDeleteClassAndGroups = 34;
constexpr int kStrDeleteGroup = 33;
constexpr int kStrDeleteChain = 154;
constexpr int kStrDeleteIncompatibility = 155;
constexpr int kStrDeleteSplit = 156;
constexpr int kStrInsertClass = 30;
constexpr int kStrInsertGroup = 31;
constexpr int kStrDuplicate = 46;
constexpr int kStrGroupFull = 464;
// Handed to ChooseElementForUnit to tell an edit from an insertion; an edit also passes the
// element now in place, an insertion passes -1.
constexpr int kCallerEditUnit = 12;
constexpr int kCallerInsert = 14;

// Undo actions.
constexpr int kActionDeleteChain = 142;
constexpr int kActionDeleteIncompatibility = 143;
constexpr int kActionDeleteSplit = 144;
constexpr int kActionDeleteWithRelations = 145;
constexpr int kActionDeleteElement = 117;
constexpr int kActionInsert = 114;
constexpr int kActionInsertWithRelations = 190;
constexpr int kActionDuplicate = 228;
constexpr int kActionEdit = 229;

// IsEditorUnitCommand lists these numbers again. A new command has to be added there as well as to
// the switch in RunEditorUnitCommand, or it is answered with 0 and never reaches the switch.
enum PaneUnitCommand {
  kAddConsecutive = 1483,
  kAddSplit = 1581,
  kRemoveSplit = 1584,
  kChooseIncompatibles = 1845,
  kFormatOfPlainClass = 2628,
  kFormatByDragging = 1558,
  kDeleteChain = 1368,
  kDeleteElement = 1391,
  kDeleteWithRelations = 1404,
  kInsertWithRelations = 1438,
  kDuplicate = 1462,
  kChangeFormat = 1494,
  kEditUnit = 1724,
  kInsert = 1725,
};

// Subject, room and teacher are parts of one entry, so deleting any of them removes the whole
// entry. Groups are left out because they can be cut from the entry one at a time.
bool IsClassItem(int kind) { return kind == model::kItemSubject || kind == model::kItemRoom || kind == model::kItemTeacher; }

// The entry of the unit with that index, null when there is none.
model::Words EntryAt(int unit, int index) {
  // The walk hands out read-only words, and the cast lets callers write into the unit list itself.
  // A negative index matches nothing and gives null, so callers test the result before using it.
  model::Words found = nullptr;
  int i = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    if (i++ == index) found = const_cast<model::Words>(entry);
  });
  return found;
}

// The unit itself and, for the commands on chains and incompatibilities,
// the members of its chain and its incompatible units.
std::vector<int> UnitsToChange(int unit, bool withRelations) {
  std::vector<int> units = {unit};
  if (!withRelations) return units;
  // Relations are asked for by position, 0, 1, 2 and so on, until a number of 0 or less ends them.
  // The list is complete before the caller changes any unit, so edits cannot disturb the
  // enumeration.
  for (int k = 0;; ++k) {
    const int related = model::EnumerateUnitRelations(unit, k, 0);
    if (related <= 0) break;
    units.push_back(related);
  }
  return units;
}

// The end of every command: the working timetable built again, the editor
// on the unit, everything repainted.
void Finish(int unit) {
  // Marked before the rebuild, so the edit counts as a change to the data even when the rebuild
  // gives 0 and the cursor move and repaint are skipped.
  model::MarkDataModified();
  if (RebuildEditorTimetable() == 0) return;
  GoToUnit(unit);
  RepaintEditorGrids();
}

// Cuts the first word of the entry's group list that equals the group, by replacing one word with
// none. The whole word is compared, flag bits included, so the value must come as it is stored.
// False when the entry or the group is not there or the splice fails.
bool GroupDeleted(int unit, int entryIndex, int group) {
  const model::Words entry = EntryAt(unit, entryIndex);
  if (entry == nullptr) return false;
  model::ConstWords at = nullptr;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords word, int g) {
    if (at == nullptr && g == group) at = word;
  });
  return at != nullptr && model::SpliceUnitListWords(at, 1, {});
}

// The entry's length in words, its group list and end word included.
int EntryWords(model::ConstWords entry) {
  // Starts from the fixed words and the end word and adds one for each group: an entry with two
  // groups has kEntryFixedWords + 3 words.
  int words = model::kEntryFixedWords + 1;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int) { ++words; });
  return words;
}

void DeleteClassOrGroup(const UnitPaneItem& item, bool withRelations) {
  const model::Words entry = EntryAt(item.unit, item.entryIndex);
  if (entry == nullptr) return;
  // Subject and teacher are read before the loop, because the splices below may remove or shift
  // the entry they come from.
  const int subject = model::EntrySubject(entry);
  const int teacher = model::EntryTeacher(entry);
  const bool group = item.kind == model::kItemGroup;
  for (int unit : UnitsToChange(item.unit, withRelations)) {
    std::vector<int> targets;  // the entries to change, by index
    int index = 0;
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
      // In the item's own unit the index picks the entry; in related units, where the same class
      // may stand at another index, subject and teacher pick it. If two entries share both, the
      // own unit changes just the one under the cursor and a related unit changes each match.
      if (unit == item.unit ? index == item.entryIndex : u.subject == subject && u.teacher == teacher) targets.push_back(index);
      ++index;
    });
    // Worked from the last index to the first, so that removing an entry leaves the indices still
    // to come as they were: with targets 1 and 3, cutting 3 does not move 1.
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
      if (group) {
        GroupDeleted(unit, *t, item.value);
      } else if (model::CountUnitEntries(unit) > 1) {
        // The entries are counted again for each target, so a unit always keeps one: where both
        // entries of a unit match, the second goes and the first stays.
        const model::Words e = EntryAt(unit, *t);
        model::SpliceUnitListWords(e, EntryWords(e), {});
      }
    }
  }
}

// "Borrar elemento...": a group, a class, a chain link or a relation.
void DeleteItem(const UnitPaneItem& item, bool withRelations) {
  const int unit = item.unit;
  if (IsClassItem(item.kind) || item.kind == model::kItemGroup) {
    if (IsClassItem(item.kind) && EditorOption(kPrefHideRooms)) {
      services::ShowNoticeById(kStrRoomsHidden);
      return;
    }
    // A unit must keep at least one class, so the command ends here before any question when there
    // is no second entry.
    if (item.kind != model::kItemGroup && model::CountUnitEntries(unit) < 2) return;
    int question = kStrDeleteClass;
    if (item.kind == model::kItemGroup) {
      question = kStrDeleteGroup;
    } else if (item.entryIndex == 0 && !model::EntryHasNoGroups(EntryAt(unit, 0))) {
      // The entry's own group list is cut along with it, so a first entry that has groups gets a
      // question of its own.
      question = kStrDeleteClassAndGroups;
    }
    if (services::AskYesNoWithLines(question, kQuestionNoDefault, withRelations ? kStrWithRelations : 0, "") != platform::kAnswerYes) return;
    model::TakeUndoSnapshot(withRelations ? kActionDeleteWithRelations : kActionDeleteElement, unit);
    DeleteClassOrGroup(item, withRelations);
    Finish(unit);
    return;
  }
  // What remains are chain links and relations, whose value carries the other unit; 0 means there
  // is none to part from.
  if (item.value == 0) return;
  static constexpr std::array<int, 3> kQuestions = {kStrDeleteChain, kStrDeleteIncompatibility, kStrDeleteSplit};
  static constexpr std::array<int, 3> kActions = {kActionDeleteChain, kActionDeleteIncompatibility, kActionDeleteSplit};
  // This needs the kinds from kItemChainLink on to be consecutive and in the order of both tables.
  // A smaller kind gives a negative difference, which becomes a huge unsigned number, so the one
  // test below refuses kinds on either side.
  const std::size_t k = static_cast<std::size_t>(item.kind - model::kItemChainLink);
  if (k >= kQuestions.size()) return;
  if (services::AskYesNoById(kQuestions[k], kQuestionNoDefault) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kActions[k], unit);
  if (item.kind == model::kItemChainLink) {
    model::DetachUnitFromChain(unit);
  } else {
    // The low 15 bits are the other unit's number; the top bit is stripped before the pair is
    // unlinked.
    model::UnlinkUnitPair(unit, item.value & 0x7FFF);
  }
  Finish(unit);
}

// "Borrar seguida...": the unit leaves its chain.
void DeleteFromChain(int unit) {
  // A unit alone in its chain has nothing to leave and is not asked about.
  if (model::CountChainUnits(unit) < 2 || services::AskYesNoById(kStrDeleteChain, kQuestionNoDefault) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kActionDeleteChain, unit);
  model::DetachUnitFromChain(unit);
  Finish(unit);
}

void Duplicate(int unit) {
  model::TakeUndoSnapshot(kActionDuplicate, unit);
  if (services::AskYesNoById(kStrDuplicate, kQuestionNoDefault) != platform::kAnswerYes) return;
  const int copy = model::DuplicateUnit(unit);
  // 0 means no copy was made, so there is nothing to show; otherwise the editor moves to the copy
  // and not to the source unit.
  if (copy == 0) return;
  Finish(copy);
}

// An element of the kind chosen among those the unit may take (its own
// ones and, for rooms and teachers, those busy at its cell left out);
// -1 when none was chosen or the choice was refused.
int ChooseFor(int unit, int kind, int current, int caller) {
  const int chosen = units::ChooseElementForUnit(Editor().frame, unit, kind, current, caller);
  // The sign is tested first so that a cancelled choice is not passed on as an element number. Any
  // answer other than 0 from the confirmation is a refusal and is reported like a cancelled
  // choice.
  if (chosen < 0 || units::ConfirmPlaceOnMarkedCell(unit, kind, chosen) != 0) return -1;
  return chosen;
}

// A group whose rows at the unit's cell are all taken asks whether to go on.
bool GroupMayJoin(int unit, int group) {
  if (model::IsMultipleGroupFullAtCell(unit, group) == 0) return true;
  return services::AskContinueById(kStrGroupFull, '\n') == platform::kAnswerYes;
}

void InsertItem(const UnitPaneItem& item, bool withRelations) {
  const int unit = item.unit;
  // The smallest insertion, a group, must fit before anything is asked.
  if (!model::CheckUnitGrowth(unit, model::kWordBytes)) return;
  if (EditorOption(kPrefHideRooms)) {
    services::ShowNoticeById(kStrRoomsHidden);
    return;
  }
  // On a room item the insertion is a group; on a subject, a teacher or the place past the end it
  // is a whole class.
  const bool group = item.kind == model::kItemGroup || item.kind == model::kItemRoom;
  const int question = group ? kStrInsertGroup : kStrInsertClass;
  if (services::AskYesNoWithLines(question, kQuestionNoDefault, withRelations ? kStrWithRelations : 0, "") != platform::kAnswerYes) return;
  const int entries = model::CountUnitEntries(unit);
  // Without an entry under the cursor the last one is taken: index 2 in a unit of three entries.
  const int entryIndex = item.entryIndex >= 0 ? item.entryIndex : entries - 1;
  std::vector<int> words;
  if (group) {
    const int chosen = ChooseFor(unit, model::kGroups, -1, kCallerInsert);
    // Every choice is made before the undo snapshot, so cancelling one leaves neither a changed
    // unit nor an undo step.
    if (chosen < 0 || !GroupMayJoin(unit, chosen)) return;
    words = {chosen};
  } else {
    const int subject = ChooseFor(unit, model::kSubjects, -1, kCallerInsert);
    if (subject < 0) return;
    const int teacher = ChooseFor(unit, model::kTeachers, -1, kCallerInsert);
    if (teacher < 0) return;
    // A new class in stored order: no room, the subject, the teacher, and an empty group list that
    // consists of its end word alone.
    words = {0, subject, teacher, model::kEndWord};
  }
  model::TakeUndoSnapshot(withRelations ? kActionInsertWithRelations : kActionInsert, unit);
  for (int u : UnitsToChange(unit, withRelations)) {
    // The index under the cursor belongs to the item's own unit, so related units take the
    // insertion at their first entry.
    const model::Words entry = EntryAt(u, u == unit ? entryIndex : 0);
    if (entry == nullptr) continue;
    // A group goes to the end of the entry's group list, a class after the entry.
    const model::ConstWords at = entry + model::kWordBytes * (EntryWords(entry) - (group ? 1 : 0));
    // Zero words are replaced, so this only inserts. EntryWords counts the end word: with two
    // groups, a new group goes in at kEntryFixedWords + 2, just before that end word, and a new
    // class one word later, behind it.
    model::SpliceUnitListWords(at, 0, words);
  }
  Finish(unit);
}

// "Editar unidad...": another element in the item's place.
void EditItem(const UnitPaneItem& item) {
  const int unit = item.unit;
  const int kind = item.kind;
  // The four kinds handled below must lie between these two values. The item's kind also goes to
  // ChooseFor as an element kind, so the two numberings have to agree for them.
  if (kind < model::kItemSubject || kind > model::kItemTeacher) return;
  const int chosen = ChooseFor(unit, kind, item.value, kCallerEditUnit);
  if (chosen < 0) return;
  model::Words entry = EntryAt(unit, item.entryIndex);
  if (entry == nullptr) return;
  if (kind == model::kItemRoom) {
    const bool fixed = (model::WordAt(entry, 1) & model::kEntryRoomFixed) != 0;
    if (fixed && AsksBeforeFixedRoomRemoval() &&
        services::AskYesNoById(kStrRemoveFixedRoom, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
      return;
    }
    model::TakeUndoSnapshot(kActionEdit, unit);
    const int old = model::WordAt(entry, 0);
    // The room is the low byte alone: 0x1205 with room 9 becomes 0x1209. It is written ahead of
    // the demand count, and the old word is put back when that count is not 0.
    model::SetWordAt(entry, 0, (old & 0xFF00) | chosen);
    if (model::CountRoomDemandAtCell(unit, chosen, 1) != 0) {
      model::SetWordAt(entry, 0, old);
      return;
    }
    const int word1 = model::WordAt(entry, 1);
    // The fixed bit is decided anew and not inherited from the old room: it is set only when a
    // room other than 0 was chosen and there are flagged units, and cleared otherwise.
    const bool fixNew = chosen != 0 && units::CountFlaggedUnits() != 0;
    model::SetWordAt(entry, 1, fixNew ? word1 | model::kEntryRoomFixed : word1 & ~model::kEntryRoomFixed);
  } else {
    if (kind == model::kItemGroup && !GroupMayJoin(unit, chosen)) return;
    model::TakeUndoSnapshot(kActionEdit, unit);
    // Looked up again after the snapshot, and once more after the tutor offer, instead of relying
    // on the earlier address.
    entry = EntryAt(unit, item.entryIndex);
    if (kind == model::kItemTeacher) {
      const int old = model::EntryTeacher(entry);
      // Teacher 0 means the class had none, so nothing is asked. For a real teacher, any result
      // but 0 stops the edit before the entry is written.
      if (old != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return;
      model::UnpackedUnitEntry u;
      model::UnpackUnitEntry(entry, &u);
      // The offer needs both the old and the new teacher, so it comes before the new one is
      // written into the entry.
      units::OfferTeacherAsTutor(u.subject, u.firstGroup, old, chosen);
      entry = EntryAt(unit, item.entryIndex);
    }
    if (kind == model::kItemGroup) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords word, int g) {
        // The top four bits stay and the lower twelve take the new group: 0x3005 with group 9
        // becomes 0x3009. The match is on the whole stored word.
        if (g == item.value) model::SetWordAt(const_cast<model::Words>(word), 0, (g & 0xF000) | chosen);
      });
    } else {
      // The subject is in word 1 and the teacher in word 2, the same order InsertItem writes; the
      // top four bits of either word are kept.
      const int index = kind == model::kItemSubject ? 1 : 2;
      const int old = model::WordAt(entry, index);
      model::SetWordAt(entry, index, (old & 0xF000) | chosen);
    }
  }
  Finish(unit);
}

// One matching entry is enough. Any kind other than subject, teacher or room is treated as a
// group, whose number is the low twelve bits of its word.
bool UnitHasCurrentElement(int unit) {
  const EditorState& e = Editor();
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    switch (e.currentKind) {
      case model::kSubjects: found = found || u.subject == e.currentElement; break;
      case model::kTeachers: found = found || u.teacher == e.currentElement; break;
      case model::kRooms: found = found || u.room == e.currentElement; break;
      default:
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { found = found || (g & 0x0FFF) == e.currentElement; });
        break;
    }
  });
  return found;
}

// The valid units with the element shown: the unplaced ones, then cell by cell.
std::vector<int> UnitsOfCurrentElement() {
  std::vector<int> units;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsValidUnit(u) && UnitHasCurrentElement(u)) units.push_back(u);
  }
  const auto cell = [](int u) {
    const int placement = model::GetUnitPlacementWord(u);
    return model::IsPlacedHeader(placement) ? model::PlacementOfHeader(placement) : -1;
  };
  // Unplaced units count as -1 and so come ahead of cell 0; the stable sort keeps units of one
  // cell in number order. With units 4 and 9 at cell 7 and unit 5 unplaced, the list is 5, 4, 9.
  std::stable_sort(units.begin(), units.end(), [&](int a, int b) { return cell(a) < cell(b); });
  return units;
}

// The unit and the units split with it.
std::vector<int> UnitAndSplitPartners(int unit) {
  std::vector<int> units = {unit};
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (u != unit && model::IsValidUnit(u) && model::GetUnitRelationKind(unit, u) != 0) units.push_back(u);
  }
  return units;
}

// Removing a split offers only units already related to this one; the other three commands offer
// the units of the element shown. The default case is kChooseIncompatibles, the one remaining
// command the caller passes.
int ChoosePartners(int command, int unit) {
  switch (command) {
    case kAddConsecutive: return units::OpenSelDesdSeguUnidades(Editor().frame, units::kPartnerConsecutive, unit, UnitsOfCurrentElement());
    case kAddSplit: return units::OpenSelDesdSeguUnidades(Editor().frame, units::kPartnerSplit, unit, UnitsOfCurrentElement());
    case kRemoveSplit: return units::OpenSelDesdSeguUnidades(Editor().frame, units::kPartnerUnsplit, unit, UnitAndSplitPartners(unit));
    default: return units::OpenSelDesdSeguUnidades(Editor().frame, units::kPartnersIncompatible, unit, UnitsOfCurrentElement());
  }
}

int ChangeFormatByDragging(int unit) { return units::OpenCambiaFormatoArrastrandoOnCluster(Editor().frame, unit); }

int ChangeFormatOfPlainClass(int unit) {
  // A negative result hands the unit on to the dragging dialog; 0 and above are final.
  const int result = units::OpenCambiaFormatoNoraras(Editor().frame, unit);
  return result < 0 ? ChangeFormatByDragging(unit) : result;
}

}  // namespace

bool IsEditorUnitCommand(int command) {
  static constexpr int kUnitCommands[] = {kDeleteChain, kDeleteElement, kDeleteWithRelations, kInsertWithRelations, kDuplicate,
                                          kChangeFormat, kEditUnit, kInsert, kAddConsecutive, kAddSplit, kRemoveSplit,
                                          kChooseIncompatibles, kFormatOfPlainClass, kFormatByDragging};
  return std::find(std::begin(kUnitCommands), std::end(kUnitCommands), command) != std::end(kUnitCommands);
}

int RunEditorUnitCommand(int command) {
  if (!IsEditorUnitCommand(command)) return 0;
  // A command of the pane is answered even with no unit under its cursor.
  const UnitPaneItem item = UnitPaneCommandItem();
  if (!model::IsValidUnit(item.unit)) return 1;
  switch (command) {
    case kDeleteChain: DeleteFromChain(item.unit); break;
    case kDeleteElement: DeleteItem(item, false); break;
    case kDeleteWithRelations: DeleteItem(item, true); break;
    case kDuplicate: Duplicate(item.unit); break;
    case kChangeFormat: {
      // Above 0 the format was changed and 0 ends the command. Of the negative results,
      // kFormatNotChanged goes straight to dragging, while the others try the plain-class dialog
      // first, which may itself fall back to dragging.
      const int result = units::ChangeUnitFormat(item.unit);
      if (result > 0) {
        Finish(item.unit);
      } else if (result < 0 && (result == units::kFormatNotChanged ? ChangeFormatByDragging(item.unit) : ChangeFormatOfPlainClass(item.unit)) > 0) {
        Finish(item.unit);
      }
      break;
    }
    case kFormatOfPlainClass:
      if (ChangeFormatOfPlainClass(item.unit) > 0) Finish(item.unit);
      break;
    case kFormatByDragging:
      if (ChangeFormatByDragging(item.unit) > 0) Finish(item.unit);
      break;
    case kAddConsecutive: case kAddSplit: case kRemoveSplit: case kChooseIncompatibles:
      if (ChoosePartners(command, item.unit) > 0) Finish(item.unit);
      break;
    case kEditUnit: EditItem(item); break;
    case kInsert: case kInsertWithRelations:
      // Chain links and relations are not places where a class or group can go, so an insertion on
      // them does nothing but still counts as answered.
      if (IsClassItem(item.kind) || item.kind == model::kItemGroup || item.kind == model::kItemPastEnd) {
        InsertItem(item, command == kInsertWithRelations);
      }
      break;
    default: break;
  }
  return 1;
}

}  // namespace views
