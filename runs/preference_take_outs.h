#pragma once
// The take-outs of the reduction of unmet preferences: for a teacher and one
// kind of preference, the classes that break it leave the timetable and the
// run refills; the same for multiple groups and rooms over their limits.
#include <array>
#include <cstdint>
#include <functional>

#include "generator/generator.h"

namespace runs {

// The "Intentar quitar" mask: one bit per box of the options, in the order
// "?", "!", "N", "Dico", "Mlib", "Tlib", "ExDoM", "PlibM", "UlibM", "ExDoT",
// "PlibT", "UlibT", "MnCD", "MxCD", "MxGrM", "MxAuM", "MxCM", "MxCT"; bit 30
// "Considerar sólo ?,! y N que no estén limitados con blanco"; bit 31 the
// multiple rooms as well.
constexpr std::uint32_t kReduceFullDays = 0x8;
constexpr std::uint32_t kReduceFreeMornings = 0x10;
constexpr std::uint32_t kReduceFreeAfternoons = 0x20;
constexpr std::uint32_t kReduceMinPerDay = 0x1000;
constexpr std::uint32_t kReduceMaxPerDay = 0x2000;
constexpr std::uint32_t kReduceMultipleGroups = 0x4000;
constexpr std::uint32_t kReduceMultipleRooms = 0x8000;
constexpr std::uint32_t kReduceMaxMorning = 0x10000;
constexpr std::uint32_t kReduceMaxAfternoon = 0x20000;
constexpr std::uint32_t kReduceCentralMarksOnly = 1u << 30;
constexpr std::uint32_t kReduceRoomsToo = 1u << 31;
constexpr std::uint32_t kReduceTeacherBits = 0x33FFF;

// The teacher boxes in the order a sweep applies them, and the mask bit of
// each.
constexpr int kTeacherBoxes = 16;
constexpr std::uint32_t TeacherBoxBit(int box) { return 1u << (box < 14 ? box : box + 2); }

// What a take-out needs from the run: the refill after it (0 when every
// unit stands again), the block size n of the half-day take-outs, the
// targets per preference kind and the option mask; `changed` records that
// something was taken out.
struct ReductionWork {
  std::function<int()> refill;
  int level = 1;
  std::array<int, generator::kPreferenceKinds> targets{};
  std::uint32_t mask = 0;
  bool changed = false;
};

// How many removed preferences of each kind a teacher may keep.
std::array<int, generator::kPreferenceKinds> ReductionTargets();

// Applies box 0..15 of the sweep order to the teacher.
void ApplyTeacherBox(int box, int teacher, ReductionWork& work);
// A multiple group over its per-cell limit: a movable unit of its partner's
// rows at the first such cell leaves the timetable. The same for a multiple
// room with an excess, in the rows of its linked rooms.
void ReduceMultipleGroupExcess(int group, ReductionWork& work);
void ReduceMultipleRoomExcess(int room, ReductionWork& work);

}  // namespace runs
