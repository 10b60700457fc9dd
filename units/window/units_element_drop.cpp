// "Mover o copiar as-pr-au o gr..." (1437, F9; the drag of an element; Return
// while a destination is awaited): the first use picks the element under the
// cursor, the second drops it on the item under the cursor. A subject,
// room, teacher or group dropped on an item of its own kind replaces that
// element; on the unit it came from, on an item of another kind or with
// Ctrl held, its class (or the group) is copied into the unit; a subject
// dropped with Shift becomes the subject of the class there.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/list_view.h"
#include "ui/teacher_questions.h"
#include "units/dialogs/entry_room.h"
#include "units/links/unit_change_checks.h"
#include "units/links/unit_element_choice.h"
#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoDropDatum = 115;
constexpr int kStrMultipleGroupFull = 464;
constexpr int kEntryListKindUnits = 6;
constexpr int kSubjectBits = 0xFFF;
constexpr int kDropTeacherBits = 0x1FF;
constexpr int kTeacherFlags = model::kEntryTutorClass | model::kEntryTeacherFixed;

bool IsDraggableKind(int kind) { return kind >= model::kItemSubject && kind <= model::kItemTeacher; }
bool IsClassKind(int kind) { return kind == model::kItemSubject || kind == model::kItemRoom || kind == model::kItemTeacher; }

// The element being dropped and the class it was picked from.
struct DraggedDatum {
  int source = 0;
  int kind = -1;
  int value = -1;
  ItemRecord from;
};

DraggedDatum Dragged() {
  const UnitsWindowState& w = UnitsWindow();
  return {w.pendingUnit, w.movedKind, w.movedValue, w.movedClass};
}

// The entry an item stands in: the placement and the links stand before the
// first entry, the past-end item after the last.
int EntryIndexOfItem(int unit, const RowItem& item) {
  if (IsDraggableKind(item.kind)) return PlaceOfItem(unit, item.address, item.kind == model::kItemGroup).entry;
  return item.kind == model::kItemPastEnd ? static_cast<int>(ReadUnitWords(unit).entries.size()) : 0;
}

// The start of the class of an element item.
model::Words DropEntryOfItem(const RowItem& item) {
  const int offset = item.kind == model::kItemSubject ? 1 : item.kind == model::kItemTeacher ? 2 : 0;
  return const_cast<model::Words>(item.address) - model::kWordBytes * offset;
}

bool UnitHasGroup(const UnitWords& words, int group) {
  for (const EntryWords& e : words.entries) {
    for (int g : e.groups) {
      if (g == group) return true;
    }
  }
  return false;
}

// A multiple group with every class of the unit's cell taken goes in only
// after "¿Continuar?".
bool GroupMayJoin(int unit, int group) {
  return model::IsMultipleGroupFullAtCell(unit, group) == 0 ||
         services::AskContinueById(kStrMultipleGroupFull, '\n') == platform::kAnswerYes;
}

// Shift with a dragged subject: the class at the item (every class on the
// placement or past the end) takes it.
bool PutSubjectAtItem(int unit, const RowItem& item, int subject) {
  UnitWords words = ReadUnitWords(unit);
  const int only = IsClassKind(item.kind) ? EntryIndexOfItem(unit, item) : -1;
  for (std::size_t i = 0; i < words.entries.size(); ++i) {
    if (only >= 0 && static_cast<int>(i) != only) continue;
    EntryWords& e = words.entries[i];
    e.subject = (e.subject & ~kSubjectBits) | subject;
  }
  return WriteUnitWords(unit, words);
}

