#pragma once
// Lists of group triples laid out as the group trials keep them: records of
// three group numbers, the end of a list marked by 255 in a record's first
// byte. The list of reported combinations holds at most 85 records (255
// bytes); a third group of 255 in a stored record stands for a pair.
#include <array>
#include <cstdint>

namespace runs {

constexpr std::uint8_t kNoGroupInTriple = 255;
constexpr int kReportedListBytes = 256;
using ReportedCombinations = std::array<std::uint8_t, kReportedListBytes>;

// Every byte 255.
void ClearReportedCombinations(ReportedCombinations& list);
// 1 when a record holds a and b first and c, or 255, third; else 0.
int FindGroupTriple(int a, int b, int c, const ReportedCombinations& list);
// Appends (a, b, c) unless it is there already or the list is full.
void AddGroupTriple(int a, int b, int c, ReportedCombinations& list);

}  // namespace runs
