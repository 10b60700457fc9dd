// The painting of one editor grid: cells by the rules of the cell colour
// mode, unit texts, marks, counts of the multiple elements and of subjects,
// the header with the element's abbreviation, the teacher's gaps per day and
// the groups' days over their maximum of difficult classes.
#include "views/editor_grid_paint.h"

#include "views/cell_colours.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/highlighted_marks.h"
#include "views/possibilities.h"
#include "views/search_dialogs.h"
#include "views/string_ids.h"

namespace views {
namespace {

// The largest figure DrawDayStrip can print with two hour digits: 99 * 60 + 59 = 5999, shown as
// 99:59.
constexpr int kMaxGapMinutes = 5999;
constexpr platform::ColourRef kHighlightGreen = platform::Rgb(0, 255, 0);
constexpr platform::ColourRef kHighlightRed = platform::Rgb(255, 0, 0);
constexpr char kNoTeacherText[] = "S.PR.";

// Modes 0 to 3 colour the cells. For the others PaintElementGrid passes colour -1 and the cell
// painters fall back to the system colours.
bool Colouring() { return (CellColourMode() & kColourModeTable) < 4; }

// Record fields have a fixed length and may lack a terminator, so the length bounds the copy.
// Everything from the first NUL is dropped and then the trailing spaces: 'A', 'B', ' ', 0, 'x'
// gives "AB".
std::string TrimmedBytes(const std::uint8_t* bytes, int length) {
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string ElementAbbreviation(int kind, int element) {
  // Tested before the range check, because 0 is a valid index and would otherwise give the text of
  // its record.
  if (kind == model::kTeachers && element == 0) return kNoTeacherText;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  return TrimmedBytes(model::Abbreviation(model::ElementRecordAt(kind, element)), model::kAbbreviationLength);
}

void DrawCentred(platform::Canvas& dc, platform::Rect rect, const std::string& cp1252) {
  // The texts are kept in code page 1252 while the canvas takes UTF-8. Without the no-prefix flag
  // an ampersand in an abbreviation would be swallowed as an underline mark.
  dc.DrawText(rect, platform::Utf8From1252(cp1252), platform::kTextCentre | platform::kTextVCentre |
                                                          platform::kTextSingleLine | platform::kTextNoPrefix);
}

namespace {

// The possibilities corner of a free cell: a quarter of the cell in its top
// right corner, in the possibilities colour of the level the unit at hand
// can go there with.
void DrawPossibilityCorner(platform::Canvas& dc, const CellPaint& c, const platform::Rect& rect) {
  const int colour = PossibilityCornerColour(c.kind, c.element, c.cell, c.value);
  const std::vector<std::uint8_t>& colours = Editor().possibilityColours;
  // A colour takes four bytes, so colour 2 needs bytes 8 to 11. A negative colour means no corner,
  // and a short table is not read past its end.
  if (colour < 0 || static_cast<std::size_t>(4 * colour + 3) >= colours.size()) return;
  const platform::ColourRef back = services::ReadU32(colours.data() + 4 * colour) & 0xFFFFFF;
  // Each side is a quarter, at least one pixel: a cell of 40 by 24 gets a corner of 10 by 6.
  const int width = std::max(1, c.cellWidth / 4);
  const int height = std::max(1, c.cellHeight / 4);
  dc.FillRect({rect.right - width, rect.top, rect.right, rect.top + height}, platform::SolidBrush(back));
  dc.SetBackColour(back);
}

// While a search asks about a teacher's highlighted marks the other grid
// shows that teacher's marks.
void ShowTeacherMarksInOtherGrid(int teacher) {
  EditorState& e = Editor();
  constexpr int kTeacherMarks = model::kTeachers + 4;
  // PaintGridCell comes here whenever it paints the cursor cell during such a search; without this
  // return each painting would ask for another one of the other grid.
  if (e.secondKind == kTeacherMarks && e.secondElement == teacher) return;
  e.secondKind = kTeacherMarks;
  e.secondElement = teacher;
  RepaintOtherGrid();
}

}  // namespace

// Above 0 the result is a unit number, or a count for elements whose cells are shared. Below 0 its
// size is a mark. Cells without class are answered before any table is read.
int ElementCellValue(int kind, int element, int day, int period) {
  if (model::IsNoClassCell(day, period)) return kNoClassValue;
  const int cell = day * model::PeriodsPerDay() + period;
  if (kind == model::kSubjects) {
    const model::ByteTable& counts = model::Working().base.subjectCellTable;
    // One row of the week's cells per subject: with 60 cells a week, cell 13 of subject 2 is at
    // 133. The top bit of the byte is masked off the count, and a count of 0 gives way to the
    // negated mark.
    const std::size_t at = static_cast<std::size_t>(element) * model::CellsPerWeek() + cell;
    const int count = at < counts.size() ? counts[at] & 0x7F : 0;
    return count != 0 ? count : -ElementMarkAt(kind, element, day, period);
  }
  int value = model::GetElementTimetableRow(kind, element)[cell];
  if (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0 &&
      (model::ElementRecordAt(kind, element)[152] & 0x08) != 0) {
    const int larger = model::Working().base.largerRoomOf[element];
    // For a room with this flag the larger room's figure is taken off its own: 3 here and 1 in the
    // larger room shows 2. A room that is its own larger room is left alone, or it would come to
    // 0.
    if (larger != 0 && larger != element) value -= model::GetElementTimetableRow(kind, larger)[cell];
  }
  return value;
}

namespace {

// The state of one painting, alive only while that painting runs, since it holds the canvas by
// reference. The day arrays are indexed by day of the week, not by visible column, so they hold
// whatever firstDay is.
struct GridPaint {
  GridPaint(platform::Canvas& canvas, int e, int k, int r, int reference, platform::WindowHandle w)
      : dc(canvas), element(e), kind(k), role(r), referenceUnit(reference), window(w) {}
  platform::Canvas& dc;
  int element;
  int kind;
  int role;
  int referenceUnit;
  platform::WindowHandle window;
  bool ordinary = true;
  bool teacher = false;
  CellColours colours;
  std::array<std::uint8_t, 8> dayGaps{};
  std::array<std::uint16_t, 8> dayGapMinutes{};
  int weekGapMinutes = 0;
  int boxNumber = 0;     // box 6: the teacher's gaps, or the teachers with a gap at the cursor
  bool boxOver = false;  // the teacher's gaps exceed the limits
};

}  // namespace

int ElementMarkAt(int kind, int element, int day, int period) {
  // The element is not checked here; callers pass one that exists, as PaintGridContents makes sure
  // before painting.
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period);
}

// A header byte of 0 leaves the asterisk; another value changes the character.
char SplitMarker() { return static_cast<char>('*' ^ model::Model().header[668]); }

// Finds the unit's first entry that belongs to the shown element and picks what to write: the
// subject in a group's grid, the group in a teacher's, the teacher in a subject's, and the teacher
// or group in a room's. Returns the kind of the text, which also selects its colour, or -1 when no
// entry matches.
int UnitCellText(int unit, int kind, int element, char text[6]) {
  int chosenKind = -1;
  int chosen = 0;
  int subject = -1;
  bool matched = false;
  bool wantGroup = false;
  int matches = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    if (!matched) {
      const int own = kind == model::kSubjects ? u.subject : kind == model::kRooms ? u.room : kind == model::kTeachers ? u.teacher : -1;
      if (kind != model::kGroups && own == element) {
        matched = true;
        ++matches;
        subject = u.subject;
        if (kind == model::kSubjects || kind == model::kRooms) {
          chosenKind = model::kTeachers;
          chosen = u.teacher;
        }
        // For a room the teacher chosen above remains as the fallback if no group turns up.
        wantGroup = kind == model::kTeachers || (kind == model::kRooms && RoomsShowGroups());
      } else if (kind == model::kGroups) {
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
          if (!matched && group == element) {
            matched = true;
            ++matches;
            chosenKind = model::kSubjects;
            chosen = u.subject;
          }
        });
      }
    }
    // Runs on the matching entry and, while that has no group, on the entries after it. The first
    // group found ends the search.
    if (matched && wantGroup) {
      bool found = false;
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) {
        if (!found) {
          found = true;
          chosenKind = model::kGroups;
          chosen = group;
        }
      });
      if (found) {
        wantGroup = false;
        ++matches;
      }
    }
    // The element and a group make 2, after which further entries cannot change the text.
    return matches < 2;
  });
  // A match without any choice is a teacher's unit with no group; its subject is written instead.
  if (chosenKind < 0 && matched) {
    chosenKind = model::kSubjects;
    chosen = subject;
  }
  // Clearing all six bytes keeps the text terminated, as at most five are copied.
  std::memset(text, 0, 6);
  if (chosenKind < 0) return -1;
  const std::string abbreviation = ElementAbbreviation(chosenKind, chosen);
  std::memcpy(text, abbreviation.data(), std::min<std::size_t>(5, abbreviation.size()));
  return chosenKind;
}

