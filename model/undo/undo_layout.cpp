/*
 * Measures the sections of an undo snapshot and records where each one lies. The walks are free
 * functions that need nothing but the bytes and, for some, a count or limit, so they serve both a
 * table in memory and the unread rest of a snapshot. ParseSnapshot chains them through a
 * SnapshotReader: each walk starts where the previous section stopped, so one wrong length shifts
 * everything after it. The record counts come from the model header inside the snapshot, which is
 * why it is taken before the sections that depend on it. The section order must stay the one in
 * which PlanSnapshot adds them.
 */
#include "model/undo/undo_layout.h"

#include "model/records/list_words.h"
#include "services/byte_fields.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"

namespace model {
namespace {

constexpr std::size_t kSubstitutionHeaderBytes = 144;

bool HasWordAt(ByteSpan bytes, std::size_t pos) { return pos + 2 <= bytes.size(); }

// Reads sections one after another, refusing any that passes the end.
class SnapshotReader {
 public:
  explicit SnapshotReader(ByteSpan bytes) : bytes_(bytes) {}

  bool Take(std::size_t length, SnapshotSection& section) {
    // pos_ never passes the size, so this subtraction cannot wrap, while pos_ + length could for a
    // huge length. A refusal leaves both pos_ and the section as they were.
    if (length > bytes_.size() - pos_) return false;
    section = {pos_, length};
    pos_ += length;
    return true;
  }
  // Takes the result of a walk directly, so that a failed walk counts as a refused section.
  bool Take(std::optional<std::size_t> length, SnapshotSection& section) {
    return length.has_value() && Take(*length, section);
  }
  ByteSpan Rest() const { return bytes_.subspan(pos_); }
  const std::uint8_t* At(const SnapshotSection& section) const { return bytes_.data() + section.offset; }
  std::size_t Position() const { return pos_; }

