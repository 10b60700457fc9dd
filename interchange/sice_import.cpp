// The import of a SICE export: a set of fixed-width text files in one
// folder (subjects, groups, teachers, rooms, activities, time slots). Each
// file has a header line and data lines beginning with '1'; every data line
// is kept as a record of its code table and, as the mode asks, becomes an
// element. The time slots build the periods of the day when all data are
// replaced.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/file_primitives.h"
#include "files/files.h"
#include "files/sice_export_file.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/choosers.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

namespace sice = files::sice;
using enum files::SiceFileIndex;

constexpr int kSiceKind = 76;
constexpr int kUndoSiceImport = 46;
constexpr int kStrNotSiceFile = 10631;
constexpr int kStrEndedBadly = 10633;       // "Exportación terminada incorrectamente"
constexpr int kStrReadingMark = 10634;      // "LEC ": the activity whose code the subjects take
constexpr int kSiceRelinkKeyWidth = 26;        // columns 0-19 and 170-175 of a subject
constexpr int kSiceSubjectTypeAt = 170;
constexpr int kSiceSubjectTypeWidth = 6;
constexpr int kSiceSubjectKeyWidth = 20;
constexpr int kSiceOrdinalWidth = 10;          // the subject's number in its code
constexpr int kSiceRelinkedCodeWidth = 11;
constexpr int kSicePeriodBytes = 12;

// The code table of a file and what its records give a new element: the
// code (its first columns, or the line's ordinal for subjects) placed at a
// place of the code field, the abbreviation and the name.
struct SiceFileLayout {
  int table;
  int width;  // of the record without its line feed
  int kind;
  int codeColumns;  // 0: the line's ordinal
  int codeAt;
  int abbreviationColumns;
  int nameAt;
  int nameColumns;
};

constexpr std::array<SiceFileLayout, 5> kSiceFileLayouts = {{
    {files::kSubjectTable, sice::kSubjectRecord - 1, model::kSubjects, 0, 0, 5, kSiceSubjectKeyWidth, 35},
    {files::kGroupTable, sice::kGroupRecord - 1, model::kGroups, sice::kCodeWidth, 0, 5, 0, sice::kCodeWidth},
    {files::kTeacherTable, sice::kTeacherRecord - 1, model::kTeachers, sice::kTeacherCodeWidth, 0, 4, 4, 35},
    {files::kRoomTable, sice::kRoomRecord - 1, model::kRooms, sice::kCodeWidth, 0, 5, 0, sice::kCodeWidth},
    {files::kActivityTable, sice::kActivityRecord - 1, model::kSubjects, sice::kActivityCodeWidth, sice::kActivityInCode, 4, 4, 35},
}};

std::optional<std::vector<std::uint8_t>> ReadSiceFile(const std::string& path, bool& readFailed) {
  std::optional<std::vector<std::uint8_t>> bytes = files::ReadWholeFile(path, kLargestDataExport);
  readFailed = !bytes;
  return bytes;
}

// The file of the index in the folder of `path` (its name looked up without
// regard to case); when it is not there, "No se encuentra el archivo" and
// the open dialog until an existing file is chosen. `path` names the file
// read; nothing when the dialog was cancelled or the read failed, and then
// `readFailed` tells which.
std::optional<std::vector<std::uint8_t>> OpenSiceFile(int index, std::string& path, bool& readFailed) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::vector<std::string> names = {files::SiceFileName(index)};
  if (index == kSiceGroups) names.push_back(files::SiceGroupsOtherName());
  path = (folder / names.front()).string();
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string upper = platform::UpperCase1252(it->path().filename().string());
    if (std::find(names.begin(), names.end(), upper) == names.end()) continue;
    path = it->path().string();
    return ReadSiceFile(path, readFailed);
  }
  platform::FileChooserSpec spec;
  spec.owner = services::ShellState().mainWindow;
  spec.filters = {{"*.txt", "*.txt"}};
  spec.defaultExtension = "txt";
  spec.startFolder = folder;
  spec.proposedName = names.front();
  spec.fileMustExist = true;
  for (;;) {
    services::ShowErrorByIdWithText(services::kStrFileNotFound, path, '\n');
    services::EnterModalState();
    const std::optional<platform::FileChoice> choice = platform::ChooseFileToOpen(spec);
    services::LeaveModalState();
    if (!choice) return std::nullopt;
    path = choice->path.string();
    if (files::FileExists(path)) return ReadSiceFile(path, readFailed);
  }
}

