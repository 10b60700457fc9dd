#include "files/timetable_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "files/byte_buffers.h"
#include "services/byte_fields.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"
#include "model/model.h"
#include "model/records/substitution_records.h"
#include "model/lists/unit_relations.h"

namespace files {
namespace {

constexpr int kFirstToPlaceSlot = 79;
constexpr int kNoneRecordTextBytes = model::kCodeOffset + model::kCodeLength;  // abbreviation, name and code
constexpr int kSubstitutionNoSubject = 4092;

Bytes Slice(ConstBytes file, std::size_t start, std::size_t length) {
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(start),
               file.begin() + static_cast<std::ptrdiff_t>(start + length));
}

template <std::size_t N>
void CopyInto(std::array<std::uint8_t, N>& target, ConstBytes file, std::size_t start) {
  std::memcpy(target.data(), file.data() + start, N);
}

void ReplaceCountedString(Bytes& list, int n, const std::string& text) {
  const auto offset = static_cast<std::size_t>(model::CountedStringOffset(list, n));
  const std::size_t length = std::min<std::size_t>(text.size(), 255);
  Bytes replacement(1 + length);
  replacement[0] = static_cast<std::uint8_t>(length);
  std::memcpy(replacement.data() + 1, text.data(), length);
  const auto at = list.begin() + static_cast<std::ptrdiff_t>(offset);
  list.insert(list.erase(at, at + 1 + list[offset]), replacement.begin(), replacement.end());
}

// Record 0 of rooms and teachers, "none", rebuilt as a new timetable has it.
void RebuildNoneRecord(Bytes& records, int kind, const std::string& name) {
  const int size = model::RecordSize(kind);
  if (records.size() < static_cast<std::size_t>(size)) records.resize(size, 0);
  const std::uint8_t keptRoomByte = records[model::kRoomField61Offset];
  std::fill(records.begin(), records.begin() + size, 0);
  std::fill(records.begin(), records.begin() + kNoneRecordTextBytes, ' ');
  std::memcpy(records.data() + model::kNameOffset, name.data(),
              std::min<std::size_t>(name.size(), model::kNameLength));
  model::SetLevel(records.data(), model::kNoLevel);
  if (kind == model::kRooms) {
    records[model::kRoomField61Offset] = keptRoomByte;
  } else {
    std::memcpy(records.data() + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions,
                sizeof model::kDefaultTeacherConditions);
  }
}

// A selection state whose eight sort keys do not give each priority 0..7
// once is replaced by the default state. A key's byte holds its priority and,
// in bit 7, the descending direction, which belongs to a valid key.
void RepairSelectionStates(std::array<std::uint8_t, kModelHeaderSize>& header) {
  std::array<std::uint8_t, kModelHeaderSize> defaults{};
  model::ResetModelHeader(defaults.data());
  for (int offset : {model::kBlockSelection3Offset, model::kUnitSelection3Offset}) {
    std::uint8_t* state = header.data() + offset;
    const std::uint8_t* keys = state + model::kSelectionSortKeysOffset;
    unsigned seen = 0;
    for (int i = 0; i < model::kSelectionSortKeyCount; ++i) {
      const int priority = keys[i] & ~model::kSortKeyDescending;
      if (priority < model::kSelectionSortKeyCount) seen |= 1u << priority;
    }
    if (seen != 0xFFu) std::memcpy(state, defaults.data() + offset, model::kSelectionStateSize);
  }
}

bool InRange(int maximum, int count) { return maximum < count; }

// Every number of a relation word or block second record names an existing
// unit or block.
bool RelationsValid(const Bytes& records, std::int64_t count, int headWords, int units) {
  std::size_t pos = 0;
  for (std::int64_t r = 0; r < count; ++r) {
    const int n = records[pos] & 0xFF;
    for (int w = 1; w < headWords + n; ++w) {
      const int number = services::ReadU16(records.data() + pos + 2 * w) & 0x7FFF;
      if (number < 1 || number > units) return false;
    }
    pos += 2u * (headWords + n);
  }
  return true;
}

bool ReferencesValid(const TimetableImage& image, const SectionMeasure& m) {
  const int subjects = ImageCount(image, model::kCountSubjects);
  const int groups = ImageCount(image, model::kCountGroups);
  const int rooms = std::max(1, ImageCount(image, model::kCountRooms));
  const int teachers = std::max(1, ImageCount(image, model::kCountTeachers));
  const auto blocks = static_cast<int>(m.blockCount);
  const auto units = static_cast<int>(m.unitCount);
  return InRange(m.maxima.subject, subjects) && InRange(m.maxima.group, groups) &&
         InRange(m.maxima.room, rooms) && InRange(m.maxima.teacher, teachers) &&
         m.maxima.classListBlock <= blocks &&
         RelationsValid(image.tables[model::kUnitRelationTable], m.unitCount, model::kUnitRelationFixedWords, units) &&
         RelationsValid(image.tables[model::kBlockSecondTable], m.blockCount, model::kSecondRecordFixedWords, blocks);
}

// Whether the bytes left, fewer than a substitution header, begin as one
// would: with the periods per day. They are a header cut short, not an
// absent section followed by the timetable notes (whose first byte is a
// length or their end, never followed by zeros).
bool CutSubstitutionHeader(ConstBytes rest, int periods) {
  static_assert(model::kSubstitutionPeriodsOffset == 0);
  std::array<std::uint8_t, 4> field{};
  services::WriteI32(field.data(), periods);
  const std::size_t shown = std::min(rest.size(), field.size());
  return shown > 0 && std::equal(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(shown), field.begin());
}

// The substitution section: absent (the window state of a fresh program)
// when its periods field differs from the timetable's periods per day or
// fewer than 144 bytes remain; a header cut short is damage.
int ReadSubstitutionSection(ConstBytes file, ByteCursor& cur, TimetableImage& image) {
  auto& header = image.substitutionHeader;
  const int periods = ImagePeriods(image);
  header.fill(0);
  model::ResetSubstitutionStates(header.data());
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, periods);
  if (!cur.Has(model::kSubstitutionHeaderSize)) return CutSubstitutionHeader(file.subspan(cur.Pos()), periods) ? kMsgDataError : 0;
  if (services::ReadI32(file.data() + cur.Pos() + model::kSubstitutionPeriodsOffset) != periods) return 0;
  CopyInto(header, file, cur.Pos());
  cur.Skip(model::kSubstitutionHeaderSize);
  const std::int64_t records = services::ReadI32(header.data() + model::kSubstitutionRecordCountOffset);
  std::int64_t words = services::ReadI32(header.data() + model::kSubstitutionWordCountOffset);
  // The list numbers records in 16 bits: a count from 32,767 on is damage.
  if (records < 0 || records >= model::kMaxSubstitutionRecords || words < 0) return kMsgDataError;
  model::RepairSubstitutionHeader(header.data());
  const auto recordBytes = static_cast<std::uint64_t>(records * model::SubstitutionRecordSize(periods));
  if (!cur.Has(recordBytes)) return kMsgDataError;
  image.tables[model::kSubstitutionRecordTable] = Slice(file, cur.Pos(), recordBytes);
  cur.Skip(recordBytes);
  if (!cur.Has(2ull * static_cast<std::uint64_t>(words))) return kMsgDataError;
  Bytes wordBytes = Slice(file, cur.Pos(), 2u * static_cast<std::size_t>(words));
  cur.Skip(wordBytes.size());
  words &= ~std::int64_t{1};
  wordBytes.resize(2u * static_cast<std::size_t>(words));
  const int subjects = ImageCount(image, model::kCountSubjects);
  for (std::size_t i = 0; i < wordBytes.size(); i += 4) {
    if (services::ReadU16(&wordBytes[i]) >= subjects) services::WriteU16(&wordBytes[i], kSubstitutionNoSubject);
    if (services::ReadU16(&wordBytes[i + 2]) > model::kNoLevel) services::WriteU16(&wordBytes[i + 2], model::kNoLevel);
  }
  services::WriteI32(header.data() + model::kSubstitutionWordCountOffset, static_cast<std::int32_t>(words));
  image.tables[model::kSubstitutionWordTable] = std::move(wordBytes);
  return 0;
}

