// Teachers and rooms carried between the entries of a printed unit.
#include "print/entry_carry.h"

#include "model/model.h"

namespace print {

// State passes from one call to the next, so entries must come in their printed order. An
// unprintable room is cleared first and is therefore not remembered.
void UnitEntryCarry::Apply(int& room, PrintedEntry& entry) {
  if (room != 0 && model::IsElementPrintable(model::kRooms, room) == 0) room = 0;
  if (entry.teacher != 0) {
    rememberedTeacher_ = entry.teacher;
    rememberedRoom_ = room;
  } else if (takePreviousTeacher_) {
    entry.teacher = rememberedTeacher_;
    if (room == 0) room = rememberedRoom_;
  }
  // Rooms 5, 0, 7, 0 come out as 5, 5, 7, 5, or as 5, 5, 7, 7 with roomPerEntry_, if no teacher or
  // real group intervenes.
  if (room == 0) {
    room = carriedRoom_;
  } else if (carriedRoom_ == 0 || roomPerEntry_) {
    carriedRoom_ = room;
  }
  // Cleared last, so this entry still receives the carried room.
  if ((entry.groupFlags & kEntryHasRealGroup) != 0) carriedRoom_ = 0;
}

void ListedEntryRules::Apply(int& room, PrintedEntry& entry) {
  if (entry.teacher != 0) {
    lastTeacher_ = entry.teacher;
    lastTeacherRoom_ = room;
  } else if (takePreviousTeacher_) {
    entry.teacher = lastTeacher_;
    if (room == 0) room = lastTeacherRoom_;
  }
  if (room == 0) {
    room = carriedRoom_;
  } else if (roomPerEntry_) {
    carriedRoom_ = room;
  }
  // Here the printable test comes after the carrying, so an unprintable room can still be
  // remembered.
  if (room != 0 && model::IsElementPrintable(model::kRooms, room) == 0) room = 0;
  if ((entry.groupFlags & kEntryHasRealGroup) != 0) carriedRoom_ = 0;
}

}  // namespace print
