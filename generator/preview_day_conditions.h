#pragma once
// The day tests only the move preview makes on a placed unit and the units
// related to it: the spread of a subject over the days (alternate or
// consecutive days), the staggering of its classes and the distance between
// incompatible classes of a group, whatever their respect words say.
#include <cstdint>

#include "model/working/placement_image.h"

namespace generator {

// Bits of the third word of the ViolatedConditionMask (bits 64..95).
constexpr std::uint32_t kPreviewDistanceBit = 1u << (93 - 64);  // "No distancia clases incomp."
constexpr std::uint32_t kPreviewStaggeringBit = 1u << (94 - 64);  // "No escalonada"
constexpr std::uint32_t kPreviewSpreadBit = 1u << (95 - 64);  // "No alternada-seguida"

// CheckPreviewDayConditions: the bits above that the unit's day group
// breaks as the working timetable places it; 0 for a unit not placed.
std::uint32_t CheckPreviewDayConditions(int unit);
// CheckPreviewDayGroup: one pass over a collected day group: pass 0 the day
// spread and the distance, pass 1 the staggering (with `previewOnly`, only
// the columns and band sets that apply in the preview, mode bit 6).
// `teacher` limits the distance to the groups of that teacher's entries
// (-1 every entry).
std::uint32_t CheckPreviewDayGroup(int pass, const model::PlacementImage& image, const model::UnitDescription& flags,
                                   int unit, int teacher, bool previewOnly);

}  // namespace generator
