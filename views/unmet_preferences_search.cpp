// Shift+F6 (1572) and 2572 of the timetable editor and its horizontal form:
// the grid of unmet preferences of the current kind is filled over the
// working timetable; the search goes to the next element with a chosen
// condition broken, the dialog shows them all.
#include <algorithm>
#include <string>
#include <vector>

#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/preferences_popup.h"
#include "ui/condition_names.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/element_stepping.h"
#include "views/horizontal_editor.h"
#include "views/string_ids.h"
#include "views/unmet_grid.h"
#include "views/unmet_preferences.h"

namespace views {
namespace {

constexpr int kStrNoUnmet = 4937;
constexpr int kStrPopupCaption = 4940;
constexpr int kPopupWidthChars = 60;
constexpr int kFewestPopupRows = 3;
constexpr int kMostPopupRows = 20;
constexpr int kNameColumn = 6;  // characters taken by the abbreviation and its gap

// The grid lives for one command.
struct GridScope {
  explicit GridScope(int kind) { reports::BuildPreferencesNotRespectedReport(kind); }
  ~GridScope() { reports::FreeUnmetPreferenceGrid(); }
  // Copying is ruled out because the destructor of each copy would free the one shared grid again.
  GridScope(const GridScope&) = delete;
  GridScope& operator=(const GridScope&) = delete;
};

// The last grid column. The conditions are the columns before it, which is why the loops over
// conditions stop short of it.
int TotalsColumn() { return UnmetGrid().columns - 1; }
int ColumnTotal(int column) { return UnmetGrid().At(UnmetGrid().TotalsRow(), column) & reports::kValueCount; }

// Whether a chosen condition has a count on the grid row: an element's, or
// the totals row for the whole kind.
bool BreaksChosenCondition(int kind, int row) {
  for (int column = 0; column < TotalsColumn(); ++column) {
    if ((UnmetGrid().At(row, column) & reports::kValueCount) != 0 && reports::IsConditionChosen(kind, column)) return true;
  }
  return false;
}

// The teachers' highest value of a column from teacher 1 and how many reach it.
std::uint32_t TeacherMaximum(int column) {
  const int code = reports::ReportColumnCodeList(model::kTeachers)[static_cast<std::size_t>(column)];
  generator::TeacherTally tally;
  // Starts at teacher 1, so element 0 has no part in the tally. Amounts 2, 5 and 5 pack to 5 *
  // 65536 + 2 = 327682: highest value 5, reached twice.
  for (int teacher = 1; teacher < model::ElementCountOfKind(model::kTeachers); ++teacher) {
    tally.Add(reports::ReportValueAmount(code, UnmetGrid().At(teacher, column)));
  }
  return static_cast<std::uint32_t>(tally.Packed());
}

// Turns the filled grid into what the dialog reads. The totals column goes in after the
// conditions, because the dialog takes the last shown column as no condition. The row keys and the
// order byte are set before SortGridRowKeys, which sorts by them.
void PrepareView(int kind) {
  UnmetView& v = CurrentUnmetView();
  v = {};
  for (int column = 0; column < TotalsColumn(); ++column) {
    if (ColumnTotal(column) != 0) v.shownColumns.push_back(column);
  }
  v.shownColumns.push_back(TotalsColumn());
  if (kind == model::kTeachers) {
    for (int column : v.shownColumns) v.teacherMaxima.push_back(TeacherMaximum(column));
  }
  reports::ReportGrid& g = UnmetGrid();
  for (int position = 0; position < static_cast<int>(g.rowKeys.size()); ++position) {
    g.rowKeys[static_cast<std::size_t>(position)] = static_cast<std::int16_t>(model::ElementAtOrderPosition(kind, position));
  }
  g.orderByte = reports::SavedReportOrder(kind);
  reports::SortGridRowKeys();
}

// Refills the kind's element list after a new order was saved and selects the current position
// again, since the reset clears the selection. Without such a list nothing is done.
void RefillEditorList(int kind) {
  const platform::WindowHandle list = EditorChild(kFirstListControl + kind);
  if (list == platform::kNoWindow) return;
  platform::ListReset(list);
  ui::FillElementList(list, kind, kFirstListLayout + kind);
  platform::SetListCurrent(list, ListPosition(kind));
}

void RunDialogMode(int kind) {
  PrepareView(kind);
  const int result = RunUnmetPreferencesDialog(Editor().frame);
  // Cancelling gives -1 and ending without an element gives 0; neither changes the editor.
  if (result <= 0) return;
  // The order is saved even when no element was chosen: 0x10000 passes the test above, then
  // unpacks to element -1 and stops below. 0x10008 saves the order and goes on to element 7.
  if ((result & kKeepOrderFlag) != 0) {
    reports::SaveReportOrderToData();
    if (!HorizontalFormOpen()) RefillEditorList(kind);
  }
  const int element = (result & ~kKeepOrderFlag) - 1;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  EditorState& e = Editor();
  e.currentKind = kind;
  e.currentElement = element;
  SelectEditorElement();
}

// The chosen conditions the element breaks, one line each: abbreviation,
// name and value.
std::vector<std::string> FoundLines(int kind, int element) {
  // The lines hold their own copies of the texts, so they do not depend on the grid that GridScope
  // frees at the end of the command.
  const std::vector<std::string> headers = reports::ReportColumnHeaders(kind);
  std::vector<std::string> lines;
  for (int column = 0; column < TotalsColumn(); ++column) {
    const std::uint16_t value = UnmetGrid().At(element, column);
    if (value == 0 || !reports::IsConditionChosen(kind, column)) continue;
    std::string name;
    ui::LoadConditionAbbreviation(reports::ReportColumnCodeList(kind)[static_cast<std::size_t>(column)], name);
    lines.push_back(headers[static_cast<std::size_t>(column) + 1] + " " + name + ": " + reports::ReportValueText(kind, column, value));
  }
  return lines;
}

// The top left corner of the popup: the current element list, or in the
// horizontal form the kind's grid.
platform::Point PopupCorner(int kind) {
  const platform::WindowHandle anchor = HorizontalFormOpen() ? HorizontalGrid(kind) : EditorChild(kFirstListControl + kind);
  if (anchor == platform::kNoWindow) return platform::ToScreen(Editor().frame, platform::Point{0, 0});
  const platform::Rect r = platform::WindowRect(anchor);
  return {r.left, r.top};
}

void ShowFound(int kind, int element, std::vector<std::string> lines) {
  const int cw = std::max(services::ShellState().fonts.boldCharWidth, 1);
  const int rows = std::clamp(static_cast<int>(lines.size()), kFewestPopupRows, kMostPopupRows);
  const int height = (ui::ElementLists().textHeight + 3) * (rows + 2);
  const platform::Point corner = PopupCorner(kind);
  char description[200] = {};
  model::DescribeElement(element, kind, description);
  ui::ShowPopupList({corner.x, corner.y, corner.x + kPopupWidthChars * cw, corner.y + height},
                    services::LoadResString(kStrPopupCaption) + platform::Utf8From1252(description), std::move(lines));
}

void RunSearchMode(int kind) {
  EditorState& e = Editor();
  // If the current element is of another kind, the search starts from the first element in this
  // kind's order.
  const int start = e.currentKind == kind ? e.currentElement : model::ElementAtOrderPosition(kind, 0);
  const int found = FindNextElement(kind, start, model::ElementCountOfKind(kind),
                                    [kind](int element) { return BreaksChosenCondition(kind, element); });
  if (found < 0) {
    services::ShowNoticeById(kStrNotFound);
    return;
  }
  e.currentKind = kind;
  e.currentElement = found;
  SelectEditorElement();
  ShowFound(kind, found, FoundLines(kind, found));
}

}  // namespace

bool IsUnmetPreferencesCommand(int command) { return command == kUnmetSearchCommand || command == kUnmetDialogCommand; }

bool RunUnmetPreferencesCommand(int command) {
  if (!IsUnmetPreferencesCommand(command)) return false;
  SearchUnmetPreferences(command);
  return true;
}

// Does nothing while moveMode or unitList is set, though RunUnmetPreferencesCommand still reports
// the command as handled.
void SearchUnmetPreferences(int command) {
  const EditorState& e = Editor();
  if (e.moveMode != 0 || e.unitList != 0) return;
  const int kind = e.currentKind & 3;
  // The grid must be built before the totals are read, and it stays until this function returns by
  // whichever path, so the dialog and the search can use UnmetGrid throughout.
  const GridScope grid(kind);
  if (UnmetGrid().At(UnmetGrid().TotalsRow(), TotalsColumn()) == 0) {
    services::ShowNoticeText(services::LoadResString(kStrNoUnmet) + services::LoadResString(kStrKindPlural + kind));
    return;
  }
  // The totals row answers for the whole kind at once: if no chosen condition has a count there,
  // stepping through the elements is skipped and the dialog opens, where other conditions can be
  // chosen.
  if (command == kUnmetSearchCommand && BreaksChosenCondition(kind, UnmetGrid().TotalsRow())) {
    RunSearchMode(kind);
  } else {
    RunDialogMode(kind);
  }
}

}  // namespace views
