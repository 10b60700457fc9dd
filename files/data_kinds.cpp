#include "files/shown_file_name.h"
#include "files/data_kinds.h"

#include <array>
#include <map>

#include "files/byte_buffers.h"
#include "files/file_messages.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"
#include "files/element_files.h"
#include "files/file_replace.h"
#include "files/files.h"
#include "files/head_length_bound.h"
#include "files/small_formats.h"
#include "files/settings_file.h"
#include "files/timetable_environment.h"
#include "files/timetable_layout.h"
#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "files/timetable_writer.h"
#include "model/records/element_record.h"
#include "model/model.h"
#include "model/lists/placing_selection.h"
#include "platform/os.h"
#include "platform/text1252.h"

namespace files {
namespace {

constexpr std::array<std::string_view, 17> kMaskTable1 = {
    "*.asd", "*.grd", "*.aud", "*.prd", "*.hod", "*.ind", "*.tod", "*.aad", "*.imd",
    "*.bld", "*.und", "*.imp", "*.txt", "*.dbf", "*.txt", "*.txt", "*.tod"};
constexpr std::array<std::string_view, 15> kMaskTable2 = {
    "*.bda", "*.bdg", "*.bdl", "*.bdp", "*.bdh", "*.htm", "*.cod", "*.pal",
    "*.dbf", "*.fue", "*.xml", "*.cdg", "*.txt", "*.sus", "*.aam"};

constexpr int kStrHiddenValues = 269;
constexpr int kStrFictitious = 4237;
constexpr int kStrFirstToPlace = 4317;
constexpr int kStrNoRoom = 1;
constexpr int kStrNoTeacher = 2;

struct Registry {
  std::map<int, DataKindReader> readers;
  std::map<int, std::uint64_t> largest;
  std::map<int, DataKindWriter> writers;
  std::map<int, DataKindImporter> importers;
};

Registry& Kinds() {
  static Registry registry;
  return registry;
}

ReaderTexts LoadReaderTexts() {
  const auto text = [](int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); };
  return {text(kStrFictitious), text(kStrFirstToPlace), text(kStrNoRoom), text(kStrNoTeacher)};
}

// A fault of a timetable read from a file, with the file's path on the next
// line: the user sees which file it was.
void ShowFault(int fault, const std::string& path) {
  if (fault != kFaultShown) services::ShowErrorByIdWithText(fault, FileNameShownFor(path), '\n');
}

int LoadTimetable(std::span<const std::uint8_t> bytes, const std::string& path) {
  TimetableImage image;
  const TimetableReadResult result = ReadTimetableImage(
      bytes, [](std::span<std::uint8_t> pb) { return ValidateParameterBlock(pb); }, LoadReaderTexts(),
      image);
  if (result.fault != 0) {
    ShowFault(result.fault, path);
    return 0;
  }
  ApplyTimetableImage(std::move(image));
  if (result.notesMessage != 0) services::ShowErrorById(result.notesMessage);
  NotifyTimetableLoaded();
  return 1;
}

int DispatchRead(int kind, std::span<const std::uint8_t> bytes, const std::string& path) {
  switch (kind) {
    case kKindEnvironment: return LoadEnvironment(bytes);
    case kKindTimetable: return LoadTimetable(bytes, path);
    case kKindNotesText: return LoadNotesText(bytes);
    case kKindPrintLabels: return LoadPrintLabels(bytes);
    case kKindRoomLists: return LoadRoomLists(bytes);
    case kKindPrintFonts: return LoadPrintFonts(bytes);
    case kKindColourTables: return LoadColourTables(bytes);
    case kKindPalette: return LoadPalette(bytes);
    case kKindGroupRoomMatrix: return LoadGroupRoomMatrix(bytes, path);
    default: break;
  }
  const auto found = Kinds().readers.find(kind);
  if (found == Kinds().readers.end()) {
    services::ShowErrorById(kMsgKindNotServed);
    return 0;
  }
  return found->second(bytes, path, kind);
}

// The whole file of the kind, or nothing after a message.
std::optional<Bytes> BuildFileBytes(int kind) {
  if (kind == kKindTimetable) {
    TimetableImage image;
    if (!CaptureWholeTimetable(image)) {
      services::ShowErrorById(kMsgDataError);
      return std::nullopt;
    }
    return SerializeTimetableImage(image);
  }
  if (kind == kKindEnvironment) return SerializeEnvironment(TimetableFile().header, model::Model().parameters);
  if (kind == kKindNotesText) {
    Bytes notes;
    WriteNotesText(notes);
    return notes;
  }
  if (kind == kKindPrintFonts) return PrintFontsBytes();
  if (kind == kKindRoomLists) return RoomListsBytes();
  if (kind == kKindPrintLabels) return PrintLabelsBytes();
  if (kind == kKindColourTables) return ColourTablesBytes();
  if (kind == kKindPalette) return PaletteBytes();
  if (kind == kKindGroupRoomMatrix) return GroupRoomMatrixBytes();
  if (kind == kKindTeacherClassesText) return TeacherClassesText();
  if (kind == kKindBlocksText || kind == kKindUnitsText) return SelectedRecordsText(kind);
  const auto found = Kinds().writers.find(kind);
  if (found == Kinds().writers.end()) {
    services::ShowErrorById(kMsgKindNotServed);
    return std::nullopt;
  }
  Bytes out;
  if (kind < kFramedKindLimit) {
    out.push_back(kCurrentVersion);
    out.push_back(static_cast<std::uint8_t>(kind == kKindPartialBlocks || kind == kKindPartialUnits ? kKindTimetable : kind));
  }
  if (!found->second(out, kind)) return std::nullopt;
  return out;
}

// Appends to a text file: a final Ctrl+Z of the old text is overwritten. The
// old text and the new one are written together as a new file first.
int AppendToFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (!FileExists(path)) return ReplaceFileWithBytes(path, bytes, kWriteNoBackup);
  std::optional<Bytes> whole = ReadWholeFile(path);
  if (!whole) return -1;
  if (!whole->empty() && whole->back() == kCtrlZ) whole->pop_back();
  whole->insert(whole->end(), bytes.begin(), bytes.end());
  return ReplaceFileWithBytes(path, *whole, kWriteNoBackup);
}

