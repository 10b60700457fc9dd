// Classes and groups put into or taken out of every listed unit: "Añadir a
// selección as-pr-au o gr..." adds a chosen group as the last group (or a
// chosen subject and teacher as the last class), "Quitar a selección..."
// takes it out, and "Borrar asig-prof-aula selección..." takes out the
// classes that match what ElijaAPABorrar chose.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_chooser.h"
#include "units/links/unit_item_removal.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCmdAddToSelection = 1464;
constexpr int kStrNoSelection = 250;           // "Debe haber alguna selección hecha"
constexpr int kStrRemoveLastGroup = 103;       // "¿Borrar último grupo a toda la selección?"
constexpr int kStrAddLastGroup = 104;          // "¿Añadir último grupo a toda la selección?"
constexpr int kStrRemoveLastClass = 108;       // "¿Borrar última as-pr-au a toda la selección?"
constexpr int kStrAddLastClass = 109;          // "¿Añadir última as-pr-au a toda la selección?"
constexpr int kUndoAddToSelection = 116;
constexpr int kUndoRemoveFromSelection = 117;
constexpr int kUndoDeleteChosenClasses = 103;
constexpr int kClassBytes = 8;

int ChooseAny(int kind) {
  const int chosen = ui::ChooseElement(UnitsWindow().window, 0, ui::kChooseAny, kind, 0, -1);
  return chosen >= 0 && chosen < model::ElementCountOfKind(kind) ? chosen : -1;
}

bool HasGroup(const UnitWords& words, int group) {
  return std::any_of(words.entries.begin(), words.entries.end(),
                     [group](const EntryWords& e) { return std::find(e.groups.begin(), e.groups.end(), group) != e.groups.end(); });
}

bool IsClass(const EntryWords& e, int subject, int teacher) { return (e.subject & 0xFFF) == subject && (e.teacher & 0x1FF) == teacher; }

// A unit that stays below its size limit with `bytes` more.
bool HasRoomFor(int unit, int bytes) { return UnitRecordBytes(unit) + bytes <= model::kMaxUnitRecordBytes; }

// The classes that match go, each giving its groups to the class before
// it; a unit keeps its last class.
bool RemoveMatchingClasses(UnitWords& words, const std::function<bool(const EntryWords&)>& matches) {
  bool changed = false;
  for (int i = static_cast<int>(words.entries.size()) - 1; i >= 0 && words.entries.size() > 1; --i) {
    if (!matches(words.entries[static_cast<std::size_t>(i)])) continue;
    RemoveEntryAt(words, i);
    changed = true;
  }
  return changed;
}

void AddGroupToSelection(int group) {
  ReshapeSelectedUnits(kUndoAddToSelection, [group](int unit, UnitWords& words) {
    if (words.entries.empty() || HasGroup(words, group) || !HasRoomFor(unit, model::kWordBytes)) return false;
    words.entries.back().groups.push_back(group);
    return true;
  });
}

void RemoveGroupFromSelection(int group) {
  ReshapeSelectedUnits(kUndoRemoveFromSelection, [group](int, UnitWords& words) {
    bool changed = false;
    for (EntryWords& e : words.entries) {
      const auto end = std::remove(e.groups.begin(), e.groups.end(), group);
      changed = changed || end != e.groups.end();
      e.groups.erase(end, e.groups.end());
    }
    return changed;
  });
}

}  // namespace

void ChangeSelectionItems(int id) {
  const bool add = id == kCmdAddToSelection;
  if (!ItemsShownInPlace()) return;
  if (!model::HasCriteria(model::ActiveSelectionState().data())) {
    services::ShowErrorById(kStrNoSelection);
    return;
  }
  const int kind = ItemAtCursor().kind;
  const bool classForm = kind == model::kItemSubject || kind == model::kItemTeacher;
  const int question = classForm ? (add ? kStrAddLastClass : kStrRemoveLastClass) : (add ? kStrAddLastGroup : kStrRemoveLastGroup);
  if (services::AskYesNoById(question, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) return;
  if (!classForm) {
    const int group = ChooseAny(model::kGroups);
    if (group < 0) return;
    if (add) {
      AddGroupToSelection(group);
    } else {
      RemoveGroupFromSelection(group);
    }
    return;
  }
  const int subject = ChooseAny(model::kSubjects);
  if (subject < 0) return;
  const int teacher = ChooseAny(model::kTeachers);
  if (teacher < 0) return;
  if (!add) {
    ReshapeSelectedUnits(kUndoRemoveFromSelection, [subject, teacher](int, UnitWords& words) {
      return RemoveMatchingClasses(words, [subject, teacher](const EntryWords& e) { return IsClass(e, subject, teacher); });
    });
    return;
  }
  ReshapeSelectedUnits(kUndoAddToSelection, [subject, teacher](int unit, UnitWords& words) {
    if (!HasRoomFor(unit, kClassBytes)) return false;
    const bool teacherThere = teacher != 0 && std::any_of(words.entries.begin(), words.entries.end(), [teacher](const EntryWords& e) {
                                return (e.teacher & 0x1FF) == teacher;
                              });
    if (teacherThere) return false;
    words.entries.push_back(EntryWords{0, subject, teacher, {}});
    return true;
  });
}

void DeleteChosenClassesFromSelection(int) {
  if (ui::RunElijaAPABorrar(UnitsWindow().window) < 0) return;
  const std::array<int, 4> chosen = ui::ChosenForDeletion();
  const auto matches = [&chosen](int kind, int value) {
    return chosen[static_cast<std::size_t>(kind)] >= model::ElementCountOfKind(kind) || chosen[static_cast<std::size_t>(kind)] == value;
  };
  ReshapeSelectedUnits(kUndoDeleteChosenClasses, [&matches](int, UnitWords& words) {
    return RemoveMatchingClasses(words, [&matches](const EntryWords& e) {
      return matches(model::kSubjects, e.subject & 0xFFF) && matches(model::kRooms, e.room & 0xFF) && matches(model::kTeachers, e.teacher & 0x1FF);
    });
  });
}

}  // namespace units
