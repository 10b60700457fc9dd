// "Imprimir cursor...", "Imprimir día..." and "Imprimir todas...": a page
// for each absence, with the date, the absent teacher and, period by
// period, the class and who covers it.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "substitutions/covered_classes.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_prints.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

constexpr int kStrSheetsTitle = 568;   // "Sustituciones"
constexpr int kStrDayLabel = 518;      // "Día"
constexpr int kStrTeacherLabel = 515;  // "Profesor"
constexpr int kStrPeriodLabel = 519;   // "Hora"
constexpr int kStrSubjectLabel = 512;  // "Asignatura"
constexpr int kStrRoomLabel = 514;     // "Aula"
constexpr int kStrGroupLabel = 513;    // "Grupo"
constexpr int kSheetsReportKind = 0;
constexpr int kSheetsCharsPerLine = 80;
constexpr int kSheetsLines = 21;
constexpr int kSheetsFewestChars = 31;
constexpr int kSheetsFontCategories = 31;
constexpr int kSheetNameChars = 35;
constexpr int kSheetFooter = 0;

services::PrintJob& SheetJob() { return services::PrintEngine(); }

// The next line of the sheet, after `lines` line heights, on a new page at
// the body's bottom; its top, or -1 when the job must stop.
int NextSheetLine(int lines = 1) {
  services::PrintJob& job = SheetJob();
  job.linePosition += lines * job.lineHeight;
  if (job.linePosition + job.lineHeight > job.bodyHeight) {
    if (services::NewPrintPage(kSheetFooter) != 0) return -1;
  }
  return job.headerHeight + job.linePosition;
}