// The largest file of the kind: the fixed sizes of the environment, the
// print fonts, the colour tables and the print labels; the notes text the
// editor takes; for a palette far more than 256 colour lines take in any
// spacing; the element files, room lists and files of selected blocks or
// units at what their counts allow; the kinds whose readers register a
// bound at it; else the largest timetable, which no other file read whole
// outgrows.
constexpr std::uint64_t kLargestPaletteFile = 65536;
// An element file: the framing and the ModelHeader, the kind's labels at 255
// characters, its marker and the byte after it, and its records at the
// kind's maximum (groups with as many extra records).
constexpr std::uint64_t LargestElementFile(int kind) {
  return kHeaderBlocksOffset + kModelHeaderSize + model::kLabelsPerKind * 256ull + 2 +
         (kind == model::kGroups ? 2ull : 1ull) * model::kElementMaxima[kind] * model::kRecordSizes[kind];
}
// Selected blocks or units: the framing with every element section, then
// one list of 32,000 records with their relation records.
constexpr std::uint64_t kLargestPartialListFile = kCourseRecordsOffset + kMaxCourseRecords * kCourseRecordSize +
                                                  kLargestElementSections + kLargestEntrySection +
                                                  static_cast<std::uint64_t>(kMaxEntryRecords) * (2 * 255 + 2);
constexpr std::uint64_t kPrintLabelsFileSize = kHeaderBlocksOffset + kPrintLabelCount * kPrintLabelSize;
// The framing, the group count, and a room list for every subject and group.
constexpr std::uint64_t kLargestRoomListsFile =
    kHeaderBlocksOffset + 1 + static_cast<std::uint64_t>(kRoomListSize) * (model::kElementMaxima[model::kSubjects] + 255);

std::uint64_t LargestFileOfKind(int kind) {
  switch (kind) {
    case kKindEnvironment: return kEnvironmentFileSize;
    case kKindPrintFonts: return kPrintFontFileSize;
    case kKindColourTables: return static_cast<std::uint64_t>(kColourRecordSize) * kColourRecordCount;
    case kKindPalette: return kLargestPaletteFile;
    case kKindPrintLabels: return kPrintLabelsFileSize;
    case kKindNotesText: return kMaxNotesText;
    case kKindRoomLists: return kLargestRoomListsFile;
    case kKindPartialBlocks:
    case kKindPartialUnits: return kLargestPartialListFile;
    default: break;
  }
  const int elementKind = kind & ~kKindAppendElementsBase;
  if (elementKind >= kKindFirstElementFile && elementKind <= kKindLastElementFile) return LargestElementFile(elementKind);
  const auto found = Kinds().largest.find(kind);
  return found == Kinds().largest.end() ? kLargestTimetableFile : found->second;
}

bool SubjectShowsHiddenValues(model::ConstRecord r) { return (model::SubjectFlags(r) & 0x20) != 0; }

bool RoomShowsHiddenValues(model::ConstRecord r) {
  const int equivalent = model::RoomEquivalentNext(r);
  return !((equivalent == 0 || equivalent == 255) && (model::RoomField61(r) & 0x7F) == 0 &&
           model::RoomAssociatedMultiple(r) == 0 && model::RoomMultiple(r) == 0 && model::RoomNextLarger(r) == 0);
}

