// "Preparar curso siguiente": this year's timetable data become the start of
// the next year's.
#include <cstdint>
#include <cstring>

#include "data/data.h"
#include "data/data_window.h"
#include "files/element_deletion.h"
#include "files/notifications.h"
#include "files/period_operations.h"
#include "files/timetable_state.h"
#include "model/lists/entry_walk.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/model_state.h"
#include "model/records/parameter_offsets.h"
#include "services/byte_fields.h"

namespace data {
namespace {

// The dialog's bits.
constexpr int kNextCoursePreferenceBits = 0x001;  // << kind
constexpr int kNextCourseUnusedSubjects = 0x020;
constexpr int kNextCourseTypeBits = 0x040;  // << kind
constexpr int kNextCourseRecessPeriods = 0x400;

constexpr int kType16Bit = 0x8000;
constexpr int kDifficultMark = 0x80;
constexpr char kRecessPeriodMark = '-';

// Block entries keep their subject and room; word 2 keeps bits 9-11 and 14-15.
constexpr int kBlockEntryKeptSubjectBits = 0x0FFF;
constexpr int kBlockEntryKeptTeacherWordBits = 0xCE00;

// Parameter-block areas of the year's conditions that start again cleared.
struct ClearedArea {
  int offset;
  int bytes;
};
constexpr ClearedArea kNextCourseClearedAreas[] = {
    {8730, 48}, {224, 12}, {9642, 48}, {242, 10}, {model::kCellBandOffset, 256}, {292, 18},
    {model::kCellBytes2Offset, 256}, {model::kPeriodBandSettingsOffset, 16}, {model::kCellBytes1Offset, 256}};
constexpr int kBandLowBytes[] = {236, 238, 240};
constexpr int kCounterCodeRecords = 4;
constexpr int kCounterCodeBytes = 8;
constexpr int kBandDefaultsOffset = 10202;
constexpr int kBandDefaultsBytes = 16;
constexpr std::uint8_t kBandDefault = 7;
constexpr int kCellChoiceMarksBytes = 256;

// The subjects' formats take what the year's classes established: the
// agreeing ones are marked first, then each unmarked one that disagrees is
// rewritten.
void KeepSubjectFormatsOfUnits() {
  if (model::RebuildUnitIndex() == nullptr) return;
  std::memset(model::ElementMarkArray(), 0, static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)));
  for (int mode : {model::kFormatMarkAgreeing, model::kFormatRewriteFirstOfSeveral}) {
    for (int u = 1; u <= model::UnitCount(); ++u) {
      if (model::IsUnitInvalid(u) == 0) model::CheckUnitGroupsSplit(u, mode);
    }
  }
}

void EmptyUnits() {
  services::WriteU16(model::TableData(model::kUnitTable), model::kEndWord);
  services::WriteU16(model::TableData(model::kUnitRelationTable), model::kEndWord);
  model::SetElementCount(model::kCountUnits, 0);
  model::RebuildUnitIndex();
}

// The blocks keep their subjects, groups and rooms; their teachers go.
void ClearBlockTeachers() {
  if (model::BuildBlockOffsets() == nullptr) return;
  for (int b = 1; b <= model::BlockCount(); ++b) {
    model::Words e = model::EntriesOfUnitOrBlock(b, model::kBlockTable);
    const std::uint8_t* end = model::ListTableEnd(e);
    while (model::CanRead(e, end, model::kEntryFixedWords) && model::WordAt(e, 0) != model::kEndWord) {
      model::SetWordAt(e, 1, model::WordAt(e, 1) & kBlockEntryKeptSubjectBits);
      model::SetWordAt(e, 2, model::WordAt(e, 2) & kBlockEntryKeptTeacherWordBits);
      e += model::SkipEntry(e, end) - e;
    }
    model::Words second = model::BlockSecondRecordAt(b);
    model::SetWordAt(second, 0, model::SecondRecordCount(model::WordAt(second, 0)));
  }
}

