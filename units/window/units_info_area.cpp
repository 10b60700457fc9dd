// The info area of the units window: three lines of numbered fields above
// the list (totals of the selection, the sort order, the cursor's position,
// element, flags and format, the prompt of a pending two-unit operation),
// their explanations when the mouse rests on one, and the status bar.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/work_status_help.h"
#include "ui/capacity_summary.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"
#include "ui/notifications.h"
#include "ui/sort_order_text.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Keeps the texts and rectangles of numbered fields, draws them, and explains the one under the
// mouse. LayoutInfoFields must come first, as it measures the font and places the fields;
// PaintSelectionInfoFields then turns totals into texts through DrawStatusField, which stores them
// and invalidates their area, and PaintInfoFields later draws what was stored. A field's enabled
// flag decides whether the mouse finds it, its shown flag whether it is drawn. UpdateStatusTimer
// blinks the prompt of a pending operation, while HoverTick and ShowStatusFieldTip share the tip
// state. The routines reach their window through W(), which InfoWindowScope redirects for the
// length of a call.
constexpr int kUnitsOnlyExplainedField = 23;

using platform::Rect;

constexpr int kStrChainHistogram = 604;
constexpr int kStrBlank = 1480;
constexpr int kTitleText = 1;
// Lies above the 16 bits that hold the field key: a shown tip of field 0 is kept as 0x10001, a
// pending one as 1.
constexpr int kTipShownBit = 0x10000;
constexpr std::uint32_t kTipDelayMs = 700;
constexpr std::uint32_t kTipLifeMs = 30000;

// The label strings of the fields (0: none).
constexpr std::array<int, kInfoFieldCount> kLabels = {591, 592, 593, 603, 595, 596, 597, 598, 599, 600, 601, 602,
                                                      0,   0,   665, 666, 589, 0,   0,   0,   0,   0,   0,   760, 0};
// The explanations of the fields; field 20's depends on the pending mode.
constexpr std::array<int, kInfoFieldCount> kExplanations = {13150, 13151, 13152, 13153, 13154, 13155, 13156, 13157,
                                                            13158, 13159, 13160, 13161, 13162, 13163, 13164, 13165,
                                                            13166, 13167, 13168, 13169, 13170, 13123, 13177, 13178, 0};
constexpr int kStrMoveExplanation = 13124;
constexpr int kPromptField = 20;
constexpr int kCapacityField = 19;
constexpr const char* kCapacityLabel = "BPF:";
// Fields drawn in one place: showing one hides the other.
constexpr int kSharedRects[][2] = {{12, 13}, {2, 21}, {18, 20}, {18, 24}, {20, 24}};
// Submenus whose help is their first command's own string, and those whose
// help is a blank.
constexpr int kOwnHelpFirsts[] = {1908, 1307, 1743, 1563, 2610};
constexpr int kBlankHelpFirsts[] = {1326, 1443, 1446, 1447, 1458, 1459, 1462, 1463, 1466, 1481, 1485,
                                    1491, 1494, 1847, 1970, 2463, 3409, 3410, 3411, 3413, 3414, 3417,
                                    3420, 3421, 3426, 3442, 3445, 3448, 3450, 3455, 3459, 3469};
constexpr int kCodeLastKind = 3;
constexpr int kSingleElementMax = 0xFFFF;
constexpr std::uint32_t kNegationCheck = 0x81;

// The window whose info area the routines below work on: the units window
// unless a call for the second units window names it.
UnitsWindowState* gInfoWindow = nullptr;
// Looked up afresh at each call, so a helper follows whichever scope is active when it runs.
UnitsWindowState& W() { return gInfoWindow != nullptr ? *gInfoWindow : UnitsWindow(); }

class InfoWindowScope {
 public:
  // Remembers the previous window rather than clearing the pointer on exit, so scopes can be
  // nested.
  explicit InfoWindowScope(UnitsWindowState& window) : saved_(gInfoWindow) { gInfoWindow = &window; }
  ~InfoWindowScope() { gInfoWindow = saved_; }
  // A copy would put the saved pointer back a second time, at the wrong moment.
  InfoWindowScope(const InfoWindowScope&) = delete;
  InfoWindowScope& operator=(const InfoWindowScope&) = delete;

 private:
  UnitsWindowState* saved_;
};

