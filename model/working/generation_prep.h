#pragma once
// What a placing run prepares in the model: the run options that the working
// timetable reads, the engine services it calls (registered by the generator
// library, which sits above the model), and the analyses of what makes
// placing hard: tight groups, shifts, difficult rooms and teachers.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

// Options and state of the run that is being prepared or is running.
struct RunOptions {
  bool ignoreRecordMarks = false;      // ignore the record byte 144 marks
  bool storeMarksAsSelection = false;  // store the element marks as selection mark 0
  bool markedUnitsOnly = false;        // restrict the run to marked units
  bool noSimpleMeetingTest = false;    // disable the simple meeting unit test
  int runCode = 0;                     // 499 during the format test
  // The editor flag: on while a timetable view or the editor works on the
  // working timetable, off during generation runs (the view flag).
  bool editorFlag = false;
};

// Services of the placement engine and the run drivers.
struct EngineServices {
  std::function<void(int)> removeUnit;                              // RemoveUnit
  std::function<void(int, std::uint8_t*)> evaluatePossibleSlots;    // codes per cell
  std::function<void(int)> saveTimetableSnapshot;                   // (0, k)
  std::function<void(int)> restoreTimetableSnapshot;                // (0, k)
  std::function<int(int)> countTeacherDayMisses;                    // reports
};

RunOptions& CurrentRunOptions();
// A timetable view, the editor, the horizontal editor or the single-element
// data window opens, or the editor works on the timetable: every teacher
// condition counts until the next generation run clears the flag.
inline void SetEditorFlag() { CurrentRunOptions().editorFlag = true; }
EngineServices& Engine();

// The subject of the unit's first entry with the teacher; -1 when none.
int SubjectOfTeacherInUnit(int teacher, int unit);
// A period without classes (its '-' label).
bool IsNoClassPeriod(int period);
// 1 when a '-' period lies between periods a and b (by their minutes).
int HasBreakBetweenPeriods(int a, int b);
// Neighbouring periods of a cell in its shift, for the free-run measure.
int NextPeriodOfShift(int cell, int element, int kind);
int PreviousPeriodOfShift(int cell, int element, int kind);
// The sum of the teacher counters named by counter code 0..3.
int SumTeacherCountersByCode(int code, int teacher);
// The span of period classes the same-timetable set occupies each day and
// shift (one span over the whole day with oneZone), stored for the set; the
// set's free-cell budget left by those spans, stored and returned.
int RecomputeSameTimetableSpan(int teacher, int set, int oneZone);
// The leading unit of a unit's chain in the working timetable.
int LeadingUnitOfChain(int unit);

// Tight groups, shifts and difficulty.
int GroupHasNoFreeCell(int group);
void AnalyseShiftsAndDifficulty(std::uint8_t* difficulty, std::uint8_t* shifts);
void MarkUnitUnavailableCells(int unit, std::uint8_t* mask);
void AddElementMarksToMask(std::uint8_t* mask, int element, int kind);
int CountCommonFreeCells(int groupA, int groupB);
int CountMarkedClassCells();
void CountEquivalentRoomEntries();
int EquivalentRoomCount();
// Visits, in the order of the unit entry lists, the entries of valid units
// whose room lies on a ring of equivalent rooms: the entries whose room a
// run may change, one byte each in the room list of a timetable snapshot.
void ForEachEquivalentRoomEntry(const std::function<void(int unit, std::uint8_t* entry)>& visit);
void ClearTeacherMarkFlags();
int GetUnitAlternationFlag(int unit);
int EntryListHasType16Element(ConstWords entries);

}  // namespace model
