/*
 * Paints a week grid of days across and periods down for one element and shows its marks, class
 * counts or classes, depending on a mode. The painting and colour code takes its geometry, element
 * and options from the single WeekGridView that WeekGrid() returns, so a caller fills that in
 * before painting. PaintElementWeekGrid draws the grid lines, fills the cells with colours, lets
 * ScanClasses walk the placed units, then writes counts, lists and marks in a second pass. The
 * colour indices chosen in the first pass are kept per cell and reused for the text drawn
 * afterwards. PaintPreferenceRun builds a small overlay of cells and hands it to the same painter.
 */
#include "ui/element_week_grid.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/period_time_text.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/colour_values.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/element_week_grid_lines.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

// Preference byte for groups: 0x02 lists the subjects of an ordinary group, 0x10 subjects or 0x20
// teachers of a multiple one, and 0x04 adds the count.
constexpr int kGroupDisplayOptions = 0x71;
// Preference byte for rooms: 0x02 lists teachers, 0x04 groups, and 0x01 adds the count.
constexpr int kRoomDisplayOptions = 0x98;
// Set in the colour byte of a kind, it makes CellColourIndex answer the plain window colour for
// every cell.
constexpr int kNoColoursBit = 0x40;
// Limit of the list of one cell; the count of classes goes on rising beyond it.
constexpr int kMaxListed = 16;
// Size of the arrays indexed by day * periods per day + period; the painter and the scan skip
// cells at or beyond it.
constexpr int kCellArraySize = 256;
// Indexed by the mark value 0 to 3, so mark 1 shows "?" and mark 3 shows "N".
constexpr char kCellMarkChars[] = " ?!N-";
constexpr char kDaysHoursMarks[] = "NS -";


// Looks at the label of the period alone, so the answer holds for that period on every day;
// model::IsNoClassCell asks about a single cell.
bool IsNoClassPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

// An element outside the range of its kind gives 0, so callers need not check for a missing
// selection first.
int CellElementMark(const WeekGridView& v, int day, int period) {
  if (v.element < 0 || v.element >= model::ElementCountOfKind(v.kind)) return 0;
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(v.kind, v.element)), day, period);
}

bool IsMultipleGroup(const WeekGridView& v) {
  return v.kind == model::kGroups && v.element >= 0 && v.element < model::ElementCountOfKind(model::kGroups) &&
         model::GroupMultiple(model::GroupRecord(v.element)) != 0;
}

// Room 0 never counts as multiple, whereas the group test above accepts element 0.
bool IsMultipleRoom(const WeekGridView& v) {
  return v.kind == model::kRooms && v.element > 0 && v.element < model::ElementCountOfKind(model::kRooms) &&
         model::GetRoomMaxClasses(v.element) != 0;
}

// The kind of elements listed in each cell of a two-line preference pane:
// -1 none, 0 subjects, 1 groups, 3 teachers, 5 subjects of the group's classes.
int ListedKind(const WeekGridView& v, int mode) {
  if (mode != kGridPreferencePane || v.singleElementWindow || !v.twoLines) return -1;
  const int groups = services::pref::Byte(kGroupDisplayOptions);
  const int rooms = services::pref::Byte(kRoomDisplayOptions);
  if (v.kind == model::kGroups && !IsMultipleGroup(v)) return (groups & 0x02) ? 5 : -1;
  // The bits are tested in order: with both 0x10 and 0x20 set, subjects are listed and teachers
  // are not.
  if (IsMultipleGroup(v)) return (groups & 0x10) ? 0 : (groups & 0x20) ? 3 : -1;
  if (IsMultipleRoom(v)) return (rooms & 0x02) ? 3 : (rooms & 0x04) ? 1 : -1;
  return -1;
}

// Whether a cell that lists elements also shows its count of classes on its
// first line: rooms and groups each by a bit of their display options.
bool ListedCountShown(const WeekGridView& v) {
  if (v.kind == model::kRooms) return (services::pref::Byte(kRoomDisplayOptions) & 0x01) != 0;
  return v.kind == model::kGroups && (services::pref::Byte(kGroupDisplayOptions) & 0x04) != 0;
}

