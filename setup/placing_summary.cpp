/*
 * Turns the current placing selection into one line of text and a number from which the dialogs
 * decide which clear buttons to enable. Elements, unit criteria and day-hour cells are counted
 * from the model on each call, so no count is kept here that could go stale. The two functions
 * that show the line differ in whether they ask for the cells, and only that request can put
 * kCellsMarked into the result.
 */
#include "setup/placing_summary.h"

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"

namespace setup {
namespace {

constexpr int kStrKindLabels = 795;    // "As-Gr-Au-Pr-Un-Ho-"
constexpr int kStrWholeTimetable = 796;  // "Selección: Todo el horario"
constexpr int kSummaryStatic = 99;
constexpr int kClearButton = 97;
constexpr int kClearCellsButton = 98;
constexpr int kCellUnselectable = 0x01;  // the run places no new unit there

int Cells() { return model::DayCount() * model::PeriodsPerDay(); }

template <typename F>
int CountCells(F test) {
  int count = 0;
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) count += test(day, period) ? 1 : 0;
  }
  return count;
}

constexpr int kFirstKindCount = 110;
constexpr int kCriteriaYesNo = 114;

}  // namespace

int CountSelectedOfKind(int kind) {
  // Groups are tested over one index more than their element count, to take in "Sin grupo": with
  // 20 groups, indexes 0 to 20.
  const int count = model::ElementCountOfKind(kind) + (kind == model::kGroups ? 1 : 0);
  int selected = 0;
  for (int i = 0; i < count; ++i) selected += model::IsElementInPlacingSelection(kind, i) ? 1 : 0;
  return selected;
}

void ShowSelectedCounts(platform::WindowHandle dialog) {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    platform::SetItemInt(dialog, kFirstKindCount + kind, CountSelectedOfKind(kind));
  }
  platform::SetItemText(dialog, kCriteriaYesNo,
                        services::LoadResString(model::PlacingSelectionHasCriteria() ? kStrYes : kStrNo));
}

int CountNoClassCells() {
  return CountCells([](int day, int period) { return model::CellTableEntry(day, period) < 0; });
}

int CountMarkedClassCells() {
  const int periods = model::PeriodsPerDay();
  return CountCells([periods](int day, int period) {
    const int cell = day * periods + period;
    // The bound keeps the index within the mark bytes of the header. A mark on a cell without
    // class is not counted, so no cell falls both here and in CountNoClassCells.
    return cell < kMarkBytes && model::CellTableEntry(day, period) >= 0 &&
           (model::Model().header[model::kCellChoiceMarksOffset + cell] & kCellUnselectable) != 0;
  });
}

int FormatPlacingSelectionSummary(std::string& line, bool withCells) {
  const int marked = CountMarkedClassCells();
  int count = 0;
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) count += CountSelectedOfKind(kind);
  const bool criteria = model::PlacingSelectionHasCriteria();
  if (criteria) count += 2;
  // Marked cells rule out the whole-timetable text even when withCells is false; with nothing else
  // selected the line then shows zero counts and the result is 0.
  if (model::AllUnitsOverride() || (count == 0 && marked == 0)) {
    line = services::LoadResString(kStrWholeTimetable);
    return 0;
  }
  const std::string labels = services::LoadResString(kStrKindLabels);
  // Each label takes three characters: k = 4 starts at character 12 and gives "Un-". A string too
  // short for k gives an empty label.
  auto label = [&labels](int k) { return labels.size() >= 3u * (k + 1) ? labels.substr(3 * k, 3) : std::string(); };
  line = services::LoadResString(kStrSelection);
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    line += " " + label(kind) + std::to_string(CountSelectedOfKind(kind));
  }
  line += " " + label(4) + services::LoadResString(criteria ? kStrYes : kStrNo);
  if (withCells) {
    // The two numbers subtracted never share a cell: of 60 cells, 6 without class and 4 marked
    // leave 50.
    line += " " + label(5) + std::to_string(Cells() - marked - CountNoClassCells());
    if (marked > 0) count |= kCellsMarked;
  }
  return count;
}

std::string PlacingSelectionCaption(bool shortForm) {
  std::string line;
  FormatPlacingSelectionSummary(line, !shortForm);
  return line;
}

int ShowSelectionSummary(platform::WindowHandle dialog) {
  std::string line;
  const int count = FormatPlacingSelectionSummary(line, false);
  platform::SetItemText(dialog, kSummaryStatic, line);
  platform::EnableItem(dialog, kClearButton, count != 0);
  return count;
}

int ShowSelectionSummaryWithCells(platform::WindowHandle dialog) {
  std::string line;
  const int count = FormatPlacingSelectionSummary(line, true);
  platform::SetItemText(dialog, kSummaryStatic, line);
  // The flag is masked out, so that marked cells alone do not enable the button for elements and
  // criteria.
  platform::EnableItem(dialog, kClearButton, (count & ~kCellsMarked) != 0);
  platform::EnableItem(dialog, kClearCellsButton, (count & kCellsMarked) != 0);
  return count;
}

void UseSummaryFont(platform::WindowHandle dialog, bool on) {
  if (on) platform::SetControlFont(platform::DialogItem(dialog, kSummaryStatic), services::ShellState().fonts.boldFont);
}

void ClearMarkedCells() {
  // Goes through all the mark bytes, including those of cells without class, and leaves the other
  // bits of each byte as they are.
  for (int cell = 0; cell < kMarkBytes; ++cell) {
    std::uint8_t& mark = model::Model().header[model::kCellChoiceMarksOffset + cell];
    mark = static_cast<std::uint8_t>(mark & ~kCellUnselectable);
  }
}

}  // namespace setup
