/*
 * Gives the criteria that do not count entries one function type, so that a table indexed by code
 * can hold them and EvaluateUnitCriterion can call whichever it finds. An evaluator answers just
 * whether the criterion holds; the weight is added by its caller, and FoldCriteria applies
 * negation and joiners afterwards. Scratch is shared through the pass, so a pass belongs to one
 * selection state, whose criteria must not change while it is in use.
 */
#pragma once
// The evaluators of the unit criteria that need no more than the unit, the
// criterion's value and the pass, as the table of unit_criteria.cpp calls
// them; one file per concern defines them.
#include <cstdint>

#include "model/selection/unit_criteria.h"

namespace model {

// Whether the unit meets criterion `slot` (value `value`) of the pass.
using UnitCriterionTest = bool (*)(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

// The codes whose figure is compared as the value's comparison bits say.
constexpr std::uint32_t kAtMostBit = 0x10000;
// A value laid out as ElementCountsMeet describes cannot go through ComparesWith: its group count
// fills bits 16 to 23, so a count of 1 would read as at most and a count of 2 as at least.
constexpr std::uint32_t kAtLeastBit = 0x20000;
// The number is passed apart from the value, so the caller first takes it out of the value's other
// bits; without a comparison bit the two must be equal.
bool ComparesWith(int figure, int number, std::uint32_t value);

// Element and entry criteria.
bool TestDoubleClass(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestElementCounts(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestLevelsDiffer(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestTeacherInTwoRooms(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestWithoutRealRoom(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestFixedRoomKind(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestCommonGroups(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestCoursesDiffer(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 50. The slot matters as well as the value, since the pass's pairMap keeps one
// bit per slot and two slots may ask for different pairs.
bool TestSubjectPair(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestLevel63(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestType16(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestRepeatedElement(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSimpleUnit(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSharesWithUnit(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestElementCount(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestMeetings(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Serves codes 76 to 79. The code is not among the parameters, so an evaluator entered for several
// codes can tell them apart only by reading the slot's code from the pass's state.
bool TestElementTimes(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestFormatsDiffer(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestManyRooms(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestGroupsNotDifferentiated(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestTeacherPost(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 63, whose subject is the pair of units in LastUnitCheckReport; that report is
// state outside the pass, so the same criterion can select other units after another check.
bool TestCheckReported(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

// Format criteria.
bool TestFormatChanged(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestFormatNumber(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

// Cell and placement criteria.
bool TestAfternoon(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestImpossible(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestHourType(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestRecess(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSeveralHourTypes(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestCellSelected(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestTeacherPreferences(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSplitRoomOrTeacher(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Serves codes 19, 20 and 21, which differ in the code stored at the slot; kAlternationLetters
// belongs to the first of them.
bool TestDaySpread(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

// Chain, link and relation criteria.
bool TestSortedAtLeast(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSortedAtMost(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 18. Its link map has one bit per slot, and MarkLinkedUnitsClosure, which can
// fill such a map, accepts bits 0 to 4 and uses the upper three as scratch.
bool TestLinkedTo(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestIncompatiblesDiffer(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestChainPosition(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 30. The pass keeps the units with equal entries per unit, so the comparison of
// units need not be repeated for every unit tested.
bool TestEqualNotLinked(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestDifficult(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestChainEntriesDiffer(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSplitKind(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestSubjectGroupNotLinked(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 70, with two pieces of scratch in the pass: the units of each teacher and the
// groups to compare.
bool TestTeacherSubjectGroupsNotLinked(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestDistinctPairs(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

// Marks, flags and numbers of the unit.
bool TestMixedClass(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 38. A used slot with this code and value 0 also makes BuildUnitList let in the
// units of invalid chains, whatever the view setting says.
bool TestMarked(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestGeneratingBlock(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestUnitNumber(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestBlockIncompatibilities(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestChanged(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestModifiedBlock(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
bool TestMarkR(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);
// Entered for code 51. The selection it refers to has its own state, which UnitMatchesCriteria
// evaluates with a separate pass marked oneUnitTest.
bool TestSelectedToPlace(UnitCriteriaPass& pass, int unit, int slot, std::uint32_t value);

}  // namespace model
