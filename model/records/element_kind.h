#pragma once
// The four kinds of element and their fixed sizes and limits.
#include <array>

namespace model {

constexpr int kSubjects = 0;
constexpr int kGroups = 1;
constexpr int kRooms = 2;
constexpr int kTeachers = 3;
constexpr int kDaysAndPeriods = 4;  // labels and data-file kinds only; no records
constexpr int kElementKindCount = 4;

// Letter of each kind: A subjects, G groups, L rooms, P teachers, H days and periods.
constexpr char kKindLetters[] = "AGLPH";

constexpr std::array<int, 4> kRecordSizes = {200, 200, 180, 256};
// ElementMaxima: beyond these the editors refuse with message 172.
constexpr std::array<int, 4> kElementMaxima = {4092, 254, 255, 510};
// The teacher class lists (table slot 5) hold one list per possible teacher.
constexpr int kTeacherClassListCount = kElementMaxima[kTeachers];
constexpr std::array<int, 4> kInitialArrayBytes = {40001, 8001, 9001, 17921};

constexpr int kTooManyElementsMessage = 172;  // "Demasiados elementos"

constexpr int RecordSize(int kind) { return kRecordSizes[kind & 3]; }

}  // namespace model