void ReadNameList(ConstBytes file, const SectionMeasure& m, const ReaderTexts& texts,
                  TimetableImage& image) {
  image.nameList = Slice(file, m.nameListStart, m.nameListLength);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    ReplaceCountedString(image.nameList, kind * model::kLabelsPerKind + model::kFictitiousLevel, texts.fictitiousLabel);
    ReplaceCountedString(image.nameList, kind * model::kLabelsPerKind + kFirstToPlaceSlot,
                         texts.firstToPlaceLabel);
  }
}

void ReadElements(ConstBytes file, const SectionMeasure& m, const ReaderTexts& texts,
                  TimetableImage& image) {
  const bool keepCodes = !CodesActive(image.file.adminCodes);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    const std::size_t codeBytes = static_cast<std::size_t>(m.codeCounts[kind]) * kCodeRecordSize;
    // The codes sit just before the kind's marker byte, which precedes the records.
    const std::size_t codesStart = m.starts[kind] - 1 - codeBytes;
    image.file.codeRecords[kind] = keepCodes ? Slice(file, codesStart, codeBytes) : Bytes{};
    image.tables[kind] = Slice(file, m.starts[kind], m.lengths[kind]);
  }
  RebuildNoneRecord(image.tables[model::kRoomTable], model::kRooms, texts.noRoomName);
  RebuildNoneRecord(image.tables[model::kTeacherTable], model::kTeachers, texts.noTeacherName);
  // The "none" record always counts, also in a file that held none.
  for (int kind : {model::kRooms, model::kTeachers}) {
    if (ImageCount(image, kind) == 0) SetImageCount(image, kind, 1);
  }
}

