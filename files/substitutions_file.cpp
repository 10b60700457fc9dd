/*
 * Writes the body of a substitutions file and merges such a file into the current model. The
 * reader checks period count, element counts and length first, then points the correspondence
 * state at the file's name slots and has the groups and teachers paired with the current ones. The
 * element numbers are rewritten in a private copy of the records, which is appended only when
 * every record could be mapped, so a failed mapping leaves the substitution table as it was. An
 * element without a counterpart can be added to the model during the mapping.
 */
#include "files/substitutions_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "files/byte_buffers.h"
#include "files/correspondence.h"
#include "files/element_files.h"
#include "files/file_messages.h"
#include "files/file_primitives.h"
#include "files/session_map_layout.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace files {
namespace {

constexpr int kStrDifferentPeriods = 4591;
constexpr int kStrTooManySubstitutions = 4601;
constexpr int kStrWrongDate = 4604;
constexpr int kStrTooManyElementsOfKind = 172;

// The layout of the file, all integers little-endian: the period count P
// of the records, the ModelHeader unchanged (the reader takes its group and
// teacher counts), the name slots of the groups and then the teachers, and
// the records of 2P + 6 bytes.
constexpr std::size_t kPeriodCountOffset = 0;
constexpr std::size_t kModelHeaderCopyOffset = kPeriodCountOffset + 4;
constexpr std::size_t kNameSlotsOffset = kModelHeaderCopyOffset + kModelHeaderSize;
static_assert(kNameSlotsOffset == 1184);
// A name slot: the element record's abbreviation and name as stored, eight
// zeros, the low 6 bits of its level and a zero.
constexpr std::size_t kSlotAbbreviationOffset = 0;
// A slot holds 5 bytes of abbreviation, 35 of name, 8 zeros, the level at 48 and a last zero at
// 49, 50 bytes in all. The asserts below tie this to the element record: its first 40 bytes, up to
// the code, have the same layout and can be copied in one piece.
constexpr std::size_t kSlotNameOffset = kSlotAbbreviationOffset + 5;
constexpr std::size_t kSlotZerosOffset = kSlotNameOffset + 35;
constexpr std::size_t kSlotLevelOffset = kSlotZerosOffset + 8;
constexpr std::size_t kSlotEndOffset = kSlotLevelOffset + 1;
static_assert(kSlotZerosOffset == static_cast<std::size_t>(model::kCodeOffset));
static_assert(kSlotEndOffset + 1 == static_cast<std::size_t>(kShortRecordSize));
constexpr int kLevelBits = 0x3F;
constexpr int kGroupAbsenceFlags = 20;
// An element word keeps the element number in its low 9 bits (0 to 511) and flags in the upper 7.
constexpr int kElementBits = 0x1FF;
constexpr int kFirstSubstituteWord = 3;

// The image must hold the whole header copy; the caller tests that first.
int StoredSubstitutionCount(ConstSpan image, int index) {
  return services::ReadI32(image.data() + kModelHeaderCopyOffset + model::kElementCountsOffset + 4 * index);
}

// A new record from a short record: abbreviation, name and level, the code
// blank, and the settings of a new element of the kind (a subject takes its
// lesson format from the short record; a room keeps its links cleared).
Bytes RecordFromShort(int kind, const std::uint8_t* shortRecord) {
  constexpr int kShortFormat = 40;
  constexpr int kShortLevel = 48;
  Bytes r(static_cast<std::size_t>(model::RecordSize(kind)), 0);
  std::copy_n(shortRecord, model::kCodeOffset, r.begin());
  // The short record's bytes from the code offset on are not a code (a subject has its lesson
  // format there), so the copy above stops before them and the code is filled with blanks.
  std::fill_n(r.begin() + model::kCodeOffset, model::kCodeLength, ' ');
  r[model::kLevelByteOffset] = shortRecord[kShortLevel];
  if (kind == model::kTeachers) {
    SetNewTeacherFields(r.data());
    if (r[146] < 254) r[146] = 254;
    r[162] = 0;
    r[186] = 0;
  } else if (kind == model::kGroups) {
    SetNewGroupFields(r.data(), model::ElementCountOfKind(model::kGroups));
    services::WriteU16(&r[model::kCourseLinkOffset], 0xFFFF);
  } else if (kind == model::kSubjects) {
    constexpr int kFormatBytes = 8;
    std::copy_n(shortRecord + kShortFormat, kFormatBytes, r.begin() + model::kSubjectFormatOffset);
    services::WriteU16(&r[model::kCourseLinkOffset], 0xFFFF);
  }
  return r;
}

// The element added at the end of its kind (groups before their extra
// records, with a cleared row of the session map); false when out of memory.
bool AddRecord(int kind, const Bytes& record) {
  const int count = model::ElementCountOfKind(kind);
  const int extra = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  const std::size_t size = record.size();
  const std::uint8_t* data = model::TableData(kind);
  // The whole table is rebuilt in a copy before GrowTable, which may move the table and leave data
  // dangling. With 10 groups and 2 extra records, the new record becomes number 10 and the extras
  // move to 11 and 12.
  Bytes records(data, data + (count + extra) * size);
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(count * size), record.begin(), record.end());
  std::uint8_t* table = model::GrowTable(kind, static_cast<int>(records.size()), 0);
  // Nothing in the model has been counted or numbered yet, so a failure here needs no undoing.
  if (table == nullptr) return false;
  std::copy(records.begin(), records.end(), table);
  if (kind == model::kGroups) InsertSessionMapGroupRows(count, 1);
  model::SetElementCount(kind, count + 1);
  // The old count is the new element's number, and it takes the last place in the order.
  model::SetOrderSlotAt(kind, count, count);
  model::BlockInvalidCells(kind, count);
  return true;
}