void DrawUnitFlagLetters(platform::Canvas& dc, int unit, int teacher) {
  const EditorState& e = Editor();
  // The order is that of boxes 9 to 13, where letter i goes in box 9 + i. Letters not above a
  // space leave their box empty.
  const std::array<char, 5> letters = {model::GetUnitCodeLetter(unit),
                                       static_cast<char>(model::EvaluateUnitDaySpread(unit, 0, 0, teacher)),
                                       static_cast<char>(model::EvaluateUnitDaySpread(unit, 1, 0, teacher)),
                                       static_cast<char>(model::EvaluateUnitDaySpread(unit, 2, 0, teacher)),
                                       model::UnitChainBreakLetter(unit, -1)};
  for (int i = 0; i < 5; ++i) {
    const platform::Rect box = e.boxes[static_cast<std::size_t>(9 + i)];
    if (letters[static_cast<std::size_t>(i)] > ' ') {
      DrawCentred(dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, std::string(1, letters[static_cast<std::size_t>(i)]));
    }
  }
}

namespace {

// Whether a chain member of the placed unit stands on the same day at an
// earlier or at a later period.
struct ChainNeighbours {
  bool before = false;
  bool after = false;
};

ChainNeighbours PlacedChainNeighbours(int unit) {
  ChainNeighbours n;
  const int cell = model::UnitCellInWorkingTimetable(unit);
  const int periods = model::PeriodsPerDay();
  if (cell == model::kNoCell || periods <= 0) return n;
  for (int member : {model::NextUnitInChain(unit), model::PreviousUnitInChain(unit)}) {
    // A chain that ends gives the unit itself or no valid unit; neither counts as a neighbour.
    if (member == unit || member <= 0) continue;
    const int other = model::UnitCellInWorkingTimetable(member);
    // Cells are numbered day by day, so the division gives the day: with 12 periods, cells 25 and
    // 27 are both on day 2 and cell 23 is on day 1.
    if (other == model::kNoCell || other / periods != cell / periods) continue;
    if (other < cell) n.before = true;
    if (other > cell) n.after = true;
  }
  return n;
}

}  // namespace