std::string Label(int field) {
  const int id = kLabels[static_cast<std::size_t>(field)];
  return id == 0 ? std::string() : services::LoadResString(id);
}

// One extra pixel parts the label from its value; a field without a label takes no width for it.
int LabelWidth(platform::Canvas& canvas, int field) {
  const std::string label = Label(field);
  return label.empty() ? 0 : canvas.TextExtent(label).width + 1;
}

// Lays out one line of fields from x 0: each field takes its label and
// its value width, the next starts one character width later.
int LayoutLine(platform::Canvas& canvas, std::initializer_list<std::pair<int, int>> fields, int top, int x) {
  UnitsWindowState& w = W();
  for (const auto& [field, valueChars] : fields) {
    // With characters 8 wide, a label 30 wide and 5 value characters, the field runs from 0 to 71
    // (31 + 40) and the next begins at 79.
    const int right = x + LabelWidth(canvas, field) + valueChars * w.charWidth;
    w.fields[static_cast<std::size_t>(field)].rect = {x, top, right, top + w.lineHeight};
    x = right + w.charWidth;
  }
  // Already one character past the last field's right edge, so a caller wanting that edge must
  // subtract charWidth.
  return x;
}

Rect& FieldRect(int field) { return W().fields[static_cast<std::size_t>(field)].rect; }
bool& FieldEnabled(int field) { return W().fields[static_cast<std::size_t>(field)].enabled; }

bool TwoShifts() { return model::DayTables().dayHalfCount == 2; }

// One criterion naming one element of a kind, not negated.
int SingleElementKind(const std::uint8_t* state) {
  // Returns the kind, or -1 when the selection is not one plain element; the caller then leaves
  // out the element totals.
  if (model::CountCriteria(state) != 1) return -1;
  const int code = model::CriterionCode(state, 0);
  // Unsigned on purpose of the range test below: a value of -1 becomes 0xFFFFFFFF and is refused
  // along with those above 0xFFFF.
  const std::uint32_t value = static_cast<std::uint32_t>(model::CriterionValue(state, 0));
  if (code > kCodeLastKind || (model::NegationMask(state) & kNegationCheck) != 0 || value > kSingleElementMax) return -1;
  // Number 0 of rooms and teachers is no real element, so it has no totals of its own.
  if ((code == model::kRooms || code == model::kTeachers) && value == 0) return -1;
  return code;
}

// The valid count, the counts per shift when there are two, then the invalid ones in brackets if
// there are some: 42 valid and 3 invalid with one shift read "42 [3]".
std::string ValidUnitsText(const model::SelectionTotals& totals) {
  std::array<char, 96> text{};
  std::snprintf(text.data(), text.size(), "%d", totals.valid);
  if (TwoShifts()) model::AppendShiftCountsText(text.data(), totals.shiftClasses.data());
  std::string shown = text.data();
  if (totals.invalid > 0) shown += " [" + std::to_string(totals.invalid) + "]";
  return shown;
}

// Runs after PaintSelectionInfoFields has set the default flags, and changes them for the element.
void PaintElementTotals(int kind, std::uint32_t element) {
  model::ElementTotals totals;
  model::ElementTotalsByCategory categories;
  const bool weighted = model::ElementTotalsOptions().byCategory || model::DayTables().periodFlag != 0;
  // The split by category is requested only when field 23 is going to show it.
  model::CountElementTotals(kind, static_cast<int>(element), &totals, 0, weighted ? &categories : nullptr);
  if (kind == model::kTeachers) {
    // Fields 2 and 21 occupy the same rectangle. Disabling 2 also tells the caller not to write
    // the weighted total over the teacher's pair of values.
    FieldEnabled(2) = false;
    FieldEnabled(21) = true;
    DrawStatusField(21, std::to_string(totals.values[0]) + "-" + std::to_string(totals.values[1]));
  }
  FieldEnabled(23) = weighted;
  if (!weighted) return;
  std::string text = services::FormatHundredths(model::WeightedSessionSum(categories.values.data()));
  if (kind == model::kTeachers) {
    // A teacher has a second run of categories, starting at index 15, whose sum follows the dash.
    text += "-" + services::FormatHundredths(model::WeightedSessionSum(&categories.values[15]));
  }
  DrawStatusField(23, text);
}

