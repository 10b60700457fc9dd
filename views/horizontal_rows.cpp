// The rows of the horizontal form's grids: the label cell with the element's
// abbreviation, then one cell per visible column with the two-character label
// of the element a unit shows in that row (a count in the rows of subjects,
// multiple elements, no room and no teacher), coloured by the form's scheme.
#include "views/horizontal_rows.h"

#include <algorithm>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "views/cell_colours.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/horizontal_editor.h"
#include "views/unit_list.h"

namespace views {
namespace {

constexpr int kElementColourView = 10;
// Indexed by the negated cell value: -1 gives '?', -2 '!', -3 'N', and -4 or anything lower '-'.
constexpr char kMarkCharacters[] = " ?!N-";
constexpr char kNoTeacherLabel[] = "SP";

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// A character counts as upper case when lowering changes it and raising does not, so punctuation
// and spaces, which have no case, are left out.
bool IsUpperOrDigit(unsigned char c) { return IsDigit(c) || (platform::Lower1252(c) != c && platform::Upper1252(c) == c); }

// The elements of the classes of a unit, in order.
struct UnitClass {
  int subject = 0;
  int room = 0;
  int teacher = 0;
  std::vector<int> groups;
};

// Copies the entries in their order, because UnitCellLabel has to look both before and after the
// class that matches.
std::vector<UnitClass> UnitClasses(int unit) {
  std::vector<UnitClass> classes;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    UnitClass c{u.subject, u.room, u.teacher, {}};
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int group) { c.groups.push_back(group); });
    classes.push_back(std::move(c));
    return true;
  });
  return classes;
}

// The first group met from class `from` on, -1 when none.
int FirstGroupFrom(const std::vector<UnitClass>& classes, std::size_t from) {
  for (std::size_t i = from; i < classes.size(); ++i) {
    if (!classes[i].groups.empty()) return classes[i].groups.front();
  }
  return -1;
}

bool ClassMatches(const UnitClass& c, int kind, int element) {
  switch (kind) {
    case model::kSubjects: return c.subject == element;
    case model::kGroups: return std::find(c.groups.begin(), c.groups.end(), element) != c.groups.end();
    case model::kRooms: return c.room == element;
    default: return c.teacher == element;
  }
}

// System colours of a cell type: 1 the cursor, 3 a cell of the cursor unit
// without colours, 10 a disabled grid.
void SetCellTypeColours(platform::Canvas& dc, int type) {
  // Types 3 and 10 start from the normal colours and replace just one of them, so this call must
  // come first.
  services::SetSystemColours(dc, type == 1 ? 1 : 0);
  if (type == 3) dc.SetBackColour(platform::SystemColour(platform::SysColour::ButtonFace));
  if (type == 10) dc.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
}

}  // namespace

std::string RowLabel(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  // The field is read as five bytes and cut at the first zero, because an abbreviation of full
  // length has no terminator.
  std::string text(reinterpret_cast<const char*>(a), 5);
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  return text;
}

// Starts from the first two bytes and then looks through the other three for more telling
// characters. Subjects keep their first two.
std::string ShortElementLabel(const std::uint8_t* record, int kind) {
  const std::uint8_t* a = model::Abbreviation(record);
  unsigned char c0 = a[0];
  unsigned char c1 = a[1];
  // Rooms prefer digits. "Lab3" becomes "L3", "AB12" becomes "12" with the letters pushed out, and
  // "R105" becomes "10", because two digits are never replaced.
  if (kind == model::kRooms) {
    for (int i = 2; i < 5; ++i) {
      if (!IsDigit(a[i])) continue;
      if (!IsDigit(c1)) {
        c1 = a[i];
      } else if (!IsDigit(c0)) {
        c0 = c1;
        c1 = a[i];
      }
    }
  } else if (kind == model::kGroups || kind == model::kTeachers) {
    // The character after a space replaces the second one and ends the search, so "10 B" becomes
    // "1B". Otherwise the first capital or digit replaces a second character that is neither:
    // "McKay" becomes "MK", while "Smith" stays "Sm".
    for (int i = 2; i < 5; ++i) {
      if (a[i] == ' ') {
        for (int j = i + 1; j < 5; ++j) {
          if (a[j] != ' ' && a[j] != 0) {
            c1 = a[j];
            break;
          }
        }
        break;
      }
      if (IsUpperOrDigit(a[i]) && !IsUpperOrDigit(c1)) c1 = a[i];
    }
  }
  return std::string{static_cast<char>(c0), static_cast<char>(c1)};
}

