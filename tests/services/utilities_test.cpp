/*
 * Checks small helpers that do not depend on one another: bit arrays, clamping, mask stepping,
 * number and fixed-width texts, random numbers, packed points and grid cells. Most checks pass
 * literal values and compare the result, with the edges of each range among them. The cursor
 * shape, the random sequence and the current grid geometry are state kept outside the tests, so
 * the tests that use them set them first.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "services/bit_array.h"
#include "services/fixed_texts.h"
#include "services/numbers.h"
#include "services/points.h"
#include "services/random.h"
#include "services/wait_cursor.h"
#include "platform/window.h"

namespace {

// Bit n is in byte n / 8 with the mask 1 << (n % 8): 9 gives byte 1 and 0x02, 23 gives byte 2 and
// 0x80.
TEST(UtilitiesTest, BitArraysCountFromTheLowestBitOfTheFirstByte) {
  std::uint8_t bits[3] = {};
  services::SetBit(0, bits);
  services::SetBit(9, bits);
  services::SetBit(23, bits);
  EXPECT_EQ(bits[0], 0x01);
  EXPECT_EQ(bits[1], 0x02);
  EXPECT_EQ(bits[2], 0x80);
  EXPECT_TRUE(services::TestBit(9, bits));
  EXPECT_FALSE(services::TestBit(8, bits));
  services::ClearBit(9, bits);
  EXPECT_EQ(bits[1], 0x00);
  // A negative index reads as a clear bit instead of reaching before the array.
  EXPECT_FALSE(services::TestBit(-1, bits));
}

TEST(UtilitiesTest, ClampAndScroll) {
  EXPECT_EQ(services::ClampInt(1, 10, 0), 1);
  EXPECT_EQ(services::ClampInt(1, 10, 11), 10);
  // With the bounds crossed (5 above 3) the lower one wins.
  EXPECT_EQ(services::ClampInt(5, 3, 4), 5);
  // The arguments are the first row shown, the distance to the last one and the row wanted. From
  // 10 with 5, rows 10 to 15 need no move; 16 scrolls just far enough, 16 - 5 = 11; a row above,
  // 3, becomes the first.
  EXPECT_EQ(services::ScrollToShow(10, 5, 15), 10);
  EXPECT_EQ(services::ScrollToShow(10, 5, 16), 11);
  EXPECT_EQ(services::ScrollToShow(10, 5, 3), 3);
}

// Masks step in the order of their number of bits, stopping at both ends; a
// mask outside the order counts as one past the last.
TEST(UtilitiesTest, MasksStepByTheirNumberOfBits) {
  // The order is 1, 2, 4, 3, 5, 6, 7. So 4 steps on to 3, and 1 by two steps reaches 4. Mask 0 is
  // outside the order and counts as the place after 7: a step forward is held at the end and a
  // step back lands on 7, so both give 7.
  const struct {
    int mask, step, three;
  } three[] = {{4, 1, 3}, {7, 1, 7}, {1, -1, 1}, {0, 1, 7}, {0, -1, 7}, {3, -1, 4}, {1, 2, 4}};
  for (const auto& c : three) EXPECT_EQ(services::StepThreeBitMask(c.mask, c.step), c.three) << c.mask << " " << c.step;
  // The same order with five bits: 16 is the last mask of one bit and 3 the first of two; 24 is
  // the last of two and 7 the first of three.
  EXPECT_EQ(services::StepFiveBitMask(16, 1), 3);
  EXPECT_EQ(services::StepFiveBitMask(24, 1), 7);
  EXPECT_EQ(services::StepFiveBitMask(31, 1), 31);
  EXPECT_EQ(services::StepFiveBitMask(0, -1), 31);
}

// The decimals are padded to two digits, so 5 is "0.05" and not "0.5". The sign is written once,
// in front: -250 gives "-2.50".
TEST(UtilitiesTest, HundredthsHaveTwoDecimals) {
  EXPECT_EQ(services::FormatHundredths(1234), "12.34");
  EXPECT_EQ(services::FormatHundredths(57), "0.57");
  EXPECT_EQ(services::FormatHundredths(5), "0.05");
  EXPECT_EQ(services::FormatHundredths(0), "0.00");
  EXPECT_EQ(services::FormatHundredths(100), "1.00");
  EXPECT_EQ(services::FormatHundredths(-250), "-2.50");
}

// Long work shows the wait cursor and gives the arrow back however it ends,
// a stopped run's unwinding included.
TEST(UtilitiesTest, WaitCursorLastsForItsScope) {
  platform::SetCursorShape(platform::CursorShape::Arrow);
  {
    const services::WaitCursor wait;
    EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Wait);
  }
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
  // The throw leaves the block while the cursor object is alive; its destructor runs during the
  // unwinding, before the exception is caught, so the arrow is already back at the next check.
  EXPECT_THROW(
      {
        const services::WaitCursor wait;
        throw std::runtime_error("stopped");
      },
      std::runtime_error);
  EXPECT_EQ(platform::CurrentCursorShape(), platform::CursorShape::Arrow);
}

TEST(UtilitiesTest, RandomIsRepeatableAndBounded) {
  services::SeedRandomWith(42);
  const int first = services::RandomBelow(1000);
  // The replay below leaves this call out and still gets the same second number, which shows that
  // a bound of 0 does not advance the sequence.
  EXPECT_EQ(services::RandomBelow(0), 0);  // draws nothing
  const int second = services::RandomBelow(1000);
  services::SeedRandomWith(42);
  EXPECT_EQ(services::RandomBelow(1000), first);
  EXPECT_EQ(services::RandomBelow(1000), second);
  // A draw is at most 32767, so a larger bound such as 1 << 30 does not widen the range.
  for (int i = 0; i < 200; ++i) EXPECT_LE(services::RandomBelow(1 << 30), 32767);
}

TEST(UtilitiesTest, FixedWidthTexts) {
  std::array<std::uint8_t, 6> field{};
  // The field is filled to its full size and gets no closing zero: a short text is padded, a long
  // one cut at six. That is why the strings compared are built from the iterators.
  services::PadWithBlanks("ab", field);
  EXPECT_EQ(std::string(field.begin(), field.end()), "ab    ");
  services::PadWithBlanks("abcdefgh", field);
  EXPECT_EQ(std::string(field.begin(), field.end()), "abcdef");
  EXPECT_FALSE(services::IsFiveBlanks(field));
  services::PadWithBlanks("", field);
  EXPECT_TRUE(services::IsFiveBlanks(field));

  // One byte more than the digits, for the closing zero that EXPECT_STREQ needs. Despite its name
  // FiveDigitText writes four digits here; a number too long keeps its last ones, so 12345 gives
  // "2345".
  std::array<std::uint8_t, 5> four{};
  std::array<std::uint8_t, 6> five{};
  struct Case {
    int number;
    const char* four;
    const char* five;
  };
  for (const Case& c : {Case{7, "0007", "00007"}, Case{12, "0012", "00012"},
                        Case{12345, "2345", "12345"}}) {
    services::FiveDigitText(four, c.number);
    services::ZeroPaddedText5(five, c.number);
    EXPECT_STREQ(reinterpret_cast<const char*>(four.data()), c.four);
    EXPECT_STREQ(reinterpret_cast<const char*>(five.data()), c.five);
  }
}

TEST(UtilitiesTest, ChainsAndExtensions) {
  const std::uint8_t chain[] = {7, 1, 2, 3, 4, 5, 6, 3, 9};
  // The first byte counts those after it: 1 + 7 = 8, and the 9 is left out.
  EXPECT_EQ(services::StringBlockLength(chain), 8u);
  const std::uint8_t endFive[] = {6, 1, 1, 1, 1, 1, 5};
  EXPECT_EQ(services::StringBlockLength(endFive), 7u);
  EXPECT_EQ(services::StringBlockLength4(endFive), 7u);  // runs out of the buffer: its size
  const std::uint8_t runaway[] = {200, 1, 2};
  // A count of 200 points far past the end, so the result is held to the 3 bytes there are.
  EXPECT_EQ(services::StringBlockLength(runaway), 3u);

  // Upper and lower case are both accepted, and the folder in front is ignored. ".to" lacks the
  // third letter, so it gives -1 like a foreign extension.
  EXPECT_EQ(services::TimetableExtensionIndex("/tmp/HORARIO.TOD"), 5);
  EXPECT_EQ(services::TimetableExtensionIndex("a.to3"), 0);
  EXPECT_EQ(services::TimetableExtensionIndex(".to"), -1);
  EXPECT_EQ(services::TimetableExtensionIndex("a.txt"), -1);
}

TEST(UtilitiesTest, PointsAndGridCells) {
  // Both coordinates share 32 bits, and the sign of -3 must survive the round trip.
  const std::uint32_t packed = services::PackPoint(-3, 70);
  EXPECT_EQ(services::UnpackPoint(packed), (platform::Point{-3, 70}));
  // Halves round down, also below zero: -1.5 becomes -2, where plain integer division would give
  // -1.
  EXPECT_EQ(services::RectCentre({-3, 0, 0, 5}), (platform::Point{-2, 2}));
  EXPECT_FALSE(services::IsRectNonZero({}));
  EXPECT_TRUE(services::IsRectNonZero({0, 0, 0, 1}));

  // Origin (10, 20), cells 30 wide and 15 high. Five columns and four rows end at x = 159 and y =
  // 79, both still inside. The result has the row in the high half and the column in the low one.
  const services::GridGeometry grid{10, 20, 30, 15};
  const int columns = 5;
  const int rows = 4;
  EXPECT_EQ(services::GridCellAtPointIn(services::PackPoint(10, 20), columns, rows, grid), 0u);
  const int lastX = 10 + columns * 30 - 1;
  const int lastY = 20 + rows * 15 - 1;
  EXPECT_EQ(services::GridCellAtPointIn(services::PackPoint(lastX, lastY), columns, rows, grid),
            (3u << 16) | 4u);
  EXPECT_EQ(services::GridCellAtPointIn(services::PackPoint(lastX + 1, lastY), columns, rows, grid),
            services::kNoGridCell);
  // One pixel left of the origin: (9 - 10) / 30 is 0 in integer division, so without a check of
  // its own this point would pass for column 0.
  EXPECT_EQ(services::GridCellAtPointIn(services::PackPoint(9, 20), columns, rows, grid), services::kNoGridCell);
  EXPECT_EQ(services::GridCellAtPointIn(services::PackPoint(-1, 20), columns, rows, grid), services::kNoGridCell);
  services::CurrentGridGeometry() = grid;
  // This form takes the geometry from the shared one set above: (41 - 10) / 30 = 1 and (36 - 20) /
  // 15 = 1.
  EXPECT_EQ(services::GridCellAtPoint(services::PackPoint(41, 36), columns, rows), (1u << 16) | 1u);
}

}  // namespace