class SiceImport {
 public:
  SiceImport(std::span<const std::uint8_t> text, const std::string& path) : path_(path), subjects_(text) {
    run_.system = files::kSice;
  }

  bool Begin() {
    return !RefuseForeignFile(subjects_.HoldsHeader(), kStrNotSiceFile) &&
           BeginAdministrationImport(run_, kUndoSiceImport, path_, [this] {
      ReadRelinkingTable();
      return true;
    });
  }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  void ReadRelinkingTable();
  bool ReadDataFile(int index, const files::SiceExportFile& file, std::size_t first);
  void TakeLine(int index, std::string_view record, int ordinal);
  void RelinkSubjects(std::string_view record, int ordinal);
  void MarkLectures(std::string_view record);
  bool ReadOtherFile(int index);
  bool ReadTimeSlots();
  void MergeSlot(std::string_view line);
  bool End();

  std::string path_;
  files::SiceExportFile subjects_;
  AdministrationImport run_;
  CodeTableWriter table_;
  NewElement element_;
  std::vector<std::string> relinking_;  // 26 characters per record of the old subjects' table
  std::vector<bool> relinked_;          // the existing subjects already given their new number
  int firstNewSubject_ = 0;
  int newSubjects_ = 0;
  bool lecturesMarked_ = false;
  bool reserved_ = false;  // room was made for the elements of the file being read
  bool complete_ = false;
  int periods_ = 0;
};

void SiceImport::ReadRelinkingTable() {
  if (!files::CodesActiveFor(files::kSice) || ModeAddsKind(run_.mode, model::kSubjects)) return;
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(files::kSubjectTable, sice::kSubjectRecord, true);
  if (!table) return;
  for (std::size_t at = 0; at < table->size(); at += sice::kSubjectRecord) {
    const char* record = reinterpret_cast<const char*>(table->data() + at);
    relinking_.push_back(std::string(record, kSiceSubjectKeyWidth) + std::string(record + kSiceSubjectTypeAt, kSiceSubjectTypeWidth));
  }
}

int SiceImport::Run() {
  int count = 0;
  const std::size_t first = subjects_.CheckSiceFileHeader(kSiceSubjects, count);
  if (first != 0) {
    relinked_.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), false);
    firstNewSubject_ = model::ElementCountOfKind(model::kSubjects);
    reserved_ = ModeAddsKind(run_.mode, model::kSubjects) && ReserveNewElements(model::kSubjects, count);
    if (table_.CreateCodeTableFile(files::kSubjectTable) && ReadDataFile(kSiceSubjects, subjects_, first)) {
      newSubjects_ = model::ElementCountOfKind(model::kSubjects) - firstNewSubject_;
      if (ReadOtherFile(kSiceGroups) && ReadOtherFile(kSiceTeachers) && ReadOtherFile(kSiceRooms) &&
          ReadOtherFile(kSiceActivities)) {
        complete_ = ReadTimeSlots();
      }
    }
  }
  return End() ? 1 : 0;
}

// The file of the index, checked and read into its table. The rooms may be
// missing or not be a rooms file: their table stays empty and the import goes
// on; a rooms file that cannot be read ends it as any other.
bool SiceImport::ReadOtherFile(int index) {
  const bool rooms = index == kSiceRooms;
  const int table = kSiceFileLayouts[static_cast<std::size_t>(index)].table;
  if (rooms && !table_.CreateCodeTableFile(table)) return false;
  std::string path = path_;
  bool readFailed = false;
  const std::optional<std::vector<std::uint8_t>> bytes = OpenSiceFile(index, path, readFailed);
  if (!bytes) return rooms && !readFailed;
  const files::SiceExportFile file(*bytes);
  int count = 0;
  const std::size_t first = file.CheckSiceFileHeader(index, count);
  if (first == 0) return rooms;
  if (!rooms && !table_.CreateCodeTableFile(table)) return false;
  const int kind = kSiceFileLayouts[static_cast<std::size_t>(index)].kind;
  reserved_ = ModeAddsKind(run_.mode, kind) && ReserveNewElements(kind, count);
  return ReadDataFile(index, file, first);
}

