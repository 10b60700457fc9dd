/*
 * Shows one row per subject of the current teacher's placed classes in a popup window that can be
 * scrolled. CountTeacherSubjects fills a table of cells per subject, BuildRows turns it into rows
 * with hours and totals, and the paint code draws the part in view. The rows are built anew at
 * each paint, while the row count behind the scroll range is taken once, when the window is
 * created. One static state serves the single popup, and its window handle doubles as the sign
 * that it is open. The window class has to be registered before the popup is shown.
 */
#include "views/teacher_classes_popup.h"

#include <algorithm>
#include <cstring>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/subject_weighted_hours.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "views/complementary_subjects.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;

constexpr const char* kPopupClass = "ProgHProfVerEdi";
// Hours are right-aligned in columns 50 to 56, and a pass total starts at column 66, after the
// gap. The grand total's hours stand further right, in columns 56 to 62.
constexpr int kNameField = 50;      // FontCharWidth units
constexpr int kHoursField = 6;
constexpr int kTotalGap = 10;
constexpr int kGrandTotalColumn = 56;

struct PopupState {
  // kNoWindow while no popup is open; the Destroy message puts it back so that the next command
  // can open one.
  platform::WindowHandle window = platform::kNoWindow;
  // Includes the "T:" row, so the scroll range reaches the last line.
  int rows = 0;
  int firstRow = 0;
  int visibleRows = 1;
  // Indexed by subject number, not by position in the list; CountTeacherSubjects resizes and
  // clears it on each call.
  std::vector<std::uint8_t> counts;  // per subject
};

PopupState& Popup() {
  static PopupState state;
  return state;
}

std::string SubjectText(int subject) {
  char level[32] = {};
  model::FormatCodeSpaceLevel(model::kSubjects, subject, level);
  const std::uint8_t* name = model::Name(model::ElementRecordAt(model::kSubjects, subject));
  std::string text(level);
  text += ' ';
  // The length is capped at the field width because a name that fills its field has no terminating
  // zero.
  text.append(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), model::kNameLength));
  return platform::Utf8From1252(text);
}

// One row: left text, hours, and the pass total written after the hours.
struct Row {
  std::string text;
  int hours = 0;
  // -1 means that nothing is drawn after the hours.
  int passTotal = -1;
};

// Counts afresh, then walks the subjects in list order twice, ordinary ones first. With ordinary
// hours of 3 and 2 and complementary hours of 1, the second row gets pass total 5, the third gets
// 1, and the "T:" row gets 6.
std::vector<Row> BuildRows() {
  CountTeacherSubjects();
  const std::vector<std::uint8_t>& counts = Popup().counts;
  std::vector<Row> rows;
  int grand = 0;
  for (bool complementary : {false, true}) {
    int total = 0;
    for (int position = 0; position < model::ElementCountOfKind(model::kSubjects); ++position) {
      const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
      const int count = static_cast<std::size_t>(subject) < counts.size() ? counts[static_cast<std::size_t>(subject)] : 0;
      if (count == 0 || IsComplementary(subject) != complementary) continue;
      const int hours = print::TeacherSubjectHours(subject, Editor().currentElement, count);
      rows.push_back({SubjectText(subject), hours});
      total += hours;
    }
    // A positive total proves that this pass added a row, so back() exists and is the last row of
    // this pass, not of the one before.
    if (total > 0) rows.back().passTotal = total;
    grand += total;
  }
  if (grand > 0) rows.push_back({"T:", grand});
  return rows;
}

void PaintTeacherSubjects(platform::WindowHandle window) {
  PopupState& p = Popup();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  dc.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(dc, 0);
  dc.SetBackMode(platform::BackMode::Transparent);
  const int cw = FontCharWidth();
  const int lh = FontLineHeight();
  const std::vector<Row> rows = BuildRows();
  for (int i = p.firstRow; i < static_cast<int>(rows.size()) && i - p.firstRow < p.visibleRows; ++i) {
    const Row& row = rows[static_cast<std::size_t>(i)];
    const int y = (i - p.firstRow) * lh;
    // The text test is needed because the "T:" row is left out when there are no hours. A
    // subject's text has a space after its level, so it can't be taken for "T:".
    const bool grand = i + 1 == static_cast<int>(rows.size()) && row.text == "T:";
    const int hoursLeft = grand ? kGrandTotalColumn * cw : kNameField * cw;
    if (!grand) {
      platform::Rect name{0, y, kNameField * cw, y + lh};
      dc.DrawText(name, row.text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    } else {
      dc.TextOut(hoursLeft - 3 * cw, y, row.text);
    }
    platform::Rect hours{hoursLeft, y, hoursLeft + kHoursField * cw, y + lh};
    dc.DrawText(hours, print::SubjectHoursText(row.hours), platform::kTextRight | platform::kTextSingleLine);
    if (row.passTotal >= 0) dc.TextOut(hours.right + kTotalGap * cw, y, print::SubjectHoursText(row.passTotal));
  }
  platform::EndPaint(window, info);
}

// Works out how many lines fit, then the scroll range, then the first row, each from the one
// before. With 12 rows and 5 visible the range is 7; if the window grows to 9 lines the range
// drops to 3, and a first row of 7 is pulled back to 3, so no blank lines are left at the end.
void Resize(platform::WindowHandle window) {
  PopupState& p = Popup();
  // At least one row counts as visible even in a very low window, so paging still moves.
  p.visibleRows = std::max(1, platform::ClientRect(window).Height() / FontLineHeight());
  const int range = std::max(0, p.rows - p.visibleRows);
  p.firstRow = std::clamp(p.firstRow, 0, range);
  platform::ScrollBarState bar;
  bar.maximum = range;
  bar.position = p.firstRow;
  platform::SetScrollBar(window, platform::ScrollBarKind::Vertical, bar);
}

void Scroll(const Message& m) {
  PopupState& p = Popup();
  int first = p.firstRow;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp: first -= p.visibleRows; break;
    case platform::ScrollCode::PageDown: first += p.visibleRows; break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: first = m.scrollPosition; break;
    // Other scroll codes change nothing, so they skip the repaint.
    default: return;
  }
  p.firstRow = std::clamp(first, 0, std::max(0, p.rows - p.visibleRows));
  // Resize is called for its last step, which writes the new position to the scroll bar.
  Resize(m.window);
  platform::InvalidateWindow(m.window);
}