// The current number of element `other` of the file, or nothing after the
// error box of an element left without counterpart.
std::optional<int> MappedElement(int& mode, int kind, int other) {
  // A number past the file's own name slots has no name to add an element from, so it goes
  // straight to the error.
  if (other < Correspondence().other[kind].count) {
    // AddMissingElement does nothing for an element that is already paired. It reports only the
    // mode, so the map is read again afterwards to see whether there is a counterpart now.
    mode = AddMissingElement(mode, kind, other);
    const int current = Correspondence().otherToCurrent[kind][other];
    if (current >= 0) return current;
  }
  services::ShowErrorText(services::LoadResString(kStrKindPlural + kind) + "\n" +
                          services::LoadResString(kStrMissingElements));
  return std::nullopt;
}

// Replaces the element number and keeps the flags: if group 5 of the file is group 12 here, 0x2805
// becomes 0x280C. This needs current numbers that fit in 9 bits.
bool MapWord(std::uint8_t* word, int& mode, int kind) {
  const int value = services::ReadU16(word);
  const std::optional<int> current = MappedElement(mode, kind, value & kElementBits);
  if (!current) return false;
  services::WriteU16(word, (value & ~kElementBits) | *current);
  return true;
}

// Every record's date checked and its elements mapped; false after a message.
bool MapRecords(Bytes& records, int periods) {
  const std::size_t size = static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  // Shared by groups and teachers over all the records, so the user is asked about missing
  // elements at most once per file.
  int mode = kAddAsk;
  for (std::size_t pos = 0; pos < records.size(); pos += size) {
    std::uint8_t* record = &records[pos];
    // The high half of the date is stored first, unlike the little-endian order within each word.
    const std::uint32_t date = (static_cast<std::uint32_t>(services::ReadU16(record)) << 16) | services::ReadU16(record + 2);
    if (!model::IsValidPackedDate(date)) {
      services::ShowErrorById(kStrWrongDate);
      return false;
    }
    // Flags of 20 or more mark the absence of a group: only this word is mapped, as a group, and
    // the period words stay as they are.
    if ((services::ReadU16(record + 4) >> 9) >= kGroupAbsenceFlags) {
      if (!MapWord(record + 4, mode, model::kGroups)) return false;
      continue;
    }
    // Word 2 is the absent teacher and one word per period follows. With 6 periods a record has 18
    // bytes, and words 2 to 8 are mapped.
    for (int w = 2; w < kFirstSubstituteWord + periods; ++w) {
      if (!MapWord(record + 2 * w, mode, model::kTeachers)) return false;
    }
  }
  return true;
}

bool AppendRecords(const Bytes& records, int periods, int added) {
  auto& header = model::Model().substitutionHeader;
  const int current = services::ReadI32(header.data() + model::kSubstitutionRecordCountOffset);
  const std::size_t used = static_cast<std::size_t>(current) * static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  std::uint8_t* table = model::GrowTable(model::kSubstitutionRecordTable, static_cast<int>(used + records.size()), 0);
  if (table == nullptr) return false;
  // Only the new records are copied, so this relies on GrowTable keeping the old ones. The header
  // is changed last, after the growth has succeeded.
  std::copy(records.begin(), records.end(), table + used);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset, current + added);
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, periods);
  return true;
}

}  // namespace

// Returns the mode for the next call, not whether the element was added: a full kind or a lack of
// memory gives the mode back too, and the element stays unpaired.
int AddMissingElement(int mode, int kind, int other) {
  CorrespondenceState& c = Correspondence();
  if (c.otherToCurrent[kind][other] >= 0 || mode == kAddNever) return mode;
  if (mode == kAddAsk) {
    mode = services::AskYesNoByIdWithText(kStrMissingElements, services::kStyleQuestion | services::kStyleSecondDefault,
                                          "\n" + services::LoadResString(kStrAddMissing)) == platform::kAnswerYes
               ? kAddWithoutAsking
               : kAddNever;
    if (mode == kAddNever) return mode;
  }
  const int count = model::ElementCountOfKind(kind);
  // The second test keeps one slot of the map free after the new element: with 100 slots, a count
  // of 98 passes and 99 does not.
  if (count >= model::kElementMaxima[kind] || count + 1 >= static_cast<int>(c.currentToOther[kind].size())) {
    services::ShowErrorById(kStrTooManyElementsOfKind);
    return mode;
  }
  if (!AddRecord(kind, RecordFromShort(kind, OtherRecord(kind, other)))) return mode;
  SetCorrespondent(kind, count, other);
  model::MarkDataModified();
  return mode;
}

