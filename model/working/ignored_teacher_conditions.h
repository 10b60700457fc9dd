#pragma once
// The teacher conditions the user told the generator not to consider ("No
// considerar para profesores"): the IgnoredTeacherConditionSet kept in the
// model header (bit k for check box 104 + k), and the two questions the engine
// and the working timetable's builder ask of it.
#include <cstdint>

namespace model {

constexpr int kIgnoredTeacherConditionBits = 37;

// The bit of the set that stands for a teacher condition letter code; -1 for
// a code that has none (such a condition is never ignored).
int IgnoredConditionBitOfCode(int code);

bool IsIgnoredTeacherConditionBitSet(int bit);
void SetIgnoredTeacherConditionBit(int bit, bool on);

// The bit itself (a power of two) when the condition with that letter code is
// not to be considered: ParameterBlock word 51 has bit 0x08, no view is open,
// the code has a bit and that bit is set. Otherwise 0.
std::uint64_t IsTeacherConditionIgnored(int code);
// IsTeacherConditionIgnored while a generation run is working (the run flag
// of the ProgramFlagWord), else 0.
std::uint64_t IsTeacherConditionIgnoredInRun(int code);

}  // namespace model