// The group joins the group list the item's class uses (before a group
// item), or the last class's list past the end.
bool CopyGroupIntoUnit(int unit, const RowItem& item, int group) {
  UnitWords words = ReadUnitWords(unit);
  if (words.entries.empty() || UnitHasGroup(words, group) || !model::CheckUnitGrowth(unit, model::kWordBytes)) return false;
  if (!MayPlaceElementInUnit(unit, model::kGroups, group, BusyElement::AskAlways) || !GroupMayJoin(unit, group)) return false;
  const int last = static_cast<int>(words.entries.size()) - 1;
  int entry = std::min(EntryIndexOfItem(unit, item), last);
  if (item.kind == model::kItemGroup) {
    const ItemPlace place = PlaceOfItem(unit, item.address, true);
    std::vector<int>& groups = words.entries[static_cast<std::size_t>(place.entry)].groups;
    groups.insert(groups.begin() + place.group, group);
  } else {
    while (entry < last && words.entries[static_cast<std::size_t>(entry)].groups.empty()) ++entry;
    words.entries[static_cast<std::size_t>(entry)].groups.push_back(group);
  }
  return WriteUnitWords(unit, words);
}

// The class the element came from (subject, teacher and room, no flags)
// enters the unit before the item's class, sharing its groups (past the
// end: after the last class).
bool CopyClassIntoUnit(int unit, const RowItem& item, const ItemRecord& from) {
  constexpr int kEntryBytes = model::kWordBytes * (model::kEntryFixedWords + 1);
  if (!model::CheckUnitGrowth(unit, kEntryBytes) || UnitAlreadyHasElement(model::kTeachers, from.teacher, unit, true) != 0 ||
      UnitAlreadyHasElement(model::kRooms, from.room, unit, true) != 0) {
    return false;
  }
  const std::pair<int, int> elements[] = {{model::kSubjects, from.subject}, {model::kTeachers, from.teacher}, {model::kRooms, from.room}};
  for (const auto& [kind, element] : elements) {
    if ((element != 0 || kind == model::kSubjects) && !MayPlaceElementInUnit(unit, kind, element, BusyElement::AskAlways)) return false;
  }
  UnitWords words = ReadUnitWords(unit);
  const int at = std::min(EntryIndexOfItem(unit, item), static_cast<int>(words.entries.size()));
  words.entries.insert(words.entries.begin() + at, EntryWords{0, from.subject, from.teacher, {}});
  if (!WriteUnitWords(unit, words)) return false;
  if (from.room == 0) return true;
  model::ConstWords entry = model::UnitEntryListAt(unit) + model::kWordBytes;
  for (int i = 0; i < at; ++i) entry = model::NextEntry(entry);
  GiveEntryRoom(unit, const_cast<model::Words>(entry), from.room);
  return true;
}

// The questions of a replaced element, in the order the user meets them.
bool MayReplaceElement(int unit, const RowItem& item, int element) {
  const model::Words entry = DropEntryOfItem(item);
  if (UnitAlreadyHasElement(item.kind, element, unit, true) != 0) return false;
  if (item.kind == model::kItemRoom && !MayReplaceFixedRoom(entry, item.value, element)) return false;
  if (item.kind == model::kItemTeacher && item.value != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) {
    return false;
  }
  if (!MayPlaceElementInUnit(unit, item.kind, element, BusyElement::AskAlways)) return false;
  if (item.kind == model::kItemTeacher) {
    model::UnpackedUnitEntry u;
    model::UnpackUnitEntry(entry, &u);
    OfferTeacherAsTutor(u.subject, model::FirstApplyingGroup(entry), item.value, element);
  }
  return item.kind != model::kItemGroup || GroupMayJoin(unit, element);
}

// The item takes the element, its word's other bits kept; a room over its
// classes at the cell gives way to the old one.
void WriteElementIntoItem(int unit, const RowItem& item, int element) {
  const model::Words entry = DropEntryOfItem(item);
  const model::Words word = const_cast<model::Words>(item.address);
  switch (item.kind) {
    case model::kItemRoom:
      if (!GiveEntryRoom(unit, entry, element)) return;
      if (!IsOrdinaryRoom(element)) {
        SetEntryRoomFixed(entry, false);
      } else if (model::HasUnplacedOrdinaryGroupClass() != 0) {
        SetEntryRoomFixed(entry, true);
      }
      return;
    case model::kItemSubject: model::SetWordAt(word, 0, (model::WordAt(word, 0) & ~kSubjectBits) | element); break;
    case model::kItemTeacher:
      model::SetWordAt(word, 0, (model::WordAt(word, 0) & ~kDropTeacherBits) | element);
      model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~kTeacherFlags);
      break;
    default: model::SetWordAt(word, 0, element); break;
  }
  model::MarkUnitChanged(unit);
}

