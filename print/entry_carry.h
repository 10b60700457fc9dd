#pragma once
// The carry rules of the printed timetables: within a unit, an entry
// without a teacher or a room may show those of an earlier entry.
#include "print/print_state.h"

namespace print {

class UnitEntryCarry {
 public:
  // takePreviousTeacher: "Sin Profesor, tomar anterior"; roomPerEntry:
  // "Varios profesores aula", the carried room follows every entry with one.
  UnitEntryCarry(bool takePreviousTeacher, bool roomPerEntry)
      : takePreviousTeacher_(takePreviousTeacher), roomPerEntry_(roomPerEntry) {}
  // Applies the rules to the next entry of the unit (room as NextUnitEntry
  // returned it) and remembers what later entries may take.
  void Apply(int& room, PrintedEntry& entry);

 private:
  bool takePreviousTeacher_;
  bool roomPerEntry_;
  int rememberedTeacher_ = 0;
  int rememberedRoom_ = 0;
  int carriedRoom_ = 0;
};

// The rules of the listings and the timetables by subject, read entry by
// entry through a unit: an entry without a teacher takes the last one (and
// that teacher's room when it has none) with "Sin Profesor, tomar
// anterior"; an entry without a room takes the carried one, and its own
// room is carried on with "Varios profesores aula"; a room that is not
// output becomes 0; an entry with a group not of level 63 drops the
// carried room.
class ListedEntryRules {
 public:
  ListedEntryRules(bool takePreviousTeacher, bool roomPerEntry)
      : takePreviousTeacher_(takePreviousTeacher), roomPerEntry_(roomPerEntry) {}
  // The entry's room (as NextUnitEntry returned it) and teacher become those
  // it shows.
  void Apply(int& room, PrintedEntry& entry);

 private:
  bool takePreviousTeacher_;
  bool roomPerEntry_;
  int lastTeacher_ = 0;
  int lastTeacherRoom_ = 0;
  int carriedRoom_ = 0;
};

}  // namespace print
