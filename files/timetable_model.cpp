#include "files/timetable_model.h"

#include <algorithm>
#include <cstring>

#include "files/byte_buffers.h"
#include "files/course_records.h"
#include "files/file_messages.h"
#include "files/timetable_measure.h"
#include "model/model.h"
#include "model/records/data_flags.h"
#include "model/lists/placing_selection.h"
#include "model/lists/units_aside.h"
#include "model/relations/group_partners.h"
#include "model/relations/relations_multiple.h"
#include "services/byte_fields.h"
#include "model/relations/repeated_elements.h"
#include "services/centre_name.h"
#include "services/print_fonts.h"
#include "files/print_settings.h"

namespace files {
namespace {

constexpr std::size_t kListSpare = 16;
constexpr std::size_t kPairSpare = 2;
constexpr std::size_t kSubstitutionSpare = 4;

// The first `length` bytes of a table; zeros where the table is shorter.
Bytes Head(const Bytes& table, std::size_t length) {
  Bytes out(length, 0);
  std::copy_n(table.begin(), std::min(length, table.size()), out.begin());
  return out;
}

bool CaptureWalkedTable(TimetableImage& image, int slot, int count) {
  const Bytes& table = model::Model().registry.tables[slot];
  const auto length = GetTableByteLength(slot, table, count);
  if (!length) return false;
  image.tables[slot] = Head(table, *length);
  return true;
}

bool CaptureNoteTable(TimetableImage& image, int slot, std::uint8_t endByte) {
  const Bytes& table = model::Model().registry.tables[slot];
  const std::size_t length = NoteSectionLength(table, endByte);
  if (length == 0) return false;
  image.tables[slot] = Head(table, length);
  return true;
}

// The table with room to grow: spare bytes beyond the length in use.
Bytes WithSpare(Bytes&& table, std::size_t spare, std::size_t minimum = 0) {
  table.resize(std::max(table.size() + spare, minimum), 0);
  return std::move(table);
}

void TakeTables(TimetableImage& image) {
  auto& tables = model::Model().registry.tables;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    const std::size_t spare = static_cast<std::size_t>(model::kGrowthSpareUnits) * model::kTableGrowthUnits[kind];
    tables[kind] = WithSpare(std::move(image.tables[kind]), spare, model::RecordSize(kind));
  }
  for (int slot : {model::kBlockTable, model::kTeacherClassListTable, model::kUnitTable,
                   model::kUnitRelationTable, model::kBlockSecondTable}) {
    tables[slot] = WithSpare(std::move(image.tables[slot]), kListSpare);
  }
  tables[model::kDistributionPairTable] = WithSpare(std::move(image.tables[model::kDistributionPairTable]), kPairSpare);
  tables[model::kDistributionNoteTable] = std::move(image.tables[model::kDistributionNoteTable]);
  tables[model::kTimetableNoteTable] = std::move(image.tables[model::kTimetableNoteTable]);
  for (int slot : {model::kSubstitutionRecordTable, model::kSubstitutionWordTable}) {
    tables[slot] = WithSpare(std::move(image.tables[slot]), kSubstitutionSpare);
  }
}

// The file holds as many course records as its header counts. The records
// held in memory can outnumber the header's count: a new timetable counts no
// courses while the records of the school it replaced stay until a course is
// added. Only the counted ones are the timetable's.
void CaptureCourses(TimetableImage& image) {
  const int courses = CourseRecordCount();
  services::WriteI32(image.header.data() + model::kCourseCountOffset, courses);
  image.file.courseRecords =
      Head(TimetableFile().courseRecords, static_cast<std::size_t>(courses) * kCourseRecordSize);
}

}  // namespace

std::optional<std::size_t> GetTableByteLength(int slot, std::span<const std::uint8_t> table, int count) {
  ElementNumberMaxima ignored;
  std::size_t length = 0;
  switch (slot) {
    case model::kBlockTable:
    case model::kUnitTable: {
      std::int64_t found = 0;
      int fault = 0;
      if (MeasureEntryListSection(table, 0, length, found, ignored, fault) == 0) return std::nullopt;
      return length;
    }
    case model::kTeacherClassListTable:
      length = TeacherClassListsLength(table, ignored);
      break;
    case model::kUnitRelationTable:
      return CountedRecordsLength(table, count, model::kUnitRelationFixedWords);
    case model::kBlockSecondTable:
      return CountedRecordsLength(table, count, model::kSecondRecordFixedWords);
    case model::kDistributionPairTable:
      length = PairListLength(table);
      break;
    default:
      return 0;
  }
  if (length == 0) return std::nullopt;
  return length;
}