constexpr int kCursorColourEntry = 0;

struct Colours {
  platform::ColourRef back;
  platform::ColourRef text;
};

// Takes the named colour constants as well as entries of the selected colour table; other values
// are cut to their low three bits, so the result is a table entry from 0 to 7.
Colours ColoursOf(int index) {
  switch (index) {
    case kColourLightBlue: return {0xFF8000, kBlack};
    case kColourGreen: return {0x00FF00, kBlack};
    case kColourRed: return {0x0000FF, kBlack};
    case kColourSelection:
      return {platform::SystemColour(platform::SysColour::Highlight),
              platform::SystemColour(platform::SysColour::HighlightText)};
    case kColourWindow:
      return {platform::SystemColour(platform::SysColour::Window),
              platform::SystemColour(platform::SysColour::WindowText)};
    default: {
      // Entry 0 of a colour table is its cursor colour, which comes with a
      // text colour of its own.
      const int entry = index & 7;
      return {ColourTableEntry(SelectedColourTable(), entry),
              entry == kCursorColourEntry ? ColourTableTextColour(SelectedColourTable()) : kBlack};
    }
  }
}

// Covers the inside of a cell without its grid lines: with left 10 and width 30, column 2 starts
// at x = 70 and the rectangle runs from 71 up to, but not including, 100.
platform::Rect CellRect(const WeekGridView& v, int column, int row) {
  const int x = v.left + column * v.cellWidth;
  const int y = v.top + row * v.cellHeight;
  return {x + 1, y + 1, x + v.cellWidth, y + v.cellHeight};
}

// One text per line from the top of the line rectangle down.
void DrawCellLines(platform::Canvas& canvas, const platform::Rect& first, const std::vector<std::string>& lines,
                   int lineHeight) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    platform::Rect at = first;
    at.top += static_cast<int>(i) * lineHeight;
    at.bottom = at.top + lineHeight;
    canvas.DrawText(at, platform::Utf8From1252(lines[i]), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
}

// Per cell: the classes counted and the elements listed in two-line mode.
struct CellClasses {
  // Both members are indexed by cell. The lists start empty and must be resized to kCellArraySize
  // before ScanClasses writes to them.
  std::array<int, kCellArraySize> count{};
  std::vector<std::vector<int>> listed;
};

// Tells whether a class in entryRoom also belongs to the room shown: either that room is the
// associated multiple room of entryRoom, or it is reached by following the smaller rooms from
// entryRoom. The second way needs a nonzero class maximum in entryRoom and bit 0x08 clear in byte
// 152 of the shown room.
bool RoomStandsFor(int entryRoom, int current) {
  if (entryRoom <= 0 || entryRoom >= model::ElementCountOfKind(model::kRooms)) return false;
  if (model::GetAssociatedMultipleRoom(entryRoom) == current) return true;
  if (model::GetRoomMaxClasses(entryRoom) == 0 || (model::RoomRecord(current)[152] & 0x08)) return false;
  int smaller = model::FindSmallerRoom(entryRoom);
  // The step limit ends the walk even if the smaller rooms form a ring.
  for (int step = 0; smaller != 0 && step < model::ElementCountOfKind(model::kRooms); ++step) {
    if (smaller == current) return true;
    smaller = model::FindSmallerRoom(smaller);
  }
  return false;
}

// Groups have no single field in an entry and are handled apart in ScanClasses; a kind other than
// subjects and rooms reads the teacher.
int FieldOfKind(const model::UnpackedUnitEntry& e, int kind) {
  return kind == model::kSubjects ? e.subject : kind == model::kRooms ? e.room : e.teacher;
}

// The element of the listed kind that an entry gives to a cell's list.
int ListedElementOf(const model::UnpackedUnitEntry& e, int listedKind, int group) {
  switch (listedKind) {
    case 0: return e.subject;
    case 2: return e.room;
    case 3: return e.teacher;
    default: return group;
  }
}