void ResetElementForNextCourse(int kind, int element, int flags) {
  model::Record r = model::ElementRecordAt(kind, element);
  const int types = model::TypeBits(r);
  model::SetTypeBits(r, (flags & (kNextCourseTypeBits << kind)) != 0 ? 0 : types & ~kType16Bit);
  if ((flags & (kNextCoursePreferenceBits << kind)) != 0) {
    std::memset(model::AvailabilityGrid(r), model::kMarkBlank, model::kAvailabilityGridSize);
    model::BlockInvalidCells(kind, element);
  }
  if (kind == model::kTeachers) {
    model::SetTeacherTutorGroup(r, model::kNotATutor);
    std::memset(r + model::kTeacherCoTutorOffset, 0, model::kCoTutorSlots);
  }
  if (kind == model::kGroups) model::SetGroupRoom(r, 0);
}

void ResetElementsForNextCourse(int flags) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) ResetElementForNextCourse(kind, e, flags);
  }
  // The difficult mark goes from every group, room and teacher, the
  // no-room and no-teacher elements included.
  for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      model::ElementRecordAt(kind, e)[model::kLevelByteOffset] &= static_cast<std::uint8_t>(~kDifficultMark);
    }
  }
}

void ResetYearConditions() {
  std::uint8_t* p = model::Parameters();
  for (const ClearedArea& a : kNextCourseClearedAreas) std::memset(p + a.offset, 0, static_cast<std::size_t>(a.bytes));
  for (int offset : kBandLowBytes) p[offset] = 0;
  for (int i = 0; i < kCounterCodeRecords; ++i) {
    std::uint8_t* record = p + model::kCounterCodesOffset + i * kCounterCodeBytes;
    std::memset(record, 0, kCounterCodeBytes);
    record[0] = static_cast<std::uint8_t>('1' + i);
  }
  std::memset(p + kBandDefaultsOffset, kBandDefault, kBandDefaultsBytes);
  std::memset(model::Model().header.data() + model::kCellChoiceMarksOffset, 0, kCellChoiceMarksBytes);
}

void EmptySubstitutions() {
  std::uint8_t* header = model::SubstitutionHeaderBytes();
  services::WriteI32(header + model::kSubstitutionRecordCountOffset, 0);
  services::WriteI32(header + model::kSubstitutionWordCountOffset, 0);
  services::WriteI32(header + model::kSubstitutionPeriodsOffset, model::PeriodsPerDay());
}

// Element n goes when nothing uses it; it first takes display position n, so
// that the order slot that leaves with its record is its own.
void DeleteElementIfUnused(int kind, int element) {
  if (model::RenumberElementReferences(kind, element, 0) != 0) return;
  MoveElementInOrder(kind, element, model::ElementAtOrderPosition(kind, element));
  files::DeleteElementAndSessionRow(kind, element);
}

}  // namespace

void PrepareNextCourse(int flags) {
  KeepSubjectFormatsOfUnits();
  model::FreeSelectionBuffers();
  if ((flags & kNextCourseUnusedSubjects) != 0) {
    for (int s = model::ElementCountOfKind(model::kSubjects) - 1; s >= 0; --s) DeleteElementIfUnused(model::kSubjects, s);
  }
  files::TimetableFile().notesText.clear();
  files::NotifyNotesTextChanged();
  EmptyUnits();
  model::TableData(model::kTimetableNoteTable)[0] = 0;
  ClearBlockTeachers();
  std::memset(model::TableData(model::kTeacherClassListTable), 0xFF, 2 * model::kTeacherClassListCount);
  ResetElementsForNextCourse(flags);
  ResetYearConditions();
  EmptySubstitutions();
  if ((flags & kNextCourseRecessPeriods) != 0) {
    files::DeleteUnusedPeriods(
        [](int p) { return model::Parameters()[model::kPeriodLabel2Offset + p] == kRecessPeriodMark; });
  }
  services::WriteU16(model::TableData(model::kDistributionPairTable), 0xFFFF);
  model::TableData(model::kDistributionNoteTable)[0] = 0;
  model::MarkDataModified();
}

}  // namespace data
