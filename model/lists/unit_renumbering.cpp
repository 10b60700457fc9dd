// Unit numbers inside the unit stream and the notes, moved when a unit is
// inserted or deleted.
#include <algorithm>

#include "model/lists/element_renumbering.h"
#include "model/lists/entry_lists.h"
#include "model/lists/note_walk.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_relations.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kRenumberUnitBits = 0x7FFF;
constexpr int kNoteNamesUnit = 0x04;
constexpr int kNoteUnitOffset = 4;
constexpr int kNoteWithoutCell = 254;

// Visits only notes whose flag says they name a unit; in the others the field must not be read as
// a unit number.
template <class Visit>
void ForEachUnitNote(Visit visit) {
  ForEachNoteRecord(ModelTableBytes(kTimetableNoteTable), kTimetableNoteEnd, kNoteUnitOffset + 1, [&](std::span<std::uint8_t> note) {
    if ((note[1] & kNoteNamesUnit) != 0) visit(note);
  });
}

// The note itself stays. With the flag cleared, later ForEachUnitNote walks pass over it.
void TakeUnitFromNote(std::span<std::uint8_t> note) {
  note[1] = static_cast<std::uint8_t>(note[1] & ~kNoteNamesUnit);
  services::WriteU16(&note[kNoteUnitOffset], kNoteWithoutCell);
}

}  // namespace

// Shifts the chain link and the relation words of every record. Bit 15 is masked for the
// comparison only, so it survives the addition: with n = 5 and delta = 1, 0x8007 becomes 0x8008
// and 4 stays. On deletion a word that still names n would become n - 1, so such links have to be
// gone before.
void RenumberRelationWords(int n, int delta) {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    // The inserted unit's own record is left as it is.
    if (delta > 0 && unit == n) continue;
    const Words record = UnitRelationRecordAt(unit);
    const int recordWords = (OffsetOf(OffsetTables().unitRelations, unit + 1) - OffsetOf(OffsetTables().unitRelations, unit)) / kWordBytes;
    // The chain link plus the counted words, but no further than the record's own size by the
    // offset table.
    const int words = std::min(1 + CountUnitRelations(unit), recordWords - 1);
    for (int i = 1; i <= words; ++i) {
      const int word = WordAt(record, i);
      if ((word & kRenumberUnitBits) >= n) SetWordAt(record, i, word + delta);
    }
  }
  Model().modifiedFlags |= kDataEditFlags;
}

void RenumberNoteUnits(int n, int delta) {
  ForEachUnitNote([&](std::span<std::uint8_t> note) {
    // Read once before the tests, so a number just moved is not tested again. Only the sign of
    // delta matters; the step is one.
    const int unit = services::ReadU16(&note[kNoteUnitOffset]);
    if (delta >= 1 && unit >= n) services::WriteU16(&note[kNoteUnitOffset], unit + 1);
    if (delta < 1 && unit > n) services::WriteU16(&note[kNoteUnitOffset], unit - 1);
    if (delta < 1 && unit == n) TakeUnitFromNote(note);
  });
}

void ClearNoteUnitReferences() { ForEachUnitNote(TakeUnitFromNote); }

}  // namespace model
