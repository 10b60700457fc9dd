#pragma once
// Access to the element records of the four kinds, their display order and
// marks, and the reset of the whole model to a new timetable.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {

// Address of record `index` of the kind (kind taken modulo 4). A bad index
// yields record 0; groups reach their extra records (count[1] + count[8]);
// never a record past the end of the table. Inline: the engine's tests read
// records in their innermost loops.
inline Record ElementRecordAt(int kind, int index) {
  kind &= 3;
  std::vector<std::uint8_t>& table = Model().registry.tables[static_cast<std::size_t>(kind)];
  if (table.empty()) return nullptr;
  const std::int64_t counted =
      std::int64_t{ElementCount(kind)} + (kind == kGroups ? ElementCount(kCountExtraGroups) : 0);
  // Within the table: index + 1 whole records fit (no division by the size).
  const bool inTable = index >= 0 && (static_cast<std::size_t>(index) + 1) * RecordSize(kind) <= table.size();
  if (index >= counted || !inTable) index = 0;
  return table.data() + static_cast<std::size_t>(index) * RecordSize(kind);
}
inline Record SubjectRecord(int index) { return ElementRecordAt(kSubjects, index); }
inline Record GroupRecord(int index) { return ElementRecordAt(kGroups, index); }
inline Record RoomRecord(int index) { return ElementRecordAt(kRooms, index); }
inline Record TeacherRecord(int index) { return ElementRecordAt(kTeachers, index); }

// Number of records of the kind (groups: ordinary groups only).
inline int ElementCountOfKind(int kind) { return ElementCount(kind & 3); }

// ElementOrder: the element shown at a position, and the position of an element.
int ElementAtOrderPosition(int kind, int position);
int OrderPositionOf(int kind, int element);
// Writes value & 0xFFF into bits 0-11 of the order word; 1 when they changed.
int SetOrderSlot(int kind, Record record, int value);
int SetOrderSlotAt(int kind, int index, int value);

// Selection marks, bits 0..4 of byte 168 (another bit number means bit 0).
int TestElementMarkBit(int bit, int index, int kind);
void SetElementMarkBit(int bit, int index, int kind, int on);

int GetSubjectLevel(int subject);
int GetTeacherLevel(int teacher);
int GetGroupLevel(int group);
int GetSubjectDepartment(int subject);
// The "Valor" index, read clamped to 14.
int GetSubjectCategory(int subject);

// 1 when `adding` more elements of the kind stay within ElementMaxima;
// otherwise shows 172 "Demasiados elementos" and returns 0.
int CanAddElements(int kind, int adding);

// A record copied from another element to become element n of the kind:
// the links that name one element alone are reset (subjects: the
// posterior subject; groups: tutor, linked and disjoint groups,
// multiplicity, subgroups, its own complementary ring and the weight 1.0;
// rooms: equivalent and multiple rooms; teachers: tutorship and rings).
void ResetCopiedElementLinks(int kind, Record record, int n);

// Index of a multiple group's extra record, or -1.
int ExtraRecordOfMultipleGroup(int kind, int group);

// Empties the model to a new timetable; firstTime allocates every table.
// Returns 1, or 0 after "No hay memoria".
int ResetDataModel(int firstTime);

// Image of teacher bytes 145..255 in a new record.
extern const std::uint8_t kDefaultTeacherConditions[111];

}  // namespace model
