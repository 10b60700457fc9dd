// The file dialogs of the data kinds: choose a file by the kind's mask, then
// read it or write it with the common reader and writer.

#include <filesystem>
#include <system_error>

#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "files/files.h"
#include "files/file_replace.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_model.h"
#include "platform/os.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/choosers.h"
#include "platform/dialog.h"
#include "platform/message.h"

namespace files {
namespace {

// Runs the sequence of choosing, confirming and transferring for opens, saves, imports and
// exports. ChooseDataFileWithName splits on the mode: 0 goes to OpenDataFile, the others to
// SaveDataFile, and both build their dialog from the kind's mask through ChooserSpec. Where an
// existing file needs a decision, AskAboutExistingFile settles whether to write, to ask for
// another name or to end, and may change the write mode, which starts from the backup parameter.
// The shell's currentFilePath is shared state that is set without an extension, so a save puts the
// mask's extension on before it uses a path.
constexpr int kStrNoFileName = 323;
constexpr int kStrPlacedUnits = 227;
constexpr int kStrReplace = 8;
constexpr int kStrExists = 169;
constexpr int kStrMustBeHorarioDbf = 4496;
constexpr int kSiceFileName = 10620;
constexpr int kModeOpen = 0;
constexpr int kModeSaveCurrent = 1;
constexpr int kModeSaveAsCopy = 3;
constexpr int kStrNoCopyWritten = 65001;  // "No se ha grabado una copia. ¿Continuar?"
constexpr int kModeSaveAsChecked = 13;
constexpr int kModeNameOnly = 100;
constexpr int kModeCodeTableName = 1000;
constexpr int kSiceVariant = 12;
constexpr int kAppendAnswer = 7;
constexpr int kLastElementFileKind = 3;
constexpr int kFirstAppendKind = 16;
constexpr int kLastAppendKind = 19;
constexpr int kUndoOpenData = 25;  // "Abrir datos"
constexpr int kUndoAddData = 26;   // "Añadir datos"
constexpr int kUndoOpenBlocksFile = 139;  // "Abrir *.bld"
constexpr int kUndoOpenDataFile = 140;    // "Abrir *.hod"
constexpr int kUndoOpenUnitsFile = 141;   // "Abrir *.und"
constexpr std::string_view kCodeTableNameMask = "*.cdg";
constexpr int kHtmlMaskSlot = 5;  // the HTML variants: 5, 21, 37, ... 133

std::string FileNameOf(const std::string& path) { return path.substr(FileNameStart(path)); }

// The mask must start with an asterisk and a dot. One character is dropped here because
// WithExtension is given the dot too; ChooserSpec drops both for the dialog's default extension.
std::string ExtensionOf(std::string_view mask) { return std::string(mask.substr(1)); }  // ".tod"

// Units are numbered from 1, so the loop includes UnitCount itself. One placement word other than
// 254 is enough for true; a model without units gives false.
bool AnyUnitPlaced() {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::GetUnitPlacementWord(unit) != 254) return true;
  }
  return false;
}

platform::FileChooserSpec ChooserSpec(platform::WindowHandle owner, std::string_view mask,
                                      const std::string& initialName) {
  platform::FileChooserSpec spec;
  spec.owner = owner;
  spec.filters.push_back({std::string(mask), std::string(mask)});
  spec.defaultExtension = std::string(mask.substr(2));
  // GetDialogStartFolder turns the string it is given into the folder, so it gets a copy and
  // initialName can still supply the proposed file name.
  std::string folder = initialName;
  GetDialogStartFolder(folder);
  spec.startFolder = folder;
  spec.proposedName = FileNameOf(initialName);
  return spec;
}

std::intptr_t AppendQuestionProc(const platform::Message& m) {
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(m.window);
    return 1;
  }
  if (m.id == platform::Msg::Command) {
    platform::EndDialog(m.window, m.commandId);
    return 1;
  }
  return 0;
}

