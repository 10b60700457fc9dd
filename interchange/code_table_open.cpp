// Opening a table of the active code set: when it is missing, the user may
// show where the code set went (the base name follows the folder picked) or
// drop the reference to it.
#include <algorithm>

#include "files/admin_codes.h"
#include "files/exact_read.h"
#include "files/file_primitives.h"
#include "files/notifications.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "platform/choosers.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace interchange {
namespace {

constexpr int kStrFileNotFound = 163;        // "No se encuentra el archivo"
constexpr int kStrDropCodeSet = 433;         // "¿Borrar la referencia a los archivos de códigos?"
constexpr int kStrCodeFolderTooLong = 4107;  // the folder's name leaves no room for the table names
constexpr int kCodeFilesMoved = 6;           // ModifiedFlags bits 1 and 2

platform::WindowHandle DefaultOwner() {
  const services::ShellStateData& shell = services::ShellState();
  return shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
}

void ReportMissingFile(const std::filesystem::path& path) {
  services::ShowErrorByIdWithText(kStrFileNotFound, platform::Utf8From1252(path.string()), '\n');
}

std::optional<platform::FileChoice> AskForMovedTable(platform::WindowHandle owner, int index) {
  const std::string mask = "*" + std::string(files::CodeTableExtension());
  platform::FileChooserSpec spec;
  spec.owner = owner;
  spec.filters = {{mask, mask}};
  spec.defaultExtension = std::string(files::CodeTableExtension().substr(1));
  spec.proposedName = platform::Utf8From1252(files::LocateCodeTable(index).fileName);
  // A folder that is not there (a code set written on another machine)
  // gives way to the timetable's own folder.
  std::string start = files::CodeTablePath(index).string();
  if (files::GetDialogStartFolder(start) && std::filesystem::is_directory(start)) {
    spec.startFolder = start;
  } else {
    spec.startFolder = std::filesystem::path(services::ShellState().currentFilePath).parent_path();
  }
  spec.pathMustExist = true;
  services::EnterModalState();
  std::optional<platform::FileChoice> choice = platform::ChooseFileToOpen(spec);
  services::LeaveModalState();
  return choice;
}

// The timetable names its code set differently: it must be saved, and the
// status line shows the new name at once.
void CodeSetReferenceChanged() {
  model::Model().modifiedFlags |= kCodeFilesMoved;
  if (files::Notifications().fileStatusChanged) files::Notifications().fileStatusChanged();
}

// Cancelling the search may drop the code set: the timetable keeps its
// element codes but no longer looks for the tables.
void OfferToDropCodeSet() {
  if (services::AskYesNoById(kStrDropCodeSet, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return;
  }
  files::SetCodeSetNumber(0);
  CodeSetReferenceChanged();
}

// The base name moves to the folder picked, keeping its file part.
bool MoveCodeSetTo(const std::filesystem::path& folder, int index) {
  std::string fileName = files::LocateCodeTable(index).fileName;
  fileName.resize(fileName.size() - std::min(fileName.size(), static_cast<std::size_t>(files::kCodeTableSuffixLength)));
  std::string base = (folder / fileName).string();
  if (!files::SetCodeFilesBaseName(base)) {
    services::ShowErrorByIdWithText(kStrCodeFolderTooLong, platform::Utf8From1252(folder.string()), '\n');
    return false;
  }
  CodeSetReferenceChanged();
  return true;
}

// The whole table, refused (with the message) when larger than any code set
// holds; nothing after a failed open or read.
std::optional<std::vector<std::uint8_t>> ReadWholeCodeTable(int index, platform::WindowHandle owner) {
  platform::FileHandle file = OpenCodeTableFile(index, owner);
  if (file == platform::kNoFile) return std::nullopt;
  const std::int64_t size = platform::FileSize(file);
  if (size < 0 || size > kLargestCodeTable) {
    files::CloseFileChecked(file);
    ReportCodeTableLength(index);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  const bool read = files::ReadExactlyAt(file, 0, bytes);
  files::CloseFileChecked(file);
  if (!read) return std::nullopt;
  return bytes;
}

}  // namespace

int SenecaPeriodRecordLength(const std::vector<std::uint8_t>& table) {
  constexpr std::size_t kOldRecordEnd = files::seneca::kOldPeriodRecord - 1;
  return table.size() > kOldRecordEnd && table[kOldRecordEnd] == '\n' ? files::seneca::kOldPeriodRecord
                                                                      : files::seneca::kPeriodRecord;
}

platform::FileHandle OpenCodeTableFile(int index, platform::WindowHandle owner) {
  platform::FileHandle file = files::OpenCodeTableFile(index);
  if (file != platform::kNoFile || index == files::kGroupCourseTable) return file;
  std::filesystem::path missing = files::CodeTablePath(index);
  if (owner == platform::kNoWindow) owner = DefaultOwner();
  for (;;) {
    ReportMissingFile(missing);
    const std::optional<platform::FileChoice> choice = AskForMovedTable(owner, index);
    if (!choice) {
      OfferToDropCodeSet();
      return platform::kNoFile;
    }
    const std::filesystem::path folder = choice->path.parent_path();
    missing = folder / files::LocateCodeTable(index).fileName;
    if (!files::FileExists(missing.string()) || !MoveCodeSetTo(folder, index)) continue;
    file = files::OpenCodeTableFile(index);
    if (file != platform::kNoFile) return file;
  }
}

std::optional<std::vector<std::uint8_t>> ReadCodeTable(int index, int recordLength, bool mustHaveRecords,
                                                       platform::WindowHandle owner) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeCodeTable(index, owner);
  if (!bytes) return bytes;
  if (bytes->size() % static_cast<std::size_t>(recordLength) != 0 || (mustHaveRecords && bytes->empty())) {
    ReportCodeTableLength(index);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadSenecaPeriodTable(int& recordLength, platform::WindowHandle owner) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadWholeCodeTable(files::kPeriodTable, owner);
  if (!bytes) return bytes;
  recordLength = SenecaPeriodRecordLength(*bytes);
  if (bytes->empty() || bytes->size() % static_cast<std::size_t>(recordLength) != 0) {
    ReportCodeTableLength(files::kPeriodTable);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace interchange
