// The text report of the comparison with another timetable file, in its two
// forms: the other file chosen and read whole, the open timetable laid out
// as its file would hold it, the walk through both section by section, and
// "hor_compara.txt" written in the program folder.
#include <optional>
#include <string>

#include "files/file_replace.h"
#include "files/files.h"
#include "files/timetable_model.h"
#include "files/timetable_writer.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "reports/comparison_report.h"
#include "reports/timetable_comparison.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"
#include "ui/notes_editor.h"

namespace reports {
namespace {

constexpr int kStrIgnorePlacement = 7344;  // "¿Ignorar día-hora de unidades?"
constexpr int kStrFinished = 621;          // "Terminado correctamente"
constexpr const char* kReportFileName = "hor_compara.txt";
constexpr const char* kTimetableExtension = ".tod";

// The open timetable as its file would hold it, with the notes text of the
// notes editor.
std::optional<ComparedTimetable> OwnTimetable() {
  files::TimetableImage image;
  ComparedTimetable own;
  if (files::CaptureWholeTimetable(image)) {
    image.file.notesText = ui::NotesText();
    own.file.image = files::SerializeTimetableImage(image);
    if (files::MeasureDataFileSections(own.file.image, files::kTimetableKind, own.file.measure) == 0) return own;
  }
  services::ShowErrorById(files::kMsgDataError);
  return std::nullopt;
}

// The path lines: the open timetable's (when it has one) and the other's.
void WritePaths(ComparisonReport& r, const std::string& otherPath) {
  const std::string& open = services::ShellState().currentFilePath;
  if (!open.empty()) r.Add(platform::Cp1252FromUtf8(open + kTimetableExtension) + "\n");
  r.Add(platform::Cp1252FromUtf8(otherPath) + "\n\n");
}

// The sections in the order of the file; false after "Error de datos".
bool CompareTimetables(ComparisonReport& r, ComparedTimetable& other, ComparedTimetable& own) {
  CompareHeaderBlocks(r, other, own);
  if (!CompareModelSections(r, other, own)) return false;
  CompareListSections(r, other, own);
  return CompareTrailingSections(r, other, own);
}

void WriteComparison(bool detail) {
  const platform::WindowHandle owner = services::ShellState().mainWindow;
  const std::optional<std::string> path = files::ChooseFileOfKind(owner, files::kTimetableKind);
  if (!path) return;
  std::optional<files::OtherTimetable> read;
  {
    const services::WaitCursor wait;
    read = files::ReadOtherTimetableFile(*path);
  }
  if (!read) return;
  const int answer = services::AskYesNoCancelById(kStrIgnorePlacement, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  std::optional<ComparedTimetable> own = OwnTimetable();
  if (!own) return;
  ComparedTimetable other;
  other.file = std::move(*read);
  ComparisonReport report;
  report.detail = detail;
  report.ignorePlacement = answer == platform::kAnswerYes;
  WritePaths(report, *path);
  const bool whole = CompareTimetables(report, other, *own);
  const std::string reportPath = (platform::ProgramFolder() / kReportFileName).string();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(report.text.data());
  if (files::ReplaceFileNotFollowingLinks(reportPath, {bytes, report.text.size()}, files::kWriteNoBackup) != 1) return;
  if (whole) services::ShowNoticeWithText(kStrFinished, reportPath, '\n');
}

}  // namespace

void WriteComparisonSummary() { WriteComparison(false); }
void WriteComparisonDetail() { WriteComparison(true); }

}  // namespace reports