bool CaptureTimetableImage(TimetableImage& image) {
  if (model::UnitsAreSetAside()) return false;  // the units in the model are a listing's, not the user's
  const model::ModelState& state = model::Model();
  image.file = TimetableFile();
  image.printFonts = services::PrintFontBlock();
  StoreCentreName(image.file.header);
  image.header = state.header;
  CaptureCourses(image);
  image.parameters = state.parameters;
  image.nameList = Head(state.nameList, static_cast<std::size_t>(model::NameListLength()));
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    const int used = std::max(model::TableUsedLength(kind), 0);
    image.tables[kind] = Head(state.registry.tables[kind], static_cast<std::size_t>(used));
  }
  const int blocks = model::BlockCount();
  const int units = model::UnitCount();
  if (!CaptureWalkedTable(image, model::kBlockTable, blocks) ||
      !CaptureWalkedTable(image, model::kTeacherClassListTable, 0) ||
      !CaptureWalkedTable(image, model::kUnitTable, units) ||
      !CaptureWalkedTable(image, model::kUnitRelationTable, units) ||
      !CaptureWalkedTable(image, model::kBlockSecondTable, blocks) ||
      !CaptureWalkedTable(image, model::kDistributionPairTable, 0) ||
      !CaptureNoteTable(image, model::kDistributionNoteTable, kDistributionNoteEnd) ||
      !CaptureNoteTable(image, model::kTimetableNoteTable, kTimetableNoteEnd)) {
    return false;
  }
  image.generatingBlockMap = Head(state.generatingBlockMap, GeneratingBlockMapBytes(units));
  image.substitutionHeader = state.substitutionHeader;
  const auto& sub = image.substitutionHeader;
  const std::int64_t records = std::max(0, services::ReadI32(sub.data() + model::kSubstitutionRecordCountOffset));
  const std::int64_t words = std::max(0, services::ReadI32(sub.data() + model::kSubstitutionWordCountOffset));
  const std::int64_t periods = std::max(0, services::ReadI32(sub.data() + model::kSubstitutionPeriodsOffset));
  image.tables[model::kSubstitutionRecordTable] =
      Head(state.registry.tables[model::kSubstitutionRecordTable],
           static_cast<std::size_t>(records * model::SubstitutionRecordSize(periods)));
  image.tables[model::kSubstitutionWordTable] =
      Head(state.registry.tables[model::kSubstitutionWordTable], static_cast<std::size_t>(2 * words));
  return true;
}

bool CaptureWholeTimetable(TimetableImage& image) {
  model::RestoreBlockElements(0);
  const bool captured = CaptureTimetableImage(image);
  if (model::HasRepeatedElementSaveList()) model::StripRepeatedBlockElements(0);
  return captured;
}

void ApplyTimetableImage(TimetableImage&& image) {
  model::ModelState& state = model::Model();
  state.header = image.header;
  state.parameters = image.parameters;
  state.substitutionHeader = image.substitutionHeader;
  state.nameList = WithSpare(std::move(image.nameList), kNameListSpare);
  state.generatingBlockMap = std::move(image.generatingBlockMap);
  TakeTables(image);
  TimetableFile() = std::move(image.file);
  services::PrintFontBlock() = image.printFonts;
  TakeCentreName(TimetableFile().header);

  model::RebuildUnitIndex();
  model::BuildBlockOffsets();
  model::BuildDayTables();
  model::CheckGroupPartnerBytes(false);
  int multipleGroupWarnings = 0;
  model::CheckMultipleGroups(&multipleGroupWarnings);
  std::memcpy(model::TeacherRecord(0) + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions,
              sizeof model::kDefaultTeacherConditions);
  model::ClampDepartmentLinks();
  model::CountGroupUnits();
  model::CheckHeaderSelections();
  model::UpdatePlacingSelectionFlag();
  model::UpdateDataFlags();
  if (state.notifications.refreshDataWindows) state.notifications.refreshDataWindows();
}

void ResetTimetableFile() {
  TimetableFile() = TimetableFileState{};
  services::PrintFontBlock() = {};
  services::CentreNameBytes() = {};
}

}  // namespace files