void SetFloatingCellHead(const std::string& abbreviation) {
  EditorState& e = Editor();
  // During a move the floating cell keeps the text it had. Otherwise five characters are written,
  // padded with spaces so that nothing of a longer text remains.
  if (e.moveMode != 0) return;
  for (std::size_t i = 0; i < 5; ++i) e.floatingCellText[i] = i < abbreviation.size() ? abbreviation[i] : ' ';
}

// Paints one cell of an element with its own timetable. For the cursor cell of the active grid it
// also updates the floating cell's text, the unit's flag letters and the choice of the other
// grid's timetable, so painting has effects outside this canvas.
void PaintGridCell(platform::Canvas& dc, const CellPaint& c) {
  EditorState& e = Editor();
  char text[6] = {};
  int textKind = -1;
  if (c.value > 0) textKind = UnitCellText(c.value, c.kind, c.element, text);
  if (c.cursor && textKind >= 0) SetFloatingCellHead(text);
  if (c.cursor) {
    services::SetSystemColours(dc, 0);
    if (c.value > 0) DrawUnitFlagLetters(dc, c.value, c.kind == model::kTeachers ? c.element : -1);
    // While the second grid is busy its timetable is not chosen anew, only repainted.
    if (SecondGridBusy() != 0) {
      RepaintOtherGrid();
    } else if (e.greenRun != 0) {
      ShowTeacherMarksInOtherGrid(c.element);
    } else if (ChooseSecondTimetable(c.value > 0 ? c.value : 0, c.kind, c.element, e.secondKind, e.secondElement)) {
      RepaintOtherGrid();
    }
  }
  // A negative top asks only for the cursor cell's side effects above; nothing of the cell itself
  // is drawn.
  if (c.topLeft.y < 0) return;
  platform::Rect rect{c.topLeft.x + 1, c.topLeft.y + 1, c.topLeft.x + c.cellWidth, c.topLeft.y + c.cellHeight};
  const ChainNeighbours joined = c.value > 0 && EditorOption(kPrefEditorView, kJoinChainCells)
                                     ? PlacedChainNeighbours(c.value) : ChainNeighbours{};
  // The rectangle normally starts one pixel inside the grid lines. Growing it by one covers the
  // line towards the chain member, so the cells look joined.
  if (joined.before) --rect.top;
  if (joined.after) ++rect.bottom;
  // Without a table colour, an ordinary cell is not filled and keeps the background it has; the
  // cursor and cluster cells are.
  if (c.colour < 0) {
    services::SetSystemColours(dc, c.frameStyle == kFrameCursor ? 1 : 0);
    const platform::ColourRef back = dc.BackColour();
    if (c.frameStyle == kFrameCursor || c.frameStyle == kFrameCluster) {
      dc.FillRect(rect, platform::SolidBrush(back));
    } else {
      // Only the lines the cell now covers.
      if (joined.before) dc.FillRect({rect.left, rect.top, rect.right, rect.top + 1}, platform::SolidBrush(back));
      if (joined.after) dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, platform::SolidBrush(back));
    }
  } else {
    const platform::ColourRef back = TableColour(c.colour);
    dc.FillRect(rect, platform::SolidBrush(back));
    dc.SetBackColour(back);
    dc.SetTextColour(CellTextColour(c.colour, c.frameStyle == kFrameCursor));
  }
  dc.SetBackMode(platform::BackMode::Transparent);
  if (textKind < 0) {
    // Drawn after the fill, which would cover it, and before the mark, which may lie over it.
    DrawPossibilityCorner(dc, c, rect);
    if (c.value < 0) {
      // Marks up to 4 index the characters directly; larger ones are reduced to their two low
      // bits, so -6 gives 2.
      const int mark = -c.value > 4 ? (-c.value) & 3 : -c.value;
      DrawCentred(dc, rect, std::string(1, kEditorMarkCharacters[mark]));
    }
  } else {
    std::string shown = text;
    if (EditorOption(kPrefTableTextColours, TableTextColoursBit())) {
      const platform::ColourRef fore = ui::ColourValue(2 * textKind);
      // Only a colour with an empty high byte replaces the text colour; otherwise the one chosen
      // with the background stays.
      if ((fore >> 24) == 0) dc.SetTextColour(fore);
    }
    const services::ScreenFontSet& fonts = services::ShellState().fonts;
    const bool highlight = c.kind == model::kGroups && EditorOption(kPrefHighlightSameGroups, kHighlightBold | kHighlightUnderline) &&
                           e.cursorUnit > 0 && model::HaveSameGroups(c.value, e.cursorUnit) != 0;
    platform::Font previous;
    if (highlight) {
      // Bold wins when both bits are set. The previous font is kept, because the cells painted
      // next use the same canvas.
      previous = dc.SelectFont(EditorOption(kPrefHighlightSameGroups, kHighlightBold) ? fonts.boldFont : fonts.underlinedFont);
    }
    if (EditorOption(kPrefEditorView, kMarkSplitUnits) && model::GetUnitRelationKind(c.value, 0) != 0) {
      // The text stays within five characters: with an asterisk as marker, "MATEM" becomes "MATE*"
      // and "MAT" becomes "MAT*".
      if (shown.size() >= 5) shown[4] = SplitMarker();
      else shown.push_back(SplitMarker());
    }
    DrawCentred(dc, rect, shown);
    if (highlight) dc.SelectFont(previous);
  }
  if (c.frameStyle == kFrameCursor) {
    // The frame goes on last, over the text, and the normal colours are put back for the next
    // cell.
    ui::DrawSelectionFrame(dc, rect, 0);
    services::SetSystemColours(dc, 0);
  }
}

