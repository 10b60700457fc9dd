// Putting a snapshot back: every section is read into storage of its own and
// swapped in only when the whole snapshot was read, so a failed restore
// leaves the data as they were.
#include <algorithm>
#include <new>

#include "services/message_boxes.h"
#include "services/byte_fields.h"
#include "model/records/day_tables.h"
#include "model/records/parameter_block.h"
#include "model/lists/entry_lists.h"
#include "model/lists/placing_selection.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"
#include "model/undo/undo_layout.h"
#include "model/undo/undo_state.h"
#include "model/undo/undo_substitutions.h"

namespace model {
namespace {

constexpr int kNoMemoryMessage = 0;
constexpr int kDataErrorId = 164;
constexpr std::size_t kNameListMinimum = 1024;
constexpr std::size_t kNameListSpare = 160;
constexpr std::size_t kGeneratingMapMinimum = 2000;
constexpr std::size_t kListSpare = 4;

// The least each slot is given, as at start-up.
constexpr std::array<std::size_t, kTableSlotCount> kInitialCapacity = {40001, 8001, 9001, 17921, 5000, 1024, 16000, 8000,
                                                                       0,     4,    4,    1,     3000, 4,    4};

struct RestoredModel {
  std::array<std::uint8_t, kParameterBlockSize> parameters{};
  std::array<std::uint8_t, kModelHeaderSize> header{};
  std::vector<std::uint8_t> nameList;
  std::array<std::vector<std::uint8_t>, kTableSlotCount> tables;
  std::vector<std::uint8_t> generatingBlockMap;
  std::array<std::uint8_t, kSubstitutionHeaderSize> substitutionHeader{};
  UndoOuterState outer;
};

// The result has max(capacity, section.length) bytes and everything past the section stays zero: a
// section of 100 bytes with a capacity of 1024 gives 1024 bytes, the last 924 zero. Offset and
// length are not tested here, so the section has to come from a layout that ParseSnapshot accepted
// for these same bytes.
std::vector<std::uint8_t> Copy(ByteSpan snapshot, const SnapshotSection& section, std::size_t capacity) {
  std::vector<std::uint8_t> bytes(std::max(capacity, section.length), 0);
  std::copy_n(snapshot.begin() + section.offset, section.length, bytes.begin());
  return bytes;
}

// Copies N bytes, the size of the destination, and does not look at section.length. The section
// must therefore be at least N bytes long.
template <std::size_t N>
void CopyFixed(ByteSpan snapshot, const SnapshotSection& section, std::array<std::uint8_t, N>& out) {
  std::copy_n(snapshot.begin() + section.offset, N, out.begin());
}

// Writes to `out` alone and leaves the model untouched, so an allocation that throws halfway costs
// nothing but the partly filled copy.
void ReadSnapshot(ByteSpan s, const SnapshotLayout& layout, RestoredModel& out) {
  CopyFixed(s, layout.headerBlocks, out.outer.headerBlocks);
  CopyFixed(s, layout.parameters, out.parameters);
  CopyFixed(s, layout.modelHeader, out.header);
  CopyFixed(s, layout.adminCodes, out.outer.adminCodes);
  // A capacity of 0 gives storage of exactly the section's length, as for the code records and the
  // session map below.
  out.outer.courseRecords = Copy(s, layout.courses, 0);
  // With 500 bytes of names, 660 is below the minimum and the list gets 1024 bytes; with 1000
  // bytes of names it gets 1160.
  out.nameList = Copy(s, layout.nameList, std::max(kNameListMinimum, layout.nameList.length + kNameListSpare));
  for (int kind = 0; kind < 4; ++kind) {
    out.outer.codeRecords[kind] = Copy(s, layout.codes[kind], 0);
    // The spare room is a number of whole growth units, and the size of a unit differs by kind.
    const std::size_t spare = static_cast<std::size_t>(kGrowthSpareUnits) * kTableGrowthUnits[kind];
    out.tables[kind] = Copy(s, layout.records[kind], std::max(kInitialCapacity[kind], layout.records[kind].length + spare));
  }
  // Pairs each remaining table slot with the section that fills it. kSubjectTeacherIndexTable is
  // not among them, and SwapIn has to skip that slot for the same reason.
  const std::pair<int, const SnapshotSection*> lists[] = {
      {kBlockTable, &layout.blocks},          {kTeacherClassListTable, &layout.classLists},
      {kUnitTable, &layout.units},            {kUnitRelationTable, &layout.relations},
      {kBlockSecondTable, &layout.blockSeconds}, {kDistributionPairTable, &layout.pairs},
      {kDistributionNoteTable, &layout.distributionNotes}, {kSubstitutionRecordTable, &layout.substitutionRecords},
      {kSubstitutionWordTable, &layout.substitutionWords}, {kTimetableNoteTable, &layout.timetableNotes}};
  for (const auto& [slot, section] : lists) {
    // Lengths and spare are in bytes here. A slot with a minimum of 4 gets 4 bytes for an empty
    // section and 14 for a section of 10 bytes.
    out.tables[slot] = Copy(s, *section, std::max(kInitialCapacity[slot], section->length + kListSpare));
  }
  out.generatingBlockMap = Copy(s, layout.generatingBlockMap, kGeneratingMapMinimum);
  CopyFixed(s, layout.substitutionHeader, out.substitutionHeader);
  out.outer.sessionMap = Copy(s, layout.sessionMap, 0);
}

// From here on the live model changes, so this may run only after ReadSnapshot has finished. The
// swapped vectors leave the old contents in `restored`, which frees them when the caller's object
// goes out of scope.
void SwapIn(RestoredModel& restored) {
  ModelState& m = Model();
  m.parameters = restored.parameters;
  m.header = restored.header;
  m.nameList.swap(restored.nameList);
  for (int slot = 0; slot < kTableSlotCount; ++slot) {
    // ReadSnapshot leaves this slot empty, so swapping it too would replace the live table with
    // nothing.
    if (slot != kSubjectTeacherIndexTable) m.registry.tables[slot].swap(restored.tables[slot]);
  }
  m.generatingBlockMap.swap(restored.generatingBlockMap);
  m.substitutionHeader = restored.substitutionHeader;
  const UndoOuterSections& outer = TheUndoState().outer;
  // The outer sections belong to whoever registered the callback. They are moved out, so
  // restored.outer must not be read afterwards; with no callback registered they are dropped.
  if (outer.apply) outer.apply(std::move(restored.outer));
  // These calls take no arguments and work on the model as it stands, so they must follow the
  // swaps above.
  BuildDayTables();
  RebuildUnitIndex();
  BuildBlockOffsets();
  UpdatePlacingSelectionFlag();
}

}  // namespace

// Returns the age itself on success and -1 otherwise. The undo position is not moved here; that is
// done through SetUndoPosition.
int RestoreUndoSnapshot(int age) {
  const int slot = UndoSlotOfAge(age);
  if (slot < 0) return -1;
  const UndoSlotState& source = TheUndoState().slots[slot];
  // The buffer is usually larger than the snapshot in it, and bytes past info.length may be left
  // from an earlier, longer one. The view is therefore cut at the recorded length, and at the
  // buffer's end should that be shorter.
  const ByteSpan snapshot(source.buffer.data(), std::min<std::size_t>(source.info.length, source.buffer.size()));
  LayoutFault fault = LayoutFault::None;
  const std::optional<SnapshotLayout> layout = ParseSnapshot(snapshot, &fault);
  // The week shape is tested on the snapshot's own parameter block, before anything is copied,
  // because SwapIn would make that block the current one.
  if (!layout.has_value() || !WeekShapeValid(snapshot.data() + layout->parameters.offset)) {
    services::ShowErrorById(kDataErrorId);
    return -1;
  }
  try {
    RestoredModel restored;
    ReadSnapshot(snapshot, *layout, restored);
    SwapIn(restored);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(kNoMemoryMessage);
    return -1;
  }
  return age;
}

namespace {

// The snapshot of that age and its sections; nothing when no snapshot has
// that age or it does not parse.
struct ParsedSnapshot {
  // A view into the slot's buffer, not a copy. It holds until that buffer is rewritten,
  // reallocated or freed.
  ByteSpan bytes;
  // Offsets count from the start of `bytes`, so the two members belong together.
  SnapshotLayout layout;
};

// Unlike RestoreUndoSnapshot, this shows no message on failure and does not test the week shape;
// its callers simply answer with an empty span.
std::optional<ParsedSnapshot> ParsedSnapshotOfAge(int age) {
  const int slot = UndoSlotOfAge(age);
  if (slot < 0) return std::nullopt;
  const UndoSlotState& source = TheUndoState().slots[slot];
  const ByteSpan snapshot(source.buffer.data(), std::min<std::size_t>(source.info.length, source.buffer.size()));
  LayoutFault fault = LayoutFault::None;
  std::optional<SnapshotLayout> layout = ParseSnapshot(snapshot, &fault);
  if (!layout.has_value()) return std::nullopt;
  return ParsedSnapshot{snapshot, std::move(*layout)};
}

}  // namespace

// The span outlives the local `parsed` because it points into the ring's buffer. A caller that
// needs the records beyond the next snapshot has to copy them.
std::span<const std::uint8_t> UndoSnapshotSubstitutionRecords(int age) {
  const std::optional<ParsedSnapshot> parsed = ParsedSnapshotOfAge(age);
  if (!parsed) return {};
  const SnapshotSection& records = parsed->layout.substitutionRecords;
  return parsed->bytes.subspan(records.offset, records.length);
}

// Empty means no such age, a snapshot that does not parse, an unknown section number or a section
// of length 0; the caller can't tell these apart. The span has the same lifetime as the slot's
// bytes.
std::span<const std::uint8_t> UndoSnapshotSection(int age, int section) {
  const std::optional<ParsedSnapshot> parsed = ParsedSnapshotOfAge(age);
  if (!parsed) return {};
  const ByteSpan snapshot = parsed->bytes;
  const SnapshotLayout* layout = &parsed->layout;
  const SnapshotSection* found = nullptr;
  switch (section) {
    case kUndoSectionModelHeader: found = &layout->modelHeader; break;
    case kUndoSectionParameters: found = &layout->parameters; break;
    case kUndoSectionSubjects:
    case kUndoSectionGroups:
    case kUndoSectionRooms:
    // The section number itself is the index into layout->records, so these four constants must
    // keep the values of the record kinds they stand for.
    case kUndoSectionTeachers: found = &layout->records[section]; break;
    case kUndoSectionBlocks: found = &layout->blocks; break;
    case kUndoSectionClassLists: found = &layout->classLists; break;
    case kUndoSectionUnits: found = &layout->units; break;
    case kUndoSectionRelations: found = &layout->relations; break;
    case kUndoSectionSubstitutionHeader: found = &layout->substitutionHeader; break;
    case kUndoSectionSubstitutionWords: found = &layout->substitutionWords; break;
    case kUndoSectionTimetableNotes: found = &layout->timetableNotes; break;
    case kUndoSectionBlockSeconds: found = &layout->blockSeconds; break;
    default: return {};
  }
  return snapshot.subspan(found->offset, found->length);
}

}  // namespace model