// The question for an existing file of the append kinds: 6 replace, 7
// append, 2 cancel.
int AskAppendOrReplace(platform::WindowHandle owner) {
  services::EnterModalState();
  const int answer = platform::RunModalDialog("AnexarArc", owner, AppendQuestionProc);
  services::LeaveModalState();
  // A dialog that could not be shown counts as cancel, so the existing file is neither replaced
  // nor extended without an answer.
  return answer == platform::kDialogFailed ? platform::kAnswerCancel : answer;
}

// What the user wants done with an existing file: write it (writeMode may
// become append), show the save dialog again, or end the command.
enum class Existing { Write, Again, Cancel };

// Only slots 14 and 15 can set writeMode to append, and callers that must not offer it pass -1.
// Cancelling their question brings the save dialog back; in the ordinary question No does that,
// and Cancel ends the command.
Existing AskAboutExistingFile(platform::WindowHandle owner, int maskSlot, const std::string& path,
                              int& writeMode) {
  if (maskSlot == 14 || maskSlot == 15) {
    const int answer = AskAppendOrReplace(owner);
    if (answer == kAppendAnswer) writeMode = kWriteAppend;
    return answer == platform::kAnswerCancel ? Existing::Again : Existing::Write;
  }
  const int answer = services::AskYesNoCancelWithLines(kStrReplace, services::kStyleQuestion | services::kStyleSecondDefault,
                                                  kStrExists, FileNameOf(path));
  if (answer == platform::kAnswerYes) return Existing::Write;
  return answer == platform::kAnswerNo ? Existing::Again : Existing::Cancel;
}

// Whether the path names the file the timetable was opened from or last
// written to.
bool IsTimetableFile(const std::string& path) {
  const std::string& own = OpenedFile().timetableFile;
  std::error_code ec;
  // The plain comparison settles the usual case, and equivalent recognises another spelling of the
  // same file. Given an error code it returns false instead of throwing, so a path that cannot be
  // compared is treated as a different file.
  return !own.empty() && (own == path || std::filesystem::equivalent(own, path, ec));
}

// Returns 1 after writing, or after merely choosing a name in modes 100 and 1000, and 0 on cancel
// or failure. Mode 1 starts from the known name; the other modes go straight to the save dialog.
int SaveDataFile(platform::WindowHandle owner, int kind, int mode, std::string& name) {
  // Kinds above 16 share the mask of their low four bits, so kind 29 uses mask 13, while 16 keeps
  // its own number.
  const int maskKind = kind <= 16 ? kind : kind & 15;
  const std::string_view mask = mode == kModeCodeTableName ? kCodeTableNameMask : DataFileMask(maskKind);
  const std::string initial = name.empty() ? services::ShellState().currentFilePath : name;
  int writeMode = model::ParameterWord(model::kBackupModeOffset);
  std::string path;
  bool choose = mode != kModeSaveCurrent;
  if (mode == kModeSaveCurrent) {
    if (initial.empty()) {
      services::ShowErrorById(kStrNoFileName);
      return 0;
    }
    path = WithExtension(initial, ExtensionOf(mask));
    // In mode 1 only a timetable is questioned, and only if the path exists and is not its own
    // file. This matters when the name came from another data file and a timetable of that name is
    // already there.
    if (kind == kKindTimetable && !IsTimetableFile(path) && FileExists(path)) {
      const Existing existing = AskAboutExistingFile(owner, maskKind & 15, path, writeMode);
      if (existing == Existing::Cancel) return 0;
      choose = existing == Existing::Again;
    }
  }
  if (choose) {
    platform::FileChooserSpec spec = ChooserSpec(owner, mask, initial);
    for (;;) {
      const auto choice = platform::ChooseFileToSave(spec);
      if (!choice) return 0;
      path = choice->path.string();
      if (mode == kModeSaveAsChecked && kind == kKindFieldExport && FileNameOf(path) != FileNameOf(initial) &&
          services::AskContinueById(kStrMustBeHorarioDbf, ' ') != platform::kAnswerYes) {
        spec.proposedName = FileNameOf(initial);
        continue;
      }
      // The extension goes on before the existence test, so that the file asked about is the one
      // that would be overwritten: with the mask "*.tod", a chosen "plan.x" must be tested under
      // its final name.
      path = WithExtension(path, ExtensionOf(mask));
      if (mode == kModeNameOnly || mode == kModeCodeTableName) break;
      if (!FileExists(path)) break;
      const Existing existing = AskAboutExistingFile(owner, maskKind & 15, path, writeMode);
      if (existing == Existing::Cancel) return 0;
      if (existing == Existing::Write) break;
      spec.proposedName = FileNameOf(path);
    }
    if (mode == kModeNameOnly || mode == kModeCodeTableName) {
      // These modes hand the path back through name and write nothing, so they leave the loop
      // without the question about an existing file.
      name = path;
      return 1;
    }
  }
  if (kind == kKindTimetable || kind == kKindNotesText) {
    // The notes must be collected before WriteDataFile runs, or the file would get the text as it
    // was stored earlier.
    if (Notifications().collectNotesText) Notifications().collectNotesText();
  }
  if (WriteDataFile(kind, path, writeMode) == -1) return 0;
  // A timetable written under a new name becomes the current file, in mode 3 too, and its modified
  // flags are reset.
  if (kind == kKindTimetable) TimetableSavedAs(path);
  return 1;
}