// Every data line from the first one: its record written, its element made.
bool SiceImport::ReadDataFile(int index, const files::SiceExportFile& file, std::size_t first) {
  const SiceFileLayout& layout = kSiceFileLayouts[static_cast<std::size_t>(index)];
  CodeRecord record(layout.width + 1);
  int ordinal = 0;
  for (const std::string_view line : file.DataLines(first)) {
    record.Blank();
    record.PutRaw(0, line.substr(0, static_cast<std::size_t>(layout.width)));
    if (!table_.Write(record.Bytes(), run_)) return false;
    TakeLine(index, record.Bytes(), ++ordinal);
  }
  return true;
}

// A new element of the line's kind when the mode adds it; subjects not
// added may instead take their new numbers from the line.
void SiceImport::TakeLine(int index, std::string_view record, int ordinal) {
  const SiceFileLayout& layout = kSiceFileLayouts[static_cast<std::size_t>(index)];
  if (index == kSiceActivities) MarkLectures(record);
  if (!ModeAddsKind(run_.mode, layout.kind)) {
    if (index == kSiceSubjects && !relinking_.empty()) RelinkSubjects(record, ordinal);
    return;
  }
  if (!element_.Start(layout.kind, reserved_)) return;
  std::uint8_t* r = element_.Bytes();
  const std::string code = layout.codeColumns == 0 ? std::to_string(ordinal) : std::string(record.substr(0, static_cast<std::size_t>(layout.codeColumns)));
  PutElementText(r, model::kCodeOffset + layout.codeAt, model::kCodeLength - layout.codeAt, code);
  PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, record.substr(0, static_cast<std::size_t>(layout.abbreviationColumns)));
  PutElementText(r, model::kNameOffset, model::kNameLength, record.substr(static_cast<std::size_t>(layout.nameAt), static_cast<std::size_t>(layout.nameColumns)));
  element_.Count();
  element_.End();
}

int SiceLeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  int number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && number < 1000000; ++at) number = number * 10 + (text[at] - '0');
  return number;
}

// The subjects that bore the old number of the line's subject (found by its
// code and type in the old table) take the line's number.
void SiceImport::RelinkSubjects(std::string_view record, int ordinal) {
  const std::string key = std::string(record.substr(0, kSiceSubjectKeyWidth)) + std::string(record.substr(kSiceSubjectTypeAt, kSiceSubjectTypeWidth));
  const auto old = std::find_if(relinking_.begin(), relinking_.end(),
                                [&key](const std::string& entry) { return model::CompareTextNoCase(entry.data(), key.data(), kSiceRelinkKeyWidth) == 0; });
  if (old == relinking_.end()) return;
  const int oldNumber = static_cast<int>(old - relinking_.begin()) + 1;
  for (std::size_t subject = 0; subject < relinked_.size(); ++subject) {
    std::uint8_t* code = model::SubjectRecord(static_cast<int>(subject)) + model::kCodeOffset;
    if (relinked_[subject] || SiceLeadingNumber(std::string_view(reinterpret_cast<const char*>(code), kSiceOrdinalWidth)) != oldNumber) continue;
    relinked_[subject] = true;
    PutElementText(code, 0, kSiceRelinkedCodeWidth, std::to_string(ordinal));
  }
}

