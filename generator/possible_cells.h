#pragma once
// EvaluatePossibleSlots: in which cells of the week a unit (with the other
// units of its chain) can start, and at what price. One code per cell of the
// SlotCodeBuffer, the units to displace per cell in the CellDisplacementList
// and their cost in the CellDisplacementWeight.
#include <cstdint>

namespace generator {

// SlotCodeBuffer codes.
constexpr std::uint8_t kCodeFree = 0x00;
constexpr std::uint8_t kCodeRoomOrGroup = 0x01;
constexpr std::uint8_t kCodeTeacher = 0x02;
constexpr std::uint8_t kCodeRelatedGroup = 0x03;
constexpr std::uint8_t kCodeSoft = 0x10;
constexpr std::uint8_t kCodeImpossible = 0x40;
constexpr std::uint8_t kCodeDayClosed = 0x80;

// Options of an evaluation.
constexpr int kOptionKeepStepUnplaced = 0x01;
constexpr int kOptionChangeStep = 0x02;
constexpr int kOptionSoft = 0x04;
constexpr int kOptionKeepProtected = 0x08;
constexpr int kOptionMarksPass = 0x80;

// Levels with a meaning of their own.
constexpr int kLevelAllCells = 255;
constexpr int kLevelProbe = 32;
constexpr int kNoResult = 255;

// BlockingElementRecord words.
constexpr int kRecordGroup = 1;
constexpr int kRecordRoom = 2;
constexpr int kRecordTeacher = 3;

// unit: any unit of the chain (0 returns 255 after clearing the buffers).
// currentCell: the unit's own cell when it is moved (not below CellsPerWeek: none).
// firstCell, cellCount: the cells to visit from firstCell on, wrapping to cell 0.
// level: 255 all cells, 0..3 the first cell whose code is at most the level
// (or 0x10..0x13 within it for 1..3), 32 a probe with relaxations.
// record: the BlockingElementRecord (four words) or null.
// Returns the cell the level finds, else the first visited code-0 cell, else 255.
int EvaluatePossibleSlots(int unit, std::uint8_t* codes, int currentCell, int firstCell, int cellCount, int level,
                          int options, std::int16_t* record);

// The first free cell (code 0) from firstCell on around the whole week:
// what EvaluatePossibleSlots (unit, codes, currentCell, firstCell,
// CellsPerWeek, 0, options, null) returns, without the costly tests at the
// cells SettleCells rules out (their codes say only that they are not free),
// and with no evaluation at all when it rules out every cell.
int FindFreeCell(int unit, std::uint8_t* codes, int currentCell, int firstCell, int options);

// The evaluations of a unit done since the program started (the measure of
// a run's work that does not depend on the machine's speed).
std::uint64_t EvaluationsDone();

}  // namespace generator