// The file chosen to open, or nothing when cancelled; a name that does not
// exist is reported and the dialog shown again.
std::optional<std::string> ChooseExistingFile(platform::FileChooserSpec spec) {
  spec.fileMustExist = true;
  for (;;) {
    const auto choice = platform::ChooseFileToOpen(spec);
    if (!choice) return std::nullopt;
    const std::string path = choice->path.string();
    if (FileExists(path)) return path;
    services::ShowErrorByIdWithText(services::kStrFileNotFound, FileNameOf(path), '\n');
  }
}

// The open dialog of a kind: its mask, for a timetable the older masks too.
platform::FileChooserSpec OpenSpecOfKind(platform::WindowHandle owner, int kind, const std::string& name) {
  platform::FileChooserSpec spec =
      ChooserSpec(owner, DataFileMask(kind & 15), name.empty() ? services::ShellState().currentFilePath : name);
  if (kind == kKindTimetable) {
    for (std::string_view older : kOlderTimetableMasks) spec.filters.push_back({std::string(older), std::string(older)});
  } else if (kind == 29 || kind == 30) {
    const std::string second = kind == 29 ? "*.txt" : "*.dbf";
    spec.filters.push_back({second, second});
  }
  return spec;
}

// The importer works on the live model; the data it found are kept in an
// image of their own and taken back unless the whole import succeeded. An
// import afresh empties the model before the importer runs.
int ImportDataFile(int kind, const std::string& path, bool afresh) {
  const DataKindImporter* importer = FindDataKindImporter(kind);
  if (importer == nullptr) {
    services::ShowErrorById(kMsgKindNotServed);
    return 0;
  }
  FileHandle file = platform::OpenFile(path, platform::OpenMode::OpenExisting, platform::FileAccess::Read);
  if (file == kNoFile) {
    services::ShowErrorById(kStrReadError);
    return 0;
  }
  // The image has to be taken before ResetDataModel, since it is what restores the earlier data.
  // If it cannot be captured, the import ends before the model is touched.
  TimetableImage kept;
  if (!CaptureTimetableImage(kept)) {
    CloseFileChecked(file);
    services::ShowErrorById(kMsgDataError);
    return 0;
  }
  if (afresh) model::ResetDataModel(0);
  const int result = (*importer)(file, path, kind);
  CloseFileChecked(file);
  if (result != 1) ApplyTimetableImage(std::move(kept));
  return result;
}