std::string ChainHistogramText(const model::SelectionTotals& totals) {
  std::string text = services::LoadResString(kStrChainHistogram);
  for (std::size_t i = 0; i < 7; ++i) {
    if (i > 0) text += "-";
    text += std::to_string(totals.chains[i]);
  }
  return text;
}

// The model writes the prompt as the window shows it (UTF-8).
std::string PromptText() {
  const UnitsWindowState& w = W();
  return model::PickPromptText(w.pendingMode, w.pendingUnit, w.movedKind, w.movedValue);
}

int ExplanationOf(int field) {
  // The prompt's explanation follows the operation: a pending move has its own string, other modes
  // are added to 13170, and a negative mode counts as 0.
  if (field == 20) return W().pendingMode == kPendingMove ? kStrMoveExplanation : kExplanations[20] + std::max(W().pendingMode, 0);
  return kExplanations[static_cast<std::size_t>(field)];
}

// The first enabled field under the point, -1 for none.
int FieldAt(platform::Point point) {
  // Rectangles overlap, as with 2 and 21, so the enabled flag decides between them and the lowest
  // number wins if both are enabled. The right and bottom edges are excluded, so adjoining fields
  // do not both claim a point.
  for (int f = 0; f < kInfoFieldCount; ++f) {
    const InfoField& field = W().fields[static_cast<std::size_t>(f)];
    const Rect& r = field.rect;
    if (field.enabled && point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return f;
  }
  return -1;
}

// What the window keeps of a field's explanation, pending or shown: the
// field's number + 1, so that the first field (0) is told from none.
int TipKey(int field) { return field + 1; }

// Off the fields, with field -1, the tip is the path of the current file.
void ShowExplanation(int field, platform::Point point) {
  UnitsWindowState& w = W();
  const std::string text = field >= 0 ? services::LoadResString(ExplanationOf(field))
                                      : services::ShellState().currentFilePath;
  if (!text.empty()) ui::ShowTextTip(w.window, point, kTipWidthCharacters, text);
  // Recorded as shown even when the text was empty, so that HoverTick does not try again at each
  // tick.
  w.tipField = TipKey(field) | kTipShownBit;
  // From here the ticks measure how long the tip has been up, no longer the wait before it.
  w.tipTicks = platform::TickCount();
}

// Field 18 ends one character after its text; the free-cell balance of a
// selection by one group, room or teacher follows four characters on.
void ShowCapacitySummary(const std::uint8_t* state, const model::SelectionList& list, const model::SelectionTotals& totals) {
  UnitsWindowState& w = W();
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  Rect& histogram = FieldRect(18);
  // Measures the stored text, so field 18 must have been written before this call.
  histogram.right = histogram.left + canvas.TextExtent(w.fieldTexts[18]).width + w.charWidth;
  const ui::CapacitySummary summary = ui::ElementCapacitySummary(
      kListKindUnits, state, std::span<const std::uint16_t>(list.items.data(), static_cast<std::size_t>(list.count)),
      {totals.weighted, totals.weighted});
  // Set before the early return, so an alert from an earlier selection does not linger.
  w.capacityAlert = summary.hoursAlert;
  Rect& balance = FieldRect(19);
  balance.left = histogram.right + 4 * w.charWidth;
  if (!summary.shown) return;
  FieldEnabled(19) = true;
  DrawStatusField(19, kCapacityLabel + ui::CapacitySummaryNumbers(summary));
}

}  // namespace