void ReadListSections(ConstBytes file, const SectionMeasure& m, TimetableImage& image) {
  for (int slot : {model::kBlockTable, model::kTeacherClassListTable, model::kUnitTable, model::kUnitRelationTable,
                   model::kBlockSecondTable, model::kDistributionPairTable, model::kDistributionNoteTable}) {
    image.tables[slot] = Slice(file, m.starts[slot], m.lengths[slot]);
  }
}

// From the generating block map to the notes text.
int ReadTrailingSections(ConstBytes file, const SectionMeasure& m, TimetableImage& image,
                         TimetableReadResult& result) {
  ByteCursor cur(file, m.end);
  const std::uint64_t mapBytes = GeneratingBlockMapBytes(m.unitCount);
  if (!cur.Has(mapBytes)) return kMsgDataError;
  image.generatingBlockMap = Slice(file, cur.Pos(), mapBytes);
  cur.Skip(mapBytes);

  if (const int fault = ReadSubstitutionSection(file, cur, image); fault != 0) return fault;

  const std::size_t notes = NoteSectionLength(file.subspan(cur.Pos()), kTimetableNoteEnd);
  if (notes == 0) return kMsgDataError;
  image.tables[model::kTimetableNoteTable] = Slice(file, cur.Pos(), notes);
  cur.Skip(notes);

  image.file.sessionMap.clear();
  if (SessionMapActive(image.file.adminCodes)) {
    const std::uint64_t cells = static_cast<std::uint64_t>(ImageDays(image)) * ImagePeriods(image);
    const std::uint64_t bytes = SessionMapBytes(ImageCount(image, model::kCountGroups), cells);
    if (cur.Has(bytes)) {
      image.file.sessionMap = Slice(file, cur.Pos(), bytes);
      cur.Skip(bytes);
    } else {
      // A file saved while the map did not exist ends with its notes text;
      // bytes that are no text are the map cut short.
      std::string notes;
      if (CheckNotesText(file.subspan(cur.Pos()), notes) == kMsgNotText) return kMsgDataError;
      image.file.sessionMap.assign(bytes, 0);
    }
  }
  result.notesMessage = CheckNotesText(file.subspan(cur.Pos()), image.file.notesText);
  return 0;
}

}  // namespace