// Draws the lines, the day digits under the grid, the period labels at both sides and the boxes.
// Returns the last shown morning period, or -1, so the callers can paint its cells one pixel
// shorter and keep the double line visible.
int DrawGridLines(platform::Canvas& dc, int left, int top, int w, int h, int days, int rows, int firstDay, int firstRow,
                  int frameKind, bool flag) {
  EditorState& e = Editor();
  const platform::Pen previousPen = dc.CurrentPen();
  bool contrast = false;
  // Each way of choosing the pen has its own way back at the end, which is what contrast
  // remembers.
  if (e.hasGridLinePen) dc.SelectPen(e.gridLinePen);
  else contrast = ui::SelectContrastPen(dc);
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font previousFont = dc.SelectFont(fonts.fixedFont);
  services::SetSystemColours(dc, 0);
  dc.SetBackMode(platform::BackMode::Transparent);
  const int fc = FixedCharWidth();
  const int bottom = top + h * rows;
  for (int i = 0; i <= days; ++i) {
    dc.MoveTo({left + w * i, top});
    dc.LineTo({left + w * i, bottom + 1});
    if (i < days && firstDay + i < model::DayCount()) {
      // Days count from 0 but are labelled from 1, so day 0 shows as 1.
      DrawCentred(dc, {left + w * i, bottom + 1, left + w * i + fc + 2, bottom + 1 + FontLineHeight()},
                  std::string(1, static_cast<char>('1' + firstDay + i)));
    }
  }
  const model::DerivedDayTables& t = model::DayTables();
  const int n = ShownPeriodCount();
  // With fewer than two halves in the day there is no boundary to look for.
  bool decided = t.dayHalfCount < 2;
  int answer = -1;
  for (int j = 0; j <= rows; ++j) {
    const bool shown = firstRow + j < n;
    const int p = shown ? ShownPeriod(firstRow + j) : -1;
    const int y = top + h * j;
    // p counts from 0 and the limit from 1: with firstAfternoonPeriod 7 the first afternoon row is
    // p = 6. If that is already the top row, no morning is visible, so no second line is drawn and
    // the answer stays -1.
    if (!decided && j < rows && shown && p + 1 >= t.firstAfternoonPeriod) {
      decided = true;
      if (j > 0) {
        dc.MoveTo({left, y - 1});
        dc.LineTo({left + w * days + 1, y - 1});
        answer = ShownPeriod(firstRow + j - 1);
      }
    }
    dc.MoveTo({left, y});
    dc.LineTo({left + w * days + 1, y});
    if (j < rows && shown) {
      const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]);
      const char label2 = static_cast<char>(model::Parameters()[model::kPeriodLabel2Offset + p]);
      DrawCentred(dc, {left - fc - 1, y, left, y + h}, std::string(1, label));
      DrawCentred(dc, {left + w * days + 1, y, left + w * days + 1 + 2 * fc, y + h}, std::string(1, label2));
    }
  }
  if (contrast) ui::RestoreContrastPen(dc);
  else dc.SelectPen(previousPen);
  // The availability painting passes -1 and gets no boxes.
  if (frameKind >= 0 && !EditorOption(kPrefEditorView, kHideBoxFrames)) {
    // Box and the sides drawn (bit 0 left, 1 bottom, 2 right, 3 top): boxes
    // side by side share the side between them.
    struct Frame {
      int box;
      int sides;
    };
    // 11 is 1 + 2 + 8, all but the right side, and 14 is 2 + 4 + 8, all but the left, so boxes 6
    // and 7 do not draw the side between them. Odd frame kinds add box 8; the flag adds boxes 9 to
    // 13, those of DrawUnitFlagLetters.
    std::vector<Frame> frames = {{4, 255}, {5, 255}, {6, 11}, {7, 14}};
    if ((frameKind & 1) != 0) frames.push_back({8, 255});
    if (frameKind == 1) frames.push_back({14, 6});
    if (frameKind == 4) frames.insert(frames.end(), {{34, 6}, {35, 6}, {36, 6}, {40, 6}});
    if (flag) frames.insert(frames.end(), {{9, 255}, {10, 255}, {11, 255}, {12, 255}, {13, 255}});
    for (const Frame& f : frames) DrawBoxSides(dc, e.boxes[static_cast<std::size_t>(f.box)], f.sides);
  }
  dc.SelectFont(previousFont);
  return answer;
}

