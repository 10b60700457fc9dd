// The header fields of the blocks window that follow the selection: its
// totals, the hours of a single teacher or weighted hours of a single
// element, the units by length ("T.Fto:"), the free-cell balance ("BPF:")
// and the assignment line; the units the cursor block generated; and the
// help tip of each field.
#include <array>
#include <span>
#include <string>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/capacity_summary.h"
#include "ui/file_caption.h"
#include "ui/hover_mode.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"

namespace blocks {
namespace {

constexpr int kFirstHourTypeField = 4;  // "T1:" .. "T8:"
constexpr int kHourTypeFields = 8;
constexpr int kTeacherHoursField = 23;  // field 2 for a single teacher
constexpr int kUnitLengthsField = 20;
constexpr int kGeneratedUnitsField = 25;
constexpr int kWeightedField = 26;
constexpr int kUnitLengths = 7;        // 1 to 6 hours, 7 or more
constexpr int kStrUnitLengths = 604;   // "T.Fto:"
constexpr int kStrWeighted = 760;      // "TVHS:"
constexpr int kStrMatchedHours = 593;  // "THS:"
constexpr const char* kBalanceLabel = "BPF:";
constexpr const char* kGeneratedLabel = "UG:";
constexpr const char* kChangedMark = " M";
// The help string of a field is this base plus the field's number, so field 20 takes string 13120.
constexpr int kFieldHelpBase = 13100;
constexpr int kTipWidthCharacters = 30;
// Set in hoverCell on top of field + 1 once the tip of that field is up. Field + 1 has to stay
// below this bit for the two to be told apart by masking.
constexpr int kHoverShownBit = 0x10000;
constexpr int kMaxElementValue = 0xFFFF;
constexpr int kDescriptionBytes = 128;
// Also the index at which the second run of categories starts in ElementTotalsByCategory::values.
constexpr int kComplementaryCategories = 15;

// The selection is one criterion on one subject, group, room or teacher,
// negated neither itself nor as a whole: that kind, else -1.
int SingleElementKind(const std::uint8_t* state) {
  if (model::CountCriteria(state) != 1 || model::NegationMask(state) != 0) return -1;
  const int code = model::CriterionCode(state, 0);
  const std::int32_t value = model::CriterionValue(state, 0);
  if (code > model::kTeachers || value < 0 || value > kMaxElementValue) return -1;
  // Value 0 is refused for rooms and teachers only; a criterion on subject 0 or group 0 still
  // counts as a single element.
  if ((code == model::kRooms || code == model::kTeachers) && value < 1) return -1;
  return code;
}

bool CountsByCategory() { return model::ElementTotalsOptions().byCategory || model::DayTables().periodFlag != 0; }

// Fills field 2 or, for a single teacher, field 23, and then the weighted field. A teacher's
// totals are counted in either case; another kind needs them only for the weighted sum, so without
// categories it gets the selection's matched class hours and no count is made.
void ShowSingleElementHours(BlocksWindowState& w, const model::SelectionTotals& t, const std::uint8_t* state) {
  const int kind = SingleElementKind(state);
  // Cleared first because two of the ways out below leave the weighted field undrawn, and the text
  // of the previous selection would stay.
  DrawBlockStatusField(w, kWeightedField, "");
  if (kind < 0 || (kind != model::kTeachers && !CountsByCategory())) {
    DrawBlockStatusField(w, 2, std::to_string(t.matchedClassHours));
    return;
  }
  const int element = model::CriterionValue(state, 0);
  model::ElementTotals totals;
  model::ElementTotalsByCategory categories;
  // The null pointer leaves the categories uncounted; the return before the weighted sum keeps
  // them from being read in that case.
  model::CountElementTotalsInBlocks(kind, element, &totals, 0, CountsByCategory() ? &categories : nullptr);
  if (kind == model::kTeachers) {
    DrawBlockStatusField(w, kTeacherHoursField, services::LoadResString(kStrMatchedHours) + std::to_string(totals.values[0]) +
                                                 "-" + std::to_string(totals.values[1]));
  } else {
    DrawBlockStatusField(w, 2, std::to_string(t.matchedClassHours));
  }
  if (!CountsByCategory()) return;
  std::string weighted = services::FormatHundredths(model::WeightedSessionSum(categories.values.data()));
  // Only a teacher gets a second sum, taken from index 15 on and joined with a dash.
  if (kind == model::kTeachers) {
    weighted += "-" + services::FormatHundredths(model::WeightedSessionSum(&categories.values[kComplementaryCategories]));
  }
  DrawBlockStatusField(w, kWeightedField, services::LoadResString(kStrWeighted) + weighted);
}

// Index i holds the units of i + 1 hours, the last one those of 7 or more: counts 5, 3, 0, 0, 0,
// 0, 1 give the label followed by "5-3-0-0-0-0-1".
std::string UnitLengthsText(const model::SelectionTotals& t) {
  std::string text = services::LoadResString(kStrUnitLengths);
  for (int i = 0; i < kUnitLengths; ++i) text += (i > 0 ? "-" : "") + std::to_string(t.chains[static_cast<std::size_t>(i)]);
  return text;
}

void ShowFreeCellBalance(BlocksWindowState& w, const model::SelectionList& list, const model::SelectionTotals& t,
                         const std::uint8_t* state) {
  const ui::CapacitySummary summary = ui::ElementCapacitySummary(
      kListKindBlocks, state, std::span<const std::uint16_t>(list.items.data(), static_cast<std::size_t>(list.count)),
      {t.matchedClassHours, t.matchedBlockHours});
  // Falls back to false when there is no summary to show, so an alert does not outlive the balance
  // it belonged to.
  w.balanceAlert = summary.shown && summary.hoursAlert;
  DrawBlockStatusField(w, kBalanceField, summary.shown ? kBalanceLabel + ui::CapacitySummaryNumbers(summary) : "");
}

// The third line: the teacher being assigned classes, or the units by
// length and the balance while no move is under way.
void ShowSelectionLine(BlocksWindowState& w, const model::SelectionList& list, const model::SelectionTotals& t,
                       const std::uint8_t* state) {
  // All three are emptied first, since each branch below draws only its own fields and none at all
  // while a two-block operation is pending.
  DrawBlockStatusField(w, kAssignmentField, "");
  DrawBlockStatusField(w, kUnitLengthsField, "");
  DrawBlockStatusField(w, kBalanceField, "");
  if (w.assignTeacher >= 0) {
    std::array<char, kDescriptionBytes> text{};
    model::DescribeElementShort(w.assignTeacher, model::kTeachers, text.data());
    DrawBlockStatusField(w, kAssignmentField, platform::Utf8From1252(text.data()));
    return;
  }
  if (w.pairBlock != 0) return;
  DrawBlockStatusField(w, kUnitLengthsField, UnitLengthsText(t));
  ShowFreeCellBalance(w, list, t, state);
}

}  // namespace

// A negative field shows the path caption instead of a field's help. While hovering is active the
// field is stored as shown, which lets ShowBlockFieldHelp notice when the pointer leaves it.
void ShowFieldHelpTip(BlocksWindowState& w, int field, platform::Point point) {
  const std::string text = field >= 0 ? services::LoadResString(kFieldHelpBase + field) : ui::GetPathWithCodesCaption('\n');
  if (!text.empty()) ui::ShowTextTip(w.window, point, kTipWidthCharacters, text);
  if (ui::Hover().active && field >= 0) w.hoverCell = (field + 1) | kHoverShownBit;
}

// The list, the totals and the state must describe the same selection: the single-element test
// reads the state, while most numbers come from the totals.
void ShowSelectionTotalsFields(BlocksWindowState& w, const model::SelectionList& list, const model::SelectionTotals& t,
                               const std::uint8_t* state) {
  std::string blockHours = std::to_string(t.blockHours);
  // With more than one day half the block hours are followed by the value of each shift: 30 with
  // shifts of 18 and 12 reads "30-18-12".
  if (model::DayTables().dayHalfCount > 1) {
    for (std::int16_t half : t.shiftClasses) blockHours += "-" + std::to_string(half);
  }
  DrawBlockStatusField(w, 0, std::to_string(t.classHours));
  DrawBlockStatusField(w, 1, blockHours);
  ShowSingleElementHours(w, t, state);
  DrawBlockStatusField(w, 3, std::to_string(t.matchedBlockHours));
  DrawBlockStatusField(w, 16, std::to_string(list.count));
  for (int type = 0; type < kHourTypeFields; ++type) {
    DrawBlockStatusField(w, kFirstHourTypeField + type, std::to_string(t.hourTypes[static_cast<std::size_t>(type)]));
  }
  ShowSelectionLine(w, list, t, state);
}

void RefreshBlockStatusFields() {
  ShowSelectionTotalsFields(BlocksWindow(), BlockSelectionList(), model::BlockSelectionTotals(),
                            model::ActiveSelectionState().data());
  UpdateBlockCursorStatus();
  BlocksWindow().statusTextId = 0;
  ShowBlocksMenuHelp(kTitleText);
}

// Gives the lowest and highest unit the block generated, not a count: units 4, 5 and 9 read
// "UG:4-9", a lone unit 7 "UG:7-7". A block without units gives an empty text, even with the M
// mark set.
std::string GeneratedUnitsText(int block) {
  int first = 0;
  int last = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::GeneratingBlockOf(unit) != block) continue;
    if (first == 0) first = unit;
    last = unit;
  }
  if (first == 0) return {};
  std::string text = kGeneratedLabel + std::to_string(first) + "-" + std::to_string(last);
  if ((model::WordAt(model::BlockSecondRecordAt(block), 0) & model::kBlockMarkM) != 0) text += kChangedMark;
  return text;
}