int OpenDataFile(platform::WindowHandle owner, int kind, const std::string& name, bool afresh) {
  // The low four bits join a kind with its append variant: kind 17 has slot 1, so adding data asks
  // about unsaved changes as opening does. AskSaveChanges also answers cancel when the save it
  // started does not succeed, which stops the opening.
  const int slot = kind & 15;
  if (slot < 7 && AskSaveChanges(owner) == platform::kAnswerCancel) return 0;
  if (kind == kKindEnvironment && AnyUnitPlaced() &&
      services::AskYesNoById(kStrPlacedUnits, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return 0;
  }
  const std::string_view mask = DataFileMask(slot);
  std::optional<std::string> chosen = ChooseExistingFile(OpenSpecOfKind(owner, kind, name));
  if (!chosen) return 0;
  std::string path = *chosen;
  // The timetable keeps the chosen extension because its dialog also offers the older masks, and
  // kinds 29 and 30 keep it because theirs offers a second mask.
  if (kind < 29 && kind != kKindTimetable && kind != kKindNotesText) path = WithExtension(path, ExtensionOf(mask));
  RememberFolder(path);
  // Slots 13 to 15 leave before the undo snapshots, because ImportDataFile keeps an image of its
  // own to go back to.
  if (slot >= 13) return ImportDataFile(kind, path, afresh);
  // OpenTimetableFile gives -1 when a version conversion is declined; it is reduced to 0 here.
  if (kind == kKindTimetable) return OpenTimetableFile(path, owner) == 1 ? 1 : 0;
  // The snapshots must precede LoadDataFile, which changes the data they keep. For the append
  // kinds the low two bits name the part, so kind 18 is recorded as 2.
  if (kind <= kLastElementFileKind) model::TakeUndoSnapshot(kUndoOpenData, kind);
  if (kind == kDataFileKind) model::TakeUndoSnapshot(kUndoOpenDataFile, 0);
  if (kind == kKindPartialBlocks) model::TakeUndoSnapshot(kUndoOpenBlocksFile, 0);
  if (kind == kKindPartialUnits) model::TakeUndoSnapshot(kUndoOpenUnitsFile, 0);
  if (kind >= kFirstAppendKind && kind <= kLastAppendKind) model::TakeUndoSnapshot(kUndoAddData, kind & 3);
  if (LoadDataFile(kind, path) != 1) return 0;
  if (Notifications().closeModelessDialog) Notifications().closeModelessDialog();
  if (slot < 5) model::MarkDataModified();
  // Only a session without a name takes one from the data file: "plan.hod" gives "plan", which
  // later dialogs then propose.
  if (services::ShellState().currentFilePath.empty()) {
    services::ShellState().currentFilePath = path.substr(0, FindExtensionDot(path));
    if (Notifications().fileStatusChanged) Notifications().fileStatusChanged();
  }
  return 1;
}

}  // namespace

// True means the caller may go on: the copy was written, or the user agreed to continue without
// one. A cancelled dialog and a failed write both lead to that question.
bool SaveCopyBeforeCutting(platform::WindowHandle owner) {
  if (ChooseDataFile(owner, kKindTimetable, kModeSaveAsCopy) == 1) return true;
  return services::AskYesNoById(kStrNoCopyWritten, services::kStyleQuestion | services::kStyleSecondDefault) ==
         platform::kAnswerYes;
}

int ChooseDataFile(platform::WindowHandle owner, int kind, int mode) {
  // The chosen path is lost with this local, so modes 100 and 1000 need ChooseDataFileWithName.
  std::string name;
  return ChooseDataFileWithName(owner, kind, mode, name);
}

int ChooseDataFileWithName(platform::WindowHandle owner, int kind, int mode, std::string& name) {
  if (mode == kModeOpen) return OpenDataFile(owner, kind, name, false);
  return SaveDataFile(owner, kind, mode, name);
}

std::optional<std::string> ChooseFileOfKind(platform::WindowHandle owner, int kind) {
  std::optional<std::string> chosen = ChooseExistingFile(OpenSpecOfKind(owner, kind, {}));
  if (chosen) RememberFolder(*chosen);
  return chosen;
}

// Emptying the model first applies only to kinds with slots 13 to 15; the others open as usual.
int ImportAfresh(platform::WindowHandle owner, int kind) { return OpenDataFile(owner, kind, {}, true); }

