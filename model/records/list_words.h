#pragma once
// The words of the element lists kept in the tables: their size, the word
// that ends a list, and the bits that hold an element.
#include <cstddef>
#include <cstdint>

#include "model/lists/element_renumbering.h"
#include "services/byte_fields.h"

namespace model {

constexpr std::size_t kWord = 2;
constexpr int kEnd = 0xFFFF;
constexpr int kSubjectBits = 0xFFF;
constexpr int kElementBits = 0x1FF;
// A unit entry's relation word: bit 15, a split relation.
constexpr int kSplitBit = 0x8000;
// A subject's mark: it takes several groups.
constexpr std::uint8_t kSeveral = 0x80;
// The substitute notes: the first substitute word and the group absence flags.
constexpr int kFirstSubstituteWord = 3;
constexpr int kGroupAbsenceFlags = 20;

// The list word at byte pos.
inline int ListWordAt(MutableBytes b, std::size_t pos) { return services::ReadU16(&b[pos]); }

}  // namespace model
