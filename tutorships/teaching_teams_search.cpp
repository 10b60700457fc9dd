// The searches of the teaching teams window: the first letter typed, a row
// element, a cell element or a group chosen in the chooser, the next cell
// with a class down the column or along the row, and the first and last
// column. Each starts from the cursor cell and moves the cursor there.
#include <algorithm>

#include "model/model.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/element_chooser.h"
#include "ui/type_ahead.h"

namespace tutorships {
namespace {

constexpr int kStrTeamNotFound = 258;  // "No se encuentra"
constexpr int kPurposeSearch = 165;

int ColumnCount() { return static_cast<int>(Teams().columnKeys.size()); }
int KeyOf(int column) { return Teams().columnKeys[static_cast<std::size_t>(column)]; }
// Undoes the key of a header column, -(team + 1), so it is valid only for a column with a negative
// key.
int TeamOfHeader(int header) { return -KeyOf(header) - 1; }

void NotFound() { services::ShowNoticeById(kStrTeamNotFound); }

// The header column of the next team after the one at h, back to column 0
// after the last.
int NextHeader(int h) {
  for (int c = h + 1; c < ColumnCount(); ++c) {
    if (KeyOf(c) < 0) return c;
  }
  return 0;
}

// A negative result means that nothing was chosen, and the callers then leave the cursor alone.
int Choose(int kindAndOptions, int current) {
  ui::ElementChooser().context = kPurposeSearch;
  return ui::ChooseElement(TeamsFrame(), current, ui::kChooseAny, kindAndOptions, 0, 0);
}

bool HasClass(int row, int column) { return GetTeamCell(row, column).element >= 0; }

}  // namespace

// Looks down the row elements from below the cursor, through the following teams and round to the
// start. The starting row itself is not tested, so if no other row matches the notice appears.
void TypeAheadTeamRow(int character) {
  const TeachingTeamsState& s = Teams();
  if (s.rowCount <= 0 || ColumnCount() == 0) return;
  const int kind = TeamsRowKind();
  const int r0 = std::clamp(TeamsCursorRow(), 0, s.rowCount - 1);
  const int h0 = TeamHeaderColumn(TeamsCursorColumn());
  int r = r0;
  int h = h0;
  for (;;) {
    // The step comes at the top of the loop, so the continue below can't stay on the same row.
    if (++r >= s.rowCount) {
      r = 0;
      h = NextHeader(h);
    }
    if (r == r0 && h == h0) break;
    const int team = TeamOfHeader(h);
    const int e = TeamRowElement(team, r);
    // Empty rows and repeats of the element above are passed over, so typing a letter again moves
    // on to the next element and not to the next row of the same one.
    if (e < 0 || e >= model::ElementCountOfKind(kind) || (r > 0 && TeamRowElement(team, r - 1) == e)) continue;
    if (ui::ElementStartsWith(kind, e, character)) {
      GoToTeamCell(r, h);
      return;
    }
  }
  NotFound();
}

void FindRowElement() {
  const TeachingTeamsState& s = Teams();
  const int kind = TeamsRowKind();
  const int chosen = Choose(kind, std::max(TeamsCursorCell().rowElement, 0));
  if (chosen < 0) return;
  const int total = s.teamCount * s.rowCount;
  if (total <= 0) return;
  // The rows of all teams lie one after another in a single table. With 20 rows per team, team 1
  // and row 5 give 25; a match at 47 is team 2, row 7.
  const int start = TeamOfHeader(TeamHeaderColumn(TeamsCursorColumn())) * s.rowCount + TeamsCursorRow();
  // Starting at 1 leaves the cursor row for the last step, so it is found again only if no other
  // row has the element.
  for (int step = 1; step <= total; ++step) {
    const int at = (start + step) % total;
    if (s.rows[static_cast<std::size_t>(at)] != chosen) continue;
    const int team = at / s.rowCount;
    const int header = static_cast<int>(std::find(s.columnKeys.begin(), s.columnKeys.end(), static_cast<std::int16_t>(-(team + 1))) - s.columnKeys.begin());
    GoToTeamCell(at % s.rowCount, header);
    return;
  }
  NotFound();
}

void FindCellElement() {
  const TeachingTeamsState& s = Teams();
  const int chosen = Choose(TeamsCellKind(), std::max(TeamsCursorCell().element, 0));
  if (chosen < 0 || s.rowCount <= 0) return;
  const int r0 = TeamsCursorRow();
  const int c0 = TeamsCursorColumn();
  int r = r0;
  int c = c0;
  for (;;) {
    // Goes down the column and then on to the top of the next one, from the last column back to
    // the first. Coming back to the cursor cell ends the search without testing it.
    if (++r >= s.rowCount) {
      r = 0;
      if (++c >= ColumnCount()) c = 0;
    }
    if (r == r0 && c == c0) break;
    if (GetTeamCell(r, c).element == chosen) {
      GoToTeamCell(r, c);
      return;
    }
  }
  NotFound();
}

void FindGroupColumn() {
  const int column = TeamsCursorColumn();
  // On a header column the key is negative, and the chooser then starts at element 0.
  const int key = column < ColumnCount() ? KeyOf(column) : -1;
  const int chosen = Choose(model::kGroups | ui::kChooseWithNoGroupRow, std::max(key, 0));
  if (chosen < 0) return;
  const int n = ColumnCount();
  for (int step = 1; step <= n; ++step) {
    const int c = (column + step) % n;
    // The row without group in the chooser can match too, as the column keys are compared with the
    // choice directly.
    if (KeyOf(c) == chosen) {
      GoToTeamCell(TeamsCursorRow(), c);
      return;
    }
  }
  NotFound();
}

void NextCellDown(bool silent) {
  const TeachingTeamsState& s = Teams();
  const int c = TeamsCursorColumn();
  const int r = TeamsCursorRow();
  if (c >= ColumnCount() || KeyOf(c) < 0 || s.rowCount <= 0) return;
  for (int step = 1; step <= s.rowCount; ++step) {
    const int row = (r + step) % s.rowCount;
    // The last step comes back to the cursor's own row. If that is the only class in the column
    // the cursor stays and no notice is shown; the notice is for a column with no class at all,
    // unless silent is set.
    if (HasClass(row, c)) {
      if (row != r) GoToTeamCell(row, c);
      return;
    }
  }
  if (!silent) NotFound();
}

void NextCellAlongRow() {
  const int n = ColumnCount();
  const int c = TeamsCursorColumn();
  const int r = TeamsCursorRow();
  for (int step = 1; step <= n; ++step) {
    const int column = (c + step) % n;
    // Header columns are passed over. As in NextCellDown, a class found only at the cursor counts
    // as found and nothing moves.
    if (KeyOf(column) >= 0 && HasClass(r, column)) {
      if (column != c) GoToTeamCell(r, column);
      return;
    }
  }
  NotFound();
}

void FirstTeamColumn() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  // When the grid is scrolled, the cursor is put in the first visible place before the scroll
  // message, so the pane already finds it there. Otherwise moving the cursor is enough.
  if (g.firstColumn > 0) {
    g.cursorColumn = 0;
    platform::Message m;
    m.id = platform::Msg::HScroll;
    m.scrollCode = platform::ScrollCode::Top;
    platform::SendMsg(TeamsPane(), m);
    return;
  }
  MoveTeamCursor(0, g.cursorRow);
}

void LastTeamColumn() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const int last = g.ColumnCount() - 1;
  if (last < 0) return;
  // The first visible column that brings the last one into view. If it is the present one no
  // scrolling is needed.
  const int m = services::ScrollToShow(0, std::max(g.visibleColumns - 1, 0), last);
  if (m == g.firstColumn) {
    MoveTeamCursor(last - m, g.cursorRow);
    return;
  }
  // The cursor column counts from the first visible column: with 23 as the last column and 14
  // first, it is 9. It is set before the message, as in FirstTeamColumn.
  g.cursorColumn = last - m;
  platform::Message scroll;
  scroll.id = platform::Msg::HScroll;
  scroll.scrollCode = platform::ScrollCode::ThumbPosition;
  scroll.scrollPosition = m;
  platform::SendMsg(TeamsPane(), scroll);
}

}  // namespace tutorships