void LayoutInfoFields() {
  UnitsWindowState& w = W();
  if (w.window == platform::kNoWindow) return;
  platform::Canvas canvas = platform::QueryCanvas();
  // PaintInfoFields draws in this same bold font; measuring with another would give widths that do
  // not fit the texts.
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  const platform::TextMetrics metrics = canvas.Metrics();
  // At least 1, so the fields keep some size if the metrics come back as zero.
  w.charWidth = std::max(metrics.averageWidth, 1);
  w.lineHeight = std::max(metrics.height, 1);
  const int ch = w.charWidth;
  const int t = w.toolBarTop;
  const int lh = w.lineHeight;
  // With two shifts field 1 needs 36 characters instead of 12, because the counts per shift are
  // appended to it.
  const int afterThree = LayoutLine(canvas, {{0, 5}, {1, TwoShifts() ? 36 : 12}, {2, 10}, {3, 12}}, t, 0);
  FieldRect(12) = {afterThree, t, afterThree + 70 * ch, t + lh};
  FieldRect(13) = FieldRect(12);
  FieldRect(21) = FieldRect(2);
  const int afterEleven = LayoutLine(canvas, {{4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 6}}, t + lh, 0);
  // Subtracting ch gives the right edge of field 11. With ch 8 and afterEleven 500, field 23 spans
  // 500 to 676 and field 22 spans 684 to 764, leaving a gap of one character.
  FieldRect(23) = {afterEleven, t + lh, afterEleven - ch + 23 * ch, t + 2 * lh};
  FieldRect(22) = {afterEleven - ch + 24 * ch, t + lh, afterEleven - ch + 34 * ch, t + 2 * lh};
  const int afterSeventeen = LayoutLine(canvas, {{14, 6}, {15, 6}, {16, 18}, {17, 15}}, t + 2 * lh, 0);
  const int seventeen = FieldRect(17).left;
  const int right = platform::ClientRect(w.window).right;
  // A provisional right edge: ShowCapacitySummary later fits it to the text and moves field 19 up
  // to it.
  FieldRect(18) = {afterSeventeen, t + 2 * lh, seventeen + 63 * ch, t + 3 * lh + 1};
  FieldRect(19) = {FieldRect(18).right, t + 2 * lh, right, t + 3 * lh + 1};
  // The prompt covers the places of both 18 and 19, up to the edge of the window.
  FieldRect(20) = {FieldRect(18).left, t + 2 * lh, right, t + 3 * lh + 1};
  FieldRect(24) = FieldRect(18);
  // Also enables fields that share a place; PaintSelectionInfoFields settles which of them stay
  // enabled.
  for (InfoField& field : w.fields) field.enabled = true;
}

// Draws nothing itself: it stores the text, marks the field as shown and has its area repainted.
// Without a window the text is still kept.
void DrawStatusField(int field, const std::string& text) {
  UnitsWindowState& w = W();
  w.fieldTexts[static_cast<std::size_t>(field)] = text;
  // The pairs are listed once but work both ways, so the field looked for may be on either side. A
  // hidden partner keeps its text.
  for (const auto& pair : kSharedRects) {
    if (pair[0] == field) w.fieldShown[static_cast<std::size_t>(pair[1])] = false;
    if (pair[1] == field) w.fieldShown[static_cast<std::size_t>(pair[0])] = false;
  }
  w.fieldShown[static_cast<std::size_t>(field)] = true;
  if (w.window != platform::kNoWindow) platform::InvalidateArea(w.window, FieldRect(field), false);
}