// The first class that contains the row's element decides the label. Subject rows show its
// teacher, room rows a group or the teacher, teacher rows a group or else the subject, and group
// rows a subject.
CellLabel UnitCellLabel(int unit, int kind, int element) {
  const std::vector<UnitClass> classes = UnitClasses(unit);
  for (std::size_t m = 0; m < classes.size(); ++m) {
    const UnitClass& c = classes[m];
    if (!ClassMatches(c, kind, element)) continue;
    // The search starts at the matching class, so groups of earlier classes are not used for the
    // label.
    const int group = FirstGroupFrom(classes, m);
    switch (kind) {
      case model::kSubjects: return {model::kTeachers, c.teacher};
      case model::kRooms:
        if (RoomsShowGroups() && group >= 0) return {model::kGroups, group};
        return {model::kTeachers, c.teacher};
      case model::kTeachers:
        if (group >= 0) return {model::kGroups, group};
        return {model::kSubjects, c.subject};
      default: {
        // A group in a later class shows that class's subject only if an earlier class has groups
        // too. If class 0 has subject 4 and no groups, and class 1 has subject 7 and the group,
        // the label is subject 4.
        const bool earlierGroups = std::any_of(classes.begin(), classes.begin() + static_cast<std::ptrdiff_t>(m),
                                               [](const UnitClass& earlier) { return !earlier.groups.empty(); });
        return {model::kSubjects, m == 0 || earlierGroups ? c.subject : classes[0].subject};
      }
    }
  }
  return {};
}

std::string UnitCellText(int unit, int kind, int element) {
  const CellLabel label = UnitCellLabel(unit, kind, element);
  // Teacher 0 gets its fixed label before any record is read. The range test that follows keeps
  // ElementRecordAt within the elements of the kind.
  if (label.kind == model::kTeachers && label.element == 0) return kNoTeacherLabel;
  if (label.kind < 0 || label.element < 0 || label.element >= model::ElementCountOfKind(label.kind)) return {};
  return ShortElementLabel(model::ElementRecordAt(label.kind, label.element), label.kind);
}

void PaintHorizontalCell(platform::Canvas& dc, int value, int element, const platform::Rect& rect, int kind, int type, int colour) {
  if (type == 1 && value > 0) DrawUnitFlagLetters(dc, value, kind == model::kTeachers ? element : -1);
  // A colour from the table takes precedence over the colours of the cell type, and a negative
  // colour means there is none.
  if (colour >= 0) {
    const platform::ColourRef back = TableColour(colour);
    dc.FillRect(rect, platform::SolidBrush(back));
    dc.SetBackColour(back);
    dc.SetTextColour(CellTextColour(colour, type == 1));
  } else {
    SetCellTypeColours(dc, type);
    // Types 0 and 10 are not filled here, so their text goes over whatever the canvas already
    // shows.
    if (type == 1 || type == 3) dc.FillRect(rect, platform::SolidBrush(dc.BackColour()));
  }
  dc.SetBackMode(platform::BackMode::Transparent);
  if (value < 0) {
    DrawCentred(dc, rect, std::string(1, kMarkCharacters[std::min(4, -value)]));
  } else if (value > 0) {
    const std::string text = UnitCellText(value, kind, element);
    if (!text.empty()) DrawCentred(dc, rect, text);
    const CellLabel label = UnitCellLabel(value, kind, element);
    // Only the cursor cell updates the floating head, with the element's abbreviation in place of
    // the two-character label.
    if (type == 1 && label.kind >= 0) SetFloatingCellHead(ElementAbbreviation(label.kind, label.element));
  }
  if (type == 1) ui::DrawSelectionFrame(dc, rect, 0);
  services::SetSystemColours(dc, 0);
}

