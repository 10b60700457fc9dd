// The frame of the administration imports: the import mode, the new code
// set, the emptying of the model, the code tables written and the new
// element records.
#include "interchange/import_frame.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "files/admin_codes.h"
#include "files/element_files.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "files/timetable_state.h"
#include "files/xml_root.h"
#include "model/model.h"
#include "model/undo/undo_withdraw.h"
#include "model/records/element_append.h"
#include "model/records/substitution_periods.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/notes_editor.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kReplaceAllRadio = 500;
constexpr int kAddCodesRadio = 501;
constexpr int kFirstKindCheck = 100;  // subjects; 101 groups, 102 rooms, 103 teachers
constexpr int kImportHelpTopic = 31085;
constexpr int kStrChooseCodeFolder = 404;  // "Elija un directorio para archivos de códigos"
constexpr int kStrCreateError = 230;       // "Error al crear el archivo"
constexpr int kStrFolderTooLong = 4107;
constexpr int kStrWriteError = 166;
constexpr int kStrFileError = 261;         // "Error en el archivo"
constexpr int kStrMiscountedGroups = 10960;  // "Grupos cuyos registros no son los anunciados (hallados/anunciados):"
constexpr int kCodeSetNameKind = 12;       // the "*.txt" mask of the name-only save dialog
constexpr int kModeNameOnly = 100;
constexpr int kModeNameOnlyCdg = 1000;  // the same with the "*.cdg" mask
constexpr int kReplacedModifiedFlags = 480;
constexpr int kImportModifiedBits = 0x3FB;
constexpr int kLastCodeSetNumber = 65535;
constexpr int kImportedPeriodCodeWidth = 12;
constexpr std::string_view kProposedCodeSetName = "vako_";

// ---- EligeImportacion.

void EnableImportKindChecks(WindowHandle dialog) {
  // The kind boxes matter only when codes are added, so they follow the state of that radio
  // button.
  const bool adding = platform::ItemCheck(dialog, kAddCodesRadio) == platform::CheckState::Checked;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) platform::EnableItem(dialog, kFirstKindCheck + kind, adding);
}

// The loop runs from the highest kind down so that kind 0 ends in bit 0. With groups (1) and
// teachers (3) checked, the mask grows 1, 2, 5, 10. With no box checked the result is 0, still an
// adding mode, but one that creates no elements.
int ChosenImportMode(WindowHandle dialog) {
  if (platform::ItemCheck(dialog, kAddCodesRadio) != platform::CheckState::Checked) return kImportReplacing;
  int mask = 0;
  for (int kind = model::kElementKindCount - 1; kind >= 0; --kind) {
    mask = (mask << 1) | (platform::ItemCheck(dialog, kFirstKindCheck + kind) == platform::CheckState::Checked ? 1 : 0);
  }
  return mask;
}

std::intptr_t ImportModeProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(dialog);
    platform::CheckRadioItem(dialog, kReplaceAllRadio, kAddCodesRadio, kAddCodesRadio);
    // Must follow the radio preset above, because it reads that button to decide whether the kind
    // boxes are enabled.
    EnableImportKindChecks(dialog);
    services::ShellState().helpContextId = kImportHelpTopic;
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  switch (m.commandId) {
    case kReplaceAllRadio:
    case kAddCodesRadio: EnableImportKindChecks(dialog); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    // OK ends the dialog with the mode itself: a mask is zero or more, so it cannot collide with
    // the negative codes for replacing and cancelling.
    case 1: platform::EndDialog(dialog, ChosenImportMode(dialog)); return 1;
    case 2: platform::EndDialog(dialog, kImportCancelled); return 1;
    default: return 0;
  }
}

// ---- The code set.

int ElementTotal() {
  int total = 0;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) total += model::ElementCountOfKind(kind);
  return total;
}

struct NewCodeSet {
  std::string base;  // the chosen name without extension, the number after it
  int number = 0;
};

