// The totals lines under the preference grid: the current element's units
// (or hours) against the cells of its week available to them, highlighted
// when they cannot fit, and the same verdict as a mask.
#include <algorithm>
#include <array>
#include <string>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/measures.h"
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
constexpr int kMaskShown = 1;
constexpr int kMaskUnitsDoNotFit = 4;
constexpr int kGroupMaxCellsByte = 151;
constexpr int kFirstLineRegion = 8;
constexpr int kSecondLineRegion = 12;

struct Available {
  int all = 0;
  model::Halves halves{};  // morning, afternoon
};

void AddFreeCells(int kind, int element, Available& a) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  model::Halves halves{};
  if ((model::DayTables().periodSetFlags & OptionUsageMask(kind)) != 0) {
    a.all += model::CountGridFreeCellsWithOptions(grid, kind, element, &halves);
  } else {
    a.all += model::CountFreeCells(grid, &halves);
  }
  if (model::UnitCount() > 0) a.all += model::TallyElementInUnits(kind, element, &halves);
  a.halves[0] += halves[0];
  a.halves[1] += halves[1];
}

// The element's cells, and for a room those of its ring of equivalent rooms.
Available AvailableCells(int kind, int element) {
  Available a;
  AddFreeCells(kind, element, a);
  if (kind != model::kRooms) return a;
  int room = model::NextEquivalentRoom(element);
  for (int steps = 0; room > 0 && room != element && steps < model::ElementCountOfKind(model::kRooms); ++steps) {
    AddFreeCells(kind, room, a);
    room = model::NextEquivalentRoom(room);
  }
  return a;
}

// The pieces of the lines: drawn one after the other from a start.
class Line {
 public:
  Line(platform::Canvas* canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
  void Put(const std::string& text, bool highlighted = false) {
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

}  // namespace

int DrawElementUse(platform::Canvas* canvas, int element) {
  const DataWindowState& w = DataWindow();
  const int kind = w.kind;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return 0;
  if (model::BlockCount() == 0 && model::UnitCount() == 0 && model::DistributionPairCount() == 0) return 0;
  // Teachers' own limits are not described here yet.
  if (kind == model::kTeachers && element != 0) return 0;
  const Measures ms = CurrentMeasures();
  const platform::Rect first = w.regions[kFirstLineRegion].rect;
  const platform::Rect second = w.regions[kSecondLineRegion].rect;
  const int right = platform::ClientRect(w.window).right;
  if (canvas != nullptr) {
    const platform::Brush window = platform::SolidBrush(platform::SystemColour(platform::SysColour::Window));
    canvas->FillRect({first.left, first.top, right, first.bottom}, window);
    canvas->FillRect({second.left, second.top, right, second.bottom}, window);
    canvas->SetBackMode(platform::BackMode::Opaque);
  }
  const model::ElementTotals totals = model::ElementTotalsOf(kind, element);
  const std::int16_t* t = totals.values.data();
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
    upper = M * a.all;
    const int f = model::MultipleGroupFirstFreeCount(element);
    if (f >= 0) {
      a.all = f * maxCells;
    } else {
      const int extra = model::ExtraRecordOfMultipleGroup(kind, element);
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
    if (t[0] < a.all) {
      const int listKind = model::AreUnitTotalsFromUnits() ? 6 : 4;
      wrong = model::MultipleGroupHoursMismatch(element, a.all, t[0], nullptr, listKind) != 0 || halvesOver;
    } else {
      wrong = !(t[0] == a.all && !halvesOver);
    }
  } else if (kind == model::kRooms) {
    wrong = a.all < t[0] || (twoShifts && (a.halves[0] < t[4] || a.halves[1] < t[5]));
  }
  const int mask = wrong ? kMaskShown | kMaskUnitsDoNotFit : 0;

  Line line(canvas, first.left, first.top);
  line.Put(services::LoadResString(noCheck ? kStrHours : (M > 0 || R > 0) ? kStrTotal : kStrUnits));
  line.Put(std::to_string(t[0]), wrong);
  if (twoShifts) line.Put(ShiftCounts(t + 4));
  if (R > 0) {
    Line below(canvas, second.left, second.top);
    below.Put(std::to_string(t[0] / R) + "-" + std::to_string(a.all) + (twoShifts ? ShiftFreeCounts(a.halves) : ""));
  }
  if (M > 0) {
    line.Skip(ms.fw);
    line.Put("(" + std::to_string(a.all) + "-" + std::to_string(upper) + ")");
  }
  if (kind == model::kSubjects && model::UnitCount() == 0) {
    const int pairs = model::DistributionPairsOfSubject(element);
    if (pairs > 0) line.Put(" - " + services::LoadResString(kStrDistribution) + std::to_string(pairs));
  }
  std::string end;
  if (model::AreUnitTotalsFromUnits()) {
    end = services::LoadResString(kStrSimpleUnits) + std::to_string(t[7]);
  } else if (kind == model::kTeachers) {
    end = "CP:" + std::to_string(t[3]) + "-" + std::to_string(t[7]);
  }
  if (canvas != nullptr && !end.empty()) {
    const int x = std::max(right - 2 * ms.fw - canvas->TextExtent(end).width, line.X() + ms.cw);
    Line(canvas, x, first.top).Put(end);
  }
  if (canvas != nullptr) services::SetSystemColours(*canvas, 0);
  return mask;
}

int DescribeElementUse(int element, int draw) {
  const DataWindowState& w = DataWindow();
  if (draw != 0 && w.window != platform::kNoWindow) {
    const platform::Rect first = w.regions[kFirstLineRegion].rect;
    const platform::Rect second = w.regions[kSecondLineRegion].rect;
    platform::InvalidateArea(w.window, {first.left, first.top, platform::ClientRect(w.window).right, second.bottom}, false);
  }
  return DrawElementUse(nullptr, element);
}

}  // namespace data