void ReadHeaderBlocks(ConstBytes file, HeaderBlocks& header) {
  CopyInto(header.screenFont, file, kScreenFontOffset);
  CopyInto(header.printOptions, file, kPrintOptionsOffset);
  CopyInto(header.periodFills, file, kDisplayBlockOffset);
  CopyInto(header.runOptions, file, kRunOptionsOffset);
  CopyInto(header.listLayouts, file, kListLayoutOffset);
}

int CheckFileFraming(ConstBytes file, int kindByte, int& version) {
  if (file.size() < 2) return kMsgDataError;
  version = file[kVersionOffset];
  const bool rightKind = file[kKindOffset] == kindByte;
  if (version == kCurrentVersion && rightKind) return 0;
  if (version >= 7 && version <= 29 && rightKind) return kMsgLooksLikeVersion;
  return kMsgDataError;
}

int CheckWeekShape(std::span<const std::uint8_t, kParameterBlockSize> parameters) {
  return model::WeekShapeValid(parameters.data()) ? 0 : kMsgDataError;
}

int CheckNotesText(ConstBytes bytes, std::string& text) {
  text.clear();
  if (bytes.empty()) return 0;
  if (bytes.size() > kMaxNotesText) return kMsgTooBigForEditing;
  std::size_t length = bytes.size();
  if (bytes[length - 1] == kCtrlZ) --length;
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint8_t c = bytes[i];
    if (c < 32 && c != 9 && c != 10 && c != 13) return kMsgNotText;
  }
  text.assign(reinterpret_cast<const char*>(bytes.data()), length);
  return 0;
}

TimetableReadResult ReadTimetableImage(ConstBytes file, const ParameterCheck& checkParameters,
                                       const ReaderTexts& texts, TimetableImage& image) {
  TimetableReadResult result;
  result.fault = CheckFileFraming(file, kTimetableKind, result.version);
  if (result.fault != 0) return result;
  SectionMeasure m;
  result.fault = MeasureTimetableSections(file, m);
  if (result.fault != 0) return result;

  ReadHeaderBlocks(file, image.file.header);
  CopyInto(image.printFonts, file, kPrintFontBlockOffset);
  CopyInto(image.file.header.reserved, file, kReservedBlockOffset);
  CopyInto(image.parameters, file, kParameterBlockOffset);
  // The days and periods as stored: clamped into range they would no longer
  // match the per-period sections that follow.
  result.fault = CheckWeekShape(image.parameters);
  if (result.fault != 0) return result;
  if (checkParameters(image.parameters) != 1) {
    result.fault = kFaultShown;
    return result;
  }
  result.fault = CheckWeekShape(image.parameters);
  if (result.fault != 0) return result;

  CopyInto(image.header, file, kModelHeaderOffset);
  RepairSelectionStates(image.header);
  SetImageCount(image, model::kCountBlocks, static_cast<int>(m.blockCount));
  SetImageCount(image, model::kCountUnits, static_cast<int>(m.unitCount));
  CopyInto(image.file.adminCodes, file, kAdminCodesOffset);
  image.file.courseRecords =
      Slice(file, kCourseRecordsOffset, m.nameListStart - kCourseRecordsOffset);

  ReadNameList(file, m, texts, image);
  ReadElements(file, m, texts, image);
  ReadListSections(file, m, image);
  result.fault = ReadTrailingSections(file, m, image, result);
  if (result.fault == 0 && !ReferencesValid(image, m)) result.fault = kMsgDataError;
  return result;
}

}  // namespace files