void DrawSheetText(const std::string& text, int x, int top, int colourKind) {
  services::PrintJob& job = SheetJob();
  job.colourKind = colourKind;
  services::DrawPrintText(text, {x, top, job.pageWidth, top + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Where the values of a label go: one character after the label.
int ValueX(const std::string& label) {
  services::PrintJob& job = SheetJob();
  return job.leftMargin + (static_cast<int>(platform::Cp1252FromUtf8(label).size()) + 1) * job.charWidth;
}

std::string ElementName(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  std::string name = print::GetElementNameCut(kind, element, kSheetNameChars);
  print::TrimTrailingBlanks(name);
  return platform::Utf8From1252(name);
}

// "Label: " and the value (an element's name in its kind's colour); false
// when the job must stop.
bool SheetLine(int labelId, const std::string& value, int colourKind, int lines = 1) {
  const int top = NextSheetLine(lines);
  if (top < 0) return false;
  const std::string label = services::LoadResString(labelId) + ": ";
  DrawSheetText(label, SheetJob().leftMargin, top, services::kPlainColourKind);
  DrawSheetText(value, ValueX(label), top, colourKind);
  return true;
}

bool ElementLine(int labelId, int kind, int element) { return SheetLine(labelId, ElementName(kind, element), kind); }

// "Hora: " and the period's label with its times; only the label when the
// period has no end time.
std::string CoveredClassText(int period) {
  std::string text = FormatPeriodTimes(period);
  if (model::ParameterWord(model::kPeriodEndOffset + 2 * period) == 0) text.resize(1);
  return platform::Utf8From1252(text);
}

// "Grupo: " and the first group of the class, each further group on a line
// of its own under it.
bool PrintSheetGroups(model::ConstWords entry) {
  std::vector<int> groups;
  if (entry != nullptr) {
    const model::ConstWords list = GroupListOf(entry);
    const std::uint8_t* end = model::ListTableEnd(list);
    for (model::ConstWords g = list; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
      groups.push_back(model::WordAt(g, 0));
    }
  }
  if (!ElementLine(kStrGroupLabel, model::kGroups, groups.empty() ? -1 : groups[0])) return false;
  const int x = ValueX(services::LoadResString(kStrGroupLabel) + ": ");
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const int top = NextSheetLine();
    if (top < 0) return false;
    DrawSheetText(ElementName(model::kGroups, groups[i]), x, top, model::kGroups);
  }
  return true;
}

bool PrintCoveredClass(int period, const CoveredClass& p) {
  const model::ConstWords e = p.entry;
  if (!SheetLine(kStrPeriodLabel, CoveredClassText(period), services::kPlainColourKind, 2)) return false;
  if (!ElementLine(kStrSubjectLabel, model::kSubjects, e != nullptr ? model::EntrySubject(e) : -1)) return false;
  if (!ElementLine(kStrTeacherLabel, model::kTeachers, p.substitute)) return false;
  if (p.partner > 0) {
    const int top = NextSheetLine();
    if (top < 0) return false;
    DrawSheetText(ElementName(model::kTeachers, p.partner), ValueX(services::LoadResString(kStrTeacherLabel) + ": "), top,
                  model::kTeachers);
  }
  if (!ElementLine(kStrRoomLabel, model::kRooms, e != nullptr ? model::EntryRoom(e) : -1)) return false;
  return PrintSheetGroups(e);
}

// The sheet of one absence on the page started; 0, or -1 when the job must
// stop.
int PrintSubstitutionSheet(int record) {
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  services::PrintJob& job = SheetJob();
  job.linePosition -= job.lineHeight;  // the first line goes where the header left off
  if (!SheetLine(kStrDayLabel, model::FormatPackedDate(model::RecordDate(r)), services::kPlainColourKind)) return -1;
  if (!ElementLine(kStrTeacherLabel, model::kTeachers, model::RecordElement(r))) return -1;
  job.linePosition += job.lineHeight;
  BuildExcursionCache(model::RecordDate(r));
  bool stopped = false;
  for (int period = 0; !stopped && period < model::SubstitutionPeriods() && PeriodInDay(period); ++period) {
    const CoveredClass p = CoveredClassAt(r, period);
    if (p.substitute >= 0) stopped = !PrintCoveredClass(period, p);
  }
  FreeExcursionCache();
  return stopped ? -1 : 0;
}

// The absences the choice prints, in list order.
std::vector<int> SheetRecords(SheetChoice choice) {
  std::vector<int> records;
  const int cursor = ui::AbsoluteCursorRow(SubstitutionsWindow().view);
  for (int position = 0; position < SubstitutionListLength(); ++position) {
    const int record = SubstitutionAt(position);
    const model::ConstWords r = model::GetSubstitutionRecord(record);
    if (!model::IsAbsenceRecord(r)) continue;
    if (choice == SheetChoice::Cursor && position != cursor) continue;
    if (choice == SheetChoice::SearchDate && model::RecordDate(r) != SubstitutionsRun().searchDate) continue;
    records.push_back(record);
  }
  return records;
}

void RunSheetsJob(platform::WindowHandle owner, const std::vector<int>& records) {
  if (!services::StartPrintJob(owner, services::LoadResString(kStrSheetsTitle))) return;
  bool stopped = false;
  for (std::size_t i = 0; !stopped && i < records.size(); ++i) {
    if (i > 0 && !services::StartPrintPage(1)) {
      stopped = true;
      break;
    }
    stopped = PrintSubstitutionSheet(records[i]) < 0 || services::EndPrintPage(kSheetFooter) != 0;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintSubstitutionSheets(platform::WindowHandle owner, SheetChoice choice) {
  const std::vector<int> records = SheetRecords(choice);
  if (records.empty()) return;
  services::PrintJob& job = SheetJob();
  job.preview = 0;
  if (services::RunPrintTitleDialog(owner, kStrSheetsTitle, 1) == 0) return;
  if (!services::SetUpPrinterFor(owner, kSheetsReportKind, kSheetsCharsPerLine, kSheetsLines, kSheetsFewestChars,
                                 kSheetsFontCategories)) {
    return;
  }
  job.bodyHeight -= 2 * job.lineHeight;
  RunSheetsJob(owner, records);
  services::ReleasePrinter();
}

}  // namespace substitutions
