#pragma once
// The records of a note table: a length byte, then the record; a length at
// or below the table's end byte ends the table. Records no longer than
// `minimum` bytes are passed over.
#include <cstddef>
#include <cstdint>
#include <span>

namespace model {

template <class Visit>
void ForEachNoteRecord(std::span<std::uint8_t> notes, std::uint8_t endByte, std::size_t minimum, Visit visit) {
  for (std::size_t pos = 0; pos < notes.size() && notes[pos] > endByte; pos += notes[pos]) {
    if (pos + notes[pos] > notes.size()) return;
    if (notes[pos] > minimum) visit(notes.subspan(pos, notes[pos]));
  }
}

}  // namespace model
