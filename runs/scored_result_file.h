#pragma once
// The result file that closes each timetable of a Poner/Cambiar series: its
// name is made of the scores the timetable file asks for (its result score
// codes), so that the files of a series can be compared by name.
#include <string>

namespace runs {

// The name (without folder) for the score codes of the open timetable:
// "IN_3_1_2-DC_0.tod" and the like; empty when no code applies.
std::string ScoredResultName();
// 0 when the file was written under the name (or the name with -0 .. -999),
// -1 when no code applies, the name does not fit or every name is taken.
int WriteScoredResultFile();

}  // namespace runs
