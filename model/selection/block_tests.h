/*
 * Declares free functions of one shape: each takes the test context, a block number and the
 * criterion's raw 32-bit value, and returns an int. That shared signature is what lets a table
 * hold them side by side and call whichever one a criterion asks for. The context comes in by
 * const reference, so a test reads it and hands its answer back only through the return value. How
 * the 32 bits of the value are divided is a matter for the individual test, so a value made for
 * one test has no meaning for another.
 */
#pragma once
// The tests of the block criteria that are not class-hours measures, as
// the block criterion table calls them (block_tests.cpp).
#include <cstdint>

#include "model/selection/block_criteria.h"

namespace model {

// The parameter list and the int result must stay the same as those of the tests below, since a
// table entry of one function pointer type cannot take a function that differs in either.
int TestDoubleClassBlock(const BlockTestContext&, int block, std::uint32_t value);
int TestMoreTeachersThanGroups(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockDayHalf(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockFormatsDiffer(const BlockTestContext&, int block, std::uint32_t value);
int TestImpossibleBlock(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockHourType(const BlockTestContext&, int block, std::uint32_t value);
int TestSortsAtOrAfter(const BlockTestContext&, int block, std::uint32_t value);
int TestSortsAtOrBefore(const BlockTestContext&, int block, std::uint32_t value);
int TestAllCommonDays(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockElementCounts(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockLevelsDiffer(const BlockTestContext&, int block, std::uint32_t value);
int TestSplitSubjects(const BlockTestContext&, int block, std::uint32_t value);
int TestCommonDaysType(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockMark(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockCommonGroups(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockCoursesDiffer(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockSubjectPair(const BlockTestContext& context, int block, std::uint32_t value);
int TestBlockLevel63(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockSharedGroups(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockLinks(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockType16(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockGeneratedUnits(const BlockTestContext&, int block, std::uint32_t value);
int TestSimpleBlock(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockSplit(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockMeetings(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockTeacherPost(const BlockTestContext&, int block, std::uint32_t value);
int TestIncompatibleWith(const BlockTestContext&, int block, std::uint32_t value);
int TestHasIncompatibles(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockDepartments(const BlockTestContext&, int block, std::uint32_t value);
int TestChangedAfterGeneration(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockRMark(const BlockTestContext&, int block, std::uint32_t value);
// The R mark's group check (1 unfit) and the block's class for the mark (0-4).
int TestRMarkGroupUnfit(const BlockTestContext&, int block, std::uint32_t value);
// The result is one of five classes, so a caller must compare it with the class it wants; reading
// a nonzero result as a plain yes would merge classes 1 to 4.
int TestRMarkClass(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockOfLastError(const BlockTestContext&, int block, std::uint32_t value);
int TestBlockElementTimes(const BlockTestContext&, int block, std::uint32_t value);

}  // namespace model