// The new code set; nothing when the user cancelled or no number is free.
std::optional<NewCodeSet> ChooseCodeSet(WindowHandle owner, const std::string& sourcePath, bool sagaMask) {
  services::ShowNoticeById(kStrChooseCodeFolder);
  std::string name = files::StripLastPathComponent(sourcePath);
  // When stripping gives nothing or leaves the path as it was, there is no folder to propose, and
  // the bare name is offered.
  name = name.empty() || name == sourcePath ? std::string(kProposedCodeSetName) : name + "/" + std::string(kProposedCodeSetName);
  if (files::ChooseDataFileWithName(owner, kCodeSetNameKind, sagaMask ? kModeNameOnlyCdg : kModeNameOnly, name) != 1) return std::nullopt;
  const std::string base = name.substr(0, files::FindExtensionDot(name));
  const std::size_t fileStart = files::FileNameStart(base);
  // Drops the separator before the file name, but keeps at least one character so that the root
  // folder does not become an empty string. A name starting at position 5 gives the first 4
  // characters; one starting at 1 still gives 1. With no folder part, the current folder is
  // searched.
  const std::string folder = fileStart == 0 ? "." : base.substr(0, std::max<std::size_t>(fileStart - 1, 1));
  const int number = FreeCodeSetNumber(folder, base.substr(fileStart));
  if (number == 0) {
    services::ShowErrorById(kStrCreateError);
    return std::nullopt;
  }
  // The number becomes part of the base name of the code files: "vako_" with number 3 gives
  // "vako_3".
  return NewCodeSet{base + std::to_string(number), number};
}

// The undo history stays as it was until the import is judged: only an
// import kept starts it afresh.
void EmptyModelForImport() {
  model::ResetDataModel(0);
  files::TimetableFile().courseRecords.clear();
  files::TimetableFile().notesText.clear();
  files::NotifyNotesTextChanged();
}

void RefreshAfterImport() {
  if (model::Model().notifications.refreshDataWindows) model::Model().notifications.refreshDataWindows();
  if (files::Notifications().fileStatusChanged) files::Notifications().fileStatusChanged();
}

// The base name was set when it was checked to fit.
void StartCodeSetState(int system, int number) {
  files::SetCodeSetNumber(number);
  files::SetAdministrationSystem(system);
  // The year, the dates and the code pools are cleared so that nothing of the previously active
  // set is taken for data of the new one.
  files::SetAcademicYear({});
  files::SetRegularTimetableDates({}, {});
  for (int kind = 0; kind < model::kElementKindCount; ++kind) files::ClearCodePool(kind);
}

// "Error en el archivo", with the groups that did not hold the records they
// announced when there are any ("?" for a count that is none).
void ShowFileError(const AdministrationImport& run) {
  if (run.miscountedGroups.empty()) {
    services::ShowErrorById(kStrFileError);
    return;
  }
  std::string text = services::LoadResString(kStrMiscountedGroups);
  for (const MiscountedGroup& g : run.miscountedGroups) {
    // A group that announced 30 records and held 28 adds the line "name: 28/30".
    text += "\n" + g.name + ": " + std::to_string(g.held) + "/" + (g.announced < 0 ? "?" : std::to_string(g.announced));
  }
  services::ShowErrorByIdWithText(kStrFileError, text, '\n');
}

}  // namespace

// Filled by BeginAdministrationImport before anything is changed and owned by the run.
// KeepImportedSchool either discards it or restores from it, and an import that ends early in the
// preamble drops it too.
struct KeptSchool {
  files::TimetableImage image;
  int modifiedFlags = 0;
  bool replacing = false;      // the model was emptied for the import
  model::UndoRingBefore undo;  // the undo step of an adding import
};

// Constructor and destructor are defined here, after KeptSchool, because the unique_ptr member
// needs the complete type to delete it.
AdministrationImport::AdministrationImport() = default;
AdministrationImport::~AdministrationImport() = default;

