#include "ui/list_layout_kinds.h"

#include <array>
#include <cstdint>

#include "model/records/element_kind.h"
#include "ui/element_list.h"

namespace ui {
namespace {

using model::kGroups;
using model::kRooms;
using model::kSubjects;
using model::kTeachers;

// A run of layouts whose lists show one kind, or, per kind, the kinds in
// order from the first one.
struct LayoutRun {
  int first;
  int last;
  int kind;
  bool perKind;
};

// The lists of the dialogs by layout id. Layouts 0 to 3 belong to the data
// windows; the ids not named here are those of unit lists (153, 158), of
// lists that show different kinds in different dialogs, and unused ones.
constexpr LayoutRun kRuns[] = {
    {0, 3, kSubjects, true},         // the data windows
    {4, 7, kSubjects, true},         // element search of the choosers
    {8, 9, kSubjects, true},         // "Añadir bloque" without teachers
    {13, 13, kTeachers, false},      // "Añadir bloque" with teachers
    {14, 17, kSubjects, true},       // element choosers
    {20, 20, kRooms, false},         // equivalent rooms
    {24, 24, kTeachers, false},      // teachers of the same timetable
    {37, 37, kTeachers, false},      // teachers of a subject
    {41, 41, kGroups, false},        // tutorships: the groups of a teacher
    {45, 45, kTeachers, false},      // tutorships: the teachers of a group
    {49, 49, kGroups, false},        // linked groups
    {53, 53, kGroups, false},        // disjoint groups
    {57, 57, kTeachers, false},      // accumulated teachers
    {64, 64, kRooms, false},         // room distribution: rooms
    {65, 65, kTeachers, false},      // room distribution: teachers
    {66, 66, kRooms, false},         // room distribution: target rooms
    {67, 69, kSubjects, true},       // room lists
    {70, 70, kSubjects, false},      // elements to delete: subjects
    {72, 73, kRooms, true},          // elements to delete: rooms, teachers
    {75, 78, kSubjects, true},       // fictitious elements
    {79, 81, kGroups, true},         // difficult groups, rooms, teachers
    {82, 83, kGroups, false},        // subgroups: groups and subgroups
    {86, 89, kSubjects, true},       // element selection and the placing selection
    {90, 93, kSubjects, true},       // timetable prints
    {94, 96, kGroups, true},         // listings
    {97, 99, kGroups, true},         // small timetables
    {100, 102, kGroups, true},       // "Por asignaturas de"
    {103, 106, kSubjects, true},     // attendance sheets
    {107, 110, kSubjects, true},     // timetable editor
    {118, 118, kGroups, false},      // the groups of a room
    {119, 119, kRooms, false},       // the rooms of a group
    {120, 121, kTeachers, false},    // teacher counts, teacher choice of a unit
    {122, 122, kRooms, false},       // room choice of a unit
    {123, 123, kSubjects, false},    // recess preferences
    {124, 127, kSubjects, true},     // selection by number
    {128, 129, kRooms, false},       // larger rooms, multiple room
    {131, 132, kRooms, false},       // rooms of groups without room, room chooser
    {140, 143, kSubjects, true},     // "Añadir unidad"
    {144, 147, kSubjects, true},     // simple units
    {152, 152, kTeachers, false},    // room requests: teachers
    {155, 155, kGroups, false},      // subgroups of a condition
    {159, 162, kSubjects, true},     // saved selections
    {163, 166, kSubjects, true},     // the field editor by selection
    {167, 170, kSubjects, true},     // elements by timetable type; 170 also the fixed fields' teachers
    {171, 171, kGroups, false},      // complementary groups
    {172, 172, kTeachers, false},    // distribution notes
    {174, 176, kSubjects, true},     // the blocks window's side list
    {178, 178, kGroups, false},      // joining options: groups
    {181, 181, kTeachers, false},    // teacher groupings
    {182, 182, kGroups, false},      // evaluation sheets
    {192, 192, kRooms, false},       // room owners: the room
};

std::array<std::int8_t, kListLayoutCount> BuildKinds() {
  std::array<std::int8_t, kListLayoutCount> kinds{};
  kinds.fill(-1);
  for (const LayoutRun& run : kRuns) {
    for (int id = run.first; id <= run.last; ++id) {
      kinds[static_cast<std::size_t>(id)] = static_cast<std::int8_t>(run.perKind ? run.kind + id - run.first : run.kind);
    }
  }
  return kinds;
}

}  // namespace

int ListLayoutKind(int listId) {
  static const std::array<std::int8_t, kListLayoutCount> kinds = BuildKinds();
  return listId >= 0 && listId < kListLayoutCount ? kinds[static_cast<std::size_t>(listId)] : -1;
}

}  // namespace ui
