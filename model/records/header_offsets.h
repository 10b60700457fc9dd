#pragma once
// Places in the model header that several files read.
#include <array>
#include <cstdint>

#include "model/records/model_header.h"
#include "model/records/model_state.h"

namespace model {

inline std::uint8_t* HeaderAt(int offset) { return Model().header.data() + offset; }

// The timetable types' characters: kTypesPerKind per kind.
constexpr int kTypeCharactersOffset = 804;
constexpr int kTypesPerKind = 16;

// The selection states kept in the header.
constexpr std::array<int, 7> kSelectionStateOffsets = {kBlockSelectionOffset,   kBlockSelection2Offset,
                                                       kUnitSelectionOffset,    kUnitSelection2Offset,
                                                       kPlacingSelectionOffset, kBlockSelection3Offset,
                                                       kUnitSelection3Offset};

}  // namespace model