// The first reading activity gives its code to the subjects of the subjects
// file, once.
void SiceImport::MarkLectures(std::string_view record) {
  if (lecturesMarked_ || newSubjects_ == 0 || !ModeAddsKind(run_.mode, model::kSubjects)) return;
  if (platform::UpperCase1252(record.substr(0, sice::kActivityCodeWidth)) != services::LoadResString(kStrReadingMark)) return;
  lecturesMarked_ = true;
  for (int subject = firstNewSubject_; subject < firstNewSubject_ + newSubjects_; ++subject) {
    std::copy_n(record.begin(), sice::kActivityCodeWidth, model::SubjectRecord(subject) + model::kCodeOffset + sice::kActivityInCode);
  }
}

// The time slots: each kept in the periods table and, when all data are
// replaced, merged into the periods of the day.
bool SiceImport::ReadTimeSlots() {
  std::string path = path_;
  bool readFailed = false;
  const std::optional<std::vector<std::uint8_t>> bytes = OpenSiceFile(kSiceSlots, path, readFailed);
  if (!bytes) return false;
  const files::SiceExportFile file(*bytes);
  int count = 0;
  const std::size_t first = file.CheckSiceFileHeader(kSiceSlots, count);
  if (first == 0 || !table_.CreateCodeTableFile(files::kPeriodTable)) return false;
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing && count >= 1) BlankPeriodCodes();
  CodeRecord record(sice::kPeriodRecord);
  for (const std::string_view line : file.SlotLines(first)) {
    record.PutRaw(0, std::string(line.substr(4, 4)) + std::string(line.substr(1, 3)) + std::string(line.substr(8, 3)) + ":" +
                         std::string(line.substr(11, 4)) + ":" + std::string(line.substr(15, 2)));
    if (!table_.Write(record.Bytes(), run_)) return false;
    if (replacing && periods_ < model::kMaxPeriods && (periods_ + 1) * model::DayCount() <= model::kMaxCells) MergeSlot(line);
  }
  if (periods_ > 0 && periods_ < model::kMaxPeriods && model::DayCount() * periods_ <= model::kMaxCells) ApplyImportedPeriodCount(periods_);
  return true;
}

// The slot joins the periods, kept in order of start and then end; a slot
// of a period already there only names it when it is Monday's.
void SiceImport::MergeSlot(std::string_view line) {
  const int start = files::ParseHhmmMinutes(line.substr(9, 4));
  const int end = files::ParseHhmmMinutes(line.substr(13, 4));
  if (start < 0 || end < 0 || start >= end) return;
  std::uint8_t* codes = model::Parameters() + model::kPeriodCodesOffset;
  const auto startOf = [](int p) { return model::ParameterWord(model::kPeriodStartOffset + 2 * p); };
  const auto endOf = [](int p) { return model::ParameterWord(model::kPeriodEndOffset + 2 * p); };
  int at = 0;
  for (; at < periods_; ++at) {
    if (startOf(at) == start && endOf(at) == end) {
      if (line[8] == 'L') std::copy_n(line.begin() + 4, sice::kTeacherCodeWidth, codes + kSicePeriodBytes * at);
      return;
    }
    if (startOf(at) > start || (startOf(at) == start && endOf(at) > end)) break;
  }
  for (int p = periods_; p > at; --p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, startOf(p - 1));
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, endOf(p - 1));
    std::copy_n(codes + kSicePeriodBytes * (p - 1), kSicePeriodBytes, codes + kSicePeriodBytes * p);
  }
  SetImportedPeriod(at, line.substr(4, sice::kTeacherCodeWidth), start, end);
  ++periods_;
}

// A set read only in part puts the school back.
bool SiceImport::End() {
  table_.Close();
  if (!KeepImportedSchool(run_, complete_ ? ImportEnd::Whole : ImportEnd::Stopped, kStrNotSiceFile)) {
    if (!complete_) services::ShowNoticeById(kStrEndedBadly);
    return false;
  }
  KeepOrDropCodeSet(true);
  if (run_.mode == kImportReplacing) RebuildDaysAfterReplacing();
  MarkImportedData();
  services::ShowNoticeById(kStrImportDone);
  return true;
}

}  // namespace

void RegisterSiceImport() { RegisterAdministrationImport<SiceImport>(kSiceKind); }

}  // namespace interchange
