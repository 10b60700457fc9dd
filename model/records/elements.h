#pragma once
// Access to the element records of the four kinds, their display order and
// marks, and the reset of the whole model to a new timetable.
#include <cstdint>

#include "model/records/element_record.h"

namespace model {

// Address of record `index` of the kind (kind taken modulo 4). A bad index
// yields record 0; groups reach their extra records (count[1] + count[8]).
Record ElementRecordAt(int kind, int index);
Record SubjectRecord(int index);
Record GroupRecord(int index);
Record RoomRecord(int index);
Record TeacherRecord(int index);

// Number of records of the kind (groups: ordinary groups only).
int ElementCountOfKind(int kind);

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