// In the grids the first argument is a position in the display order, but in the found-element row
// (grid 4) it is the element itself. In query mode the same pass draws nothing and just reports
// the key and colour of one cell.
void PaintHorizontalRow(int positionOrElement, int grid, int y, platform::Canvas& dc, platform::WindowHandle window) {
  EditorState& e = Editor();
  const EditorGeometry& g = e.geometry;
  const ColumnView& c = Columns();
  const bool foundRow = grid == 4;
  // The mask keeps the kind within 0 to 3, the four element kinds.
  const int kind = foundRow ? e.searchResultKind & 3 : grid;
  const int element = foundRow ? positionOrElement : model::ElementAtOrderPosition(kind, positionOrElement);
  const int position = foundRow ? model::OrderPositionOf(kind, element) : positionOrElement;
  // While the unit list is open, every grid but that of the current kind is greyed and loses its
  // table colours.
  const bool disabled = e.unitList != 0 && grid != e.currentKind;
  const bool cursorRow = foundRow || position == ListPosition(kind);
  const bool currentRow = !foundRow && kind == e.currentKind && element == e.currentElement;
  const int rowIndex = foundRow ? 0 : position - e.firstGridRow[static_cast<std::size_t>(kind)];

  if (!e.queryMode) {
    const platform::Rect label{0, y, g.zoomedLabelWidth, y + g.zoomedCellHeight - 1};
    // The cursor row's label uses the selection colours, then come the element's own colours, and
    // the normal ones apply when SetElementColours returns a negative value.
    if (cursorRow && !foundRow) {
      services::SetSystemColours(dc, 1);
    } else if (ui::SetElementColours(dc, kind, position, kElementColourView) < 0) {
      services::SetSystemColours(dc, 0);
    }
    if (disabled) dc.SetTextColour(platform::SystemColour(platform::SysColour::GreyText));
    dc.FillRect(label, platform::SolidBrush(dc.BackColour()));
    dc.SetBackMode(platform::BackMode::Transparent);
    platform::Rect text{label.left + 1, label.top, label.right, label.bottom};
    dc.DrawText(text, platform::Utf8From1252(RowLabel(kind, element)),
                platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
    services::SetSystemColours(dc, 0);
  }

  CellColours colours;
  colours.kind = kind;
  // Ordinary rows show units by label. Rows of elements without a timetable of their own show
  // counts and are drawn by PaintCountCell below.
  colours.ordinary = !HasNoOwnTimetable(kind, element);
  colours.teacher = kind == model::kTeachers && element != 0;
  const bool colouring = !disabled && (CellColourMode() & kColourModeTable) < 4;
  if (colouring && colours.teacher) colours.MarkTeacherColumns(element);
  const bool unitSelectedInList = e.unitList != 0 && e.cursorUnit > 0 && SelectedUnitListUnit() == e.cursorUnit;
  if (colours.ordinary && e.cursorUnit > 0) colours.SetReference(unitSelectedInList ? 1 : 0, e.cursorUnit);
  // The cluster is looked up once for the row, and -1 stands for no cursor unit.
  const int cursorCluster = e.cursorUnit > 0 ? model::UnitClusterNumber(e.cursorUnit) : -1;
  const int n = std::max(1, ShownPeriodCount());
  const int periods = model::PeriodsPerDay();
  for (int i = 0; i < c.visibleColumns; ++i) {
    const int column = c.firstColumn + i;
    const int cell = CellOfColumn(column);
    // Cells are numbered through the week with all periods of a day, hidden ones included: with 10
    // periods a day, cell 23 is day 2, period 3, both counted from 0.
    const int day = cell / periods;
    const int period = cell % periods;
    const bool isCursor = currentRow && i == c.cursorOffset;
    int type = isCursor ? 1 : disabled ? 10 : 0;
    const int value = ElementCellValue(kind, element, day, period);
    int colour = -1;
    int key = value;
    // Without table colours, the other cells of the cursor unit's cluster are marked by type 3
    // instead, which also replaces the disabled type.
    if (colouring) {
      colour = colours.Of(value, cell, period, isCursor, key);
    } else if (!isCursor && colours.ordinary && value > 0 && model::UnitClusterNumber(value) == cursorCluster) {
      type = 3;
    }
    if (e.queryMode) {
      // The queried cell is matched by window, column and row within the visible part. It uses the
      // colour worked out above, so the answer agrees with what painting would show.
      if (window == e.queryWindow && i == e.queryColumn && rowIndex == e.queryRow) {
        e.queryKey = key;
        e.queryColour = colour;
      }
      continue;
    }
    const int left = g.zoomedLabelWidth + i * g.zoomedCellWidth + 1;
    // One pixel stays free between cells and two after the last shown period of a day. With labels
    // of 50 and cells of 30, the first cell runs from 51 to 80, or to 79 if it ends a day.
    const int right = g.zoomedLabelWidth + (i + 1) * g.zoomedCellWidth - ((column + 1) % n == 0 ? 1 : 0);
    const platform::Rect rect{left, y, right, y + g.zoomedCellHeight - 1};
    if (colours.ordinary) {
      PaintHorizontalCell(dc, value, element, rect, kind, type, colour);
    } else {
      PaintCountCell(dc, rect, value, isCursor ? kFrameCursor : kFrameNormal, colour,
                     value > 0 && CountOutOfLimits(kind, element, value, day, period));
    }
  }
}

}  // namespace views