// Modes 0 and 10 show the tip at once. Otherwise hovering takes two steps: mode 1 notes the field
// and the point, and a later call in another mode shows the tip if the pointer is still exactly
// there.
void ShowBlockFieldHelp(BlocksWindowState& w, platform::Point point, int mode) {
  const int field = HeaderFieldAt(w, point);
  if (mode == 1 && services::pref::Byte(services::pref::kChangeCursor) != 0) {
    platform::SetCursorShape(field >= 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
  }
  if (mode == 0 || mode == 10) {
    ShowFieldHelpTip(w, field, point);
    return;
  }
  if (!ui::Hover().active) return;
  if (ui::IsHoverInfoVisible()) {
    // The shown bit is masked off before comparing: field 2 is stored as 0x10003 and matches 3.
    // The tip stays while the pointer is on its own field.
    if (field + 1 != (w.hoverCell & ~kHoverShownBit)) {
      ui::HideHoverTip();
      w.hoverCell = 0;
    }
    return;
  }
  if (field < 0) {
    w.hoverCell = 0;
  } else if (mode == 1) {
    // Movement inside the noted field keeps the first point and tick count.
    if (field + 1 == w.hoverCell) return;
    w.hoverCell = field + 1;
    w.hoverTicks = platform::TickCount();
    w.hoverPoint = point;
  } else if (field + 1 == w.hoverCell && point.x == w.hoverPoint.x && point.y == w.hoverPoint.y) {
    ShowFieldHelpTip(w, field, point);
  } else {
    // The pointer has moved since it was noted; forgetting the field lets the next mode 1 call
    // note it again with the new point.
    w.hoverCell = 0;
  }
}

}  // namespace blocks
