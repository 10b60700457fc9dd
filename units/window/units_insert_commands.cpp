// The inserts of the units window: a class (subject and teacher, no room)
// or a group put into the cursor unit at the cursor, before the first class,
// after the last group, or left or right of the cursor's class or item;
// "... y en seg-inc..." puts it into the consecutive and incompatible units
// of the list too.
#include <string>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "units/links/unit_element_choice.h"
#include "units/links/unit_item_insertion.h"
#include "units/unit_element_chooser.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrInsertClass = 30;    // "¿Insertar asig-prof-aula?"
constexpr int kStrInsertGroup = 31;    // "¿Insertar grupo?"
constexpr int kStrInsertAlsoLinked = 4219;   // "Se incluirán seguidas e incompatibles."
constexpr int kStrGroupOverFull = 464;
constexpr int kCallerInsertItem = 14;
constexpr int kUnitEntryKind = 6;

enum class InsertAt { Cursor, FirstClass, LastGroup, ClassLeft, ClassRight, GroupLeft, GroupRight };

struct InsertCommand {
  int id;
  int undo;
  bool linked;
  InsertAt at;
};

constexpr InsertCommand kInsertCommands[] = {
    {1463, 114, false, InsertAt::Cursor},     {1470, 114, false, InsertAt::Cursor},    {1439, 190, true, InsertAt::Cursor},
    {1913, 114, false, InsertAt::FirstClass}, {1914, 114, false, InsertAt::LastGroup}, {2485, 205, false, InsertAt::ClassLeft},
    {2486, 205, false, InsertAt::ClassRight}, {2487, 206, false, InsertAt::GroupLeft}, {2488, 206, false, InsertAt::GroupRight},
};

const InsertCommand* FindInsertCommand(int id) {
  for (const InsertCommand& c : kInsertCommands) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool InsertsGroup(InsertAt at, int kind) {
  switch (at) {
    case InsertAt::Cursor: return kind == model::kItemRoom || kind == model::kItemGroup;
    case InsertAt::LastGroup:
    case InsertAt::GroupLeft:
    case InsertAt::GroupRight: return true;
    default: return false;
  }
}

// The question, with the note on the linked units for their form.
bool InsertConfirmed(bool group, bool linked) {
  const std::string note = linked ? "\n" + services::LoadResString(kStrInsertAlsoLinked) : std::string();
  return services::AskYesNoByIdWithText(group ? kStrInsertGroup : kStrInsertClass, services::kStyleQuestion | services::kStyleSecondDefault,
                                        note) == platform::kAnswerYes;
}

// An element the unit may take, confirmed on a marked cell; -1 none.
int ChooseInserted(int unit, int kind) {
  const int chosen = ChooseElementForUnit(UnitsWindow().window, unit, kind, -1, kCallerInsertItem);
  if (chosen < 0 || ConfirmPlaceOnMarkedCell(unit, kind, chosen) != 0) return -1;
  if (kind == model::kGroups && model::IsMultipleGroupFullAtCell(unit, chosen) != 0 &&
      services::AskContinueById(kStrGroupOverFull, '\n') != platform::kAnswerYes) {
    return -1;
  }
  return chosen;
}

// The cursor item's class (from 0), the class count past the end.
int ClassOfItem(const CursorItem& item, int classes) {
  if (item.kind == model::kItemPastEnd) return classes;
  return PlaceOfItem(item.unit, item.address, item.kind == model::kItemGroup).entry;
}

// The new class enters the words; its place.
ItemPlace PutClass(UnitWords& words, const CursorItem& item, InsertAt at, const ItemRecord& record) {
  const int classes = static_cast<int>(words.entries.size());
  const int cls = ClassOfItem(item, classes);
  int index = cls;
  bool takeGroups = false;
  if (at == InsertAt::FirstClass) {
    index = 0;
  } else if (at == InsertAt::ClassRight && cls < classes) {
    index = cls + 1;
  } else if (at == InsertAt::Cursor && item.kind == model::kItemTeacher) {
    index = cls + 1;
    takeGroups = true;
  }
  InsertEntryWords(words, index, record, takeGroups);
  return {index, -1};
}

// The new group enters the words; its place.
ItemPlace PutGroup(UnitWords& words, const CursorItem& item, InsertAt at, int group) {
  const int classes = static_cast<int>(words.entries.size());
  const int cls = ClassOfItem(item, classes);
  if (at == InsertAt::LastGroup || item.kind == model::kItemPastEnd) return InsertGroupWord(words, classes - 1, -1, group);
  if (item.kind == model::kItemGroup) {
    const int index = PlaceOfItem(item.unit, item.address, true).group;
    return InsertGroupWord(words, cls, at == InsertAt::GroupLeft ? index : index + 1, group);
  }
  // Left of a class's subject lies the end of the groups before it.
  if (at == InsertAt::GroupLeft && item.kind == model::kItemSubject && cls > 0) return InsertGroupWord(words, cls - 1, -1, group);
  return InsertGroupWord(words, cls, 0, group);
}

void InsertIntoCursorUnit(const InsertCommand& command) {
  const CursorItem item = ItemAtCursor();
  const int unit = item.unit;
  const bool group = InsertsGroup(command.at, item.kind);
  if (model::CheckUnitInvalid(unit) != 0 || !model::CheckUnitGrowth(unit, group ? kInsertedGroupBytes : kInsertedEntryBytes) ||
      !ItemsShownInPlace() || !InsertConfirmed(group, command.linked)) {
    return;
  }
  model::TakeUndoSnapshot(command.undo, unit);
  ItemRecord record;
  if (group) {
    record.group = ChooseInserted(unit, model::kGroups);
    if (record.group < 0) return;
  } else {
    record.subject = ChooseInserted(unit, model::kSubjects);
    if (record.subject < 0) return;
    record.teacher = ChooseInserted(unit, model::kTeachers);
    if (record.teacher < 0) return;
  }
  UnitWords words = ReadUnitWords(unit);
  const ItemPlace place = group ? PutGroup(words, item, command.at, record.group) : PutClass(words, item, command.at, record);
  if (!WriteUnitWords(unit, words)) return;
  UpdateLongestUnitExtent(unit);
  if (command.linked) {
    for (int linked : InsertIntoLinkedUnits(unit, place, group ? kInsertedGroupBytes : kInsertedEntryBytes, record, true, -1)) {
      UpdateLongestUnitExtent(linked);
    }
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  model::UpdateEntryFlagBits(kUnitEntryKind);
  RepaintUnitsPane();
  PaintUnitsInfoArea();
}

}  // namespace

void InsertItemCommand(int id) {
  const InsertCommand* command = FindInsertCommand(id);
  if (command != nullptr) InsertIntoCursorUnit(*command);
}

}  // namespace units