// Gives -1 for a unit without groups, which makes ScanClasses show the subject instead.
int FirstGroupOfUnit(int unit) {
  int first = -1;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) { if (first < 0) first = g; });
  return first;
}

// A unit of a chain shows where the rest of its chain lies: a line at the
// top of its cell when the unit before or after it in the chain is at an
// earlier period, at the bottom when one is at a later period.
void DrawChainLines(platform::Canvas& canvas, const platform::Rect& cell, int unit, int period) {
  bool earlier = false;
  bool later = false;
  for (const int other : {model::NextUnitInChain(unit), model::PreviousUnitInChain(unit)}) {
    // A neighbour that is the unit itself, is not valid or is not placed adds no line.
    if (other == unit || !model::IsValidUnit(other)) continue;
    const int at = model::CellOfPlacementWord(model::GetUnitPlacementWord(other));
    if (at == model::kNotPlaced) continue;
    const int otherPeriod = at % model::PeriodsPerDay();
    earlier = earlier || otherPeriod < period;
    later = later || otherPeriod > period;
  }
  const platform::Pen old = canvas.SelectPen(platform::SolidPen(kBlack));
  if (earlier) {
    canvas.MoveTo({cell.left, cell.top});
    canvas.LineTo({cell.right, cell.top});
  }
  if (later) {
    // The bottom of the rectangle is exclusive, so the last pixel row of the cell is bottom - 1.
    canvas.MoveTo({cell.left, cell.bottom - 1});
    canvas.LineTo({cell.right, cell.bottom - 1});
  }
  canvas.SelectPen(old);
}

// Scans the placed units for the current element; draws the classes with
// a remembered subject and returns how many there were. A class is a run of
// entries that ends at the entry with its group list.
int ScanClasses(platform::Canvas& canvas, const WeekGridView& v, int listedKind, CellClasses& classes,
                const std::array<int, kCellArraySize>& colours, bool chainLines) {
  const int periods = model::PeriodsPerDay();
  const bool multipleRoom = IsMultipleRoom(v);
  const bool multipleGroup = IsMultipleGroup(v);
  int drawn = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit)) continue;
    const int cell = model::CellOfPlacementWord(model::GetUnitPlacementWord(unit));
    if (cell == model::kNotPlaced || cell >= kCellArraySize) continue;
    // Stays -1 for subjects, element 0 of teachers and rooms, and multiple groups and rooms. Their
    // classes are only counted or listed, and the drawing part below is skipped.
    int subject = -1;
    int group = -1;
    std::vector<model::UnpackedUnitEntry> run;  // the class's entries so far
    // Counts every class but stores its element only while something is listed, the list has room
    // and the element is not negative.
    auto add = [&](int element) {
      ++classes.count[cell];
      if (listedKind >= 0 && static_cast<int>(classes.listed[cell].size()) < kMaxListed && element >= 0) {
        classes.listed[cell].push_back(element);
      }
    };
    model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      if (v.kind == model::kGroups) {
        run.push_back(e);
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
          if (g != v.element) return;
          if (multipleGroup) {
            // The subject or teacher comes from the first entry of the class, although the group
            // list stands on its last entry.
            add(ListedElementOf(run.front(), listedKind, g));
            return;
          }
          // Only the first entry that names the group sets the text; later entries of the unit
          // leave it alone.
          if (subject < 0) {
            subject = e.subject;
            group = g;
          }
          if (listedKind != 5) return;
          // Adds the subject of each entry of the class, so a class with several entries can fill
          // several lines.
          for (const model::UnpackedUnitEntry& r : run) {
            if (static_cast<int>(classes.listed[cell].size()) < kMaxListed) classes.listed[cell].push_back(r.subject);
          }
        });
        // An entry with groups closes its class. Without clearing here, the next class would also
        // list the entries of this one.
        if (!model::EntryHasNoGroups(entry)) run.clear();
        return;
      }
      const int field = FieldOfKind(e, v.kind);
      const bool matches = field == v.element || (v.kind == model::kRooms && RoomStandsFor(field, v.element));
      if (!matches) return;
      // Subjects and element 0 are counted per matching entry and never listed; for room 0 an
      // entry counts only if it is placeable.
      if (v.kind == model::kSubjects || v.element == 0) {
        if (v.kind != model::kRooms || model::IsEntryPlaceable(entry)) ++classes.count[cell];
      } else if (multipleRoom) {
        add(listedKind == 3 ? e.teacher : model::FirstApplyingGroup(entry));
      } else if (subject < 0) {
        subject = e.subject;
      }
    });
    // Teachers and rooms show the group they have in the cell, while a group shows its subject.
    if (v.kind != model::kGroups && subject >= 0) group = FirstGroupOfUnit(unit);
    if (subject < 0) continue;
    // Counted before the visibility test, so units outside the visible days and periods are
    // included in the result.
    ++drawn;
    const int day = cell / periods;
    const int period = cell % periods;
    const int column = day - v.firstDay;
    const int row = period - v.firstPeriod;
    if (column < 0 || column >= v.days || row < 0 || row >= v.rows) continue;
    const Colours c = ColoursOf(colours[cell]);
    canvas.SetBackColour(c.back);
    canvas.SetTextColour(c.text);
    platform::Rect rect = CellRect(v, column, row);
    rect.bottom = rect.top + v.lineHeight;
    std::string text;
    if (listedKind == 5) {
      std::vector<std::string> names;
      for (int s : classes.listed[cell]) names.push_back(ElementAbbreviation(model::kSubjects, s));
      // The last line of the cell is kept for the mark: a height of 48 with lines of 16 leaves two
      // lines for subjects.
      const int lines = std::max(1, v.cellHeight / v.lineHeight - 1);
      DrawCellLines(canvas, rect, FitCellLines(names, lines), v.lineHeight);
      continue;
    }
    const bool bySubject = v.kind == model::kGroups || group < 0;
    text = ElementAbbreviation(bySubject ? model::kSubjects : model::kGroups, bySubject ? subject : group);
    canvas.DrawText(rect, platform::Utf8From1252(text), platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
    if (chainLines) DrawChainLines(canvas, CellRect(v, column, row), unit, period);
  }
  return drawn;
}