int ChooseImportMode(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("EligeImportacion", owner, ImportModeProcedure);
  // A dialog that could not be opened counts as a cancel, so the import ends without touching the
  // data.
  return result == platform::kDialogFailed ? kImportCancelled : result;
}

// Replacing is tested first because it is negative and carries no mask. For the masks, mode 10
// adds kinds 1 and 3. The cancelled value adds none, since the sign is checked before the bits.
bool ModeAddsKind(int mode, int kind) { return mode == kImportReplacing || (mode >= 0 && (mode & (1 << kind)) != 0); }

bool BeginAdministrationImport(AdministrationImport& run, int undoAction, const std::string& sourcePath,
                               const std::function<bool()>& beforeCodeSet) {
  const WindowHandle owner = services::ShellState().mainWindow;
  // Up to two elements without any notes count as an empty school: the mode is not asked and the
  // import replaces.
  const bool holdsData = ElementTotal() > 2 || !ui::NotesText().empty();
  run.mode = holdsData ? ChooseImportMode(owner) : kImportReplacing;
  if (run.mode == kImportCancelled) return false;
  // False for a school that counted as empty, so the save question and the emptying below are
  // skipped, and a kept import leaves the undo history as it is.
  const bool replacing = holdsData && run.mode == kImportReplacing;
  if (replacing && files::AskSaveChanges(owner) == platform::kAnswerCancel) return false;
  run.kept = std::make_unique<KeptSchool>();
  // The image is taken before the first change; without it a failed import could not be put back,
  // so a failed capture ends the import.
  if (!files::CaptureTimetableImage(run.kept->image)) {
    run.kept.reset();
    services::ShowErrorById(kStrFileError);
    return false;
  }
  run.kept->modifiedFlags = model::Model().modifiedFlags;
  run.kept->replacing = replacing;
  // Only adding modes are zero or more, so a replacing import takes no undo step here.
  if (run.mode >= 0) model::TakeWithdrawableUndoSnapshot(undoAction, 0, run.kept->undo);
  // Until the model is emptied or read into, nothing the undo step covers
  // has changed.
  const auto endHere = [&run] {
    model::WithdrawUndoSnapshot(run.kept->undo);
    run.kept.reset();
    return false;
  };
  if (beforeCodeSet && !beforeCodeSet()) return endHere();
  const std::optional<NewCodeSet> codeSet = ChooseCodeSet(owner, sourcePath, run.sagaCodeSet);
  if (!codeSet) return endHere();
  // Set while the model is still untouched, so a path that does not fit can end the import without
  // a restore.
  if (!files::SetCodeFilesBaseName(codeSet->base)) {
    services::ShowErrorById(kStrFolderTooLong);
    return endHere();
  }
  // The first step that destroys data. No exit below it returns false; from here on, going back is
  // the work of KeepImportedSchool.
  if (replacing) EmptyModelForImport();
  StartCodeSetState(run.system, codeSet->number);
  return true;
}

bool RefuseCutExport(std::span<const std::uint8_t> text) {
  // Only a root left open is refused here. Other states pass, and a file of another kind is left
  // to RefuseForeignFile.
  if (files::RootElementState(text) != files::XmlRoot::Open) return false;
  services::ShowErrorById(kStrFileError);
  return true;
}

bool RefuseForeignFile(bool recognised, int notExport) {
  // The sense is inverted: true means the file was refused and the caller must stop.
  if (recognised) return false;
  services::ShowErrorById(notExport);
  return true;
}

