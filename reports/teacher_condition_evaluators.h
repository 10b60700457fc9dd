#pragma once
// Measures of one teacher's present week against conditions that only the
// reports judge: the pairs of cell sets that must not both hold a class
// ("CaNSi") and the classes missing below the minimum of a shift ("MnCM",
// "MnCT").
namespace reports {

constexpr int kSetPairDefined = 0x80;

// CountNonSimultaneousSetPairs: the pairs of bytes 192 and 193 whose two
// cell sets both hold a class of the teacher (bits 0-1), with bit 7 set when
// a pair of two different sets is defined.
int CountNonSimultaneousSetPairs(int teacher);
// MinHalfDayClassesShortfall: the classes missing below the teacher's
// minimum of the shift (0 morning, 1 afternoon), less the tolerance; 0 with
// one shift.
int MinHalfDayClassesShortfall(int teacher, int half);

}  // namespace reports
