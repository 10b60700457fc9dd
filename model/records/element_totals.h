#pragma once
// How many classes an element has, counted over the units that exist or over
// the units the blocks would generate; which group or teacher a room belongs
// to judging from the classes that use it; and the rooms whose classes can
// never meet.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// ElementTotals: 0 classes (teachers: not complementary), 1 teachers'
// complementary classes, 2 teachers' classes of subjects with flag 0x80,
// 3 classes in units not valid (blocks: uncovered class-list hours), 4..6
// classes by half of the day (M, T, either), 7 simple units (blocks:
// uncovered complementary class-list hours).
struct ElementTotals {
  std::array<std::int16_t, 8> values{};
};
// ElementTotalsByCategory: 0..14 by subject value category, 15..29 the same
// for complementary subjects (or by period kind, see the options).
struct ElementTotalsByCategory {
  std::array<std::int16_t, 30> values{};
};

// The weighted sum of the 15 category counts from `counts` in hundredths:
// categories 1 to 14 weigh 1/5, 1/4, 1/3, 1/2, 2/3, 3/4, 1, 6/5, 5/4, 4/3,
// 3/2, 5/3, 7/4 and 2 sessions (category 7 is one hour; 0 weighs nothing).
int WeightedSessionSum(const std::int16_t* counts);

// Options read by the counters, set from the program preferences.
struct TotalsOptions {
  bool byCategory = false;  // general preference bit 1 (value 2)
};
TotalsOptions& ElementTotalsOptions();

constexpr int kRoomOwnedByNobody = -2;
constexpr int kRoomUnused = -1;
constexpr int kOwnerTeacherBit = 0x1000;

void CountElementTotals(int kind, int element, ElementTotals* totals, int simpleUnits,
                        ElementTotalsByCategory* byCategory);
void CountElementTotalsInBlocks(int kind, int element, ElementTotals* totals, int classListOption,
                                ElementTotalsByCategory* byCategory);
// Counts the units one block would generate; returns the address just after
// the block record.
ConstWords VisitBlockSessions(int kind, int element, ElementTotals* totals, std::int16_t* perSubject, int block,
                              ElementTotalsByCategory* byCategory, std::int16_t* perHalf);
// Adds the teacher's class-list hours that the blocks do not cover
// (`remaining`: per subject the hours the blocks gave, consumed here).
void CountUncoveredClassList(int teacher, ElementTotals* totals, std::vector<std::int16_t>& remaining,
                             ElementTotalsByCategory* byCategory);
void CountSimulatedUnitTotals(int kind, int element, ElementTotals* totals, std::int16_t* perSubject,
                              ConstWords unitImage, ElementTotalsByCategory* byCategory, std::int16_t* perHalf);

// Calls visit(room) for each room that the entry's room stands for: the
// other rooms of its ring of equivalent rooms, its associated multiple room,
// and the chain of smaller rooms of the multiple room it is (or is
// associated with); visit returns false to stop. Every walk is bounded.
void ForEachRoomReachedFrom(int entryRoom, const std::function<bool(int)>& visit);

// The room owner code (list kind 4 blocks, 6 units).
int CheckRoomGroups(int listKind, int room);
// The owner codes of every room over the unit list, in one walk of the list.
std::vector<int> RoomOwnerCodes();
// Appends " (" the element of a single-element criterion ... ")" to text.
void AppendParenthesisedCode(int listKind, int code, int secondCodeByte, int element, std::string& text);

// RoomContentionTable: one byte per room, 1 when the room's classes can never
// be simultaneous. Built (again) for the list; null when no memory.
const std::uint8_t* BuildElementIndexTables(int listKind);
// The table while it exists, else null.
const std::uint8_t* RoomContentionTable();
void FreeElementIndexTables();

int HaveCommonAvailableCell(int elementA, int elementB, int kind);
int AnyCommonBit(const std::uint32_t* a, const std::uint32_t* b, int count);
int IsInSelectedCodeList(int room);
int IsRoomWithoutRoom(int room);
// 1 for a room no class can really be given: room 0, a multiple room and a
// room that counts as "sin aula" (IsInSelectedCodeList); else 0.
int IsUnusableRoom(int room);
// 1 when, from this entry to the end of its record, some group is not
// fictitious and is an ordinary group or a multiple group of one row.
int HasUsableGroup(ConstWords entry);
int TeacherCommonToCountedUnits(int option);

}  // namespace model