bool KeepImportedSchool(AdministrationImport& run, ImportEnd end, int notExport) {
  // A group that did not hold the records it announced lost some of them
  // (or the file's later groups): the file is no whole export.
  if (end == ImportEnd::Whole && !run.miscountedGroups.empty()) end = ImportEnd::Cut;
  // Tested after the miscounted groups, so a file with both faults is reported as cut short, with
  // its groups listed, and not as a foreign file.
  if (end == ImportEnd::Whole && !run.wroteRecord) end = ImportEnd::NotExport;
  if (end == ImportEnd::Whole) {
    if (run.kept && run.kept->replacing) {
      // Undo steps taken before a replacement refer to a school that is gone. An adding import
      // skips this and keeps its own step, so it can be undone.
      model::ResetUndoSnapshots();
      model::Model().modifiedFlags = kReplacedModifiedFlags;
    }
    run.kept.reset();
    return true;
  }
  // The set's number was free when the import began: every table of it is
  // the import's own.
  for (int index = 0; index < files::kCodeTableCount; ++index) platform::DeleteFileAt(files::CodeTablePath(index));
  if (run.kept) {
    // The image is moved out, so the kept school can be restored once only. The modified flags are
    // written after the image and the undo history, so the saved value is the one that stands.
    files::ApplyTimetableImage(std::move(run.kept->image));
    model::WithdrawUndoSnapshot(run.kept->undo);
    model::Model().modifiedFlags = run.kept->modifiedFlags;
    run.kept.reset();
    files::NotifyNotesTextChanged();
    RefreshAfterImport();
  }
  // The tables were deleted above, so the run must no longer claim a written record.
  run.wroteRecord = false;
  if (end == ImportEnd::Cut) ShowFileError(run);
  if (end == ImportEnd::NotExport) services::ShowErrorById(notExport);
  if (end == ImportEnd::Unwritable) services::ShowErrorById(kStrCreateError);
  return false;
}

void NoteGroupRecords(AdministrationImport& run, std::string_view name, int announced, int held) {
  // A negative count is noted even when the group held nothing, since no number of records can
  // match it.
  if (announced < 0 || held != announced) run.miscountedGroups.push_back({std::string(name), announced, held});
}

void EndAdministrationImport(const AdministrationImport& run) {
  // Relies on wroteRecord, so it must run after the last code record has been written.
  KeepOrDropCodeSet(run.wroteRecord);
  MarkImportedData();
}

void KeepOrDropCodeSet(bool keep) {
  if (!keep) {
    files::SetCodeSetNumber(0);
  } else if (files::Notifications().fileStatusChanged) {
    files::Notifications().fileStatusChanged();
  }
}

void MarkImportedData() {
  // The bits are added to those already set, whereas a kept replacement overwrites the flags in
  // KeepImportedSchool.
  model::Model().modifiedFlags |= kImportModifiedBits;
  if (model::Model().notifications.refreshDataWindows) model::Model().notifications.refreshDataWindows();
}

void RebuildDaysAfterReplacing() {
  services::WriteI32(model::Model().header.data() + model::kShownPeriodCountOffset, model::PeriodsPerDay());
  model::BuildDayTables();
}

// Both limits must hold: with five days, 12 periods need 60 cells. A count of zero fits;
// ImportedPeriods then changes the number of periods only if records are actually read.
bool ImportedPeriodsFit(int count) { return count <= kMaxImportedPeriods && model::DayCount() * count <= model::kMaxCells; }

void BlankPeriodCodes() {
  // Clears the whole code table and not just the imported periods, so no old code stays behind in
  // the later places.
  std::fill_n(model::Parameters() + model::kPeriodCodesOffset, model::kMaxPeriods * kImportedPeriodCodeWidth, ' ');
}

void SetImportedPeriod(int p, std::string_view code, int start, int end) {
  assert(p >= 0 && p < model::kMaxPeriods);
  std::uint8_t* block = model::Parameters();
  PutElementText(block + model::kPeriodCodesOffset + p * kImportedPeriodCodeWidth, 0, kImportedPeriodCodeWidth, code);
  // Zero is stored like any other time; only a negative value keeps the old one. Each time is a
  // two-byte word, so period 3 lies 6 bytes into its table. A start at 8:30 is passed as 510.
  if (start >= 0) model::SetParameterWord(model::kPeriodStartOffset + 2 * p, start);
  if (end >= 0) model::SetParameterWord(model::kPeriodEndOffset + 2 * p, end);
  block[model::kPeriodLabelOffset + p] = static_cast<std::uint8_t>(model::DefaultPeriodLabel(p));
  block[model::kPeriodLabel2Offset + p] = static_cast<std::uint8_t>(model::DefaultPeriodLabel(p));
}

