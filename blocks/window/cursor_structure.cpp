// The shape of the block at the cursor: an element or an incompatibility
// deleted, an entry or a group inserted, and the block split in two at a
// subject. The block is read into plain values, reshaped and written back
// whole.
#include <algorithm>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/block_incompatibles.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/element_chooser.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrInsertEntry = 30;        // "¿Insertar asig-prof-aula?"
constexpr int kStrInsertGroup = 31;        // "¿Insertar grupo?"
constexpr int kStrDeleteEntry = 32;        // "¿Borrar asig-prof-aula?"
constexpr int kStrDeleteGroup = 33;        // "¿Borrar grupo?"
constexpr int kStrDeleteEntryWithGroups = 34;
constexpr int kStrDeleteIncompatible = 155;
constexpr int kStrGroupsAtEndNotice = 284;
constexpr int kStrLongBlock = 178;         // "Bloque demasiado largo"
constexpr int kStrSplitBlock = 17564;      // "¿Partir bloque?"
constexpr int kUndoDeleteElement = 6;
constexpr int kUndoDeleteIncompatible = 143;
constexpr int kUndoSplit = 119;
constexpr int kInsertChooserContext = 7;
constexpr int kEntryLinkBits = model::kEntryFollowsPrevious | model::kEntryJoinedToPrevious;

// Where an insertion puts its element.
enum class InsertPlace { AtCursor, FirstEntry, LastGroup, EntryLeft, EntryRight, GroupLeft, GroupRight };

struct InsertCommand {
  int id;
  int undo;
  InsertPlace place;
  bool asks;        // the question before the chooser
  bool snapshotFirst;  // the undo snapshot before the chooser
};

constexpr InsertCommand kCursorInsertCommands[] = {
    {1315, 114, InsertPlace::AtCursor, true, false},   {1309, 114, InsertPlace::AtCursor, true, false},
    {1913, 114, InsertPlace::FirstEntry, true, false}, {1914, 114, InsertPlace::LastGroup, true, false},
    {2485, 205, InsertPlace::EntryLeft, false, false}, {2486, 205, InsertPlace::EntryRight, false, false},
    {2487, 206, InsertPlace::GroupLeft, false, true},  {2488, 206, InsertPlace::GroupRight, false, true},
};

