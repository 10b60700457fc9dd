/*
 * Paints a teacher's week on the caller's canvas by comparing two rows of unit numbers cell by
 * cell: the one in the working timetable and the one a move would leave. Both are indexed by day
 * times periods per day plus period. Fills and texts come first and the grid lines last, so that
 * no fill covers a line. Each cell ends by restoring the normal system colours, on which the
 * labels and the next cell rely.
 */
#include "views/teacher_mini_timetable.h"

#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/system_colours.h"
#include "views/cell_colours.h"
#include "views/editor_grid_paint.h"
#include "views/editor_options.h"

namespace views {
namespace {

constexpr int kNoClassColour = 2;
constexpr int kTextFlags = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

void DrawCentredText(platform::Canvas& dc, platform::Rect r, const std::string& cp1252) {
  dc.DrawText(r, platform::Utf8From1252(cp1252), kTextFlags);
}

// The first three characters of the group (else the subject) of the
// teacher's class in the unit.
std::string MiniClassText(int teacher, int unit) {
  std::string text;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    // The walk can't be stopped from inside, so once a text is found the later entries are passed
    // over.
    if (!text.empty() || u.teacher != teacher) return;
    int group = -1;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (group < 0) group = g;
    });
    text = group >= 0 ? ElementAbbreviation(model::kGroups, group) : ElementAbbreviation(model::kSubjects, u.subject);
  });
  // Cut while the text still has one byte per character; after the conversion to UTF-8 a cut could
  // split an accented letter.
  return text.substr(0, 3);
}

void DrawLine(platform::Canvas& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo({x1, y1});
  dc.LineTo({x2, y2});
}

}  // namespace

platform::Point MiniTimetableSize(const MiniTimetableGeometry& g) {
  // One column for the period labels, two rows for title and day numbers, and half a cell of
  // margin. With 5 days, 6 periods and cells of 20 by 10, the size is 130 by 85.
  return {g.cellWidth * (model::DayCount() + 1) + g.cellWidth / 2, g.cellHeight * (model::PeriodsPerDay() + 2) + g.cellHeight / 2};
}

void PaintTeacherMiniTimetable(platform::Canvas& dc, int teacher, const std::int16_t* after, const MiniTimetableGeometry& g) {
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int w = g.cellWidth;
  const int h = g.cellHeight;
  const int left = g.origin.x + w;
  const int top = g.origin.y + 2 * h;
  const std::int16_t* now = model::GetElementTimetableRow(model::kTeachers, teacher);
  const std::uint8_t* marks = model::AvailabilityGrid(model::ElementRecordAt(model::kTeachers, teacher));
  // From table value 4 upwards, unchanged cells keep the background as it is.
  const bool colouring = (CellColourMode() & kColourModeTable) < 4;
  services::SetSystemColours(dc, 0);
  dc.SetBackMode(platform::BackMode::Transparent);
  DrawCentredText(dc, {g.origin.x, g.origin.y, left + w * days, g.origin.y + h}, ElementAbbreviation(model::kTeachers, teacher));
  for (int d = 0; d < days; ++d) DrawCentredText(dc, {left + w * d, top - h, left + w * (d + 1), top}, std::to_string(d + 1));
  for (int p = 0; p < periods; ++p) {
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]);
    DrawCentredText(dc, {g.origin.x, top + h * p, left, top + h * (p + 1)}, std::string(1, label));
    for (int d = 0; d < days; ++d) {
      const int cell = d * periods + p;
      // Starts one pixel in, leaving free the left and top edges where the grid lines run.
      const platform::Rect r{left + w * d + 1, top + h * p + 1, left + w * (d + 1), top + h * (p + 1)};
      const int v = after[cell];
      const bool noClass = model::IsNoClassCell(d, p);
      // A difference outranks the state colour. Unit numbers are compared, so a cell where one
      // class replaces another is highlighted too.
      if (v != now[cell]) {
        services::SetSystemColours(dc, 1);
        dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
      } else if (colouring) {
        const int mark = model::GetGridMark(marks, d, p);
        // A cell closed to classes comes before a break period, and a break before the teacher's
        // own mark. The mark counts down from the free colour: mark 2 takes the entry two below
        // it.
        dc.FillRect(r, platform::SolidBrush(TableColour(noClass ? kNoClassColour : IsBreakPeriod(p) ? kBreakColour : kFreeColour - mark)));
        dc.SetTextColour(0);
      }
      // The dash wins over whatever value the row holds for this cell.
      if (noClass) {
        DrawCentredText(dc, r, "-");
      } else if (v < 0) {
        // Negative values are marks; the mask keeps the index within 0 to 3, so -1 gives 1 and -4
        // gives 0.
        DrawCentredText(dc, r, std::string(1, kEditorMarkCharacters[(-v) & 3]));
      } else if (v > 0) {
        DrawCentredText(dc, r, MiniClassText(teacher, v));
      }
      services::SetSystemColours(dc, 0);
    }
  }
  for (int d = 0; d <= days; ++d) DrawLine(dc, left + w * d, top, left + w * d, top + h * periods);
  // The table counts periods from 1 and the lines from 0: a first afternoon period of 5 doubles
  // the line above row 4.
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  for (int p = 0; p <= periods; ++p) {
    DrawLine(dc, left, top + h * p, left + w * days, top + h * p);
    // The second line, one pixel higher, parts morning from afternoon. It is left out at the outer
    // edges, where there is nothing to part.
    if (p == afternoon && p > 0 && p < periods) DrawLine(dc, left, top + h * p - 1, left + w * days, top + h * p - 1);
  }
}

}  // namespace views
