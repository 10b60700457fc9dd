// The printed evaluation sheets: the head of a sheet (the group, with its
// subgroups, and the column titles), then a row per teacher at the left
// margin.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/sheets/attendance_sheets.h"
#include "print/sheets/evaluation_sheets.h"
#include "print/sheets/sheet_table.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

// Keeps a reference to the run, which must outlive the printer. The base class calls DrawSheetHead
// for continuation pages too, so groups_ has to stay filled for the whole sheet.
class EvaluationSheetPrinter final : public SheetTablePrinter {
 public:
  explicit EvaluationSheetPrinter(const EvaluationRun& run) : SheetTablePrinter(run.settings, 0), run_(run) {}

  // The sheet of the group; false when the job must stop.
  bool PrintSheet(int group);

 private:
  bool DrawSheetHead(bool withTitle) override;

  const EvaluationRun& run_;
  std::vector<int> groups_;
};

bool EvaluationSheetPrinter::DrawSheetHead(bool) {
  const int left = job_.leftMargin;
  const int width = job_.pageWidth - left;
  const std::string label = TimetableLabel(model::kGroups) + ": ";
  // Counted in code page 1252, where a character is one byte; in UTF-8 an accented letter would
  // count twice and push the names too far right.
  const int labelWidth = static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  DrawText(label, left, LineTop(), labelWidth, platform::kTextLeft);
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    if (g > 0) {
      job_.linePosition += job_.lineHeight;
      // A long list of subgroups can fill the body of the page by itself, so the head breaks the
      // page between names; a result other than 0 stops the job.
      if (job_.linePosition >= job_.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
    }
    DrawText(SheetElementName(model::kGroups, groups_[g]), left + labelWidth, LineTop(), width - labelWidth, platform::kTextLeft);
  }
  // One step leaves the last name's line and one leaves a blank line. With the titles, a head of
  // one group takes 3 lines and one of three groups takes 5.
  job_.linePosition += 2 * job_.lineHeight;
  DrawColumnTitles(left);
  return true;
}

bool EvaluationSheetPrinter::PrintSheet(int group) {
  // Set before BeginSheet, which draws the head from these groups.
  groups_ = EvaluationSheetGroups(run_, group);
  if (!BeginSheet()) return false;
  for (const SheetClass& row : EvaluationSheetRows(run_, groups_)) {
    // The teacher and the subjects go in as a single class, so they run on across the class column
    // and wrap there. The empty function means nothing is drawn beside the row.
    if (!PrintRow({row}, {})) return false;
  }
  return EndSheet();
}

}  // namespace

void PrintEvaluationSheets(platform::WindowHandle owner, const EvaluationRun& run) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  // A preview shows one copy, and a count of 0 or less still prints one.
  const int copies = job.preview != 0 ? 1 : std::max(job.copies, 1);
  const std::vector<int> groups = ChosenEvaluationGroups();
  bool going = true;
  for (int copy = 0; going && copy < copies; ++copy) {
    job.pageCounter = 0;
    EvaluationSheetPrinter printer(run);
    for (int group : groups) {
      // A stopped sheet leaves both loops, but EndPrintJob below still runs for the job that was
      // started.
      going = printer.PrintSheet(group);
      if (!going) break;
    }
  }
  services::EndPrintJob(owner);
}

}  // namespace print
