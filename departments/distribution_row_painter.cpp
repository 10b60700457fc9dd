// Painting of the rows of the distribution lists: the pick list with hours
// and "Sobran", the headings, level rows, teacher rows and totals of the
// grids with their cells, and the rows of the foreign subjects list.
#include <algorithm>
#include <string>

#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"

namespace departments {
namespace {

using platform::Canvas;
using platform::Rect;

constexpr int kStyleWindow = 0;
constexpr int kStyleHighlight = 1;
constexpr int kStyleButton = 2;
constexpr int kStyleGrey = 10;
constexpr int kViewType = 19;
constexpr unsigned kSingle = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Positions in halves of an average character width.
int Half(int halves) { return halves * CharWidth() / 2; }

// Texts stay in Windows-1252 until they are drawn. One byte is one character there, so the cuts
// made with First can never split a character, as they could after the conversion.
std::string Utf8(const std::string& cp1252) { return platform::Utf8From1252(cp1252); }

void Text(Canvas& c, Rect r, const std::string& cp1252, unsigned align = platform::kTextLeft) {
  c.DrawText(r, Utf8(cp1252), kSingle | align);
}

// Fills with the background colour now set on the canvas, so the style or element colour has to be
// chosen before the call.
void Fill(Canvas& c, const Rect& r) { c.FillRect(r, platform::SolidBrush(c.BackColour())); }

void UseStyle(Canvas& c, int style) { services::SetSystemColours(c, style); }

void UseDepartmentColour(Canvas& c, int department) {
  c.SetTextColour(kBlackText);
  c.SetBackColour(ui::ColourTableEntry(BackgroundTable(), DepartmentColourIndex(department)));
}

// The subject's own colours are used only if the preference bit is set and SetElementColours finds
// some (0 or more); otherwise the subject takes the colour of its own department.
// ElementColourIndex makes the same choice for the colour editor, so the two must change together.
void UseSubjectColour(Canvas& c, int subject) {
  if (services::pref::AnyBit(kPrefViewBits, kSubjectDataColoursBit) &&
      ui::SetElementColours(c, model::kSubjects, model::OrderPositionOf(model::kSubjects, subject), kViewType) >= 0) {
    return;
  }
  UseDepartmentColour(c, model::OwnDepartmentOf(subject));
}

void UseTeacherColour(Canvas& c, int teacher) {
  if (services::pref::AnyBit(kPrefViewBits, kTeacherDataColoursBit) &&
      ui::SetElementColours(c, model::kTeachers, model::OrderPositionOf(model::kTeachers, teacher), kViewType) >= 0) {
    return;
  }
  UseDepartmentColour(c, model::GetTeacherLevel(teacher));
}

std::string First(const std::string& text, std::size_t n) { return text.substr(0, std::min(text.size(), n)); }

// Eleven characters fill the 22 half-widths of the row header exactly.
std::string CodeSpaceLevel(int kind, int element) {
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  return First(text, 11);
}

// The abbreviation is a field of fixed length inside the record, so the length is given and no
// terminator is looked for. The element must be a valid one, as the record pointer is used
// unchecked.
std::string Abbreviation(int kind, int element) {
  const std::uint8_t* r = model::ElementRecordAt(kind, element);
  return std::string(reinterpret_cast<const char*>(r + model::kAbbreviationOffset), model::kAbbreviationLength);
}

std::string DepartmentTextOf(int department) {
  char text[96] = {};
  model::DepartmentText(department, text);
  return text;
}

bool HasNote(int owner, int item) { return model::FindNote(owner, item) >= 0; }
// Notes of a department are kept under an owner word with the department in the upper bits and
// zero below them; notes of a teacher's row use the teacher's number itself.
int DepartmentOwner(int department) { return department << model::kOwnerDepartmentShift; }

// What the painters of one row share. Horizontal places are counted in half character widths from
// the row's left edge, and Span stops one pixel above the bottom, so a thin gap stays between the
// coloured parts of neighbouring rows.
struct RowPaint {
  Canvas& c;
  Rect rect;
  int grid;
  bool selected;
  bool focused;  // the list has the focus
  GridView view;
  int Left(int halves) const { return rect.left + Half(halves); }
  Rect Span(int fromHalves, int toHalves) const { return {Left(fromHalves), rect.top, Left(toHalves), rect.bottom - 1}; }
};

// The header part of a row: style 1 when selected, else the given colours.
template <typename Colours>
void Header(RowPaint& p, int widthHalves, Colours colours, const std::string& text) {
  // The colours come in as a callable so that they are set only when the row is not selected. Like
  // the other helpers this ends in the window style, which the plain numbers drawn next rely on.
  if (p.selected) UseStyle(p.c, kStyleHighlight);
  else colours();
  const Rect r = p.Span(0, widthHalves);
  Fill(p.c, r);
  Text(p.c, r, text);
  UseStyle(p.c, kStyleWindow);
}

void NoteMark(RowPaint& p, int atHalves, bool present) {
  if (present) Text(p.c, p.Span(atHalves, atHalves + 2), "*");
}

// Takes 14 half-widths: six for each number and two for the dash. Started at 25 it ends at 39,
// where the vertical rule of the wide grids is drawn.
void HoursPair(RowPaint& p, int total, int other, int firstHalves) {
  Text(p.c, p.Span(firstHalves, firstHalves + 6), std::to_string(total), platform::kTextCentre);
  Text(p.c, p.Span(firstHalves + 6, firstHalves + 8), "-");
  Text(p.c, p.Span(firstHalves + 8, firstHalves + 14), std::to_string(other), platform::kTextCentre);
}

// Cells: x of cell i, and the "»" once the visible columns are used up.
struct CellWalk {
  // Places the cells of a scrolled row. The index counts from the row's first cell, so a painter
  // must raise it for every existing cell, drawn or not. With firstColumn 3 and visibleColumns 5,
  // cell 3 is drawn at the start, cell 7 is the last one drawn, and at cell 8 Full() turns true
  // and the painter draws the mark from More() and stops.
  RowPaint& p;
  int startHalves;
  int cellWidth;
  int index = 0;  // absolute cell index
  int Visible() const { return index - p.view.firstColumn; }
  bool Shown() const { return index >= p.view.firstColumn; }
  int X() const { return p.Left(startHalves) + Visible() * cellWidth; }
  bool Full() const { return Shown() && Visible() >= p.view.visibleColumns; }
  bool IsCursor() const { return p.selected && index == p.view.cursorColumn; }
  void More() {
    const int x = X();
    Text(p.c, {x, p.rect.top, x + 2 * CharWidth(), p.rect.bottom - 1}, "\xBB");
  }
  // The empty cursor mark past the row's last cell.
  void CursorMark(int markWidth) {
    // By now index is the number of cells in the row, so a smaller cursor column means that the
    // cursor was already drawn on a real cell. In a row of 4 cells, a cursor at 4 or beyond gets
    // an empty box at its own place, unless that is scrolled away or would cross the right edge.
    const int gap = p.view.cursorColumn - p.view.firstColumn;
    if (!p.selected || p.view.cursorColumn < index || gap >= p.view.visibleColumns || gap < 0) return;
    const int x = p.Left(startHalves) + gap * cellWidth;
    if (x + markWidth > p.rect.right) return;
    UseStyle(p.c, kStyleButton);
    Fill(p.c, {x, p.rect.top, x + markWidth, p.rect.bottom - 1});
    UseStyle(p.c, kStyleWindow);
  }
};

void SetStaticText(int id, const std::string& cp1252) {
  // The painters come here again and again, so the title is set only when it differs, which spares
  // the static a needless repaint.
  const platform::WindowHandle s = DistributionChild(id);
  if (s != platform::kNoWindow && platform::WindowTitle(s) != Utf8(cp1252)) platform::SetWindowTitle(s, Utf8(cp1252));
}

void ShowCurrentTeacher(int teacher) {
  DistributionWindowState& w = DistributionWindow();
  // Called while a row is painted, so a teacher already shown must cost nothing. A new one is also
  // remembered, and that makes it the element the search dialog starts from; a negative number is
  // shown but not remembered.
  if (w.currentTeacher == teacher) return;
  w.currentTeacher = teacher;
  char text[200] = {};
  model::DescribeElementLine(teacher, model::kTeachers, text);
  SetStaticText(kTeacherStatic, text);
  if (teacher >= 0) model::RememberedElements()[model::kTeachers] = teacher;
}

// ---- Rows of the grids.

void PaintHeading(RowPaint& p, int department, bool fullLabel) {
  char text[120] = {};
  if (fullLabel) model::GetDepartmentLabel(department, text);
  else model::FormatNumberedLevelLabel(model::kTeachers, department, text);
  // The label is split: its first 10 characters go into the header part, the rest starts at 24
  // half-widths, and the two half-widths between are left for the note mark.
  const std::string label = text;
  const std::string head = First(label, 10);
  UseDepartmentColour(p.c, department);
  // An unselected heading is coloured over its whole width. A selected one gets the department
  // colour only from 22 on, as the part before it is filled with the highlight just below.
  Fill(p.c, {p.selected ? p.Left(22) : p.rect.left, p.rect.top, p.rect.right, p.rect.bottom - 1});
  if (p.selected) {
    UseStyle(p.c, kStyleHighlight);
    Fill(p.c, p.Span(0, 22));
  }
  Text(p.c, p.Span(0, 22), head);
  UseDepartmentColour(p.c, department);
  NoteMark(p, 22, HasNote(DepartmentOwner(department), model::kHeadingNote));
  if (label.size() > 10) Text(p.c, {p.Left(24), p.rect.top, p.rect.right, p.rect.bottom - 1}, label.substr(10));
  UseStyle(p.c, kStyleWindow);
}

// Paints one level of a department: header, note mark, totals and one cell for each subject with
// copies. It writes to the shared scratch, so nothing read from there before the call can be
// relied on afterwards.
void PaintLevelRow(RowPaint& p, int level, int department) {
  DistributionWindowState& w = DistributionWindow();
  char label[96] = {};
  model::LevelLabelText(model::kSubjects, level, label);
  Header(p, 22, [&] { UseDepartmentColour(p.c, department); }, First(label, 11));
  NoteMark(p, 22, HasNote(DepartmentOwner(department), model::kLevelNoteBase + level));
  int totals[2] = {0, 0};
  // Has to come before the cells, because the loop below takes copies, unassigned and subjects
  // from the scratch handed over here.
  model::LevelRowCounts(department, level, w.scratch, totals);
  // This grid leaves out the unassigned figures: one total instead of a pair, cells two columns
  // wide instead of three, and a start at 32 instead of 40.
  const bool narrow = p.grid == kGrid28;
  if (narrow) {
    Text(p.c, p.Span(24, 30), std::to_string(totals[0]), platform::kTextCentre);
  } else {
    HoursPair(p, totals[0], totals[1], 25);
  }
  const int w1 = ListColumnWidth(kGridIds[p.grid]);
  CellWalk cells{p, narrow ? 32 : 40, (narrow ? 2 : 3) * w1};
  const int subjects = static_cast<int>(w.scratch.subjectAtPosition.size());
  for (int position = 0; position < subjects; ++position) {
    const int copies = w.scratch.copies[position];
    // Skipped without raising the cell index, so that cell numbers, and with them the cursor
    // column, count only subjects that are really shown.
    if (copies == 0) continue;
    if (cells.Full()) {
      cells.More();
      return;
    }
    const int subject = w.scratch.subjectAtPosition[position];
    const int unassigned = w.scratch.unassigned[position];
    if (cells.Shown()) {
      const int x = cells.X();
      // -1 stands for the subject's own colours. In the wide grids a subject with nothing left to
      // assign is grey, or in the button style under the cursor; with copies left it is
      // highlighted under the cursor. The narrow grid knows only the highlight and the own
      // colours.
      int style = -1;
      if (cells.IsCursor()) {
        style = !narrow && unassigned == 0 ? kStyleButton : kStyleHighlight;
        // Several grids can each have a selected row, so only the one with the focus may set the
        // subject shown below.
        if (p.focused) ShowCurrentSubject(subject);
      } else if (!narrow && unassigned == 0) {
        style = kStyleGrey;
      }
      if (style >= 0) UseStyle(p.c, style);
      else UseSubjectColour(p.c, subject);
      const Rect abbreviation{x, p.rect.top, x + w1, p.rect.bottom - 1};
      Fill(p.c, abbreviation);
      Text(p.c, abbreviation, Abbreviation(model::kSubjects, subject));
      UseStyle(p.c, kStyleWindow);
      const std::string mark = HasNote(DepartmentOwner(department), subject) ? "*" : "";
      Text(p.c, {x + w1, p.rect.top, x + 2 * w1, p.rect.bottom - 1}, mark + std::to_string(copies), platform::kTextCentre);
      if (!narrow) {
        // The zero of a fully assigned subject is written in grey even when the cursor cell beside
        // it has the button style.
        if (style == kStyleButton || style == kStyleGrey) UseStyle(p.c, kStyleGrey);
        Text(p.c, {x + 2 * w1, p.rect.top, x + 3 * w1, p.rect.bottom - 1}, std::to_string(unassigned), platform::kTextCentre);
        UseStyle(p.c, kStyleWindow);
      }
    }
    ++cells.index;
  }
  cells.CursorMark(w1);
}

// Paints a teacher's hours and one cell for each different subject among the teacher's pairs, with
// the number of equal pairs as its count.
void PaintTeacherRow(RowPaint& p, int teacher) {
  Header(p, 22, [&] { UseTeacherColour(p.c, teacher); }, CodeSpaceLevel(model::kTeachers, teacher));
  NoteMark(p, 22, HasNote(teacher, model::kTeacherRowNote));
  HoursPair(p, model::TeacherStatedHours(teacher), model::TeacherAssignedHours(teacher), 25);
  if (p.selected) ShowCurrentTeacher(teacher);
  const int w1 = ListColumnWidth(kGridIds[p.grid]);
  CellWalk cells{p, 40, 3 * w1};
  const std::uint16_t owner = model::MakeOwnerWord(teacher, model::GetTeacherLevel(teacher));
  const int count = model::DistributionPairCount();
  // Relies on the pairs being sorted, so that those of one owner, and within them those of one
  // subject, lie together. The inner loop moves i on, which is why the for has no step: subjects
  // 7, 7, 9 give a cell for 7 with count 2 and a cell for 9 with count 1.
  for (int i = model::FindFirstPair(owner, -1); i < count && model::PairOwner(i) == owner;) {
    const int subject = model::PairSubject(i);
    int copies = 0;
    while (i < count && model::PairOwner(i) == owner && model::PairSubject(i) == subject) {
      ++copies;
      ++i;
    }
    if (cells.Full()) {
      cells.More();
      return;
    }
    if (cells.Shown()) {
      const int x = cells.X();
      if (cells.IsCursor()) {
        UseStyle(p.c, kStyleHighlight);
        if (p.focused) ShowCurrentSubject(subject);
      } else {
        UseSubjectColour(p.c, subject);
      }
      const Rect code{x, p.rect.top, x + 2 * w1, p.rect.bottom - 1};
      Fill(p.c, code);
      Text(p.c, code, CodeSpaceLevel(model::kSubjects, subject));
      UseStyle(p.c, kStyleWindow);
      const std::string mark = HasNote(teacher, subject) ? "*" : "";
      Text(p.c, {x + 2 * w1, p.rect.top, x + 3 * w1, p.rect.bottom - 1}, mark + std::to_string(copies), platform::kTextCentre);
    }
    ++cells.index;
  }
  // Twice the column width, because the code of a teacher's cell, the part the cursor colours, is
  // two columns wide; level rows pass one.
  cells.CursorMark(2 * w1);
}

void PaintTotalRow(RowPaint& p, int department) {
  Text(p.c, p.Span(0, 22), DistributionString(kStrTotal), platform::kTextRight);
  const bool note = HasNote(DepartmentOwner(department), model::kDepartmentTotalNote);
  NoteMark(p, 22, note);
  if (p.grid == kGrid28) {
    // In the narrow grid the number and the text after it move right by one character when a note
    // mark is drawn.
    const int shift = note ? 2 : 0;
    Text(p.c, p.Span(24 + shift, 30 + shift), std::to_string(model::DepartmentHours(department)), platform::kTextCentre);
    // The text is cut to seven characters and the last one is replaced by a closing bracket. The
    // size test keeps hours[6] within the string when the text is shorter.
    std::string hours = First(DistributionString(kStrHoursWithoutTeacher), 7);
    if (hours.size() == 7) hours[6] = ')';
    Text(p.c, {p.Left(31 + shift), p.rect.top, p.rect.right, p.rect.bottom - 1}, hours);
    return;
  }
  HoursPair(p, model::DepartmentHours(department), model::DepartmentUnassignedHours(department), 25);
  Text(p.c, {p.Left(39), p.rect.top, p.rect.right, p.rect.bottom - 1}, DistributionString(kStrHoursWithoutTeacher));
}

void PaintTeachersTotalRow(RowPaint& p, int department) {
  Text(p.c, p.Span(0, 22), DistributionString(kStrTotal), platform::kTextRight);
  NoteMark(p, 22, HasNote(DepartmentOwner(department), model::kTeachersTotalNote));
  HoursPair(p, model::DepartmentStatedHours(department), model::DepartmentAssignedHours(department), 25);
  Text(p.c, {p.Left(39), p.rect.top, p.rect.right, p.rect.bottom - 1}, DistributionString(kStrHoursAssigned));
}

// ---- The foreign subjects list.

void PaintForeignSubject(RowPaint& p, int subject, bool disabled) {
  DistributionWindowState& w = DistributionWindow();
  // May be negative for no department, which has to be tested before masking: -1 & 0x7F would give
  // 127 and look like a department.
  const int highlighted = HighlightedDepartment();
  int involved = 0;
  // Leaves copies and unassigned for each department in the scratch, where both loops below read
  // them, and sets involved, which decides the highlighting.
  model::SubjectSpread(subject, w.scratch, highlighted < 0 ? -1 : highlighted & 0x7F, &involved);
  if (disabled) Header(p, 22, [&] { UseStyle(p.c, kStyleGrey); }, CodeSpaceLevel(model::kSubjects, subject));
  else Header(p, 22, [&] { UseSubjectColour(p.c, subject); }, CodeSpaceLevel(model::kSubjects, subject));
  const int hours = model::SumSubjectFormat(subject);
  int copies = 0;
  for (int d = 0; d < model::kDepartmentSlots; ++d) copies += w.scratch.copies[d];
  // The two figures of the header are hours, copies times the hours of the subject's format: 3
  // copies of a 4-hour subject show 12. The cells further on show plain copies.
  Text(p.c, p.Span(23, 29), std::to_string(copies * hours), platform::kTextCentre);
  Text(p.c, p.Span(29, 31), "-");
  const Rect unassignedSpan = p.Span(31, 37);
  // Draws attention to the unassigned hours when the highlighted department is involved. A
  // selected row is left out, as its header is highlighted already.
  if (involved != 0 && !p.selected) {
    UseStyle(p.c, kStyleHighlight);
    Fill(p.c, unassignedSpan);
  }
  Text(p.c, unassignedSpan, std::to_string(w.scratch.spreadUnassigned * hours), platform::kTextCentre);
  UseStyle(p.c, kStyleWindow);
  const int w1 = ListColumnWidth(kForeignList);
  CellWalk cells{p, 38, 3 * w1};
  // One cell for each department that has copies, three columns wide: the name cut to six
  // characters, the copies and those unassigned. This list has no cursor cell, so no cursor mark
  // follows.
  for (int d = 0; d < model::kDepartmentSlots; ++d) {
    if (w.scratch.copies[d] == 0) continue;
    if (cells.Full()) {
      cells.More();
      return;
    }
    if (cells.Shown()) {
      const int x = cells.X();
      if (involved != 0 && highlighted >= 0 && d == (highlighted & 0x7F)) UseStyle(p.c, kStyleHighlight);
      else UseDepartmentColour(p.c, d);
      const Rect name{x, p.rect.top, x + w1, p.rect.bottom - 1};
      Fill(p.c, name);
      Text(p.c, name, First(DepartmentTextOf(d), 6));
      UseStyle(p.c, kStyleWindow);
      Text(p.c, {x + w1, p.rect.top, x + 2 * w1, p.rect.bottom - 1}, std::to_string(w.scratch.copies[d]), platform::kTextCentre);
      Text(p.c, {x + 2 * w1, p.rect.top, x + 3 * w1, p.rect.bottom - 1}, std::to_string(w.scratch.unassigned[d]), platform::kTextCentre);
    }
    ++cells.index;
  }
}

// Two reserved keys stand for the heading and the total; any other key in this list is taken as a
// subject number.
void PaintForeignRow(RowPaint& p, int key, bool disabled) {
  if (key == kForeignHeadingRow) {
    if (p.selected || disabled) UseStyle(p.c, p.selected ? kStyleHighlight : kStyleGrey);
    else UseDepartmentColour(p.c, model::kNoDepartment);
    Fill(p.c, {p.rect.left, p.rect.top, p.rect.right, p.rect.bottom - 1});
    Text(p.c, {p.rect.left, p.rect.top, p.rect.right, p.rect.bottom - 1}, DistributionString(kStrForeignHeading));
    UseStyle(p.c, kStyleWindow);
  } else if (key == kForeignTotalRow) {
    Text(p.c, p.Span(0, 22), DistributionString(kStrTotal), platform::kTextRight);
    int unassigned = 0;
    const int total = model::ForeignSubjectTotals(&unassigned);
    Text(p.c, p.Span(23, 29), std::to_string(total), platform::kTextCentre);
    Text(p.c, p.Span(29, 31), "-");
    Text(p.c, p.Span(31, 37), std::to_string(unassigned), platform::kTextCentre);
    Text(p.c, {p.Left(37), p.rect.top, p.rect.right, p.rect.bottom - 1}, DistributionString(kStrHoursWithoutTeacher));
  } else {
    PaintForeignSubject(p, key, disabled);
  }
}

// ---- The pick list.

void PickNumbers(Canvas& c, const Rect& r, int hours, int surplus, bool disabled) {
  const int cw = CharWidth();
  Text(c, {r.left + 6 * cw, r.top, r.left + 10 * cw, r.bottom - 1}, std::to_string(hours), platform::kTextCentre);
  // A surplus of zero is not highlighted, nor is any when the preference bit turns this off. The
  // sign is always written: 5 shows as \"+5\" and -3 as \"-3\", while 0 stands alone.
  const bool highlight = surplus != 0 && !services::pref::AnyBit(kPrefOrderBits, kNoSurplusHighlightBit);
  if (highlight) UseStyle(c, disabled ? kStyleButton : kStyleHighlight);
  const Rect sobran{r.left + 11 * cw, r.top, r.left + 15 * cw, r.bottom - 1};
  if (highlight) Fill(c, sobran);
  Text(c, sobran, (surplus > 0 ? "+" : "") + std::to_string(surplus), platform::kTextCentre);
  UseStyle(c, kStyleWindow);
}

void PaintPickRow(Canvas& c, const Rect& r, int key, bool selected, bool disabled) {
  DistributionWindowState& w = DistributionWindow();
  const int cw = CharWidth();
  const Rect label{r.left, r.top, r.left + 6 * cw, r.bottom - 1};
  if (key == kPickTotalRow) {
    UseStyle(c, disabled ? kStyleGrey : kStyleWindow);
    Text(c, label, DistributionString(kStrTotal));
    int hours = 0;
    int surplus = 0;
    // Goes through the chosen departments as bits of a set: the count of trailing zeros gives the
    // lowest one and set &= set - 1 removes it. Bits 2 and 4 set give departments 2 and 4, then
    // the loop ends; __builtin_ctzll is undefined for 0, which the condition rules out.
    for (std::uint64_t set = ChosenDepartments(); set != 0; set &= set - 1) {
      const int d = __builtin_ctzll(set);
      const int h = model::DepartmentHours(d);
      hours += h;
      surplus += h - model::DepartmentTeacherHours(d, w.scratch);
    }
    PickNumbers(c, r, hours, surplus, disabled);
    return;
  }
  int style = selected ? kStyleHighlight : kStyleWindow;
  // A disabled list still shows its selection, in the button style instead of the highlight.
  if (disabled) style = selected ? kStyleButton : kStyleGrey;
  if (style == kStyleWindow) UseDepartmentColour(c, key);
  else UseStyle(c, style);
  Fill(c, label);
  Text(c, label, First(DepartmentTextOf(key), 6));
  UseStyle(c, kStyleWindow);
  const int hours = model::DepartmentHours(key);
  PickNumbers(c, r, hours, hours - model::DepartmentTeacherHours(key, w.scratch), disabled);
}

// Where the vertical rule stands, one half-width before the cells of each grid, which start at 32,
// 38 and 40. A change to the start of the cells needs the same change here.
int HeaderHalvesOf(int grid) { return grid == kGrid28 ? 31 : grid == kGrid30 ? 37 : 39; }

}  // namespace

void ShowCurrentSubject(int subject) {
  DistributionWindowState& w = DistributionWindow();
  // This runs from within painting, so a subject that is already current returns before any text
  // is built or window touched.
  if (w.currentSubject == subject) return;
  w.currentSubject = subject;
  char text[200] = {};
  model::DescribeElementLine(subject, model::kSubjects, text);
  SetStaticText(kSubjectStatic, text);
  if (subject >= 0) model::RememberedElements()[model::kSubjects] = subject;
}

int DepartmentColourIndex(int department) {
  if (department == model::kFictitiousLevel) return 2;
  if (department >= model::kNoDepartment) return 7;
  // Ordinary departments share slots 8 to 63 in turn: 0 gives 8, 55 gives 63 and 56 gives 8 again.
  // The highest result still fits the six bits that SlotWithTable keeps for it.
  return department % 56 + 8;
}

int ElementColourIndex(int kind, int element) {
  // An element outside its kind's range has no colour; callers take -1 as nothing to edit.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return -1;
  const std::uint8_t bit = kind == model::kSubjects ? kSubjectDataColoursBit : kTeacherDataColoursBit;
  if (services::pref::AnyBit(kPrefViewBits, bit)) {
    const int slot = ui::LevelColourSlot(kind, model::OrderPositionOf(kind, element), kViewType);
    if (slot >= 0) return slot;
  }
  return DepartmentColourIndex(kind == model::kSubjects ? model::OwnDepartmentOf(element) : model::GetTeacherLevel(element));
}

// Paints one row of any of the lists. The row's key decides which painter runs, and the painters
// get a canvas that already has the list font, a transparent background mode and a row cleared in
// the window style.
void DrawDistributionItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  Canvas& c = *item.canvas;
  const DistributionWindowState& w = DistributionWindow();
  const int grid = GridIndexOfId(item.controlId);
  const bool firstElevenOnly = grid == kGrid26 || grid == kGrid28 || grid == kGrid32;
  // A change of focus draws just the rectangle and leaves the row's contents alone; in three of
  // the grids it surrounds only the 11 characters of the header.
  if (item.action == platform::itemaction::kFocus) {
    Rect focus = item.rect;
    if (firstElevenOnly) focus.right = focus.left + 11 * CharWidth();
    c.DrawFocusRect(focus);
    return;
  }
  c.SelectFont(services::ShellState().fonts.listFont);
  c.SetBackMode(platform::BackMode::Transparent);
  UseStyle(c, kStyleWindow);
  Fill(c, item.rect);
  const RowKey key = RowKeyAt(item.control, item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool disabled = !platform::WindowEnabled(item.control);
  if (item.controlId == kPickList) {
    // The total row is never drawn as selected, even when the list reports it so.
    PaintPickRow(c, item.rect, key.key, selected && key.key != kPickTotalRow, disabled);
    return;
  }
  if (grid < 0) return;
  RowPaint p{c, item.rect, grid, selected, platform::FocusedWindow() == item.control, w.views[grid]};
  // The key ranges follow each other as teachers, levels, headings, totals and teachers' totals,
  // and each test relies on the ones before it, so the row bases must stay in this order. The
  // foreign subjects list has keys of its own and is dealt with first.
  if (grid == kGrid30) {
    PaintForeignRow(p, key.key, disabled);
  } else if (key.key < kLevelRowBase) {
    PaintTeacherRow(p, key.key);
  } else if (key.key < kHeadingRowBase) {
    PaintLevelRow(p, key.key - kLevelRowBase, key.department);
  } else if (key.key < kTotalRowBase) {
    PaintHeading(p, key.key - kHeadingRowBase, grid == kGrid28);
  } else if (key.key < kTeachersTotalRowBase) {
    PaintTotalRow(p, key.key - kTotalRowBase);
  } else {
    PaintTeachersTotalRow(p, key.key - kTeachersTotalRowBase);
  }
  // A heading runs its label across the whole width, so the vertical rule would cut through it. In
  // the foreign subjects list the same key values mean something else, so it is kept out of the
  // test.
  if (grid != kGrid30 && key.key >= kHeadingRowBase && key.key < kTotalRowBase) return;
  UseStyle(c, kStyleWindow);
  c.SelectPen(platform::SolidPen(c.TextColour()));
  const int x = item.rect.left + Half(HeaderHalvesOf(grid));
  c.MoveTo({x, item.rect.top});
  c.LineTo({x, item.rect.bottom});
}

}  // namespace departments
