// Common dialogs. Each request goes to the test driver's recorder when one is
// set, otherwise to the Qt dialog; what follows the user's choice (default
// extension, existence checks, the overwrite question, the size range of a
// font) is the same for both.
#include "platform/choosers.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/canvas.h"
#include "platform/internal/choosers_dialogs.h"
#include "platform/internal/choosers_record.h"
#include "platform/msgbox.h"
#include "platform/print.h"
#include "platform/resources.h"

namespace platform {
namespace {

// Turns each chooser call into a ChooserRequest, passes it to Answer and converts the ChooserReply
// into the caller's result, with nullopt or false for a cancel. File and folder choices loop: a
// refused path shows a message or question and then asks again, so a recorder must in the end give
// an acceptable path or cancel. The recorder is process-wide and stays in use until
// SetChooserRecorder replaces it.
constexpr int kStrOpen = 64100;
constexpr int kStrSaveAs = 64101;
constexpr int kStrAlreadyExists = 64102;
constexpr int kStrPathMissing = 64103;
constexpr int kStrFileMissing = 64104;
constexpr int kStrNoPrinter = 64105;
constexpr int kStrChooseFolder = 64106;
constexpr int kStrPrintSetup = 64107;

// The recorder is created on first use and returned by reference, so SetChooserRecorder can assign
// to it.
ChooserRecorder& ChooserRecording() {
  static ChooserRecorder recorder;
  return recorder;
}

bool UnderTestDriver() {
  const char* v = std::getenv("VAKO_TEST");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

ChooserReply Answer(const ChooserRequest& request) {
  // The recorder is tried before the test check; the other way round, scripted tests would get the
  // empty reply too.
  if (ChooserRecording()) return ChooserRecording()(request);
  // A test without a script must never wait for a dialog nobody sees.
  if (UnderTestDriver()) return ChooserReply{};
  switch (request.kind) {
    case ChooserKind::OpenFile:
    case ChooserKind::SaveFile: return ShowFileDialog(request);
    case ChooserKind::Colour: return ShowColourDialog(request);
    case ChooserKind::Font: return ShowFontDialog(request);
    case ChooserKind::PrintSetup: return ShowPrintSetupDialog(request);
    case ChooserKind::Folder: return ShowFolderDialog(request);
  }
  return ChooserReply{};
}

// A refused choice: the subject (a name or a folder) on its own line, then why.
void ShowProblem(WindowHandle owner, const std::string& caption, const std::string& subject, int textId) {
  MessageBoxSpec box;
  box.owner = owner;
  box.caption = caption;
  // ChoosePrintSetup passes an empty subject, which leaves the reason alone without a blank line
  // above it.
  box.text = subject.empty() ? LoadResString(textId) : subject + "\n" + LoadResString(textId);
  box.icon = MsgIcon::Exclamation;
  ShowMessageBox(box);
}

bool AskReplace(WindowHandle owner, const std::string& caption, const std::filesystem::path& path) {
  MessageBoxSpec box;
  box.owner = owner;
  box.caption = caption;
  box.text = path.filename().string() + " " + LoadResString(kStrAlreadyExists);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::YesNo;
  box.defaultButton = 2;  // replacing a file is never the default
  // Any answer but Yes counts as a refusal and sends ChooseFile back to the dialog.
  return ShowMessageBox(box) == kAnswerYes;
}

// With start folder "/data" and default extension "tod", "week" becomes "/data/week.tod" and
// "/tmp/week.txt" stays as it is. "v1.2" already counts as having the extension ".2", so it gets
// none added.
std::filesystem::path CompletedPath(std::filesystem::path path, const FileChooserSpec& spec) {
  if (path.is_relative() && !spec.startFolder.empty()) path = spec.startFolder / path;
  if (!spec.defaultExtension.empty() && path.filename().extension().empty()) {
    path += "." + spec.defaultExtension;
  }
  return path;
}

bool IsFolder(const std::filesystem::path& path) {
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<FileChoice> ChooseFile(const FileChooserSpec& spec, ChooserKind kind) {
  ChooserRequest request;
  request.kind = kind;
  request.owner = spec.owner;
  request.title = !spec.title.empty() ? spec.title : LoadResString(kind == ChooserKind::OpenFile ? kStrOpen : kStrSaveAs);
  // This copy changes from round to round, while spec keeps the caller's original rules.
  request.file = spec;
  // A refused name brings the dialog back with that name proposed.
  for (;;) {
    const ChooserReply reply = Answer(request);
    // An accepted reply without a path is treated as a cancel.
    if (!reply.accepted || reply.path.empty()) return std::nullopt;
    // Uses request.file rather than spec, so a relative name given after a refusal is resolved
    // against the folder last tried.
    const std::filesystem::path path = CompletedPath(reply.path, request.file);
    // Stored before the checks, so that each continue below reopens the dialog with the refused
    // name, its folder and the filter in use.
    request.file.startFolder = path.parent_path();
    request.file.proposedName = path.filename().string();
    // A negative index means the reply names no filter, and the previous one stays.
    if (reply.filterIndex >= 0) request.file.filterIndex = reply.filterIndex;
    // The folder is tested first, so a missing folder is reported as such and not as a missing
    // file.
    if (spec.pathMustExist && !IsFolder(path.parent_path())) {
      ShowProblem(spec.owner, request.title, path.parent_path().string(), kStrPathMissing);
      continue;
    }
    if (kind == ChooserKind::OpenFile && spec.fileMustExist && !IsFile(path)) {
      ShowProblem(spec.owner, request.title, path.filename().string(), kStrFileMissing);
      continue;
    }
    // Only an existing regular file brings up the question; a new name is accepted at once.
    if (kind == ChooserKind::SaveFile && spec.askOverwrite && IsFile(path) &&
        !AskReplace(spec.owner, request.title, path)) {
      continue;
    }
    return FileChoice{path, request.file.filterIndex};
  }
}

int ScreenDpi() { return QueryCanvas().Dpi().height; }

}  // namespace

FontRecord FontWithSizeInRange(FontRecord record, int minPoints, int maxPoints) {
  // Without limits, or with the default height of 0, the record goes back unchanged.
  if ((minPoints <= 0 && maxPoints <= 0) || FontHeight(record) == 0) return record;
  const int dpi = ScreenDpi();
  const int points = FontPointsFromHeight(FontHeight(record), dpi);
  int bounded = points;
  // A limit of 0 or less leaves its side open. With limits 8 and 12, 14 points become 12 and 6
  // become 8; if the minimum exceeds the maximum, the maximum wins because it is applied last.
  if (minPoints > 0 && bounded < minPoints) bounded = minPoints;
  if (maxPoints > 0 && bounded > maxPoints) bounded = maxPoints;
  // A size already in range keeps its exact height, which a conversion to whole points and back
  // could alter.
  if (bounded != points) SetFontHeight(record, FontHeightFromPoints(bounded, dpi));
  return record;
}

void SetChooserRecorder(ChooserRecorder recorder) { ChooserRecording() = std::move(recorder); }

std::optional<FileChoice> ChooseFileToOpen(const FileChooserSpec& spec) {
  return ChooseFile(spec, ChooserKind::OpenFile);
}

std::optional<FileChoice> ChooseFileToSave(const FileChooserSpec& spec) {
  return ChooseFile(spec, ChooserKind::SaveFile);
}

std::optional<ColourRef> ChooseColour(WindowHandle owner, ColourRef initial, CustomColours& custom) {
  ChooserRequest request;
  request.kind = ChooserKind::Colour;
  request.owner = owner;
  request.colour = initial;
  request.customColours = custom;
  const ChooserReply reply = Answer(request);
  // Copied back before the accepted test, or changes made before a cancel would be lost. A reply
  // without custom colours leaves the caller's array alone.
  if (reply.customColours) custom = *reply.customColours;
  if (!reply.accepted) return std::nullopt;
  // Keeps the low 24 bits: 0xFF112233 becomes 0x112233.
  return reply.colour & 0xFFFFFF;
}

std::optional<FontRecord> ChooseFont(WindowHandle owner, const FontRecord& initial, int minPoints,
                                     int maxPoints, int* pointTenths) {
  ChooserRequest request;
  request.kind = ChooserKind::Font;
  request.owner = owner;
  request.font = initial;
  request.minPoints = minPoints;
  request.maxPoints = maxPoints;
  const ChooserReply reply = Answer(request);
  if (!reply.accepted) return std::nullopt;
  // Taken before the size is brought into range: for a 14-point choice with a maximum of 12, this
  // gives 140 while the returned record has 12 points. If the reply has no size in tenths, it is
  // worked out from the height in whole points. A cancel leaves the caller's value untouched.
  if (pointTenths != nullptr) {
    *pointTenths = reply.pointTenths > 0 ? reply.pointTenths : 10 * FontPointsFromHeight(FontHeight(reply.font), ScreenDpi());
  }
  return FontWithSizeInRange(reply.font, minPoints, maxPoints);
}

bool ChoosePrintSetup(WindowHandle owner, bool landscape) {
  // This runs before Answer, so without a printer even a recorder is not asked.
  if (PrinterNames().empty()) {
    ShowProblem(owner, LoadResString(kStrPrintSetup), "", kStrNoPrinter);
    return false;
  }
  ChooserRequest request;
  request.kind = ChooserKind::PrintSetup;
  request.owner = owner;
  request.landscape = landscape;
  const ChooserReply reply = Answer(request);
  // The printer is set only after an accepted reply, and a failure to set it also gives false.
  return reply.accepted && SetChosenPrinter(reply.printer, reply.landscape);
}

std::optional<std::filesystem::path> ChooseFolder(WindowHandle owner, std::string_view title,
                                                  const std::filesystem::path& start) {
  ChooserRequest request;
  request.kind = ChooserKind::Folder;
  request.owner = owner;
  request.title = title.empty() ? LoadResString(kStrChooseFolder) : std::string(title);
  request.startFolder = start;
  // The request does not change between rounds, so after a refusal the dialog gets the original
  // start folder again, unlike in ChooseFile.
  for (;;) {
    const ChooserReply reply = Answer(request);
    if (!reply.accepted || reply.path.empty()) return std::nullopt;
    if (IsFolder(reply.path)) return reply.path;
    ShowProblem(owner, request.title, reply.path.string(), kStrPathMissing);
  }
}

}  // namespace platform