std::string ListedText(int listedKind, int element) {
  const int kind = listedKind == 5 ? model::kSubjects : listedKind;
  // Teacher 0 and numbers out of range have no code to show and get a fixed text instead.
  if ((kind == model::kTeachers && element == 0) || element < 0 || element >= model::ElementCountOfKind(kind)) {
    return kind == model::kGroups ? "S.GR." : "S.PR.";
  }
  char text[16];
  model::FormatCodeLevel(kind, element, text);
  // Keeps the first five characters and drops trailing blanks, so "AB   " is shown as "AB".
  std::string shown(text, 5);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  return shown;
}

// The mask keeps the index between 0 and 3 whatever other bits the value carries.
char MarkCharacter(int mark) { return kCellMarkChars[mark & 3]; }

// The mark of a cell by the mode; an empty text for none.
std::string MarkText(const WeekGridView& v, int mode, const std::uint8_t* data, int day, int period) {
  const bool noClass = model::IsNoClassCell(day, period);
  const int periods = model::PeriodsPerDay();
  const int cell = day * periods + period;
  switch (mode) {
    case kGridDaysHours: {
      if (noClass) return "-";
      const bool marked = data != nullptr && cell < kCellArraySize && data[cell] != 0;
      if (!marked) return " ";
      return std::string(1, kDaysHoursMarks[(v.daysHoursMode == 0 || v.daysHoursMode == 10) ? 0 : 1]);
    }
    case kGridPreferencePane: {
      if (noClass) return "-";
      const int mark = v.paneGrid != nullptr ? model::GetGridMark(v.paneGrid, day, period) : 0;
      // A blank mark gives its place to the number held in the pane's counts, if there are any;
      // other marks are shown as characters.
      if (mark == model::kMarkBlank && v.paneCounts != nullptr) {
        return std::to_string(model::GetGridCount(v.paneCounts, day, period));
      }
      return std::string(1, MarkCharacter(mark));
    }
    case kGridElementMarks:
      if (noClass) return "-";
      // Marks handed in by the caller replace those stored for the element, and then no count of a
      // multiple group appears.
      if (data != nullptr) return std::string(1, MarkCharacter(cell < kCellArraySize ? data[cell] : 0));
      if (IsMultipleGroup(v) && CellElementMark(v, day, period) == model::kMarkBlank) {
        return std::to_string(model::GetGroupCellCount(v.element, day, period));
      }
      return std::string(1, MarkCharacter(CellElementMark(v, day, period)));
    case kGridUnitChain:
    // These modes tell their cells apart by colour alone.
    case kGridHighlightedCell:
      return {};
    default:
      return {};
  }
}

