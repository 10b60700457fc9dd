/*
 * Gives access to the raw bytes of an element record through inline functions that take a pointer
 * to its first byte. Bytes 0 to 144 have the same layout for the four kinds, while the meaning of
 * most later bytes depends on the kind; nothing here checks it, so the caller must use the
 * accessors that match. Links come back as stored: a plain number, a number plus 1, or a value
 * that stands for none. Setters do no range checks, and the byte-sized ones cut a larger value to
 * eight bits.
 */
#pragma once
// Field layout of the element records (their sizes are kRecordSizes of
// model/records/element_kind.h). Every field is a one-line read or
// write at its offset; the offsets live here and nowhere else.
#include <cstdint>

#include "services/byte_fields.h"

namespace model {

using Record = std::uint8_t*;
using ConstRecord = const std::uint8_t*;

// Common part of every record.
constexpr int kAbbreviationOffset = 0;
// The text fields fill bytes 0 to 55 without a gap: 0 + 5 = 5, 5 + 35 = 40, 40 + 16 = 56, where
// the order word starts. A full field has no room for a terminator, so a reader has to stop at the
// field's length.
constexpr int kAbbreviationLength = 5;
constexpr int kNameOffset = 5;
constexpr int kNameLength = 35;
constexpr int kCodeOffset = 40;
constexpr int kCodeLength = 16;
constexpr int kOrderWordOffset = 56;
constexpr int kAvailabilityGridOffset = 58;
constexpr int kAvailabilityGridSize = 84;
constexpr int kTypeBitsOffset = 142;
// Bits 0-5 hold the level, bit 6 the placing selection.
constexpr int kLevelByteOffset = 144;
constexpr int kMarkByteOffset = 168;
constexpr int kSecondLevelOffset = 169;         // subjects, groups, rooms
constexpr int kTeacherSecondLevelOffset = 207;  // teachers
constexpr int kKindSpecificOffset = 145;

constexpr int kNoLevel = 63;         // level value shown as '?'
constexpr int kFictitiousLevel = 62; // default label "FIC  FICTICIOS"

// These pointers lead into the record itself; once a deletion has shifted the table they point at
// another element's text.
inline const std::uint8_t* Abbreviation(ConstRecord r) { return r + kAbbreviationOffset; }
inline const std::uint8_t* Name(ConstRecord r) { return r + kNameOffset; }
inline const std::uint8_t* Code(ConstRecord r) { return r + kCodeOffset; }
inline std::uint8_t* AvailabilityGrid(Record r) { return r + kAvailabilityGridOffset; }
inline const std::uint8_t* AvailabilityGrid(ConstRecord r) { return r + kAvailabilityGridOffset; }
inline int OrderWord(ConstRecord r) { return services::ReadU16(r + kOrderWordOffset); }
inline void SetOrderWord(Record r, int w) { services::WriteU16(r + kOrderWordOffset, w); }
inline int TypeBits(ConstRecord r) { return services::ReadU16(r + kTypeBitsOffset); }
// Rewrites both bytes, including bit 15, the mark that IsRecordMarked reads in byte 143.
inline void SetTypeBits(Record r, int bits) { services::WriteU16(r + kTypeBitsOffset, bits); }
inline int Level(ConstRecord r) { return r[kLevelByteOffset] & 0x3F; }
// Writes six bits only, so the placing selection bit beside them is left alone.
inline void SetLevel(Record r, int level) { services::WriteBits(r + kLevelByteOffset, 0, 6, level); }
inline bool InPlacingSelection(ConstRecord r) { return (r[kLevelByteOffset] & 0x40) != 0; }
inline int MarkByte(ConstRecord r) { return r[kMarkByteOffset]; }
// Not for teachers, whose second level is at byte 207; byte 169 lies within their conditions.
inline int SecondLevelPlusOne(ConstRecord r) { return r[kSecondLevelOffset]; }

// Subjects (kind 0).
inline int SubjectFlags(ConstRecord r) { return r[145]; }
inline int SubjectAlternation(ConstRecord r) { return r[145] & 3; }
inline bool SubjectComplementary(ConstRecord r) { return (r[145] & 0x04) != 0; }
inline bool SubjectTutorClassFlag(ConstRecord r) { return (r[145] & 0x10) != 0; }
inline int SubjectStaggering(ConstRecord r) { return r[146]; }
inline int SubjectMaxRepetition(ConstRecord r) { return r[147] & 0x3F; }
constexpr int kSubjectFormatOffset = 148;  // 16 four-bit lesson lengths, 8 bytes
// Two lessons share a byte, the even one in the low half. Lesson 5 is in byte 148 + 2 = 150,
// shifted down by 4.
inline int SubjectFormat(ConstRecord r, int lesson) {
  return (r[kSubjectFormatOffset + lesson / 2] >> (4 * (lesson & 1))) & 0xF;
}
// lesson must stay within 0..15: 16 would land in byte 156, which holds the position and the
// difficulty.
inline void SetSubjectFormat(Record r, int lesson, int length) {
  services::WriteBits(r + kSubjectFormatOffset + lesson / 2, 4 * (lesson & 1), 4, length);
}
inline int SubjectPosition(ConstRecord r) { return r[156] & 7; }
// Bits 4-6 of the byte whose bits 0-2 are the position.
inline int SubjectDifficulty(ConstRecord r) { return (r[156] >> 4) & 7; }
inline int SubjectCategoryRaw(ConstRecord r) { return r[157] & 0xF; }
inline int SubjectTerms(ConstRecord r) { return r[157] >> 4; }
// Returns the whole word: the subject plus 1 in bits 0-11 and four further bits, which a caller
// must mask off before using the number.
inline int SubjectPosterior(ConstRecord r) { return services::ReadU16(r + 158); }
// Replaces the four upper bits as well, so w has to carry them if they are to survive.
inline void SetSubjectPosterior(Record r, int w) { services::WriteU16(r + 158, w); }
inline int SubjectDepartment(ConstRecord r) { return r[162] & 0x7F; }
constexpr int kCourseLinkOffset = 166;  // subjects and groups
// Read as signed, so a negative link survives the unsigned store: -1 is written as 0xFFFF and
// comes back as -1.
inline int SubjectCourse(ConstRecord r) { return services::ReadI16(r + kCourseLinkOffset); }
inline void SetCourseLink(Record r, int course) {
  services::WriteU16(r + kCourseLinkOffset, static_cast<std::uint16_t>(course));
}
constexpr int kSubjectFormat2Offset = 172;
constexpr int kSubjectFormat3Offset = 176;
constexpr int kSubjectOrderSaveOffset = 180;

// Groups (kind 1).
inline bool GroupHasTutor(ConstRecord r) { return (r[145] & 0x02) != 0; }
inline int GroupIncompatibleSets(ConstRecord r) { return (r[145] >> 2) & 7; }
inline int GroupLinked(ConstRecord r) { return r[146]; }
inline int GroupMaxDifficult(ConstRecord r) { return r[147] & 0x3F; }
inline int GroupMultiple(ConstRecord r) { return r[148]; }
inline int GroupExtraRecordNumber(ConstRecord r) { return r[149]; }
inline int GroupPartnerPlusOne(ConstRecord r) { return r[150]; }
inline void SetGroupPartnerPlusOne(Record r, int g) { r[150] = static_cast<std::uint8_t>(g); }
inline int GroupMaxMultipleCells(ConstRecord r) { return r[151]; }
inline int GroupRoom(ConstRecord r) { return r[165]; }
inline void SetGroupRoom(Record r, int room) { r[165] = static_cast<std::uint8_t>(room); }
inline int GroupCourse(ConstRecord r) { return services::ReadI16(r + kCourseLinkOffset); }
constexpr int kGroupOrderSaveOffset = 176;
inline int GroupComplementaryNext(ConstRecord r) { return r[177]; }

// Rooms (kind 2).
inline int RoomEquivalentNext(ConstRecord r) { return r[146]; }
// 0 means no room here and in the next-larger link, whereas the equivalent ring uses 255 for none.
inline int RoomAssociatedMultiple(ConstRecord r) { return r[147]; }
inline int RoomMultiple(ConstRecord r) { return r[150]; }
inline int RoomNextLarger(ConstRecord r) { return r[151]; }
inline int RoomSharing(ConstRecord r) { return r[152]; }
inline int RoomCapacity(ConstRecord r) { return r[154]; }
constexpr int kRoomOrderSaveOffset = 170;

// Teachers (kind 3); the conditions are reached by code (teacher_conditions.h).
constexpr int kTeacherConditionsOffset = 145;
constexpr int kTeacherConditionsSize = 111;  // bytes 145..255
static_assert(kTeacherConditionsOffset + kTeacherConditionsSize == 256);
static_assert(kAvailabilityGridOffset + kAvailabilityGridSize == kTypeBitsOffset);
inline int TeacherTutorGroup(ConstRecord r) { return r[146]; }
inline void SetTeacherTutorGroup(Record r, int g) { r[146] = static_cast<std::uint8_t>(g); }
// A word, because teacher numbers go up to 509 and do not fit in a byte; 0 means none, so teacher
// 0 cannot be named by this link.
inline int TeacherSameTimetableNext(ConstRecord r) { return services::ReadU16(r + 162); }
inline int TeacherSeveralNext(ConstRecord r) { return services::ReadU16(r + 186); }
constexpr int kTeacherCoTutorOffset = 202;  // three groups + 1, 0 = empty
constexpr int kCoTutorSlots = 3;
// slot is 0..2 and is not checked; 3 would read byte 205, outside the list.
inline int TeacherCoTutorPlusOne(ConstRecord r, int slot) { return r[kTeacherCoTutorOffset + slot]; }
inline int TeacherSecondLevelPlusOne(ConstRecord r) { return r[kTeacherSecondLevelOffset]; }
inline int TeacherPost(ConstRecord r) { return r[216] & 0x3F; }
// The teacher's grouping value: 0 none, 1..255 the set (department) it joins.
constexpr int kTeacherGroupingOffset = 219;
inline int TeacherGroupingValue(ConstRecord r) { return r[kTeacherGroupingOffset]; }
inline void SetTeacherGroupingValue(Record r, int v) { r[kTeacherGroupingOffset] = static_cast<std::uint8_t>(v); }
constexpr int kTeacherOrderSaveOffset = 220;
// Up to 254 groups give the numbers 0..253, which leaves 254 and 255 free to mean no group; a
// teacher is a tutor when the stored value is below 254.
constexpr int kNotATutor = 254;

// Further fields of the relations, the multiple-group and multiple-room
// checks, the condition accessors and the working timetable.
inline bool IsRecordMarked(ConstRecord r) { return (r[143] & 0x80) != 0; }  // type bit 15
inline int SubjectOptionMask(ConstRecord r) { return r[163]; }
inline int SubjectAllowedOptions(ConstRecord r) { return r[165]; }
// Can only set the flag; clearing it goes through KindFlags and bit 1.
inline void SetGroupHasTutor(Record r) { r[145] |= 0x02; }
inline void SetGroupLinked(Record r, int g) { r[146] = static_cast<std::uint8_t>(g); }
inline void SetGroupComplementaryNext(Record r, int g) { r[177] = static_cast<std::uint8_t>(g); }
inline void SetGroupMultiple(Record r, int parts) { r[148] = static_cast<std::uint8_t>(parts); }
inline void SetGroupExtraRecordNumber(Record r, int n) { r[149] = static_cast<std::uint8_t>(n); }
constexpr int kGroupJoinedSlots = 4;  // bytes 152-155, groups + 1
inline int GroupJoinedPlusOne(ConstRecord r, int slot) { return r[152 + slot]; }
inline int GroupDistance(ConstRecord r) { return r[164]; }
inline int GroupField68(ConstRecord r) { return services::ReadU16(r + 178); }
inline bool GroupHasExtraPartRow(ConstRecord r) { return (r[184] & 1) != 0; }
inline void SetRoomEquivalentNext(Record r, int room) { r[146] = static_cast<std::uint8_t>(room); }
constexpr int kRoomField61Offset = 148;
inline int RoomField61(ConstRecord r) { return services::ReadU16(r + kRoomField61Offset); }
inline bool RoomNoGroupSelected(ConstRecord r) { return (r[kRoomField61Offset] & 0x80) != 0; }  // room record 0
inline void SetRoomMultiple(Record r, int classes) { r[150] = static_cast<std::uint8_t>(classes); }
inline void SetRoomNextLarger(Record r, int room) { r[151] = static_cast<std::uint8_t>(room); }
inline void SetRoomSharing(Record r, int bits) { r[152] = static_cast<std::uint8_t>(bits); }
// The same byte holds the shifts in bits 0-1 and the incompatible sets in bits 2-4, so writing one
// must leave the other alone.
inline int TeacherShiftFlags(ConstRecord r) { return r[145] & 0x03; }  // 0x02 two shifts, 0x01 second
inline int TeacherIncompatibleSets(ConstRecord r) { return (r[145] >> 2) & 7; }
inline int TeacherField155(ConstRecord r) { return r[155] & 0x1F; }
inline int TeacherClassGapLimit(ConstRecord r) { return r[165]; }
inline void SetTeacherSameTimetableNext(Record r, int t) { services::WriteU16(r + 162, t); }
inline void SetTeacherSeveralNext(Record r, int t) { services::WriteU16(r + 186, t); }

// The fields the field editors write.
inline void SetTextField(Record r, int offset, int length, const char* text) {
  // Copies exactly length characters and does not stop at a zero, so text must be that long and
  // already padded by the caller.
  for (int i = 0; i < length; ++i) r[offset + i] = static_cast<std::uint8_t>(text[i]);
}
inline std::uint8_t* KindFlags(Record r) { return r + kKindSpecificOffset; }  // byte 145, bit per flag
inline bool KindFlag(ConstRecord r, int bit) { return ((r[kKindSpecificOffset] >> bit) & 1) != 0; }
constexpr int kComplementaryBit = 2;        // subjects
constexpr int kInseparableBreaksBit = 3;    // subjects
constexpr int kTutorClassBit = 4;           // subjects
constexpr int kNotPlacedOnlyBit = 7;        // subjects, field 32 (stored inverted)
constexpr int kHasTutorBit = 1;             // groups
constexpr int kTeacherFlagBit = 1;          // teachers, field 78
inline void SetSubjectDifficulty(Record r, int v) { services::WriteBits(r + 156, 4, 3, v); }
// The lower six bits are the limit; a writer has to keep the two above them.
inline std::uint8_t* MaxRepetitionByte(Record r) { return r + 147; }  // subjects; groups: maximum difficult
inline std::uint8_t* GroupDistanceByte(Record r) { return r + 164; }  // bits 0-5 distance, bit 7 by classes
inline bool GroupDistanceByClasses(ConstRecord r) { return (r[164] & 0x80) != 0; }
inline void SetGroupDistanceByClasses(Record r, bool on) { services::WriteBits(r + 164, 7, 1, on ? 1 : 0); }
inline int TeacherClassDays(ConstRecord r) { return r[148] & 7; }
inline int TeacherClassDayKind(ConstRecord r) { return (r[148] >> 3) & 3; }
inline void SetTeacherClassDayKind(Record r, int v) { services::WriteBits(r + 148, 3, 2, v); }
// Four bytes lie between the start of this field and format 3 at 176; writing past them changes
// that one.
inline std::uint8_t* SubjectFormat2(Record r) { return r + kSubjectFormat2Offset; }
inline std::uint8_t* SubjectFormat3(Record r) { return r + kSubjectFormat3Offset; }
// g is the group plus 1: group 6 is stored as 7, and 0 empties the slot.
inline void SetTeacherCoTutorPlusOne(Record r, int slot, int g) {
  r[kTeacherCoTutorOffset + slot] = static_cast<std::uint8_t>(g);
}

}  // namespace model