int DropOnItem(int unit, const RowItem& item, const DraggedDatum& d) {
  const bool shift = platform::IsKeyHeld(platform::key::kShift);
  const bool copy = platform::IsKeyHeld(platform::key::kControl) || unit == d.source || item.kind != d.kind;
  if (shift && d.kind == model::kItemSubject && (IsClassKind(item.kind) || item.kind == model::kItemHeader || item.kind == model::kItemPastEnd)) {
    return PutSubjectAtItem(unit, item, d.value) ? 1 : 0;
  }
  if (copy) {
    const bool copied = d.kind == model::kItemGroup ? CopyGroupIntoUnit(unit, item, d.value) : CopyClassIntoUnit(unit, item, d.from);
    if (copied) {
      model::UpdateEntryFlagBits(kEntryListKindUnits);
      UpdateLongestUnitExtent(unit);
    }
    return 0;
  }
  if (item.value == d.value) return 1;
  if (!MayReplaceElement(unit, item, d.value)) return 0;
  WriteElementIntoItem(unit, item, d.value);
  return 1;
}

}  // namespace

int DropDatumOnUnit(int unit, int column) {
  const DraggedDatum dragged = Dragged();
  if (!model::IsValidUnit(unit) || model::CheckUnitInvalid(unit) != 0 || !IsDraggableKind(dragged.kind)) {
    EndDragMode();
    return 0;
  }
  const std::vector<RowItem> items = UnitRowItems(unit);
  if (column < 0 || column >= static_cast<int>(items.size())) {
    EndDragMode();
    return 0;
  }
  model::TakeUndoSnapshot(kUndoDropDatum, unit);
  const int result = DropOnItem(unit, items[static_cast<std::size_t>(column)], dragged);
  if (result != 0) {
    model::WarnIfUnitImpossible(unit);
    model::UpdateEntryFlagBits(kEntryListKindUnits);
  }
  EndDragMode();
  RepaintUnitsPane();
  return result;
}

void MoveOrCopyElement(int) {
  UnitsWindowState& w = UnitsWindow();
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  if (w.pendingUnit != 0) {
    if (w.pendingMode != kPendingMove) return;
    DropDatumOnUnit(unit, w.view.firstColumn + w.view.cursorColumn);
    RepaintCursorRow();
    return;
  }
  const CursorItem item = ItemAtCursor();
  if (w.movedKind >= 0 || w.drag.active || !IsDraggableKind(item.kind) || !ItemsShownInPlace()) return;
  w.pendingUnit = unit;
  w.pendingMode = kPendingMove;
  w.movedKind = item.kind;
  w.movedValue = item.value;
  w.movedClass = RecordOfPlace(ReadUnitWords(unit), PlaceOfItem(unit, item.address, item.kind == model::kItemGroup));
  PaintUnitsInfoArea();
  UpdateUnitsMenuState();
  RepaintCursorRow();
}

void EndDragMode() {
  UnitsWindowState& w = UnitsWindow();
  ui::EndDragLabel(w.drag);
  w.drag.lastScroll = 0;
  if (w.pendingUnit == 0 && w.movedKind < 0) return;
  w.pendingUnit = 0;
  w.pendingMode = kNoPendingMode;
  w.movedKind = -1;
  w.movedValue = -1;
  w.movedClass = ItemRecord{};
  PaintUnitsInfoArea();
  UpdateUnitsMenuState();
}

}  // namespace units