void ApplyImportedPeriodCount(int periods) {
  model::SetParameterWord(model::kPeriodsOffset, periods);
  const int kept = services::ReadI32(model::Model().substitutionHeader.data() + model::kSubstitutionPeriodsOffset);
  // The second argument is the difference and may be negative: going from 6 to 8 periods passes 6
  // and 2, from 8 to 6 passes 8 and -2.
  if (kept != periods) model::InsertSubstitutionPeriods(kept, periods - kept);
}

void ImportedPeriods::Begin(int mode, int count, bool blankCodes) {
  period_ = 0;
  const bool replacing = mode == kImportReplacing;
  if (replacing && blankCodes) BlankPeriodCodes();
  // Decided once from the announced count and valid for the whole group. The codes may already
  // have been blanked even when the periods turn out not to fit.
  applied_ = replacing && ImportedPeriodsFit(count);
}

void ImportedPeriods::Take(std::string_view code, int start, int end) {
  if (applied_ && period_ < model::kMaxPeriods) SetImportedPeriod(period_, code, start, end);
  // Counts every record read, applied or not, so a record beyond the table still moves the place
  // on.
  ++period_;
}

void ImportedPeriods::End() const {
  // A group without any record leaves the periods per day alone. The count is capped at 47,
  // although Take can fill one place more.
  if (applied_ && period_ > 0) ApplyImportedPeriodCount(std::min(period_, kMaxImportedPeriods));
}

int FreeCodeSetNumber(const std::string& folder, const std::string& filePart) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  for (int k = 1; k <= kLastCodeSetNumber; ++k) {
    const std::string prefix = filePart + std::to_string(k);
    // A prefix match also catches longer numbers: with only "vako_12.txt" in the folder, 1 counts
    // as taken because the name begins with "vako_1", and 2 is returned.
    const bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(prefix); });
    if (!taken) return k;
  }
  return 0;
}

bool CodeTableWriter::CreateCodeTableFile(int index) {
  // Puts the previous table in place first, so one writer can produce several tables in turn. It
  // must come before index_ changes, because Close builds its target from it.
  Close();
  index_ = index;
  const std::filesystem::path target = files::CodeTablePath(index);
  // Clears temporary files left beside this table before a new one is made there.
  platform::RemoveTemporaryFilesOf(target);
  platform::TemporaryFile temp = platform::CreateTemporaryFileBeside(target);
  file_ = temp.file;
  temp_ = temp.path;
  return file_ != platform::kNoFile;
}

bool CodeTableWriter::Write(std::string_view record, AdministrationImport& run) {
  if (file_ == platform::kNoFile) return false;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
  // A short write drops the whole table. The handle is then closed, so later records are refused
  // without a second message, and wroteRecord is set only by a complete write.
  if (platform::FileWrite(file_, bytes) != static_cast<std::int64_t>(bytes.size())) {
    Drop();
    return false;
  }
  run.wroteRecord = true;
  return true;
}

void CodeTableWriter::Drop() {
  // Close may already have closed the handle before coming here, hence the test.
  if (file_ != platform::kNoFile) platform::CloseFile(file_);
  file_ = platform::kNoFile;
  platform::DeleteFileAt(temp_);
  services::ShowErrorByIdWithText(kStrWriteError, files::CodeTableShownName(index_), '\n');
}

