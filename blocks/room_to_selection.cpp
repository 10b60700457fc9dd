/*
 * Gives one chosen room, or none, to the entries of the listed blocks that name the element of the
 * selection's first element criterion. AssignRoomToSelectedBlocks asks for the room, takes the
 * undo snapshot and walks the blocks; each entry passes the teacher, element, existing room and
 * group tests before GiveRoom writes to it, and GiveRoom takes the room back when the block's
 * tests refuse it.
 */
#include "blocks/room_to_selection.h"

#include <cstdint>

#include "blocks/block_list.h"
#include "blocks/generated_units.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "ui/element_chooser.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kUndoRoomToSelection = 128;
constexpr int kPurposeRoomToSelection = 0;
constexpr int kCodeRoom = 2;  // SumBlockEntriesMatching: entries with the room
constexpr int kSilent = 0;

model::Words FirstEntryOf(int block) { return model::BlockRecordAt(block) + model::kWordBytes; }

// The groups that apply to the entry: its own when one is real, else from
// the first real group of the entries after it.
bool EntryHasGroup(model::Words entry, int group) {
  model::Words first = nullptr;
  model::ConstWords g = model::FindFirstIncludedGroup(entry, &first);
  for (; model::WordAt(g, 0) != model::kEndWord; g += model::kWordBytes) {
    if (model::WordAt(g, 0) == group) return true;
  }
  return false;
}

bool EntryNames(model::Words entry, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return model::EntrySubject(entry) == element;
    case model::kRooms: return model::EntryRoom(entry) == element;
    case model::kTeachers: return model::EntryTeacher(entry) == element;
    default: return EntryHasGroup(entry, element);
  }
}

// A block is looked at when the room is none or a multiple room, or when no
// entry has it yet; by a teacher, only with a usable group.
bool BlockConcerned(int block, int kind, int room) {
  if (room != 0 && model::GetRoomMaxClasses(room) == 0 && model::SumBlockEntriesMatching(block, kCodeRoom, room) > 0) return false;
  return kind != model::kTeachers || model::HasUsableGroup(FirstEntryOf(block)) != 0;
}

// The entry takes the room unless the block's tests refuse it.
bool GiveRoom(int block, model::Words entry, int room) {
  model::MarkDataModified();
  const int old = model::WordAt(entry, 0);
  // The room is the low byte of the entry's first word and the high byte is kept: 0x0305 with room
  // 7 becomes 0x0307. It is written before the tests because they get only the block and the room,
  // not the entry; a refusal puts the whole old word back.
  model::SetWordAt(entry, 0, (old & 0xFF00) | room);
  if (model::TestBlockRecord(model::kRooms, room, block) != 0 || model::TestBlockEntryPair(room, block, kSilent) != 0) {
    model::SetWordAt(entry, 0, old);
    return false;
  }
  return true;
}

}  // namespace

int AssignRoomToSelectedBlocks() {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int slot = model::FirstElementCriterionSlot(state);
  if (!units::RoomCommandAllowed(slot >= 0)) return 0;
  const int kind = model::CriterionCode(state, slot);
  const int element = model::CriterionValue(state, slot) & 0xFFFF;
  const int room = units::ChooseRoomForSelection(units::InitialRoomFor(kind, element), ui::kContextRoomOfClasses,
                                                 kPurposeRoomToSelection);
  // A cancelled choice leaves here, before the snapshot, so it adds no undo step. The snapshot in
  // turn has to come before the first GiveRoom, or undo would bring back entries already changed.
  if (room < 0) return 0;
  ParkBlockSelectionState();
  model::TakeUndoSnapshot(kUndoRoomToSelection, 0);
  // Taking rooms away, or exchanging the room that was itself selected, replaces existing rooms
  // without a question.
  const bool replace = room == 0 || kind == model::kRooms;
  const bool withoutTeacher = kind != model::kTeachers && ui::ChooserPreference(ui::kRoomsWithoutTeacher);
  const units::GroupRoomOptions options = units::ChosenGroupRoomOptions();
  units::ReplaceRoomsQuestion question;
  bool cancelled = false;
  int result = 0;
  BlockChangeScope changes;
  for (int position = 0; int block = SelectedBlockAt(position); ++position) {
    if (!BlockConcerned(block, kind, room)) continue;
    bool changed = false;
    for (model::Words entry = FirstEntryOf(block); model::WordAt(entry, 0) != model::kEndWord && !cancelled;
         entry = model::NextEntry(entry)) {
      if ((model::EntryTeacher(entry) == 0 && !withoutTeacher) || !EntryNames(entry, kind, element)) continue;
      // An entry that has a room keeps it when the selection is by subject or group. By teacher
      // the question decides; one question object serves the whole run, and the flag it is handed
      // also ends the entry loop.
      if (model::EntryRoom(entry) != 0 && !replace && (kind != model::kTeachers || !question.Allows(cancelled))) continue;
      if (kind == model::kGroups && room != 0 && !units::GroupRuleAllows(FirstEntryOf(block), element, options)) continue;
      if (!GiveRoom(block, entry, room)) continue;
      result = 1;
      changed = true;
    }
    // This stands before the break so that a block changed before the cancel is still reported;
    // rooms given up to then stay.
    if (changed) changes.Changed(block);
    if (cancelled) break;
  }
  return result;
}

}  // namespace blocks