bool TeacherShowsHiddenValues(model::ConstRecord r) {
  const auto defaults = [](int offset) {
    return model::kDefaultTeacherConditions[offset - model::kTeacherConditionsOffset];
  };
  bool plain = (r[model::kTeacherConditionsOffset] & 0xF3) == 0xE0 && model::TeacherSameTimetableNext(r) == 0 &&
               r[164] == 0 && services::ReadU16(r + 166) == 48;
  for (int i = 147; plain && i <= 156; ++i) plain = r[i] == defaults(i);
  for (int i = 166; plain && i <= 211; ++i) plain = i == 168 || r[i] == defaults(i);
  return !plain;
}

}  // namespace

namespace {

std::string& ReadPath() {
  static std::string path;
  return path;
}

}  // namespace

const std::string& PathBeingRead() { return ReadPath(); }

void ReportWrongLength(const std::string& path) {
  if (path.empty()) {
    services::ShowErrorById(kStrWrongLength);
  } else {
    services::ShowErrorByIdWithText(kStrWrongLength, path, '\n');
  }
}

namespace {

// A file longer than its bound: "Longitud no requerida de archivo" with the
// path, or the message of the kind's own reader without it.
void ReportTooLong(int tooLong, const std::string& path) {
  if (tooLong == kStrWrongLength) {
    ReportWrongLength(path);
  } else {
    services::ShowErrorById(tooLong);
  }
}

// How long a file may be: a bound of its kind and, for the kinds whose head
// counts what follows it, the bound that its head's counts give.
struct LengthBound {
  std::uint64_t largest = 0;
  std::size_t headSize = 0;
  std::uint64_t (*forHead)(ConstBytes head) = nullptr;
};

LengthBound LengthBoundOfKind(int kind) {
  if (kind == kKindTimetable) return {kLargestTimetableFile, kTimetableHeadSize, LargestTimetableFor};
  if (kind == kDataFileKind) return {LargestFileOfKind(kind), kDataFileHeadSize, LargestDataFileFor};
  return {LargestFileOfKind(kind)};
}

// Whether a file of `size` bytes is longer than its head lets it be; the
// head is read for that, nothing more.
bool LongerThanItsHeadAllows(FileHandle file, std::uint64_t size, const LengthBound& bound) {
  if (bound.forHead == nullptr || size < bound.headSize) return false;
  Bytes head(bound.headSize);
  return ReadFileAt(file, 0, head) == static_cast<long>(head.size()) && size > bound.forHead(head);
}

std::optional<Bytes> ReadOpenFileRefusing(FileHandle file, const LengthBound& bound, const std::string& path, int tooLong) {
  const std::uint64_t largest = bound.largest;
  const std::int64_t size = platform::FileSize(file);
  if (size < 0) {
    services::ShowErrorById(kStrReadError);
    return std::nullopt;
  }
  if (static_cast<std::uint64_t>(size) > largest || LongerThanItsHeadAllows(file, static_cast<std::uint64_t>(size), bound)) {
    ReportTooLong(tooLong, path);
    return std::nullopt;
  }
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  std::array<std::uint8_t, 65536> chunk;
  for (;;) {
    const long got = ReadFileAt(file, static_cast<std::int64_t>(bytes.size()), chunk);
    if (got < 0) return std::nullopt;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    // A file that grew past its bound while it was read is refused too.
    if (bytes.size() > largest) {
      ReportTooLong(tooLong, path);
      return std::nullopt;
    }
    if (got < static_cast<long>(chunk.size())) break;
  }
  if (bytes.size() < static_cast<std::uint64_t>(size)) {
    services::ShowErrorById(kStrReadError);
    return std::nullopt;
  }
  return bytes;
}

std::optional<Bytes> ReadWholeFileRefusing(const std::string& path, const LengthBound& bound, int tooLong) {
  FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting, platform::FileAccess::Read);
  if (file == kNoFile) {
    services::ShowErrorById(kStrReadError);
    return std::nullopt;
  }
  // What a save of this file left when it was cut short goes now.
  platform::RemoveTemporaryFilesOf(platform::FollowLinks(path));
  std::optional<Bytes> bytes = ReadOpenFileRefusing(file, bound, path, tooLong);
  CloseFileChecked(file);
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadOpenFileWhole(FileHandle file, std::uint64_t largest, const std::string& path) {
  return ReadOpenFileRefusing(file, {largest}, path, kStrWrongLength);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uint64_t largest) {
  return ReadWholeFileRefusing(path, {largest}, kStrWrongLength);
}

std::optional<std::vector<std::uint8_t>> ReadTimetableFileWhole(const std::string& path) {
  return ReadWholeFileRefusing(path, LengthBoundOfKind(kKindTimetable), kStrWrongLength);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  return ReadWholeFile(path, kLargestTimetableFile);
}

std::string_view DataFileMask(int kind) {
  if (kind < 0) return kMaskTable1[0];
  return kMaskTable1[kind <= 16 ? kind : kind & 15];
}

std::string_view InterchangeFileMask(int kind) {
  const int slot = kind & 15;
  return slot < static_cast<int>(kMaskTable2.size()) ? kMaskTable2[slot] : kMaskTable2[0];
}

bool IsTextFile(std::string_view path) {
  const std::string_view extension = path.substr(FindExtensionDot(path));
  return extension.size() == 4 && std::equal(extension.begin(), extension.end(), ".txt",
                                             [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void RegisterDataKindReader(int kind, DataKindReader reader, std::uint64_t largest) {
  Kinds().readers[kind] = std::move(reader);
  if (largest != 0) Kinds().largest[kind] = largest;
}
void RegisterDataKindWriter(int kind, DataKindWriter writer) { Kinds().writers[kind] = std::move(writer); }
void RegisterDataKindImporter(int kind, DataKindImporter importer) {
  Kinds().importers[kind] = std::move(importer);
}

const DataKindImporter* FindDataKindImporter(int kind) {
  const auto found = Kinds().importers.find(kind);
  return found == Kinds().importers.end() ? nullptr : &found->second;
}

int LoadDataFile(int kind, const std::string& path) {
  std::optional<Bytes> bytes;
  {
    const services::WaitCursor wait;
    // A notes text longer than the editor takes is refused as its reader
    // refuses it.
    bytes = ReadWholeFileRefusing(path, LengthBoundOfKind(kind), kind == kKindNotesText ? kMsgTooBigForEditing : kStrWrongLength);
  }
  if (!bytes) return 0;
  if (kind <= 31 && (kind & 15) < kFramedKindLimit) {
    int version = 0;
    const bool partial = kind == kKindPartialBlocks || kind == kKindPartialUnits;
    int fault = CheckFileFraming(*bytes, partial ? kKindTimetable : kind & 15, version);
    if (fault != 0 && kind == kKindPrintLabels && version >= 7 && version <= 18) fault = 0;
    if (fault == kMsgLooksLikeVersion) {
      services::ShowErrorByIdWithText(kMsgLooksLikeVersion, std::to_string(version) + "\n" + path, ' ');
      return 0;
    }
    if (fault != 0) {
      services::ShowErrorByIdWithText(fault, FileNameShownFor(path), '\n');
      return 0;
    }
  }
  ReadPath() = path;
  const int taken = DispatchRead(kind, *bytes, path);
  ReadPath().clear();
  if (taken == 1) model::UpdatePlacingSelectionFlag();
  if (taken == 1 && kind < 32 && (kind & 15) < 7) WarnHiddenEditionValues();
  return taken;
}

int WriteDataFile(int kind, const std::string& path, int mode) {
  std::optional<Bytes> bytes;
  {
    const services::WaitCursor wait;
    bytes = BuildFileBytes(kind);
  }
  if (!bytes) return -1;
  if (mode == kWriteAppend && !IsTextFile(path)) mode = kWriteKeepBackup;
  int written = 0;
  {
    const services::WaitCursor wait;
    written = mode == kWriteAppend ? AppendToFile(path, *bytes) : ReplaceFileWithBytes(path, *bytes, mode);
  }
  if (written == 1 && (kind == kKindBlocksText || kind == kKindUnitsText)) services::ShowNoticeById(kStrDone);
  return written;
}

std::string BackupFileName(std::string_view path) {
  constexpr std::string_view kPlusMinus = "\xC2\xB1";  // "±" in UTF-8 file names
  const std::size_t dot = FindExtensionDot(path);
  std::string name(path.substr(0, dot));
  std::string_view extension = dot < path.size() ? path.substr(dot + 1) : std::string_view{};
  name += '.';
  name += extension.substr(0, 2);
  name += kPlusMinus;
  return name;
}

void WarnHiddenEditionValues() {
  bool found = false;
  for (int i = 0; !found && i < model::ElementCountOfKind(model::kSubjects); ++i) {
    found = SubjectShowsHiddenValues(model::SubjectRecord(i));
  }
  for (int i = 0; !found && i < model::ElementCountOfKind(model::kRooms); ++i) {
    found = RoomShowsHiddenValues(model::RoomRecord(i));
  }
  for (int i = 0; !found && i < model::ElementCountOfKind(model::kTeachers); ++i) {
    found = TeacherShowsHiddenValues(model::TeacherRecord(i));
  }
  if (found) services::ShowNoticeById(kStrHiddenValues);
}

}  // namespace files