int ChooseInterchangeFile(platform::WindowHandle owner, int variant, bool save, std::string_view proposedName) {
  const int kind = kKindInterchangeBase + variant;
  const std::string_view mask = InterchangeFileMask(kind);
  const std::string initial =
      variant == kSiceVariant ? services::LoadResString(kSiceFileName) : services::ShellState().currentFilePath;
  platform::FileChooserSpec spec = ChooserSpec(owner, mask, initial);
  // Variant 12 takes its initial name from a resource, so the start folder is worked out again
  // from the current file.
  std::string folder = services::ShellState().currentFilePath;
  GetDialogStartFolder(folder);
  spec.startFolder = folder;
  if (!proposedName.empty()) spec.proposedName = std::string(proposedName);
  if (!save) {
    const std::optional<std::string> chosen = ChooseExistingFile(spec);
    return chosen ? LoadDataFile(kind, *chosen) : 0;
  }
  int writeMode = model::ParameterWord(model::kBackupModeOffset);
  std::string path;
  for (;;) {
    const auto choice = platform::ChooseFileToSave(spec);
    if (!choice) return 0;
    path = WithExtension(choice->path.string(), ExtensionOf(mask));
    RememberFolder(path);
    if (!FileExists(path)) break;
    const Existing existing = AskAboutExistingFile(owner, -1, path, writeMode);
    if (existing == Existing::Cancel) return 0;
    if (existing == Existing::Write) break;
    spec.proposedName = FileNameOf(path);
  }
  // Variants 16 apart share their low four bits: 37 & 15 is 5, so 37 is HTML as well.
  const bool html = (variant & 15) == kHtmlMaskSlot;
  if (html && Notifications().writeHtmlLogo) Notifications().writeHtmlLogo(path);
  const int written = WriteDataFile(kind, path, writeMode);
  if (written == 1) services::ShowFilesWrittenNotice({path});
  // Only -1 counts as failure; a result other than 1 still returns 1 but shows no notice.
  return written == -1 ? 0 : 1;
}

namespace {

// An initialName of -1 proposes the current file, a positive one is the number of a string
// resource, and 0 leaves the proposed name empty.
platform::FileChooserSpec MaskChooserSpec(platform::WindowHandle owner, std::string_view mask, int initialName) {
  std::string initial;
  if (initialName == -1) initial = services::ShellState().currentFilePath;
  if (initialName > 0) initial = services::LoadResString(initialName);
  return ChooserSpec(owner, mask, initial);
}

}  // namespace

// The caller receives an open handle and has to close it. kNoFile means either a cancelled choice
// or a file that could not be opened.
FileHandle ChooseAndOpenFileByMask(platform::WindowHandle owner, std::string_view mask, int initialName) {
  const std::optional<std::string> chosen = ChooseExistingFile(MaskChooserSpec(owner, mask, initialName));
  return chosen ? platform::OpenFile(*chosen, platform::OpenMode::OpenExisting, platform::FileAccess::Read) : kNoFile;
}

int ChooseAndWriteFileByMask(platform::WindowHandle owner, std::string_view mask, int initialName,
                             std::span<const std::uint8_t> bytes) {
  platform::FileChooserSpec spec = MaskChooserSpec(owner, mask, initialName);
  for (;;) {
    const auto choice = platform::ChooseFileToSave(spec);
    if (!choice) return 0;
    const std::string path = WithExtension(choice->path.string(), ExtensionOf(mask));
    if (FileExists(path)) {
      // Slot -1 never offers append, so this value stays unchanged and the write mode comes from
      // the backup parameter below.
      int unused = 0;
      const Existing existing = AskAboutExistingFile(owner, -1, path, unused);
      if (existing == Existing::Cancel) return 0;
      if (existing == Existing::Again) {
        spec.proposedName = FileNameOf(path);
        continue;
      }
    }
    const bool keepBackup = model::ParameterWord(model::kBackupModeOffset) != 0;
    return ReplaceFileWithBytes(path, bytes, keepBackup ? kWriteKeepBackup : kWriteReplace);
  }
}

}  // namespace files