namespace {

void DrawHeader(GridPaint& p) {
  EditorState& e = Editor();
  const int width = 6 * FontCharWidth();
  const platform::Rect client = p.window != platform::kNoWindow ? platform::ClientRect(p.window) : platform::Rect{};
  // In a window narrower than six characters the box starts at 0 instead of going off to the left.
  const int left = std::max(0, (client.Width() - width) / 2);
  const int top = e.boxes[4].top + 1;
  services::SetSystemColours(p.dc, p.role == kRoleActive ? 1 : 0);
  const platform::Rect box{left, top, left + width, top + FontLineHeight()};
  if (p.role == kRoleActive) p.dc.FillRect(box, platform::SolidBrush(p.dc.BackColour()));
  p.dc.SetBackMode(platform::BackMode::Transparent);
  DrawCentred(p.dc, box, ElementAbbreviation(p.kind, p.element));
  services::SetSystemColours(p.dc, 0);
}

// The gaps of each day of a teacher (gap minutes with "Huecos en minutos")
// and the days of a group over its maximum of difficult classes, in the strip
// above the header's bottom line; the week's gap minutes below the grid.
void DrawDayStrip(GridPaint& p) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const int lh = FontLineHeight();
  // Two text lines and three pixels above the cells: with a header of 100 and lines of 16 the
  // strip runs from 65 to 81.
  const int top = g.headerHeight - 2 * lh - 3;
  services::SetSystemColours(p.dc, 0);
  p.dc.SetBackMode(platform::BackMode::Transparent);
  for (int d = 0; d < e.visibleDays; ++d) {
    const int day = e.firstDay + d;
    const int x = g.zoomedLabelWidth + g.zoomedCellWidth * d;
    const platform::Rect column{x, top, x + g.zoomedCellWidth, top + lh};
    if (p.teacher) {
      const int figure = e.gapMinutes != 0 ? p.dayGapMinutes[static_cast<std::size_t>(day)] : p.dayGaps[static_cast<std::size_t>(day)];
      if (figure != 0) DrawCentred(p.dc, column, std::to_string(figure));
    } else if (p.kind == model::kGroups && p.ordinary) {
      const model::ByteTable& counts = model::Working().base.groupDayCounts;
      const std::size_t at = 8 * static_cast<std::size_t>(p.element);
      // Each group has eight bytes, one per day: group 3 uses 24 to 31. Checking the last one
      // covers the whole row whatever the day is.
      if (at + 7 < counts.size() && counts[at + static_cast<std::size_t>(day)] > model::GroupMaxDifficult(model::ElementRecordAt(model::kGroups, p.element))) {
        p.dc.TextOut(x + FixedCharWidth(), top, "L");
      }
    }
  }
  if (p.teacher && e.gapMinutes != 0) {
    const int minutes = p.weekGapMinutes;
    char text[16];
    // 95 minutes give " 1:35". WeekGapMinutes limits the figure, so the text always fits the
    // buffer.
    std::snprintf(text, sizeof text, "%2d:%02d", minutes / 60, minutes % 60);
    platform::Rect box = e.gapMinutesBox;
    p.dc.DrawText(box, text, platform::kTextRight | platform::kTextSingleLine | platform::kTextVCentre);
  }
}

void ShowRemaining(const GridPaint& p) {
  const model::BaseTables& b = model::Working().base;
  if (p.kind < 0 || p.kind > 3) return;
  const model::WordTable& counts = b.elementUnplacedCounts[static_cast<std::size_t>(p.kind)];
  // Two words per element: element 5 has its pair at 10 and 11. If the table does not reach that
  // far, both figures show as 0.
  const std::size_t at = 2 * static_cast<std::size_t>(p.element);
  const int in = at + 1 < counts.size() ? counts[at] : 0;
  const int out = at + 1 < counts.size() ? counts[at + 1] : 0;
  const platform::WindowHandle button = EditorChild(kRemainingButton);
  if (button == platform::kNoWindow) return;
  platform::SetWindowTitle(button, platform::LoadResString(kStrRemaining) + std::to_string(in) + "-" + std::to_string(out));
}

void PrepareFigures(GridPaint& p) {
  // Run before any drawing, since the header boxes, the day strip and the cell colours read these
  // results. For anything but a teacher the day arrays stay at zero.
  p.boxNumber = ElementGapFigure(p.kind, p.element, p.dayGaps.data(), p.boxOver);
  if (!p.teacher) return;
  if (Editor().gapMinutes != 0) p.weekGapMinutes = WeekGapMinutes(p.element, p.dayGapMinutes.data());
  p.colours.MarkTeacherColumns(p.element);
}

}  // namespace

