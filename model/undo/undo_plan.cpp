/*
 * Collects the current timetable as a list of byte views in snapshot order, then copies them into
 * one buffer. PlanSnapshot copies only what it must pad or make up, and the running total gives
 * the buffer size before anything is written. The views point into the model's tables and into the
 * plan itself, so neither the model nor the plan may change or move until WritePlannedSnapshot has
 * run. The order and lengths must match what ParseSnapshot reads back.
 */
#include "model/undo/undo_plan.h"

#include <algorithm>
#include <cstring>

#include "model/records/list_words.h"
#include "services/byte_fields.h"
#include "model/records/day_tables.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

class PlanBuilder {
 public:
  explicit PlanBuilder(SnapshotPlan& plan) : plan_(plan) {}

  void Add(ByteSpan bytes) {
    plan_.parts.push_back(bytes);
    plan_.total += bytes.size();
  }
  // The first `length` bytes of the table, zero-padded when it is shorter.
  void AddPrefix(ByteSpan table, std::size_t length) {
    if (table.size() >= length) {
      Add(table.first(length));
      return;
    }
    // The view points to the inner vector's heap bytes, which stay in place when ownBytes grows
    // and moves its elements. A table of 70 bytes asked for 100 gets 30 zero bytes.
    std::vector<std::uint8_t>& own = plan_.ownBytes.emplace_back(length, 0);
    std::copy(table.begin(), table.end(), own.begin());
    Add(own);
  }
  void AddOwn(std::vector<std::uint8_t> bytes) { Add(plan_.ownBytes.emplace_back(std::move(bytes))); }
  // A walked section of a table, or its empty form when the table was never
  // allocated. False when the walk fails on a table that holds data.
  bool AddWalked(ByteSpan table, std::optional<std::size_t> length, std::vector<std::uint8_t> emptyForm) {
    // The measured length leaves out any spare bytes behind the section's end.
    if (length.has_value()) {
      Add(table.first(*length));
      return true;
    }
    if (!table.empty()) return false;
    AddOwn(std::move(emptyForm));
    return true;
  }

 private:
  SnapshotPlan& plan_;
};

ByteSpan Table(int slot) { return Model().registry.tables[slot]; }

// Words of 0xFFFF, the form of a list that holds only its end.
std::vector<std::uint8_t> EndWords(int count) { return std::vector<std::uint8_t>(2 * count, 0xFF); }

}  // namespace

bool SessionMapActive(const std::uint8_t* adminCodes) {
  return services::ReadU16(adminCodes) != 0 && services::ReadU16(adminCodes + 2) == kSessionMapSystem;
}

// Parts are appended, so the plan must come in empty. After false it is only partly filled and
// must not be written.
bool PlanSnapshot(const UndoOuterSections& outerSections, SnapshotPlan& plan) {
  // Without a registered capture, plan.outer keeps the contents it came with.
  if (outerSections.capture) outerSections.capture(plan.outer);
  const UndoOuterState& outer = plan.outer;
  PlanBuilder add(plan);
  ModelState& m = Model();
  add.Add(outer.headerBlocks);
  add.Add(m.parameters);
  add.Add(m.header);
  add.Add(outer.adminCodes);
  // Negative counts become 0 here and below, as the cast to size_t would make them huge.
  const std::size_t courses = static_cast<std::size_t>(std::max(services::ReadI32(m.header.data() + kCourseCountOffset), 0));
  add.AddPrefix(outer.courseRecords, courses * kCourseRecordSize);
  // An empty name list is one zero length byte per string.
  if (!add.AddWalked(m.nameList, NameListLength(m.nameList), std::vector<std::uint8_t>(kNameListStrings, 0))) {
    return false;
  }
  for (int kind = 0; kind < 4; ++kind) {
    const std::vector<std::uint8_t>& codes = outer.codeRecords[kind];
    // A trailing partial record is cut off, 50 bytes giving 48, because the marker byte added next
    // is found only at a multiple of 16.
    add.Add(ByteSpan(codes).first(codes.size() - codes.size() % kCodeRecordSize));
    add.AddOwn({static_cast<std::uint8_t>(kind)});
    const int records = std::max(ElementCount(kind) + (kind == 1 ? ElementCount(kCountExtraGroups) : 0), 0);
    add.AddPrefix(Table(kind), static_cast<std::size_t>(records) * kRecordSizes[kind]);
  }
  const int units = std::max(UnitCount(), 0);
  const int blocks = std::max(BlockCount(), 0);
  if (!add.AddWalked(Table(kBlockTable), EntryListLength(Table(kBlockTable)), EndWords(1)) ||
      !add.AddWalked(Table(kTeacherClassListTable), ClassListsLength(Table(kTeacherClassListTable)),
                     EndWords(kTeacherClassListCount)) ||
      !add.AddWalked(Table(kUnitTable), EntryListLength(Table(kUnitTable)), EndWords(1)) ||
      !add.AddWalked(Table(kUnitRelationTable), CountedRecordsLength(Table(kUnitRelationTable), units, 4), {}) ||
      !add.AddWalked(Table(kBlockSecondTable), CountedRecordsLength(Table(kBlockSecondTable), blocks, 2), {}) ||
      !add.AddWalked(Table(kDistributionPairTable), PairListLength(Table(kDistributionPairTable)), EndWords(1)) ||
      !add.AddWalked(Table(kDistributionNoteTable), NoteSectionLength(Table(kDistributionNoteTable), kDistributionNoteEnd),
                     {0})) {
    return false;
  }
  add.AddPrefix(m.generatingBlockMap, 2 * (static_cast<std::size_t>(units) + 1));
  const std::uint8_t* substitution = m.substitutionHeader.data();
  add.Add(m.substitutionHeader);
  // Clamped to the range that ParseSnapshot accepts, since the period count sets the width of each
  // substitution record.
  const std::size_t periods = static_cast<std::size_t>(std::clamp(services::ReadI32(substitution), 0, kMaxPeriods));
  const std::size_t records = static_cast<std::size_t>(std::max(services::ReadI32(substitution + 4), 0));
  const std::size_t words = static_cast<std::size_t>(std::max(services::ReadI32(substitution + 8), 0));
  add.AddPrefix(Table(kSubstitutionRecordTable), records * (periods + 3) * 2);
  add.AddPrefix(Table(kSubstitutionWordTable), words * 2);
  if (!add.AddWalked(Table(kTimetableNoteTable), NoteSectionLength(Table(kTimetableNoteTable), kTimetableNoteEnd), {0})) {
    return false;
  }
  // The map must stay the last part, as the reader takes all remaining bytes for it. With 20
  // groups and 35 cells a week it takes 2 * 21 * 35 = 1470 bytes.
  if (SessionMapActive(outer.adminCodes.data()) && !outer.sessionMap.empty()) {
    const std::size_t mapBytes = 2 * (static_cast<std::size_t>(std::max(ElementCount(kCountGroups), 0)) + 1) *
                                 static_cast<std::size_t>(std::max(CellsPerWeek(), 0));
    add.AddPrefix(outer.sessionMap, mapBytes);
  }
  return true;
}

// The buffer must have room for plan.total bytes.
void WritePlannedSnapshot(const SnapshotPlan& plan, std::uint8_t* buffer) {
  for (ByteSpan part : plan.parts) {
    // An empty view may hold a null pointer, which memcpy does not allow even for a length of 0.
    if (!part.empty()) std::memcpy(buffer, part.data(), part.size());
    buffer += part.size();
  }
}

}  // namespace model
