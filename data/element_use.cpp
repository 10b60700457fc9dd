// The totals lines under the preference grid: the current element's units
// (or hours) against the cells of its week available to them, highlighted
// when they cannot fit, and the same verdict as a mask.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "data/teacher_day_conditions.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"

namespace data {
namespace {

constexpr int kStrHours = 591;          // "TH:"
constexpr int kStrTotal = 821;          // "T:"
constexpr int kStrUnits = 592;          // "TU:"
constexpr int kStrSimpleUnits = 594;    // "TUS:"
constexpr int kStrDistribution = 4919;  // "NAR:"
// The other three bits are set together with kMaskShown, which comes alone when a teacher's entry
// only has information to show.
constexpr int kMaskShown = 1;
constexpr int kMaskUnitsDoNotFit = 4;
constexpr int kMaskWithComplementaryDoNotFit = 8;
constexpr int kMaskDayMaximumTooLow = 16;
constexpr int kLongestCountedClass = 7;
constexpr int kDroppedFormatCharacters = 6;
constexpr int kInformationFlag = 7;  // byte of the teacher's entry shown as "i"
constexpr int kFirstDayCount = 4;    // bytes 4-6 of the teacher's entry

// Teacher conditions of the totals line.
constexpr int kMinClassesMorning = 100;
constexpr int kMinClassesAfternoon = 101;
constexpr int kGroupMaxCellsByte = 151;
constexpr int kFirstLineRegion = 8;
constexpr int kSecondLineRegion = 12;

// For a multiple group `all` ends up holding the lowest total accepted, not a count of free cells.
struct Available {
  int all = 0;
  model::Halves halves{};  // morning, afternoon
};

// The element's cells, and for a room those of its ring of equivalent rooms.
Available AvailableCells(int kind, int element) {
  Available a;
  a.all = model::ElementAvailableCells(kind, element, &a.halves);
  return a;
}

// The pieces of the lines: drawn one after the other from a start.
class Line {
 public:
  Line(platform::Canvas* canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
  // Each text starts where the last one ended, so the order of the calls is the order on screen.
  // With no canvas nothing is drawn and x_ stays put, which lets the same code run just to work
  // out the mask.
  void DrawTextAt(const std::string& text, bool highlighted = false) {
    if (canvas_ == nullptr || text.empty()) return;
    services::SetSystemColours(*canvas_, highlighted ? 1 : 0);
    canvas_->TextOut(x_, y_, text);
    x_ += canvas_->TextExtent(text).width;
  }
  void Skip(int width) { x_ += width; }
  int X() const { return x_; }

 private:
  platform::Canvas* canvas_;
  int x_;
  int y_;
};

// A negative length is taken as 0, because cast to size_t it would ask for an enormous string.
std::string ShiftCounts(const std::int16_t* values) {
  char text[40] = {};
  const int length = model::AppendShiftCountsText(text, values);
  return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}

std::string ShiftFreeCounts(const model::Halves& halves) {
  char text[40] = {};
  const int length = model::AppendShiftCountsText2(text, halves[0], halves[1]);
  return std::string(text, static_cast<std::size_t>(std::max(length, 0)));
}


int TeacherCondition(int teacher, int code) { return Condition(model::TeacherRecord(teacher), code); }

// The largest minimum of classes per day that the teacher's classes allow
// over `days` days: the classes, longest first, each go to the day that has
// fewest; -1 when the classes cannot be counted now.
int BestMinimumClassesPerDay(int teacher, int days) {
  // The classes are counted before their lengths are read below. On -1 the caller falls back on a
  // plain average.
  if (days < 1 || model::DescribeElementClasses(model::kTeachers, teacher, 0) == 0) return -1;
  const auto& lengths = model::Fields().classLengths;
  std::vector<int> load(static_cast<std::size_t>(days), 0);
  for (int length = kLongestCountedClass; length >= 1; --length) {
    // Three days and classes of 3, 2, 2 and 1: the loads become 3, 2, 2, then the 1 goes to the
    // first of the lowest, giving 3, 3, 2 and a result of 2.
    for (int n = 0; n < lengths[static_cast<std::size_t>(length)]; ++n) *std::min_element(load.begin(), load.end()) += length;
  }
  return *std::min_element(load.begin(), load.end());
}

// The numbers of the element's classes of 1, 2, ... 7 or more periods,
// joined by "-", without the zero groups at the end; "" when they cannot be
// counted now.
std::string FormatFormatTotals(int kind, int element) {
  if (model::DescribeElementClasses(kind, element, 0) == 0) return {};
  const auto& lengths = model::Fields().classLengths;
  // Stopping at 1 keeps one number even when all the counts are zero. Three classes of 1, none of
  // 2 and two of 3 give "3-0-2": a zero in the middle stays, so that each position keeps its
  // meaning.
  int last = kLongestCountedClass;
  while (last > 1 && lengths[static_cast<std::size_t>(last)] == 0) --last;
  std::string text;
  for (int length = 1; length <= last; ++length) {
    if (length > 1) text += "-";
    text += std::to_string(lengths[static_cast<std::size_t>(length)]);
  }
  return text;
}

// The format totals end at the right of the second line; when they would
// reach its start their first characters go.
void DrawFormatTotals(platform::Canvas& canvas, const Measures& ms, int kind, int element, const platform::Rect& second,
                      int right) {
  std::string text = FormatFormatTotals(kind, element);
  if (text.empty()) return;
  int x = right - canvas.TextExtent(text).width;
  // When there is no room "12-10-8-3" loses six characters and becomes "8-3"; a text of six or
  // fewer becomes empty and draws nothing. The new position is held at or after the line's start.
  if (x - ms.fw < second.left + ms.cw) {
    text.erase(0, std::min(text.size(), static_cast<std::size_t>(kDroppedFormatCharacters)));
    x = std::max(right - ms.fw - canvas.TextExtent(text).width, second.left + ms.cw);
  }
  Line(&canvas, x, second.top).DrawTextAt(text);
}

// The teacher's part of the lines: its units against its days and day
// limits, then its complementary units against its cells. The mask.
int DrawTeacherUse(Line& line, const Measures& ms, int teacher, const std::int16_t* t, const Available& a) {
  const bool twoShifts = model::DayTables().dayHalfCount == 2;
  const bool single = DataWindow().singleElementMode;
  // Comes before the entry is read. Without a totals buffer there is no entry, and the parts taken
  // from it are left out.
  EstimateTeacherTypeDays(teacher);
  const std::uint8_t* entry = model::HasTotalsBuffer(model::kTeachers) ? model::TeacherTypeEntry(teacher) : nullptr;
  const int shiftMinima = TeacherCondition(teacher, kMinClassesMorning) + (twoShifts ? TeacherCondition(teacher, kMinClassesAfternoon) : 0);
  // The stricter of the day condition and the sum of the shift minima: 3 a day, with 2 in the
  // morning and 2 in the afternoon, gives 4.
  const int d = std::max(TeacherCondition(teacher, kMinClassesDay) & kLowSevenBits, shiftMinima);
  // The inner max keeps the clamp's bounds in order when there are no days, and p is at least 1
  // for the division below.
  const int p = std::clamp(TeacherCondition(teacher, kDaysOfClass), 1, std::max(model::DayCount(), 1));
  int q = -1;
  // Sharing out the actual classes is tried only where there is a minimum to compare with.
  // Otherwise, or when they cannot be counted, the average rounded down stands in: 17 units over 5
  // days give 3.
  if (d != 0 && (model::BlockCount() > 0 || model::UnitCount() > 0) && !single) q = BestMinimumClassesPerDay(teacher, p);
  if (q < 0) q = t[0] / p;
  bool wrong = q < d;
  if (!wrong && twoShifts) {
    // t[6] is added on both sides, so it can help to meet either shift's minimum. With a morning
    // minimum of 2 over 5 days, t[4] + t[6] must reach 10.
    wrong = TeacherCondition(teacher, kMinClassesMorning) * p > t[4] + t[6] ||
            TeacherCondition(teacher, kMinClassesAfternoon) * p > t[5] + t[6];
  }
  if (!wrong && d > 0) {
    // A minimum per day also needs enough days with a free cell: 3 such days for 4 days of class
    // is wrong, 4 is enough.
    const int freeDays = model::CountTeacherDaysWithFreeCells(teacher);
    wrong = freeDays < model::DayCount() && freeDays < p;
  }
  int mask = wrong ? kMaskShown | kMaskUnitsDoNotFit : 0;
  line.DrawTextAt(std::to_string(t[0]), wrong);
  if (twoShifts) line.DrawTextAt(ShiftCounts(t + 4));
  line.DrawTextAt("-");
  const int all = t[0] + t[1];
  const bool over = a.all < all || a.halves[0] < t[4] || a.halves[1] < t[5];
  if (over) mask |= kMaskShown | kMaskWithComplementaryDoNotFit;
  line.DrawTextAt(std::to_string(t[1]), over);
  if (twoShifts && entry != nullptr) {
    line.DrawTextAt("(" + std::to_string(entry[kFirstDayCount]) + "-" + std::to_string(entry[kFirstDayCount + 1]) + "-" +
             std::to_string(entry[kFirstDayCount + 2]) + ")");
  }
  int h = TeacherCondition(teacher, kMaxClassesDay) & kLowSevenBits;
  if (twoShifts) h = std::min(h, TeacherCondition(teacher, kMaxClassesMorning) + TeacherCondition(teacher, kMaxClassesAfternoon));
  // With h 5 and p 4 there is room for 20, so a total of 23 less a t[2] of 2 sets the bit. It is
  // only returned: no text is highlighted for it.
  if (h * p < all - t[2] || (twoShifts && (TeacherCondition(teacher, kMaxClassesMorning) * p < t[4] ||
                                           TeacherCondition(teacher, kMaxClassesAfternoon) * p < t[5]))) {
    mask |= kMaskShown | kMaskDayMaximumTooLow;
  }
  if (entry != nullptr && entry[kInformationFlag] != 0) {
    mask |= kMaskShown;
    line.Skip(ms.lw);
    line.DrawTextAt("i", true);
  }
  return mask;
}

}  // namespace

// Works out the element's verdict and, given a canvas, draws both lines; a null canvas yields the
// mask alone. The result is also 0 when there is nothing to show, as for an element out of range.
int DrawElementUse(platform::Canvas* canvas, int element) {
  const DataWindowState& w = DataWindow();
  const int kind = w.kind;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  if (model::BlockCount() == 0 && model::UnitCount() == 0 && !model::DistributionTableUsed()) return 0;
  const Measures ms = CurrentMeasures();
  const platform::Rect first = w.regions[kFirstLineRegion].rect;
  const platform::Rect second = w.regions[kSecondLineRegion].rect;
  const int right = platform::ClientRect(w.window).right;
  if (canvas != nullptr) {
    const platform::Brush window = platform::SolidBrush(platform::SystemColour(platform::SysColour::Window));
    // Both lines are cleared out to the window's right edge, because some texts are aligned there.
    // Opaque mode paints the background colour behind the text, which the highlight needs.
    canvas->FillRect({first.left, first.top, right, first.bottom}, window);
    canvas->FillRect({second.left, second.top, right, second.bottom}, window);
    canvas->SetBackMode(platform::BackMode::Opaque);
  }
  const model::ElementTotals totals = model::ElementTotalsOf(kind, element);
  const std::int16_t* t = totals.values.data();
  // M and R are flags and multipliers at once: zero for the other kinds, and above zero they scale
  // the cells below.
  const int M = kind == model::kGroups ? model::IsMultipleGroup(element) : 0;
  const int R = kind == model::kRooms ? model::SumRoomMaxClassesOverChain(element) : 0;
  const bool noCheck = kind == model::kSubjects || (w.firstMovable == 1 && element == 0);
  const bool twoShifts = model::DayTables().dayHalfCount == 2;

  Available a;
  int upper = 0;
  if (M > 0) {
    a = AvailableCells(kind, element);
    const int maxCells = model::GroupRecord(element)[kGroupMaxCellsByte];
    if (maxCells > 0) a.all = std::min(a.all, maxCells);
    // The highest total accepted, taken before a.all is reused for the lowest. With M 3, 30 cells
    // and a maximum of 25 the top is 75; with f 2 the bottom is 50, so a t[0] from 50 to 75
    // passes.
    upper = M * a.all;
    const int f = model::MultipleGroupFirstFreeCount(element);
    if (f >= 0) {
      a.all = f * maxCells;
    } else {
      const int extra = model::ExtraRecordOfMultipleGroup(kind, element);
      // Without a first free count the lowest total is the sum of the extra record's grid over the
      // week, or 0 when there is no such record.
      a.all = 0;
      for (int d = 0; d < model::DayCount(); ++d) {
        for (int p = 0; p < model::PeriodsPerDay(); ++p) {
          a.all += extra < 0 ? 0 : model::GetGridCount(model::GroupRecord(extra), d, p);
        }
      }
    }
  } else if (kind != model::kSubjects) {
    a = AvailableCells(kind, element);
    if (R != 0) {
      a.all *= R;
      a.halves[0] *= R;
      a.halves[1] *= R;
    }
  }

  bool wrong = false;
  if (noCheck) {
    wrong = false;
  } else if (M > 0) {
    wrong = t[0] < a.all || t[0] > upper;
  } else if (kind == model::kGroups) {
    const bool halvesOver = twoShifts && (t[4] > a.halves[0] || t[5] > a.halves[1]);
    // A plain group has to fill its cells exactly. A total above them is wrong, and one below
    // passes only when the mismatch call returns 0 and neither shift is over.
    if (t[0] < a.all) {
      const int listKind = model::AreUnitTotalsFromUnits() ? 6 : 4;
      wrong = model::MultipleGroupHoursMismatch(element, a.all, t[0], nullptr, listKind) != 0 || halvesOver;
    } else {
      wrong = !(t[0] == a.all && !halvesOver);
    }
  } else if (kind == model::kRooms) {
    wrong = a.all < t[0] || (twoShifts && (a.halves[0] < t[4] || a.halves[1] < t[5]));
  }
  int mask = wrong ? kMaskShown | kMaskUnitsDoNotFit : 0;

  Line line(canvas, first.left, first.top);
  line.DrawTextAt(services::LoadResString(noCheck ? kStrHours : (M > 0 || R > 0) ? kStrTotal : kStrUnits));
  if (kind == model::kTeachers && !noCheck) {
    // Replaces the mask instead of adding to it, which loses nothing: `wrong` is still false for a
    // teacher here.
    mask = DrawTeacherUse(line, ms, element, t, a);
  } else {
    line.DrawTextAt(std::to_string(t[0]), wrong);
    if (twoShifts) line.DrawTextAt(ShiftCounts(t + 4));
  }
  if (R > 0) {
    Line below(canvas, second.left, second.top);
    below.DrawTextAt(std::to_string(t[0] / R) + "-" + std::to_string(a.all) + (twoShifts ? ShiftFreeCounts(a.halves) : ""));
  }
  if (M > 0) {
    line.Skip(ms.fw);
    line.DrawTextAt("(" + std::to_string(a.all) + "-" + std::to_string(upper) + ")");
  }
  if (kind == model::kSubjects && model::UnitCount() == 0) {
    const int pairs = model::DistributionPairsOfSubject(element);
    if (pairs > 0) line.DrawTextAt(" - " + services::LoadResString(kStrDistribution) + std::to_string(pairs));
  }
  std::string end;
  if (model::AreUnitTotalsFromUnits()) {
    end = services::LoadResString(kStrSimpleUnits) + std::to_string(t[7]);
  } else if (kind == model::kTeachers) {
    end = "CP:" + std::to_string(t[3]) + "-" + std::to_string(t[7]);
  }
  if (canvas != nullptr && !end.empty()) {
    // Aligned at the right with a margin of two fw, but moved further right when the earlier texts
    // reach that far, so that it does not overlap them.
    const int x = std::max(right - 2 * ms.fw - canvas->TextExtent(end).width, line.X() + ms.cw);
    Line(canvas, x, first.top).DrawTextAt(end);
  }
  const bool elementZero = w.firstMovable == 1 && element == 0;
  if (canvas != nullptr && !w.singleElementMode && !elementZero) DrawFormatTotals(*canvas, ms, kind, element, second, right);
  // The last text may have been highlighted, so the normal colours are put back.
  if (canvas != nullptr) services::SetSystemColours(*canvas, 0);
  return mask;
}

int DescribeElementUse(int element, int draw) {
  const DataWindowState& w = DataWindow();
  if (draw != 0 && w.window != platform::kNoWindow) {
    const platform::Rect first = w.regions[kFirstLineRegion].rect;
    const platform::Rect second = w.regions[kSecondLineRegion].rect;
    // One area covers both lines. The drawing is left to the repaint, while the mask returned
    // below is worked out at once without a canvas.
    platform::InvalidateArea(w.window, {first.left, first.top, platform::ClientRect(w.window).right, second.bottom}, false);
  }
  return DrawElementUse(nullptr, element);
}

}  // namespace data