// Builds the text lines of a multiple group's cell from the view preference: first the figures,
// then one abbreviation per entry of the group. PaintCountCell centres a single line, stacks
// several, and falls back to the plain count when there are none.
std::vector<std::string> MultipleGroupCellLines(int group, int day, int period, int count, int maxLines) {
  const int view = services::pref::Byte(kPrefGroupView);
  const int cell = day * model::PeriodsPerDay() + period;
  const int minimum = model::GetGroupExtraCell(group, cell);
  std::string figures;
  // A minimum of 0 is left out unless subjects or teachers are listed too. With both figures on, a
  // minimum of 2 and a count of 3 give "2-3".
  if ((view & kGroupViewMinimum) != 0 && (minimum != 0 || (view & (kGroupViewFirstSubject | kGroupViewFirstTeacher)) != 0)) {
    figures = std::to_string(minimum);
  }
  if ((view & kGroupViewNumber) != 0) figures += (figures.empty() ? "" : "-") + std::to_string(count);
  if ((view & (kGroupViewFirstSubject | kGroupViewFirstTeacher)) == 0) {
    // Without a list the cell has a single line: the figures when there is a minimum, else the
    // count, else nothing.
    if ((view & kGroupViewMinimum) != 0 && minimum != 0) return {figures};
    if (count > 0) return {std::to_string(count)};
    return {};
  }
  std::vector<std::string> lines;
  if (!figures.empty()) lines.push_back(figures);
  const model::BaseTables& b = model::Working().base;
  const std::size_t g = static_cast<std::size_t>(group);
  // A start row of 0 means the group has no rows of its own, and the loop is then skipped.
  const int firstRow = g < b.multipleGroupRowStart.size() ? b.multipleGroupRowStart[g] : 0;
  const int rows = firstRow != 0 && g < b.multipleGroupRowCount.size() ? b.multipleGroupRowCount[g] : 0;
  std::vector<int> listed;
  for (int r = 0; r < rows; ++r) {
    const int unit = model::GetElementTimetableRow(model::kGroups, firstRow + r)[cell];
    // One unit can stand in several rows of the group; listing it once keeps its abbreviations
    // from being repeated.
    if (unit <= 0 || std::find(listed.begin(), listed.end(), unit) != listed.end()) continue;
    listed.push_back(unit);
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
      bool holds = false;
      // A unit may hold entries of other groups, and only those naming this group give a line. The
      // subject is preferred when both list bits are set.
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int word) { holds = holds || word == group; });
      if (!holds) return;
      lines.push_back((view & kGroupViewFirstSubject) != 0 ? ElementAbbreviation(model::kSubjects, u.subject)
                                                          : ElementAbbreviation(model::kTeachers, u.teacher));
    });
  }
  const std::size_t fit = static_cast<std::size_t>(std::max(1, maxLines));
  // A cut list shows it in its last line: "MAT" becomes "MAT+" and "MATEM" becomes "MATE+". At
  // least one line is kept, however low the cell.
  if (lines.size() > fit) {
    lines.resize(fit);
    std::string& last = lines.back();
    if (last.size() < 5) last += '+';
    else last[4] = '+';
  }
  return lines;
}

// Paints a cell of a shared element, whose positive value is a count. A highlighted count is out
// of limits and takes the selected system colours in place of its table colour.
void PaintCountCell(platform::Canvas& dc, platform::Rect rect, int value, int frameStyle, int colour, bool highlighted,
                    const std::vector<std::string>& lines) {
  if (colour >= 0 && !highlighted) {
    dc.FillRect(rect, platform::SolidBrush(TableColour(colour)));
    dc.SetTextColour(CellTextColour(colour, frameStyle == kFrameCursor));
  } else {
    services::SetSystemColours(dc, frameStyle == kFrameCursor || highlighted ? 1 : 0);
    if (frameStyle != kFrameNormal || highlighted) dc.FillRect(rect, platform::SolidBrush(dc.BackColour()));
  }
  dc.SetBackMode(platform::BackMode::Transparent);
  if (value < 0) {
    const int mark = -value > 5 ? (-value) & 3 : -value;
    DrawCentred(dc, rect, std::string(1, kEditorMarkCharacters[mark]));
  } else if (lines.size() == 1) {
    DrawCentred(dc, rect, lines[0]);
  } else if (!lines.empty()) {
    const int lineHeight = FontLineHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int top = rect.top + static_cast<int>(i) * lineHeight;
      // The last line is cut at the bottom of the cell, so it cannot run into the one below.
      DrawCentred(dc, {rect.left, top, rect.right, std::min(rect.bottom, top + lineHeight)}, lines[i]);
    }
  } else if (value > 0) {
    DrawCentred(dc, rect, std::to_string(value));
  }
  if (frameStyle == kFrameCursor || frameStyle == kFrameCluster) ui::DrawSelectionFrame(dc, rect, 0);
  services::SetSystemColours(dc, 0);
}

int WeekGapMinutes(int teacher, std::uint16_t* dayMinutes) {
  // Only the week's total is limited; the minutes of each day go to dayMinutes as they were
  // counted.
  return std::clamp(model::TeacherGapMinutesByDay(teacher, dayMinutes), 0, kMaxGapMinutes);
}

