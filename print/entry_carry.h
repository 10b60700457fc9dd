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

}  // namespace print