 private:
  ByteSpan bytes_;
  std::size_t pos_ = 0;
};

// Counts the 16-byte code records before the kind's marker byte.
std::optional<std::size_t> CodeRecordsLength(ByteSpan bytes, int kind, LayoutFault* fault) {
  std::size_t pos = 0;
  for (int count = 0; pos < bytes.size(); ++count, pos += kCodeRecordSize) {
    // The marker is looked for only at multiples of 16, so no code record may begin with its own
    // kind number. Testing it before the limit lets exactly 1020 records pass, with a length of
    // 16320.
    if (bytes[pos] == kind) return pos;
    if (count >= kMaxCodeRecords) {
      *fault = LayoutFault::TooManyCodes;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> NameListLength(ByteSpan bytes) {
  std::size_t pos = 0;
  for (int i = 0; i < kNameListStrings; ++i) {
    if (pos >= bytes.size()) return std::nullopt;
    pos += 1 + bytes[pos];
  }
  // The loop tests only where each string starts; the last one can still run past the end.
  if (pos > bytes.size()) return std::nullopt;
  return pos;
}

std::optional<std::size_t> EntryListLength(ByteSpan bytes) {
  std::size_t pos = 0;
  // One record with one entry and two groups: 2 for the header word, 6 for the entry, 4 for the
  // groups, then three end words of 2 make 18 bytes.
  while (HasWordAt(bytes, pos) && services::ReadU16(bytes.data() + pos) != kEnd) {
    pos += 2;  // the record's header word
    while (HasWordAt(bytes, pos) && services::ReadU16(bytes.data() + pos) != kEnd) {
      pos += 6;  // room, subject, teacher
      while (HasWordAt(bytes, pos) && services::ReadU16(bytes.data() + pos) != kEnd) pos += 2;
      pos += 2;  // the end of the group list
    }
    pos += 2;  // the end of the entries
  }
  // The inner loops also stop when the bytes run out, and the steps after them then carry pos
  // beyond the end. This one test catches all those cases.
  if (!HasWordAt(bytes, pos)) return std::nullopt;
  return pos + 2;
}

std::optional<std::size_t> ClassListsLength(ByteSpan bytes) {
  std::size_t pos = 0;
  for (int list = 0; list < kTeacherClassListCount; ++list) {
    while (HasWordAt(bytes, pos) && services::ReadU16(bytes.data() + pos) != kEnd) pos += 4;
    if (!HasWordAt(bytes, pos)) return std::nullopt;
    pos += 2;
  }
  return pos;
}

std::optional<std::size_t> CountedRecordsLength(ByteSpan bytes, int count, int extraBytes) {
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    if (!HasWordAt(bytes, pos)) return std::nullopt;
    // These records have no end word, so the count must be right. With n = 3 and 4 extra bytes a
    // record takes 2 * 3 + 4 = 10 bytes.
    pos += 2 * static_cast<std::size_t>(bytes[pos]) + extraBytes;
  }
  if (pos > bytes.size()) return std::nullopt;
  return pos;
}

std::optional<std::size_t> PairListLength(ByteSpan bytes) {
  std::size_t pos = 0;
  while (HasWordAt(bytes, pos) && services::ReadU16(bytes.data() + pos) != kEnd) pos += 4;
  if (!HasWordAt(bytes, pos)) return std::nullopt;
  return pos + 2;
}

// The length byte counts itself, and endMax must not be negative: a length of 0 has to end the
// walk, or it would never move on.
std::optional<std::size_t> NoteSectionLength(ByteSpan bytes, int endMax) {
  std::size_t pos = 0;
  while (pos < bytes.size() && bytes[pos] > endMax) pos += bytes[pos];
  if (pos >= bytes.size()) return std::nullopt;
  return pos + 1;
}

// The fault starts as Damaged, so early returns need not set it; CodeRecordsLength alone replaces
// it, with TooManyCodes.
std::optional<SnapshotLayout> ParseSnapshot(ByteSpan snapshot, LayoutFault* fault) {
  *fault = LayoutFault::Damaged;
  SnapshotLayout layout;
  SnapshotReader in(snapshot);
  if (!in.Take(kUndoHeaderBlocksSize, layout.headerBlocks) || !in.Take(kParameterBlockSize, layout.parameters) ||
      !in.Take(kModelHeaderSize, layout.modelHeader) || !in.Take(kAdminCodesSize, layout.adminCodes)) {
    return std::nullopt;
  }
  const std::uint8_t* header = in.At(layout.modelHeader);
  auto count = [header](int index) { return services::ReadI32(header + kElementCountsOffset + 4 * index); };
  const std::int64_t courses = services::ReadI32(header + kCourseCountOffset);
  // A negative count is refused before the cast, which would turn it into an enormous length.
  if (courses < 0 || !in.Take(static_cast<std::size_t>(courses) * kCourseRecordSize, layout.courses) ||
      !in.Take(NameListLength(in.Rest()), layout.nameList)) {
    return std::nullopt;
  }
  for (int kind = 0; kind < 4; ++kind) {
    SnapshotSection marker;
    // Kind 1 stores its extra groups behind the normal ones in the same section, so both counts
    // make up its length.
    const std::int64_t records = count(kind) + (kind == 1 ? count(kCountExtraGroups) : 0);
    if (!in.Take(CodeRecordsLength(in.Rest(), kind, fault), layout.codes[kind])) return std::nullopt;
    if (records < 0 || !in.Take(1, marker) ||
        !in.Take(static_cast<std::size_t>(records) * kRecordSizes[kind], layout.records[kind])) {
      return std::nullopt;
    }
  }
  layout.blockCount = count(kCountBlocks);
  layout.unitCount = count(kCountUnits);
  // The || chain fixes the order: each Rest() is evaluated only after the Take before it has moved
  // the position.
  if (layout.blockCount < 0 || layout.unitCount < 0 || !in.Take(EntryListLength(in.Rest()), layout.blocks) ||
      !in.Take(ClassListsLength(in.Rest()), layout.classLists) || !in.Take(EntryListLength(in.Rest()), layout.units) ||
      !in.Take(CountedRecordsLength(in.Rest(), layout.unitCount, 4), layout.relations) ||
      !in.Take(CountedRecordsLength(in.Rest(), layout.blockCount, 2), layout.blockSeconds) ||
      !in.Take(PairListLength(in.Rest()), layout.pairs) ||
      !in.Take(NoteSectionLength(in.Rest(), kDistributionNoteEnd), layout.distributionNotes) ||
      !in.Take(2 * (static_cast<std::size_t>(layout.unitCount) + 1), layout.generatingBlockMap) ||
      !in.Take(kSubstitutionHeaderBytes, layout.substitutionHeader)) {
    return std::nullopt;
  }
  const std::uint8_t* substitution = in.At(layout.substitutionHeader);
  const std::int64_t periods = services::ReadI32(substitution);
  const std::int64_t records = services::ReadI32(substitution + 4);
  const std::int64_t words = services::ReadI32(substitution + 8);
  // A substitution record is periods + 3 words: 10 records with 30 periods take 10 * 33 * 2 = 660
  // bytes. The limit on periods also bounds this product.
  if (periods < 0 || periods > kMaxPeriods || records < 0 || words < 0 ||
      !in.Take(static_cast<std::size_t>(records * (periods + 3) * 2), layout.substitutionRecords) ||
      !in.Take(static_cast<std::size_t>(words * 2), layout.substitutionWords) ||
      !in.Take(NoteSectionLength(in.Rest(), kTimetableNoteEnd), layout.timetableNotes)) {
    return std::nullopt;
  }
  // The session map has no length of its own: whatever remains belongs to it, and nothing
  // remaining means no map.
  in.Take(in.Rest().size(), layout.sessionMap);
  *fault = LayoutFault::None;
  return layout;
}

}  // namespace model