void PaintInfoFields(platform::Canvas& canvas) {
  const UnitsWindowState& w = W();
  const Rect client = platform::ClientRect(w.window);
  // Clears the three lines plus one pixel, the extra one that the fields of the third line have at
  // the bottom.
  canvas.FillRect({0, w.toolBarTop, client.right, w.toolBarTop + 3 * w.lineHeight + 1},
                  platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  for (int field = 0; field < kInfoFieldCount; ++field) {
    if (!w.fieldShown[static_cast<std::size_t>(field)]) continue;
    const bool blinking = field == kPromptField && w.promptBlink;
    Rect rect = FieldRect(field);
    if (blinking) canvas.FillRect(rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    // Set anew for each field, so the colours used for a blinking prompt or an alert do not carry
    // over to the next.
    services::SetSystemColours(canvas, blinking ? 1 : 0);
    std::string text = Label(field) + w.fieldTexts[static_cast<std::size_t>(field)];
    std::string alert;
    // The part from the first bracket on is drawn apart, highlighted: "BPF:12 (3)" splits into
    // "BPF:12 " and "(3)".
    if (field == kCapacityField && w.capacityAlert && text.find('(') != std::string::npos) {
      alert = text.substr(text.find('('));
      text.resize(text.find('('));
    }
    canvas.DrawText(rect, text, platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
    if (alert.empty()) continue;
    // Begins where the plain part ends, as measured in the same font, and is cut at the field's
    // right edge.
    Rect tail{rect.left + canvas.TextExtent(text).width, rect.top, rect.right, rect.bottom};
    tail.right = std::min(tail.right, tail.left + canvas.TextExtent(alert).width);
    canvas.FillRect(tail, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    services::SetSystemColours(canvas, 1);
    canvas.DrawText(tail, alert, platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
  }
}

const std::string& StatusFieldText(int field) { return W().fieldTexts[static_cast<std::size_t>(field)]; }

void PaintUnitsInfoArea() {
  UnitsWindowState& w = W();
  if (w.window == platform::kNoWindow) return;
  PaintSelectionInfoFields(w, model::UnitSelectionList(), model::UnitSelectionTotals(),
                           model::ActiveSelectionState().data());
  // The cursor row writes the fields of its unit that the line above
  // emptied: it paints again.
  ui::InvalidateListRow(w, w.view.cursorRow);
  ShowCursorPosition();
  // SetUnitsStatusText skips a number it already holds; clearing it forces the title to be
  // rebuilt, since the selection may have changed under the same number.
  w.statusTextId = 0;
  SetUnitsStatusText(kTitleText);
  UpdateStatusTimer();
}

// Order matters: default flags first, then the element's totals, which may replace field 2 by 21,
// and only then field 2 if it is still enabled.
void PaintSelectionInfoFields(UnitsWindowState& window, const model::SelectionList& list,
                              const model::SelectionTotals& totals, const std::uint8_t* state) {
  InfoWindowScope scope(window);
  UnitsWindowState& w = W();
  DrawStatusField(0, std::to_string(totals.entries));
  DrawStatusField(1, ValidUnitsText(totals));
  FieldEnabled(2) = true;
  FieldEnabled(21) = false;
  FieldEnabled(23) = false;
  const int kind = SingleElementKind(state);
  if (kind >= 0) PaintElementTotals(kind, static_cast<std::uint32_t>(model::CriterionValue(state, 0)));
  if (FieldEnabled(2)) DrawStatusField(2, std::to_string(totals.weighted));
  // The eight hour types fill fields 4 to 11.
  for (int t = 0; t < 8; ++t) DrawStatusField(4 + t, std::to_string(totals.hourTypes[static_cast<std::size_t>(t)]));
  // Emptied here and filled again when the cursor row is painted, as they describe its unit.
  DrawStatusField(16, "");
  DrawStatusField(17, "");
  DrawStatusField(3, "");
  FieldEnabled(12) = list.count > 0;
  DrawStatusField(12, ui::SortOrderText(state, kListKindUnits, 0));
  // Cleared by hand because DrawStatusField hides a partner only when the other one is written,
  // and 19 is in no pair at all.
  for (int f : {18, 19, 20, 24}) {
    FieldEnabled(f) = false;
    w.fieldShown[static_cast<std::size_t>(f)] = false;
  }
  // Field 20 is laid out over the places of the other three, so this one area wipes whichever was
  // showing.
  platform::InvalidateArea(w.window, FieldRect(kPromptField), false);
  // While an operation is pending the place is left to the prompt, which UpdateStatusTimer writes.
  if (w.pendingUnit == 0) {
    FieldEnabled(18) = true;
    DrawStatusField(18, ChainHistogramText(totals));
    ShowCapacitySummary(state, list, totals);
  }
}

void SetUnitsStatusText(int id) {
  UnitsWindowState& w = W();
  // Avoids reloading and rewriting the same text on repeated calls.
  if (id == w.statusTextId) return;
  w.statusTextId = id;
  // kTitleText is a marker, not a string number: it stands for the window's name followed by a
  // description of the selection.
  std::string text = services::LoadResString(id == kTitleText ? kStrUnits : id);
  if (id == kTitleText) {
    text += model::DescribeUnitSelection(model::ActiveSelectionState().data());
    if (w.window != platform::kNoWindow) platform::SetWindowTitle(w.window, text);
  }
  // An empty string leaves the previous text in the status bar.
  if (!text.empty()) services::SetStatusBarText(w.statusBar, text);
}

void UpdateStatusTimer() {
  UnitsWindowState& w = W();
  if (w.window == platform::kNoWindow) return;
  // With nothing pending the timer is stopped and the highlight dropped, so the next prompt starts
  // unlit.
  if (w.pendingUnit == 0) {
    if (w.promptTimerRunning) platform::StopTimer(w.window, kPromptTimerId);
    w.promptTimerRunning = false;
    w.promptBlink = false;
    return;
  }
  if (!w.promptTimerRunning) {
    // The flag takes the result of the start, so a timer that could not be started is tried again
    // at the next call.
    w.promptTimerRunning = platform::StartTimer(w.window, kPromptTimerId, kPromptTimerMs);
    w.promptBlink = false;
  } else {
    // Once the timer runs, each call made while an operation is pending flips the highlight,
    // including those from PaintUnitsInfoArea.
    w.promptBlink = !w.promptBlink;
  }
  FieldEnabled(kPromptField) = true;
  DrawStatusField(kPromptField, PromptText());
}

// Mode 1 arms the tip of the field under the point, mode 2 shows it after the wait, and 0 or 10
// and up show it at once. Only 10 skips the tracking below.
void ShowStatusFieldTip(platform::Point point, int mode) {
  UnitsWindowState& w = W();
  const int field = FieldAt(point);
  const int key = TipKey(field);
  if (mode != 10 && ui::Hover().active) {
    const bool shown = (w.tipField & kTipShownBit) != 0;
    // Compares the key without the shown bit; leaving the explained field takes the tip down and
    // forgets it.
    if (shown && (w.tipField & 0xFFFF) != key) {
      ui::HideHoverTip();
      w.tipField = 0;
    } else if (!shown) {
      if (field < 0) {
        w.tipField = 0;
      } else if (mode == 1 && w.tipField != key) {
        // The wait starts on entering the field. Further calls with mode 1 inside it change
        // nothing, so small movements do not restart the delay.
        w.tipField = key;
        w.tipTicks = platform::TickCount();
        w.tipPoint = point;
      } else if (mode == 2 && w.tipField == key && w.tipPoint.x == point.x && w.tipPoint.y == point.y) {
        // Turns the finished wait into a display mode, picked up by the test after this block.
        mode = 11;
      } else if (mode == 2) {
        w.tipField = 0;
      }
    }
  }
  if (mode == 0 || mode >= 10) ShowExplanation(field, point);
  if (mode == 1 && services::pref::Byte(pref::kMouseShape) != 0) {
    platform::SetCursorShape(field >= 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
  }
}

void HoverTick() {
  UnitsWindowState& w = W();
  // The unsigned difference survives the counter's wrap: from 0xFFFFFF00 to 0x100 it gives 512 ms.
  const std::uint32_t elapsed = platform::TickCount() - w.tipTicks;
  if ((w.tipField & kTipShownBit) != 0) {
    if (elapsed > kTipLifeMs) {
      ui::HideHoverTip();
      w.tipField = 0;
    }
    return;
  }
  // Passes back the point where the tip was armed, so mode 2 depends on whether the same field is
  // still enabled there.
  if (w.tipField > 0 && elapsed > kTipDelayMs) ShowStatusFieldTip(w.tipPoint, 2);
}

void ShowMenuHelp(const platform::Message& m) {
  const int id = services::MenuSelectHelpId(m, {kOwnHelpFirsts, kBlankHelpFirsts, kStrBlank});
  if (id == services::kMenuHelpClosed) return;
  // Forgets the current text, so the next one is written even if its number is the same.
  if (id == services::kMenuHelpSystem) W().statusTextId = 0;
  if (id > 0) SetUnitsStatusText(id);
}

void LayoutInfoFields(UnitsWindowState& window) {
  InfoWindowScope scope(window);
  LayoutInfoFields();
}

void DrawStatusField(UnitsWindowState& window, int field, const std::string& text) {
  InfoWindowScope scope(window);
  DrawStatusField(field, text);
}

void PaintInfoFields(platform::Canvas& canvas, UnitsWindowState& window) {
  InfoWindowScope scope(window);
  PaintInfoFields(canvas);
}

void ShowStatusFieldTip(UnitsWindowState& window, platform::Point point, int mode) {
  // Needed before the test below as well, because FieldAt searches the window that W() gives.
  InfoWindowScope scope(window);
  // Field 23 ("TVHS:") is explained in the units window only.
  if (&window != &UnitsWindow() && FieldAt(point) == kUnitsOnlyExplainedField) return;
  ShowStatusFieldTip(point, mode);
}

}  // namespace units
