#pragma once
// Blocks compared under the aspects of "Comparar marcados 0..." and
// "Comparar 2 selecciones...", one bit per box of PideCosasCompararBlo.
#include <vector>

#include "model/lists/set_pairing.h"

namespace model {

constexpr int kCompareBlockSubjects = 0x01;
constexpr int kCompareBlockGroups = 0x02;
constexpr int kCompareBlockRooms = 0x04;
constexpr int kCompareBlockTeachers = 0x08;
constexpr int kCompareBlockCommonDays = 0x10;
constexpr int kCompareBlockFlags = 0x20;

// Always the same number of entries and the same length of each entry's
// group list; with the flags, marks 1 and 2 of the headers and each entry's
// subject-word bits 13-15 and teacher-word high byte; with the common days,
// the headers' bits 0-11; the subjects, rooms and teachers entry by entry;
// with the groups, the same groups in the same order.
bool BlocksEqualUnder(int a, int b, int aspects);
// The blocks of each set left without an equal in the other (pairing as
// PairEqualMembers does).
UnpairedMembers CompareBlockSets(const std::vector<int>& first, const std::vector<int>& second, int aspects);

}  // namespace model