// The low seven bits hold the number of classes and the top bit asks for the mark. A value of 0x83
// shows "3", 0x80 shows the mark and 0 leaves the cell without text.
constexpr unsigned kSubjectCountBits = 0x7F;
constexpr unsigned kSubjectMarkShown = 0x80;

// A subject's cell in the timetable pane: its number of classes there, or
// its mark when the working timetable flags the cell.
void PaintSubjectCell(platform::Canvas& canvas, const WeekGridView& v, const platform::Rect& rect, int day,
                      int period) {
  const model::ByteTable& table = model::Working().base.subjectCellTable;
  // The table holds one row of a week's cells per subject: with 40 cells a week and 8 periods a
  // day, subject 3 on day 1, period 2 is at 3 * 40 + 10 = 130. An index beyond the table reads as
  // 0.
  const std::size_t at = static_cast<std::size_t>(v.element) * model::CellsPerWeek() +
                         static_cast<std::size_t>(day * model::PeriodsPerDay() + period);
  const unsigned value = at < table.size() ? table[at] : 0;
  std::string text;
  if ((value & kSubjectCountBits) != 0) {
    text = std::to_string(value & kSubjectCountBits);
  } else if (value == kSubjectMarkShown) {
    text = model::IsNoClassCell(day, period) ? "-" : std::string(1, MarkCharacter(CellElementMark(v, day, period)));
  }
  platform::Rect r = rect;
  if (!text.empty()) canvas.DrawText(r, text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
}

// The timetable pane: the classes of a subject and the numbers of multiple
// groups and rooms; the other elements are drawn by the timetable's own cell
// painter.
void PaintTimetableCell(platform::Canvas& canvas, const WeekGridView& v, const platform::Rect& rect, int day,
                        int period) {
  // Without a built working timetable or a chosen element, the cell keeps just its background
  // colour.
  if (!model::IsWorkingTimetableBuilt() || v.element < 0) return;
  if (v.kind == model::kSubjects) {
    PaintSubjectCell(canvas, v, rect, day, period);
    return;
  }
  const std::int16_t* row = model::GetElementTimetableRow(v.kind, v.element);
  if (row == nullptr) return;
  const int cell = day * model::PeriodsPerDay() + period;
  int value = row[cell];
  if (value == -3 && model::IsNoClassCell(day, period)) value = -4;
  if (IsMultipleGroup(v) || IsMultipleRoom(v)) {
    platform::Rect r = rect;
    // Negative row values are codes, not numbers of classes, and are shown as 0.
    canvas.DrawText(r, std::to_string(std::max(value, 0)), platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    return;
  }
  // The painter is a hook that may be unset; the cell then gets no text.
  const auto& paint = Notifications().paintTimetableCell;
  if (paint) paint(canvas, rect, v.kind, v.element, day, period);
}

}  // namespace

// One view lives for the whole program and is handed out by reference, so a change made by one
// caller is seen by the next painting.
WeekGridView& WeekGrid() {
  static WeekGridView view;
  return view;
}

// Cuts the list to the given number of lines and marks the cut on the last one: A, B, C in two
// lines become "A" and "B+". With no lines the result is empty and nothing tells of the items left
// out.
std::vector<std::string> FitCellLines(const std::vector<std::string>& items, int lines) {
  std::vector<std::string> shown;
  if (lines <= 0) return shown;
  for (std::size_t i = 0; i < items.size() && static_cast<int>(shown.size()) < lines; ++i) shown.push_back(items[i]);
  if (items.size() > shown.size() && !shown.empty()) shown.back() += '+';
  return shown;
}

// The tests run from general to specific: colours switched off, then a cell without classes, then
// the mode. The result is a table entry for ColoursOf or kColourWindow.
int CellColourIndex(int day, int period, int mode, const std::uint8_t* data) {
  const WeekGridView& v = WeekGrid();
  if (services::pref::Byte(services::pref::kColourAssociation + (v.kind & 3)) & kNoColoursBit) return kColourWindow;
  if (model::IsNoClassCell(day, period)) return 2;
  const int cell = day * model::PeriodsPerDay() + period;
  switch (mode) {
    case kGridDaysHours:
      if (data != nullptr && cell < kCellArraySize && data[cell] != 0) {
        return (v.daysHoursMode == 0 || v.daysHoursMode == 10) ? 3 : 0;
      }
      if (IsNoClassPeriod(period)) return 7;
      // Marks count down from entry 6, the entry of an unmarked cell, so mark 1 gives 5 and mark 3
      // gives 3.
      if (v.daysHoursMode == 8 && v.element >= 0) return 6 - CellElementMark(v, day, period);
      return 6;
    case kGridPreferencePane:
      if (IsNoClassPeriod(period)) return 7;
      return 6 - (v.paneGrid != nullptr ? model::GetGridMark(v.paneGrid, day, period) : 0);
    case kGridElementMarks:
    case kGridUnitChain:
    case kGridTimetablePane:
      if (IsNoClassPeriod(period)) return 7;
      // Uses the caller's marks, as MarkText does, so that colour and character agree.
      if (mode == kGridElementMarks && data != nullptr) return 6 - (cell < kCellArraySize ? data[cell] & 3 : 0);
      return 6 - CellElementMark(v, day, period);
    default:
      return kColourWindow;
  }
}

namespace {

constexpr int kStrTimetableOf = 639;  // "Horario de "
// Measured in fixed character widths: at 8 pixels each the title starts at x = 120.
constexpr int kTitleColumn = 15;

// The days-and-hours grid listing the classes names the element whose
// timetable it shows, at the top left.
void DrawTimetableTitle(platform::Canvas& canvas, const WeekGridView& v) {
  char description[128] = {};
  model::DescribeElement(v.element, v.kind, description);
  canvas.TextOut(kTitleColumn * services::ShellState().fonts.fixedCharWidth, 2,
                 services::LoadResString(kStrTimetableOf) + platform::Utf8From1252(description));
}

// The days-and-hours window names each visible period left of its grid, from
// one character width on: the number (a blank before 1-9), ": " and the
// period's times (" 1:  9:00- 9:45").
void DrawPeriodTimes(platform::Canvas& canvas, const WeekGridView& v) {
  const int charWidth = services::ShellState().fonts.fixedCharWidth;
  for (int row = 0; row < v.rows; ++row) {
    const int period = v.firstPeriod + row;
    const std::string number = std::to_string(period + 1);
    const std::string label = (number.size() < 2 ? " " : "") + number + ": " + model::FormatPeriodTimes(period);
    // Only the top and bottom of the first column's cell are used, which lines the label up with
    // its row; the text itself ends at the left edge of the grid.
    const platform::Rect cell = CellRect(v, 0, row);
    platform::Rect rect{charWidth, cell.top, v.left, cell.bottom};
    canvas.DrawText(rect, label, platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine);
  }
}

}  // namespace

// The mode decides what data points to: a UnitChainCells in the unit chain mode, otherwise bytes
// indexed by cell that must reach the last visible cell. It may be null. The result is the number
// of units ScanClasses found to draw, 0 when the view is not in two-line mode or has no element.
int PaintElementWeekGrid(platform::Canvas& canvas, int mode, const void* data) {
  const WeekGridView& v = WeekGrid();
  const int periods = model::PeriodsPerDay();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const auto* chain = mode == kGridUnitChain ? static_cast<const UnitChainCells*>(data) : nullptr;
  const int listedKind = ListedKind(v, mode);
  const Colours window = ColoursOf(kColourWindow);
  canvas.SetBackColour(window.back);
  canvas.SetTextColour(window.text);
  canvas.SetBackMode(platform::BackMode::Transparent);
  // The days-and-hours grid and the preference pane are drawn without day names.
  const bool dayLabels = mode == kGridElementMarks || mode == kGridUnitChain || mode == kGridHighlightedCell ||
                         (mode != kGridDaysHours && mode != kGridPreferencePane);
  DrawDayHourGrid(canvas, v.left, v.top, v.cellWidth, v.cellHeight, v.days, v.rows,
                  dayLabels ? v.firstDay : kGridNoDays, v.firstPeriod);
  if (mode == kGridDaysHours) DrawPeriodTimes(canvas, v);
  // First pass: the cells' colours.
  std::array<int, kCellArraySize> colours{};
  for (int column = 0; column < v.days; ++column) {
    for (int row = 0; row < v.rows; ++row) {
      const int day = v.firstDay + column;
      const int period = v.firstPeriod + row;
      const int cell = day * periods + period;
      if (cell >= kCellArraySize) continue;
      // An index of -1 means undecided: the chain, the highlighted cell or the overlay may claim
      // the cell first, and CellColourIndex settles the rest.
      int index = -1;
      if (chain != nullptr) {
        for (int i = 0; i < chain->count && index < 0; ++i) {
          const UnitChainCell& c = chain->cells[i];
          if (c.cell != cell) continue;
          // The order sets the priority: the chain's own cell wins over a busy room, and a busy
          // room over a zero fixed word. The first chain cell that matches ends the search.
          if (day == chain->day && period == chain->period) index = kColourSelection;
          else if (v.kind == model::kRooms && model::RoomBusyAtUnitCell(v.element, c.unit)) index = kColourGreen;
          else if (c.fixedWord != nullptr && *c.fixedWord == 0) index = kColourRed;
          else index = kColourLightBlue;
        }
      } else if (mode == kGridHighlightedCell && v.highlightedCell == day * 256 + period) {
        // The highlighted cell is coded as day * 256 + period, unlike the cell index: day 2,
        // period 3 is 515.
        index = kColourSelection;
      } else if (mode == kGridPreferencePane && bytes != nullptr && bytes[cell] != 0) {
        // An overlay byte of 1 is green and another nonzero value red; 0 leaves the cell its usual
        // colour.
        index = bytes[cell] == 1 ? kColourGreen : kColourRed;
      }
      // In the preference pane the bytes are an overlay and not marks, so they are withheld here.
      if (index < 0) index = CellColourIndex(day, period, mode, mode == kGridPreferencePane ? nullptr : bytes);
      colours[cell] = index;
      platform::Rect rect = CellRect(v, column, row);
      // firstAfternoonPeriod counts from 1. With a value of 6 the afternoon begins at period index
      // 5, and the cell of index 4, the last of the morning, gives up its bottom pixel row unless
      // it is the last visible row.
      if (period + 1 == model::DayTables().firstAfternoonPeriod - 1 && row + 1 < v.rows) rect.bottom -= 1;
      if (chain != nullptr) {
        // Leaves out the top and bottom pixel rows, the ones on which DrawChainLines puts its
        // lines.
        rect.top += 1;
        rect.bottom -= 1;
      }
      canvas.FillRect(rect, platform::SolidBrush(ColoursOf(index).back));
    }
  }
  CellClasses classes;
  classes.listed.resize(kCellArraySize);
  int drawn = 0;
  if (v.twoLines && v.element >= 0 && mode == kGridDaysHours) DrawTimetableTitle(canvas, v);
  // Has to follow the colour fills, which would otherwise cover the texts it draws, and to precede
  // the second pass, which reads its counts and lists.
  if (v.twoLines && v.element >= 0) drawn = ScanClasses(canvas, v, listedKind, classes, colours, chain != nullptr);
  // Second pass: counts, listed elements and marks.
  for (int column = 0; column < v.days; ++column) {
    for (int row = 0; row < v.rows; ++row) {
      const int day = v.firstDay + column;
      const int period = v.firstPeriod + row;
      const int cell = day * periods + period;
      if (cell >= kCellArraySize) continue;
      const Colours c = ColoursOf(colours[cell]);
      canvas.SetBackColour(c.back);
      canvas.SetTextColour(c.text);
      platform::Rect rect = CellRect(v, column, row);
      if (v.twoLines) {
        platform::Rect line = rect;
        line.bottom = line.top + v.lineHeight;
        if (listedKind < 0 && classes.count[cell] > 0) {
          // Kind 5 is left out because ScanClasses has already written its subjects.
          canvas.DrawText(line, std::to_string(classes.count[cell]), platform::kTextLeft | platform::kTextSingleLine);
        } else if (listedKind >= 0 && listedKind <= 3 && !model::IsNoClassCell(day, period)) {
          // One line stays free for the mark and another goes to the count when shown: a height of
          // 64 with lines of 16 leaves three names, or two below a count. FitCellLines turns zero
          // or less into no names.
          int lines = std::max(0, v.cellHeight / v.lineHeight - 1);
          if (ListedCountShown(v)) {
            canvas.DrawText(line, std::to_string(classes.count[cell]), platform::kTextLeft | platform::kTextSingleLine);
            line.top += v.lineHeight;
            line.bottom += v.lineHeight;
            --lines;
          }
          std::vector<std::string> names;
          for (int e : classes.listed[cell]) names.push_back(ListedText(listedKind, e));
          DrawCellLines(canvas, line, FitCellLines(names, lines), v.lineHeight);
        }
        // In two-line mode the mark moves to the bottom line, clear of the texts above it.
        rect.top = rect.bottom - v.lineHeight;
      }
      if (mode == kGridTimetablePane) {
        PaintTimetableCell(canvas, v, rect, day, period);
        continue;
      }
      const std::string mark = MarkText(v, mode, bytes, day, period);
      if (!mark.empty()) {
        canvas.DrawText(rect, mark, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
      }
    }
  }
  return drawn;
}

// Shows a run of marked cells starting at one cell. The indicator is the cell index plus 1, its
// sign gives the direction and 0 means no run. With 8 periods a day, 14 means cell 13, that is day
// 1, period 5, going towards later periods.
void PaintPreferenceRun(platform::Canvas& canvas) {
  const WeekGridView& v = WeekGrid();
  if (v.runIndicator == 0 || v.paneGrid == nullptr) return;
  const int periods = model::PeriodsPerDay();
  const int start = std::abs(v.runIndicator) - 1;
  const int step = v.runIndicator < 0 ? -1 : 1;
  const int day = start / periods;
  const int period = start % periods;
  // Turned into an index from 0 to compare with period.
  const int firstAfternoon = model::DayTables().firstAfternoonPeriod - 1;
  const bool afternoon = period >= firstAfternoon;
  // The run stays within the morning or the afternoon in which it starts.
  const int low = afternoon ? firstAfternoon : 0;
  const int high = afternoon ? periods - 1 : firstAfternoon - 1;
  std::array<std::uint8_t, kCellArraySize> cells{};
  for (int p = period + step; p >= low && p <= high; p += step) {
    // The first blank cell ends the run and is not part of it.
    if (model::GetGridMark(v.paneGrid, day, p) == model::kMarkBlank) break;
    cells[static_cast<std::size_t>(day * periods + p)] = 1;
  }
  // The start cell gets 2, which the painter shows in red, even when its own mark is blank; the
  // rest of the run is green.
  if (start < kCellArraySize) cells[static_cast<std::size_t>(start)] = 2;
  PaintElementWeekGrid(canvas, kGridPreferencePane, cells.data());
}

}  // namespace ui