std::intptr_t ProgHProfVerEdiWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create:
      // One more than the subjects, for the grand total. Resize needs this number for its range.
      Popup().rows = CountTeacherSubjects() + 1;
      Popup().firstRow = 0;
      return 0;
    case Msg::Destroy: Popup().window = platform::kNoWindow; return 0;
    case Msg::Size: Resize(m.window); return 0;
    case Msg::SetFocus: services::ShellState().viewFlags &= ~1; return 0;
    // Losing the focus closes the popup; the Destroy message that follows clears the handle.
    case Msg::KillFocus: platform::DestroyAppWindow(m.window); return 0;
    case Msg::VScroll: Scroll(m); return 0;
    case Msg::Paint: PaintTeacherSubjects(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Over the unit pane, a caption line and 2 pixels higher; in the horizontal
// form over the grids of subjects and groups.
platform::Rect PopupPlace() {
  if (HorizontalFormOpen()) {
    const platform::WindowHandle subjects = EditorChild(kFirstKindGrid + model::kSubjects);
    const platform::WindowHandle groups = EditorChild(kFirstKindGrid + model::kGroups);
    // Both grids are needed for the joint rectangle; if either is missing, the unit pane is used
    // as in the other form.
    if (subjects != platform::kNoWindow && groups != platform::kNoWindow) {
      const platform::Rect a = platform::WindowRect(subjects);
      const platform::Rect b = platform::WindowRect(groups);
      return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
    }
  }
  const platform::WindowHandle pane = EditorChild(kUnitPane);
  // Without a unit pane the editor's frame gives the place.
  platform::Rect r = pane != platform::kNoWindow ? platform::WindowRect(pane) : platform::WindowRect(Editor().frame);
  r.top -= CaptionHeight() + 2;
  return r;
}

}  // namespace

int CountTeacherSubjects() {
  const EditorState& e = Editor();
  std::vector<std::uint8_t>& counts = Popup().counts;
  // Cleared before the kind is tested, so for anything but a teacher BuildRows finds no counts
  // left from an earlier teacher.
  counts.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kSubjects)), 0);
  if (e.currentKind != model::kTeachers) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, e.currentElement);
  int subjects = 0;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    // Only positive values are unit numbers.
    if (row[cell] <= 0) continue;
    int subject = -1;
    model::ForEachUnitEntry(row[cell], [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
      // The teacher's first entry decides the subject, so a cell counts once even if the unit
      // holds several entries of the same teacher.
      if (subject < 0 && u.teacher == e.currentElement) subject = u.subject;
    });
    if (subject < 0 || static_cast<std::size_t>(subject) >= counts.size()) continue;
    // The value before the increment is 0 only at a subject's first cell. Cells with subjects 4, 4
    // and 7 leave counts of 2 and 1, and the result is 2.
    if (counts[static_cast<std::size_t>(subject)]++ == 0) ++subjects;
  }
  return subjects;
}

std::vector<std::string> TeacherClassesRows() {
  std::vector<std::string> texts;
  // Pass totals are left out here; only the painted popup shows them.
  for (const Row& row : BuildRows()) texts.push_back(row.text + " " + print::SubjectHoursText(row.hours));
  return texts;
}

void ShowTeacherClassesPopup() {
  const EditorState& e = Editor();
  PopupState& p = Popup();
  if (e.currentKind != model::kTeachers || e.currentElement == 0 || p.window != platform::kNoWindow) return;
  char title[256] = {};
  model::DescribeElement(e.currentElement, model::kTeachers, title);
  platform::Rect r = PopupPlace();
  platform::WindowSpec spec;
  spec.className = kPopupClass;
  spec.title = platform::Utf8From1252(title);
  spec.style = platform::kStylePopup | platform::kStyleCaption | platform::kStyleThickFrame | platform::kStyleVScroll;
  spec.rect = r;
  spec.parent = e.frame;
  p.window = platform::CreateAppWindow(spec);
  if (p.window == platform::kNoWindow) return;
  platform::ShowWindowAs(p.window, platform::ShowMode::Normal);
  // The popup needs the focus because losing it is what closes it.
  platform::GiveFocus(p.window);
  platform::RepaintNow(p.window);
}

bool TeacherClassesPopupOpen() { return Popup().window != platform::kNoWindow; }

bool RegisterTeacherClassesPopupClass() {
  // An earlier registration counts as success, so the call can be repeated.
  if (platform::WindowClassRegistered(kPopupClass)) return true;
  platform::WindowClass c;
  c.name = kPopupClass;
  c.procedure = ProgHProfVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace views