int ElementGapFigure(int kind, int element, std::uint8_t* dayGaps, bool& over) {
  over = false;
  // For everything but a real teacher the figure is the number of teachers whose cell at the
  // cursor is classified as 1. dayGaps is not touched then and over stays false.
  if (kind != model::kTeachers || element == 0) {
    const EditorState& e = Editor();
    int count = 0;
    for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) {
      if (model::ClassifyFreeCell(e.cursorDay, e.cursorPeriod, model::kTeachers, t, 0) == 1) ++count;
    }
    return count;
  }
  // Room for four bytes for each of eight days, all starting at 255; the counting needs the table,
  // but it is not read here afterwards.
  std::vector<std::uint8_t> ranges(4 * 8, 255);
  const int gaps = generator::CountTeacherDayGaps(element, dayGaps, model::HasTeacherTwoShiftsFlag(element), nullptr, ranges.data());
  over = generator::ExceedsDailyMaximum(element, gaps, dayGaps) != 0;
  return gaps;
}

void PaintElementGrid(int element, int kind, platform::Canvas& dc, int referenceUnit, int role, platform::WindowHandle window) {
  EditorState& e = Editor();
  // Whatever the other grid shows, even a pinned or found timetable, is recorded as the second
  // one, so that a click on it switches to what is seen.
  if (role == kRoleOther) {
    e.secondElement = element;
    e.secondKind = kind;
  } else if (!e.pinned) {
    // While nothing is pinned these follow the active grid, so setting the pinned flag alone holds
    // what was last painted there.
    e.pinnedElement = element;
    e.pinnedKind = kind;
  }
  GridPaint p{dc, element, kind, role, referenceUnit, window};
  p.teacher = kind == model::kTeachers && element != 0;
  p.ordinary = !HasNoOwnTimetable(kind, element);
  p.colours.kind = kind;
  p.colours.ordinary = p.ordinary;
  p.colours.teacher = p.teacher;
  PrepareFigures(p);
  const EditorGeometry& g = e.geometry;
  const int periods = model::PeriodsPerDay();
  // The other grid comes without a reference and takes the unit its own element has at the cursor
  // cell, or 0 if there is none.
  if (p.ordinary && p.referenceUnit == kNoElementReference) {
    const int cell = e.cursorDay * periods + e.cursorPeriod;
    const int v = model::GetElementTimetableRow(kind, element)[cell];
    p.referenceUnit = v > 0 ? v : 0;
  }
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font previousFont = dc.SelectFont(fonts.listFont);
  int doubleLinePeriod = -1;
  if (!e.queryMode) {
    const bool multipleGroup = kind == model::kGroups && model::IsMultipleGroup(element) != 0;
    const bool multipleRoom = kind == model::kRooms && model::GetRoomMaxClasses(element) > 0;
    const int frameKind = multipleGroup ? 4 : multipleRoom ? 5 : p.teacher ? 3 : (kind & 1);
    // The lines go first: cells joined to a chain member are then painted over them, and the
    // returned period is needed for the cell heights.
    doubleLinePeriod = DrawGridLines(dc, g.zoomedLabelWidth, g.headerHeight, g.zoomedCellWidth, g.zoomedCellHeight,
                                     e.visibleDays, e.visibleRows, e.firstDay, e.firstRow, frameKind,
                                     p.ordinary && role == kRoleActive);
    DrawHeader(p);
    if (role == kRoleOther && e.pinned) DrawPinnedMark(dc);
    DrawGridHeaderBoxes(dc, kind, element, p.boxNumber, p.boxOver);
    DrawDayStrip(p);
  }
  if (role != kRoleOther) ShowRemaining(p);
  if (p.ordinary && kind != model::kSubjects && p.referenceUnit > 0) {
    p.colours.SetReference(role == kRoleOther ? 1 : 0, p.referenceUnit);
  }
  const bool colouring = Colouring();
  // A cluster number of 0 or less never matches below, so units without a cluster are not framed
  // as belonging together.
  const int referenceCluster = p.referenceUnit > 0 ? model::UnitClusterNumber(p.referenceUnit) : -1;
  const int shown = ShownPeriodCount();
  for (int r = 0; r < e.visibleRows && e.firstRow + r < shown; ++r) {
    const int period = ShownPeriod(e.firstRow + r);
    for (int d = 0; d < e.visibleDays; ++d) {
      const int day = e.firstDay + d;
      const bool isCursor = role != kRoleOther && d == e.cursorColumn && r == e.cursorRow;
      int value = ElementCellValue(kind, element, day, period);
      int frameStyle = isCursor ? kFrameCursor : kFrameNormal;
      if (!isCursor && p.ordinary && value > 0 && referenceCluster > 0 && model::UnitClusterNumber(value) == referenceCluster) {
        frameStyle = kFrameCluster;
      }
      int colour = -1;
      int key = value;
      if (colouring) {
        colour = p.colours.Of(value, day * periods + period, period, isCursor, key);
      }
      // A query goes through the same colour rules as a painting and keeps the result for the
      // asked cell; the next test then skips the drawing.
      if (e.queryMode && window == e.queryWindow && d == e.queryColumn && r == e.queryRow) {
        e.queryKey = key;
        e.queryColour = colour;
      }
      if (e.queryMode) continue;
      const int x = g.zoomedLabelWidth + g.zoomedCellWidth * d;
      const int y = g.headerHeight + g.zoomedCellHeight * r;
      // With rows of 20 starting at 100, the second line is at 119; the cell ends there and leaves
      // it visible.
      const int height = g.zoomedCellHeight - (period == doubleLinePeriod ? 1 : 0);
      if (p.ordinary) {
        CellPaint c;
        c.value = value;
        c.element = element;
        c.kind = kind;
        c.topLeft = {x, y};
        c.frameStyle = frameStyle;
        // The unit list role also shows a cursor, but only the active role lets the cell change
        // the floating text and the other grid.
        c.cursor = isCursor && role == kRoleActive;
        c.cellWidth = g.zoomedCellWidth;
        c.cellHeight = height;
        c.colour = colour;
        c.cell = day * periods + period;
        PaintGridCell(dc, c);
      } else {
        const bool outOfLimits = value > 0 && CountOutOfLimits(kind, element, value, day, period);
        const bool multipleGroup = kind == model::kGroups && IsMultipleElement(kind, element) && value >= 0;
        const std::vector<std::string> lines =
            multipleGroup ? MultipleGroupCellLines(element, day, period, value, height / std::max(1, FontLineHeight()))
                          : std::vector<std::string>{};
        PaintCountCell(dc, {x + 1, y + 1, x + g.zoomedCellWidth, y + height}, value, frameStyle, colour, outOfLimits, lines);
        if (isCursor && role == kRoleActive) {
          // When the second grid is busy the choice is not evaluated, so secondKind and
          // secondElement keep their values and the grid is only repainted.
          if (SecondGridBusy() != 0 || ChooseSecondForSharedCell(kind, element, e.secondKind, e.secondElement)) RepaintOtherGrid();
        }
      }
    }
  }
  dc.SelectFont(previousFont);
}

