#pragma once
// Inner layout of an undo snapshot: the walks that measure its variable
// sections, in memory and inside a snapshot, and the offsets of every
// section of one snapshot. Used by the undo files only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/records/element_kind.h"
#include "model/records/name_list.h"

namespace model {

using ByteSpan = std::span<const std::uint8_t>;


// Each walk returns the section's length in bytes (its end word or byte
// included), or nothing when the bytes end before the section does.
std::optional<std::size_t> NameListLength(ByteSpan bytes);
std::optional<std::size_t> EntryListLength(ByteSpan bytes);
std::optional<std::size_t> ClassListsLength(ByteSpan bytes);
// Records of 2n + extra bytes, n being the low byte of each record's first word.
std::optional<std::size_t> CountedRecordsLength(ByteSpan bytes, int count, int extraBytes);
std::optional<std::size_t> PairListLength(ByteSpan bytes);
// Records whose first byte is their length, ended by a byte of endMax or less.
std::optional<std::size_t> NoteSectionLength(ByteSpan bytes, int endMax);

struct SnapshotSection {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Where each section of one snapshot lies.
struct SnapshotLayout {
  SnapshotSection headerBlocks, parameters, modelHeader, adminCodes, courses, nameList;
  std::array<SnapshotSection, 4> codes;
  std::array<SnapshotSection, 4> records;
  SnapshotSection blocks, classLists, units, relations, blockSeconds, pairs, distributionNotes;
  SnapshotSection generatingBlockMap, substitutionHeader, substitutionRecords, substitutionWords;
  SnapshotSection timetableNotes, sessionMap;
  int unitCount = 0;
  int blockCount = 0;
};

enum class LayoutFault { None, TooManyCodes, Damaged };

// Walks the snapshot; fault tells why nothing came back.
std::optional<SnapshotLayout> ParseSnapshot(ByteSpan snapshot, LayoutFault* fault);

}  // namespace model
