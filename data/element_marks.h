#pragma once
// The element mark array as the selection commands use it: one byte per
// element of the window's kind.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/data_window.h"
#include "model/model.h"

namespace data {

// The mark of the elements a search or a choice found.
constexpr std::uint8_t kFound = 0x80;
// The bits of the saved selections.
constexpr int kSavedSelectionMask = 0x1F;

inline std::uint8_t* Marks() { return model::ElementMarkArray(); }
// The window's elements that have a mark byte.
inline int MarkCount() { return std::min(ElementCount(), model::kElementMarkArraySize); }
inline void ClearMarks() { std::memset(Marks(), 0, static_cast<std::size_t>(MarkCount())); }

}  // namespace data
