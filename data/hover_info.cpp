// The explanations of the data window: what each status text, totals line
// and field caption is, shown on a right click, or when the hover
// information is on, after the mouse rests 700 ms over it (for 30 s).
#include <string>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_codes.h"
#include "data/measures.h"
#include "model/model.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "ui/file_caption.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"

namespace data {
namespace {

using platform::Point;

constexpr int kStrKindListBase = 13096;      // + kind
constexpr int kStrRegionBase = 13180;        // + region; 13180 itself while moving
constexpr int kStrTotalsNote = 13199;
constexpr int kFirstNotedTotals = 13188;
constexpr int kLastNotedTotals = 13190;
constexpr int kStrInitialConditionNote = 12969;
constexpr int kStrRightClickHint = 13095;
constexpr int kExplanationBases[4] = {12970, 12996, 13300, 13028};
constexpr int kTeacherPost = 120;
constexpr int kStrTeacherPost = 13035;
constexpr int kStrTeacherIncompatibleHours = 13034;
constexpr int kStrClassLengths = 13191;       // region 11: the classes of each length
constexpr int kClassesTipWidth = 80;
constexpr std::uint32_t kRestMs = 700;
constexpr std::uint32_t kShownMs = 30000;

struct Explanation {
  int id = 0;       // 0: the point explains nothing
  Point at;         // where the tip goes
  int field = -1;   // the field whose caption it is, -1 none
};

Explanation RegionExplanation(Point point) {
  const DataWindowState& w = DataWindow();
  for (int k = 0; k < kRegionCount; ++k) {
    const Region& region = w.regions[static_cast<std::size_t>(k)];
    if (!region.active || !region.rect.Contains(point)) continue;
    int id = kStrRegionBase + k;
    if (k == 0) id = w.movedElement >= 0 ? kStrRegionBase : kStrKindListBase + w.kind;
    return {id, {point.x, region.rect.top}};
  }
  return {};
}

Explanation CaptionExplanation(Point point) {
  const DataWindowState& w = DataWindow();
  const int j = CaptionPositionAt(point);
  if (j < 0) return {};
  const int code = DataFieldCode(w.kind, j);
  const platform::Rect& caption = w.captions[static_cast<std::size_t>(j)];
  int id = kExplanationBases[w.kind] + j;
  if (w.kind == model::kTeachers && code == kTeacherPost) id = kStrTeacherPost;
  if (w.kind == model::kTeachers && code == kTeacherIncompatibleHours) id = kStrTeacherIncompatibleHours;
  return {id, {caption.left, caption.top}, j};
}

Explanation ExplanationAt(Point point) {
  const Explanation region = RegionExplanation(point);
  return region.id != 0 ? region : CaptionExplanation(point);
}

// The text of an explanation: the string, with the notes some of them carry.
std::string ExplanationText(const Explanation& e) {
  const DataWindowState& w = DataWindow();
  const int id = e.id;
  if (id == 0) return ui::GetPathWithCodesCaption('\n') + "\n" + services::LoadResString(kStrRightClickHint);
  std::string text = services::LoadResString(id);
  if (id >= kFirstNotedTotals && id <= kLastNotedTotals) text += services::LoadResString(kStrTotalsNote);
  const int j = e.field;
  if (j >= 0) {
    // A caption whose last letter is marked ("Máx.hueco&s:") has an initial
    // condition about when the field is respected.
    const std::string caption = services::LoadResString(model::FieldCaptionId(w.kind, j));
    if (caption.size() > 2 && caption[caption.size() - 3] == '&') text += services::LoadResString(kStrInitialConditionNote);
  }
  return text;
}

// The classes line of the totals explains itself with the current
// element's classes, length by length; rooms and teachers without an
// element of their own keep the plain explanation. False when the classes
// cannot be described now: nothing is shown then.
bool ClassesText(std::string& text) {
  const DataWindowState& w = DataWindow();
  const bool ownElement = w.kind == model::kSubjects || w.kind == model::kGroups || w.currentElement > 0;
  if (!ownElement) return true;
  if (w.currentElement < 0 || model::DescribeElementClasses(w.kind, w.currentElement, 1) == 0) return false;
  text = platform::Utf8From1252(model::ElementClassesText());
  return true;
}

void Show(const Explanation& e, Point point) {
  const Point at = e.id == 0 ? point : e.at;
  std::string text = ExplanationText(e);
  int width = kTipWidthCharacters;
  if (e.id == kStrClassLengths) {
    if (!ClassesText(text)) return;
    width = kClassesTipWidth;
  }
  ui::ShowTextTip(DataWindow().window, at, width, text);
  model::Fields().hoverInfoVisible = true;
}

void Forget() {
  DataWindowState& w = DataWindow();
  w.hoverId = 0;
  w.hoverShown = false;
}

bool TipVisible() { return !ui::HoverTipShown().empty(); }

}  // namespace

void ShowHoverInfo(Point point, int mode) {
  DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  const Explanation e = ExplanationAt(point);
  const bool hoverOn = ui::Hover().active;
  bool show = mode == kHoverNow || mode == kHoverKeyboard;
  if (hoverOn && mode != kHoverKeyboard) {
    if (TipVisible() && w.hoverShown && e.id != w.hoverId) {
      HideHoverInfo();
    } else if (!TipVisible()) {
      if (e.id == 0) {
        Forget();
      } else if (mode == kHoverCheck) {
        if (e.id == w.hoverId && point == w.hoverPoint && !w.hoverShown) {
          show = true;
        } else {
          Forget();
        }
      } else if (!(w.hoverShown && w.hoverId == e.id)) {
        w.hoverId = e.id;
        w.hoverShown = false;
        w.hoverTick = platform::TickCount();
        w.hoverPoint = point;
      }
    }
  }
  if (mode == kHoverMove && services::pref::Byte(kMouseCursorPreference) != 0) {
    platform::SetCursorShape(e.id != 0 ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
  }
  if (!show) return;
  if (hoverOn && mode != kHoverKeyboard) {
    w.hoverId = e.id;
    w.hoverShown = true;
    if (mode != kHoverCheck) w.hoverTick = platform::TickCount();
  }
  Show(e, point);
}

void HideHoverInfo() {
  ui::HideHoverTip();
  model::Fields().hoverInfoVisible = false;
  Forget();
}

// Every 200 ms while the hover information is on: the explanation shown
// follows the mouse and goes 30 s after it came; one waiting comes once the
// mouse has rested 700 ms. Tick differences are unsigned, so the wrap of
// the tick count changes nothing.
void HoverTimerTick() {
  DataWindowState& w = DataWindow();
  const std::uint32_t elapsed = platform::TickCount() - w.hoverTick;
  if (TipVisible() && w.hoverShown) {
    if (elapsed >= kShownMs) {
      HideHoverInfo();
    } else {
      ShowHoverInfo(w.hoverPoint, kHoverMove);
    }
  } else if (w.hoverId != 0 && !w.hoverShown && elapsed > kRestMs && services::ModalDepth() == 0) {
    ShowHoverInfo(w.hoverPoint, kHoverCheck);
  }
}

}  // namespace data