void WriteSubstitutionsBody(Bytes& out, std::span<const std::uint16_t> records) {
  const int periods = model::SubstitutionPeriods();
  const std::size_t recordSize = static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  std::uint8_t count[4];
  services::WriteI32(count, periods);
  out.insert(out.end(), count, count + 4);
  out.insert(out.end(), model::Model().header.begin(), model::Model().header.end());
  // Groups come before teachers, the order in which the reader splits the slots.
  for (int kind : {model::kGroups, model::kTeachers}) {
    // The slot is reused for each element; only the first 40 bytes and the level are overwritten,
    // so the others stay zero.
    std::array<std::uint8_t, kShortRecordSize> slot{};
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
      const model::ConstRecord r = model::ElementRecordAt(kind, e);
      std::copy_n(r, kSlotZerosOffset, slot.begin());
      slot[kSlotLevelOffset] = static_cast<std::uint8_t>(r[model::kLevelByteOffset] & kLevelBits);
      out.insert(out.end(), slot.begin(), slot.end());
    }
  }
  for (const std::uint16_t n : records) {
    const auto* r = reinterpret_cast<const std::uint8_t*>(model::GetSubstitutionRecord(n));
    // A number without a record is skipped. The file stores no record count, as the reader derives
    // it from the length, so a skipped record leaves no mismatch.
    if (r != nullptr) out.insert(out.end(), r, r + recordSize);
  }
}

// One record less than the maximum, because the reader refuses a total that reaches
// kMaxSubstitutionRecords.
std::uint64_t LargestSubstitutionsFile() {
  return kNameSlotsOffset +
         static_cast<std::uint64_t>(kShortRecordSize) * (model::kElementMaxima[model::kGroups] + model::kElementMaxima[model::kTeachers]) +
         static_cast<std::uint64_t>(model::SubstitutionRecordSize(model::kMaxPeriods)) * (kMaxSubstitutionRecords - 1);
}

int ReadSubstitutionsFile(ConstSpan image) {
  if (image.size() <= kModelHeaderCopyOffset) return 0;
  const int periods = services::ReadI32(image.data() + kPeriodCountOffset);
  if (periods != model::PeriodsPerDay()) {
    services::ShowErrorById(kStrDifferentPeriods);
    return 0;
  }
  // An image too short for the header copy gives -1, which leads to the data error below without
  // reading past the end.
  const int groups = image.size() >= kNameSlotsOffset ? StoredSubstitutionCount(image, model::kCountGroups) : -1;
  const int teachers = image.size() >= kNameSlotsOffset ? StoredSubstitutionCount(image, model::kCountTeachers) : -1;
  // The counts are bounded before they are multiplied, and the last test ensures that the
  // subtractions from image.size() below cannot wrap.
  if (groups < 0 || teachers < 0 || groups > model::kElementMaxima[model::kGroups] ||
      teachers > model::kElementMaxima[model::kTeachers] ||
      kNameSlotsOffset + static_cast<std::size_t>(groups + teachers) * kShortRecordSize > image.size()) {
    services::ShowErrorById(kMsgDataError);
    return 0;
  }
  const std::size_t recordsStart = kNameSlotsOffset + static_cast<std::size_t>(groups + teachers) * kShortRecordSize;
  const std::size_t size = static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  // With 10 groups, 20 teachers and 6 periods, the records start at 1184 + 30 * 50 = 2684; a file
  // of 2720 bytes leaves 36, which is 2 records of 18.
  if ((image.size() - recordsStart) % size != 0) {
    services::ShowErrorById(kStrWrongLength);
    return 0;
  }
  const int added = static_cast<int>((image.size() - recordsStart) / size);
  const int current = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionRecordCountOffset);
  if (added + std::max(current, 0) >= static_cast<int>(kMaxSubstitutionRecords)) {
    services::ShowErrorById(kStrTooManySubstitutions);
    return 0;
  }
  CorrespondenceState& c = Correspondence();
  // These tables point into the image and are not copies, so the image must stay valid while the
  // correspondences are in use.
  c.other[model::kGroups] = {image.data() + kNameSlotsOffset, groups, kShortRecordSize};
  c.other[model::kTeachers] = {image.data() + kNameSlotsOffset + static_cast<std::size_t>(groups) * kShortRecordSize,
                               teachers, kShortRecordSize};
  c.reducedRecords = true;
  // Its destructor frees the maps and resets reducedRecords on each return from here on, also when
  // the user cancels the pairing.
  struct Restored {
    ~Restored() {
      FreeCorrespondenceMaps(kModeGroupsTeachers);
      Correspondence().reducedRecords = false;
    }
  } restored;
  if (ChooseCorrespondences(services::ShellState().mainWindow, kModeGroupsTeachers) == 0) return 0;
  Bytes records(image.begin() + static_cast<std::ptrdiff_t>(recordsStart), image.end());
  if (!MapRecords(records, periods) || !AppendRecords(records, periods, added)) return 0;
  model::MarkDataModified();
  return 1;
}

}  // namespace files