// Paints an element's marks instead of its timetable. Nothing is recorded as second timetable
// here, and there is neither cursor nor reference unit.
void PaintAvailabilityGrid(int kind, int element, platform::Canvas& dc) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  const platform::Font previousFont = dc.SelectFont(fonts.listFont);
  const int doubleLinePeriod = DrawGridLines(dc, g.zoomedLabelWidth, g.headerHeight, g.zoomedCellWidth, g.zoomedCellHeight,
                                             e.visibleDays, e.visibleRows, e.firstDay, e.firstRow, -1, false);
  GridPaint p{dc, element, kind, kRoleOther, 0, EditorChild(OtherGrid())};
  DrawHeader(p);
  const bool colouring = Colouring();
  const int shown = ShownPeriodCount();
  for (int r = 0; r < e.visibleRows && e.firstRow + r < shown; ++r) {
    const int period = ShownPeriod(e.firstRow + r);
    for (int d = 0; d < e.visibleDays; ++d) {
      const int day = e.firstDay + d;
      const bool noClass = model::IsNoClassCell(day, period);
      const int mark = noClass ? 4 : ElementMarkAt(kind, element, day, period);
      const int x = g.zoomedLabelWidth + g.zoomedCellWidth * d;
      const int y = g.headerHeight + g.zoomedCellHeight * r;
      const platform::Rect rect{x + 1, y + 1, x + g.zoomedCellWidth, y + g.zoomedCellHeight - (period == doubleLinePeriod ? 1 : 0)};
      if (colouring) {
        // The free colour is the base and each step of the mark goes one entry down the table:
        // mark 3 uses kFreeColour - 3. Cells without class and breaks are decided before the mark.
        const int colour = noClass ? 2 : IsBreakPeriod(period) ? kBreakColour : kFreeColour - mark;
        const int highlight = kind == model::kTeachers ? HighlightedMarkFlag(element, day, period) : 0;
        // A teacher's highlighted mark overrides the table colour.
        const platform::ColourRef back = highlight == 1 ? kHighlightGreen : highlight == 2 ? kHighlightRed : TableColour(colour);
        dc.FillRect(rect, platform::SolidBrush(back));
        dc.SetBackColour(back);
        dc.SetTextColour(0);
      } else {
        services::SetSystemColours(dc, 0);
      }
      dc.SetBackMode(platform::BackMode::Transparent);
      // A multiple group shows how many classes the cell holds where it has no mark, and nothing
      // at all when that is 0.
      if (mark == 0 && kind == model::kGroups && model::IsMultipleGroup(element) != 0) {
        const int count = model::GetGroupCellCount(element, day, period);
        if (count != 0) DrawCentred(dc, rect, std::to_string(count));
      } else {
        DrawCentred(dc, rect, std::string(1, kEditorMarkCharacters[mark]));
      }
    }
  }
  services::SetSystemColours(dc, 0);
  dc.SelectFont(previousFont);
}

void DrawKindCaptions(platform::Canvas& dc) {
  const EditorState& e = Editor();
  const platform::Font previousFont = dc.SelectFont(services::ShellState().fonts.boldFont);
  static constexpr std::array<int, 4> kCaptionStrings = {529, 530, 531, 532};
  for (int kind = 0; kind < 4; ++kind) {
    platform::Rect box = e.kindCaptions[static_cast<std::size_t>(kind)];
    services::SetSystemColours(dc, kind == e.currentKind ? 1 : 0);
    // The box is not filled, so only an opaque text background makes the current kind stand out.
    dc.SetBackMode(platform::BackMode::Opaque);
    dc.DrawText(box, platform::LoadResString(kCaptionStrings[static_cast<std::size_t>(kind)]),
                platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  services::SetSystemColours(dc, 0);
  dc.SelectFont(previousFont);
}

}  // namespace views