const InsertCommand* FindInsertCommand(int id) {
  for (const InsertCommand& c : kCursorInsertCommands) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool InsertsGroup(InsertPlace place, int kind) {
  switch (place) {
    case InsertPlace::AtCursor: return kind == kFieldGroup || kind == kFieldRoom;
    case InsertPlace::LastGroup:
    case InsertPlace::GroupLeft:
    case InsertPlace::GroupRight: return true;
    default: return false;
  }
}

bool OnElementOrEnd(int kind) { return (kind >= kFieldSubject && kind <= kFieldTeacher) || kind == kFieldEnd; }

// The entry (from 0) of an element cell; past the last entry for any other.
int EntryOfCursorCell(int block, const BlockField& cell, int entries) {
  if (cell.kind < kFieldSubject || cell.kind > kFieldTeacher) return entries;
  const units::ItemPlace place = units::PlaceOfBlockItem(block, cell.word, cell.kind == kFieldGroup);
  return place.entry < 0 ? entries : place.entry;
}

// The last entry that holds groups, else the last entry.
int LastEntryWithGroups(const units::UnitWords& words) {
  for (int i = static_cast<int>(words.entries.size()) - 1; i >= 0; --i) {
    if (!words.entries[static_cast<std::size_t>(i)].groups.empty()) return i;
  }
  return static_cast<int>(words.entries.size()) - 1;
}

void PutGroup(units::UnitWords& words, int block, const BlockField& cell, InsertPlace place, int group) {
  const int entries = static_cast<int>(words.entries.size());
  const int entry = EntryOfCursorCell(block, cell, entries);
  if (place == InsertPlace::LastGroup || entry >= entries) {
    units::InsertGroupWord(words, LastEntryWithGroups(words), -1, group);
    return;
  }
  if (cell.kind == kFieldGroup) {
    const int index = units::PlaceOfBlockItem(block, cell.word, true).group;
    units::InsertGroupWord(words, entry, place == InsertPlace::GroupRight ? index + 1 : index, group);
    return;
  }
  units::InsertGroupWord(words, entry, place == InsertPlace::GroupRight ? -1 : 0, group);
}

// A new entry of the subject, without teacher or room, sharing the group
// list of the entry it stands before (or, to the right, taking over the
// groups of the entry it follows).
void PutEntry(units::UnitWords& words, int block, const BlockField& cell, InsertPlace place, int subject) {
  const int entries = static_cast<int>(words.entries.size());
  const int entry = std::min(EntryOfCursorCell(block, cell, entries), entries - 1);
  units::ItemRecord record;
  record.subject = subject;
  if (place == InsertPlace::FirstEntry) {
    units::InsertEntryWords(words, 0, record, false);
  } else if (place == InsertPlace::EntryRight) {
    units::InsertEntryWords(words, entry + 1, record, true);
  } else {
    units::InsertEntryWords(words, entry, record, false);
  }
}

// The element of the kind the cursor last stood on, else the kind's
// current element kept in the timetable.
int InsertChooserStart(int kind) {
  const int count = model::ElementCountOfKind(kind);
  const int element = model::RememberedElements()[static_cast<std::size_t>(kind)];
  if (element >= 0 && element < count) return element;
  if (count <= 0) return 0;
  return model::ElementAtOrderPosition(kind, std::clamp(model::ListCursorOf(kind), 0, count - 1));
}

bool Confirmed(int question) {
  return services::AskYesNoById(question, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

void InsertIntoCursorBlock(const InsertCommand& command) {
  const int block = CursorBlock();
  const BlockField cell = CursorCell();
  const bool anywhere = command.place == InsertPlace::FirstEntry || command.place == InsertPlace::LastGroup;
  if (!anywhere && !OnElementOrEnd(cell.kind)) return;
  if (units::BlockRecordBytes(block) > model::kMaxBlockBytes) {
    services::ShowErrorById(kStrLongBlock);
    return;
  }
  if (!anywhere && !ItemsShownInPlace()) return;
  BlockChangeScope scope;
  if (!scope.Allow(block)) return;
  const bool group = InsertsGroup(command.place, cell.kind);
  if (command.asks && !Confirmed(group ? kStrInsertGroup : kStrInsertEntry)) return;
  if (command.snapshotFirst) model::TakeUndoSnapshot(command.undo, block);
  ui::ElementChooser().context = kInsertChooserContext;
  const int kind = group ? model::kGroups : model::kSubjects;
  const int chosen = ui::ChooseElement(BlocksWindow().window, InsertChooserStart(kind), ui::kChooseAny, kind, block, -1);
  if (chosen < 0) return;
  if (!command.snapshotFirst) model::TakeUndoSnapshot(command.undo, block);
  units::UnitWords words = units::ReadBlockWords(block);
  if (group) {
    PutGroup(words, block, cell, command.place, chosen);
  } else {
    PutEntry(words, block, cell, command.place, chosen);
  }
  if (!units::WriteBlockWords(block, words)) return;
  scope.Changed(block);
  RefreshBlockList();
  ProposeRMarkForBlock(block);
}

// The entry goes; its group list goes with it when it carries the list
// alone, else the entry before it that shared the list takes it. The next
// entry becomes the first when it was.
void RemoveEntry(units::UnitWords& words, int entry) {
  auto at = words.entries.begin() + entry;
  if (entry > 0 && !at->groups.empty() && words.entries[static_cast<std::size_t>(entry) - 1].groups.empty()) {
    words.entries[static_cast<std::size_t>(entry) - 1].groups = at->groups;
  }
  at = words.entries.erase(at);
  if (entry == 0 && at != words.entries.end()) at->teacher &= ~kEntryLinkBits;
}

void DeleteElementAtCursor(int block, const BlockField& cell) {
  if (!ItemsShownInPlace()) return;
  const bool isGroup = cell.kind == kFieldGroup;
  units::UnitWords words = units::ReadBlockWords(block);
  const units::ItemPlace place = units::PlaceOfBlockItem(block, cell.word, isGroup);
  if (place.entry < 0 || (!isGroup && words.entries.size() < 2)) return;
  BlockChangeScope scope;
  if (!scope.Allow(block)) return;
  const bool firstWithGroups = place.entry == 0 && !words.entries.front().groups.empty();
  if (!Confirmed(isGroup ? kStrDeleteGroup : firstWithGroups ? kStrDeleteEntryWithGroups : kStrDeleteEntry)) return;
  model::TakeUndoSnapshot(kUndoDeleteElement, block);
  if (isGroup) {
    std::vector<int>& groups = words.entries[static_cast<std::size_t>(place.entry)].groups;
    groups.erase(groups.begin() + place.group);
  } else {
    RemoveEntry(words, place.entry);
  }
  if (!units::WriteBlockWords(block, words)) return;
  scope.Changed(block);
  RefreshBlockList();
}

void DeleteIncompatibleAtCursor(int block, const BlockField& cell) {
  if (!Confirmed(kStrDeleteIncompatible)) return;
  model::TakeUndoSnapshot(kUndoDeleteIncompatible, block);
  model::RemoveIncompatibleBlocks(block, cell.value);
  model::MarkDataModified();
  RefreshBlockList();
}

}  // namespace

bool ItemsShownInPlace() {
  const BlockRowOptions options = CurrentRowOptions();
  if (options.groupsAtEnd) {
    services::ShowNoticeById(kStrGroupsAtEndNotice);
    return false;
  }
  if (options.hideRooms) {
    services::ShowNoticeById(kStrShowRooms);
    return false;
  }
  return true;
}

void DeleteAtCursor(int) {
  if (!HasBlockCursor()) return;
  const BlockField cell = CursorCell();
  if (cell.kind == kFieldIncompatible) {
    DeleteIncompatibleAtCursor(CursorBlock(), cell);
  } else if (cell.kind >= kFieldSubject && cell.kind <= kFieldTeacher) {
    DeleteElementAtCursor(CursorBlock(), cell);
  }
}

void InsertAtCursor(int id) {
  const InsertCommand* command = FindInsertCommand(id);
  if (command != nullptr && HasBlockCursor()) InsertIntoCursorBlock(*command);
}

bool InsertBlockRecordAfter(std::span<const int> record, int block) { return InsertBlock(block + 1, record); }

void SplitBlockAtCursor(int) {
  if (!HasBlockCursor()) return;
  const int block = CursorBlock();
  const BlockField cell = CursorCell();
  if (cell.kind != kFieldSubject) return;
  const int entry = units::PlaceOfBlockItem(block, cell.word, false).entry;
  if (entry < 1) return;
  BlockChangeScope scope;
  if (!scope.Allow(block) ||
      services::AskYesNoCancelById(kStrSplitBlock, services::kStyleQuestion) != platform::kAnswerYes) {
    return;
  }
  model::TakeUndoSnapshot(kUndoSplit, block);
  const units::UnitWords whole = units::ReadBlockWords(block);
  units::UnitWords head = whole;
  units::UnitWords tail{head.header, {head.entries.begin() + entry, head.entries.end()}};
  head.entries.erase(head.entries.begin() + entry, head.entries.end());
  tail.entries.front().teacher &= ~kEntryLinkBits;
  // Entries that shared the groups of the part split off keep a copy of them.
  if (head.entries.back().groups.empty()) {
    for (const units::EntryWords& e : tail.entries) {
      if (e.groups.empty()) continue;
      head.entries.back().groups = e.groups;
      break;
    }
  }
  if (!units::WriteBlockWords(block, head)) return;
  if (!InsertBlockRecordAfter(units::ListWordsOf(tail), block)) {
    units::WriteBlockWords(block, whole);  // the block stays whole
    return;
  }
  scope.Changed(block);
  RefreshBlockList();
}

}  // namespace blocks