void CodeTableWriter::Close() {
  if (file_ == platform::kNoFile) return;
  const std::filesystem::path target = files::CodeTablePath(index_);
  // The order matters: the contents are synced and the file closed before the rename, so the
  // table's name does not point to half-written data. Until the rename, an existing table stays
  // untouched.
  if (!platform::SyncFile(file_)) return Drop();
  const bool closed = platform::CloseFile(file_);
  // Cleared before the result is looked at, so that Drop does not close the same handle again.
  file_ = platform::kNoFile;
  if (!closed || !platform::RenameOver(temp_, target)) return Drop();
  // Syncing the folder makes the rename itself last. A target without a folder part lies in the
  // current one.
  platform::SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

void CodeRecord::Blank() {
  // The final line feed is left out of the blanking, so a record can be reused for the next line.
  std::fill(bytes_.begin(), lineFeed_ ? bytes_.end() - 1 : bytes_.end(), ' ');
}

void CodeRecord::Put(int offset, int width, std::string_view value) {
  // A value that is too long is ignored, not cut; PutCut is the variant that cuts. A shorter one
  // leaves the rest of the field as it was, so a reused record needs Blank first: "AB" over "WXYZ"
  // gives "ABYZ".
  if (value.empty() || value.size() > static_cast<std::size_t>(width)) return;
  PutRaw(offset, value);
}

void CodeRecord::PutRaw(int offset, std::string_view bytes) {
  // No length is checked: the caller must keep offset plus size within the record and off its line
  // feed.
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + offset);
}

bool ReserveNewElements(int kind, int count) {
  const int room = std::min(count, model::kElementMaxima[static_cast<std::size_t>(kind)] - model::ElementCountOfKind(kind));
  // A kind already at its maximum needs no memory and is no failure; NewElement::Start then
  // refuses the records one by one.
  if (room <= 0) return true;
  // The group table also holds the extra groups, which have a count of their own, so their records
  // must be included in the size.
  const int extra = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  const int records = model::ElementCountOfKind(kind) + extra + room;
  return model::GrowTable(kind, records * model::RecordSize(kind), 0) != nullptr;
}

bool NewElement::Start(int kind, bool roomReserved) {
  End();
  if (!roomReserved || model::ElementCountOfKind(kind) >= model::kElementMaxima[static_cast<std::size_t>(kind)]) return false;
  kind_ = kind;
  draft_.fill(0);
  // Blanks everything from the start of the record to the end of the code. The defaults are set
  // afterwards, so they are not overwritten.
  std::fill_n(draft_.begin(), model::kCodeOffset + model::kCodeLength, ' ');
  files::SetNewElementFields(kind, draft_.data(), model::ElementCountOfKind(kind));
  if (kind == model::kSubjects) draft_[162] = 64;  // no department
  if (kind == model::kSubjects || kind == model::kGroups) model::SetCourseLink(draft_.data(), -1);
  active_ = true;
  return true;
}

// The address changes when Count succeeds, so callers must fetch it again and not keep a pointer
// to the draft.
std::uint8_t* NewElement::Bytes() { return element_ >= 0 ? model::ElementRecordAt(kind_, element_) : draft_.data(); }

int NewElement::Index() const { return element_ >= 0 ? element_ : model::ElementCountOfKind(kind_); }

void NewElement::Count() {
  // A second call does nothing, so a reader may count an element from several places.
  if (!active_ || element_ >= 0) return;
  const int n = model::AppendElementRecord(kind_);
  // When no record could be appended the element ends, and Active tells the reader that its
  // further fields belong to nothing.
  if (n < 0) {
    End();
    return;
  }
  std::memcpy(model::ElementRecordAt(kind_, n), draft_.data(), static_cast<std::size_t>(model::RecordSize(kind_)));
  model::SetOrderSlotAt(kind_, n, n);
  model::BlockInvalidCells(kind_, n);
  // Set last: from here on Bytes and Index refer to the model, by which time the record, its order
  // slot and its blocked cells are in place.
  element_ = n;
}

void PutElementText(std::uint8_t* record, int offset, int width, std::string_view value) {
  std::fill_n(record + offset, width, ' ');
  // A longer value is cut and no terminator is written: in a field of 5, "MATEMA" is stored as
  // "MATEM" and "ED" is followed by three blanks.
  std::copy_n(value.begin(), std::min<std::size_t>(value.size(), static_cast<std::size_t>(width)), record + offset);
}

}  // namespace interchange
