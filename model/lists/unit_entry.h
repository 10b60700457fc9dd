#pragma once
// Word encodings of the block and unit lists: UnitEntry, BlockHeaderWord,
// UnitHeaderWord and BlockSecondRecord. All words are 16-bit little-endian.
#include <cstdint>

#include "services/byte_fields.h"

namespace model {

using Words = std::uint8_t*;           // address of a 16-bit word in a list
using ConstWords = const std::uint8_t*;

constexpr int kEndWord = 0xFFFF;
constexpr int kNotPlaced = 0x0FE;
constexpr int kWordBytes = 2;
constexpr int kEntryFixedWords = 3;  // room, subject, teacher; then groups

inline int WordAt(ConstWords w, int index) { return services::ReadU16(w + kWordBytes * index); }
inline void SetWordAt(Words w, int index, int value) { services::WriteU16(w + kWordBytes * index, value); }

// UnitEntry words.
inline int EntryRoom(ConstWords e) { return WordAt(e, 0) & 0xFF; }
inline int EntrySubject(ConstWords e) { return WordAt(e, 1) & 0xFFF; }
inline int EntryTeacher(ConstWords e) { return WordAt(e, 2) & 0x1FF; }
inline ConstWords EntryGroups(ConstWords e) { return e + kWordBytes * kEntryFixedWords; }
constexpr int kEntryRoomFixed = 0x2000;    // word 1 bit 13 (units); teacher by hand (blocks)
constexpr int kEntryTutorClass = 0x4000;   // word 1 bit 14
constexpr int kEntryTeacherFixed = 0x8000; // word 1 bit 15
constexpr int kEntryFollowsPrevious = 0x4000;  // word 2 bit 14, letter S
constexpr int kEntryJoinedToPrevious = 0x8000; // word 2 bit 15, letter W

// UnpackedUnitEntry: subject, first group (0xFFFF none), room, teacher, flags.
struct UnpackedUnitEntry {
  std::int32_t subject = 0;
  std::int32_t firstGroup = 0;
  std::int32_t room = 0;
  std::int32_t teacher = 0;
  std::int32_t flags = 0;
};
enum UnpackedIndex { kUnpackedSubject, kUnpackedGroup, kUnpackedRoom, kUnpackedTeacher, kUnpackedFlags };

// BlockHeaderWord fields.
inline int BlockCommonDays(int header) { return header & 0x1F; }
inline int BlockIncompatibilityKinds(int header) { return (header >> 5) & 7; }
inline int BlockSplitNumber(int header) { return (header >> 8) & 7; }
inline bool BlockDoubleSplit(int header) { return (header & 0x800) != 0; }
inline int BlockMarks(int header) { return (header >> 12) & 0xF; }

// UnitHeaderWord fields.
inline int PlacementOfHeader(int header) { return header & 0x7FF; }
inline bool IsPlacedHeader(int header) { return (header & 0x7FF) != kNotPlaced; }
inline int DayOfPlacement(int placement) { return (placement >> 8) & 7; }
inline int PeriodOfPlacement(int placement) { return placement & 0xFF; }
inline int MakePlacement(int day, int period) { return ((day & 7) << 8) | (period & 0xFF); }
constexpr int kUnitInvalidBit = 0x1000;

// BlockSecondRecord word 0.
inline int SecondRecordCount(int word0) { return word0 & 0xFF; }
constexpr int kSecondRecordFixedWords = 1;  // word 0, then the counted words
constexpr int kBlockMarkR = 0x4000;
constexpr int kBlockMarkM = 0x8000;
constexpr int kBlockNumberBits = 0x7FFF;  // a block number word (also in teacher class lists)

// The two letters of a block's incompatibility kinds ("  " when none).
void BlockIncompatibilityLetters(int header, char letters[2]);

}  // namespace model
