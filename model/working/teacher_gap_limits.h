#pragma once
// Maximum gaps of many teachers at once, computed from the state of their
// units: set from the teachers' data window for the chosen teachers, and by
// the generation set-up for every teacher before a run.
#include <functional>

namespace model {

constexpr int kGapLimitWayMask = 0x07;
constexpr int kGapLimitByNumber = 0x80;         // way bit 7: limit by `limitNumber`
constexpr int kGapLimitAllTeachers = 0x100;     // flags bit 8
constexpr int kGapLimitPlainType16 = 0xFF;      // flags low byte: no special type 16
constexpr int kGapLimitIgnoreLoneUnits = 0x04;  // options bit 2
constexpr int kGapLimitMaximum = 252;

// The ways: 0 units still to place, 1 simple complementary units or units
// without group that need no placing, 2 units not selected for placing,
// 3 the number itself, 4 the present maximum changed by the number, 5 way 2
// with the maximum as number.
struct TeacherGapLimitRequest {
  int way = 0;          // bits 0-2 the way, bit 7 kGapLimitByNumber
  int number = 0;       // -252..252
  int maximum = kGapLimitMaximum;      // 0..252, the largest value set
  int limitNumber = 0;  // 0..252, the units-plus-gaps limit of way bit 7
  int flags = 0;
  int options = 0;
  int extra = 0;        // added to each teacher's maximum classes plus gaps
  bool complementaryWithGroup = false;  // "Poner complementarias simples con grupo"
};

// Sets the maximum gaps (teacher condition 81) of every teacher from the
// second on for which `chosen` answers true (every one with
// kGapLimitAllTeachers or without `chosen`). A teacher whose maximum classes
// plus gaps plus extra is 0 or 1 keeps its value.
void ApplyTeacherGapLimits(const TeacherGapLimitRequest& request, const std::function<bool(int)>& chosen);

}  // namespace model
