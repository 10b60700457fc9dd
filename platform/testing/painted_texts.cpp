#include "platform/testing/painted_texts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/internal/text_observer.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"

namespace platform::driver {
namespace {

// A text as the painter drew it: on a widget, in the widget's coordinates.
struct Observed {
  QPointer<QWidget> widget;
  QRect box;
  std::string text;
  ColourRef colour = 0;
};

// The surfaces of the window and of the windows inside it, each with the
// window whose client area it holds.
void CollectSurfaces(WindowHandle window, std::map<const QPaintDevice*, WindowHandle>& surfaces) {
  if (const QImage* image = SurfaceImageOf(window)) surfaces[image] = window;
  for (const WindowHandle child : ChildrenOf(window)) CollectSurfaces(child, surfaces);
}

// The widget whose pixels the device holds, and the box moved into the
// widget's coordinates; a null widget for a device outside the window (a
// bitmap, a page, another window).
Observed Locate(const QPaintDevice* device, const QRect& box, const std::map<const QPaintDevice*, WindowHandle>& surfaces) {
  if (device != nullptr && device->devType() == QInternal::Widget) {
    return {const_cast<QWidget*>(static_cast<const QWidget*>(device)), box, {}, 0};
  }
  const auto surface = surfaces.find(device);
  if (surface == surfaces.end()) return {};
  QWidget* widget = WidgetOf(surface->second);
  if (widget == nullptr) return {};
  const Point client = ClientOffsetOf(widget);
  return {widget, box.translated(client.x, client.y), {}, 0};
}

// The colour most pixels of the area show.
ColourRef CommonestColour(const ScreenCapture& capture, const QRect& area) {
  std::unordered_map<ColourRef, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[capture.At({x, y})];
  }
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// Whether some pixel of the area shows the colour (within the little the
// smoothing of the characters' edges can leave of it): a text painted over
// later shows none.
bool ShowsColour(const ScreenCapture& capture, const QRect& area, ColourRef colour) {
  constexpr int kSlack = 24;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const ColourRef c = capture.At({x, y});
      if (std::abs(RedOf(c) - RedOf(colour)) <= kSlack && std::abs(GreenOf(c) - GreenOf(colour)) <= kSlack &&
          std::abs(BlueOf(c) - BlueOf(colour)) <= kSlack) {
        return true;
      }
    }
  }
  return false;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(ColourRef c) {
  return 0.2126 * Channel(RedOf(c)) + 0.7152 * Channel(GreenOf(c)) + 0.0722 * Channel(BlueOf(c));
}

}  // namespace

std::vector<PaintedText> RenderedTexts(WindowHandle window) {
  std::map<const QPaintDevice*, WindowHandle> surfaces;
  CollectSurfaces(window, surfaces);
  std::vector<Observed> observed;
  SetTextObserver([&](const QPaintDevice* device, const QRect& box, std::string_view text, ColourRef colour) {
    Observed seen = Locate(device, box, surfaces);
    if (seen.widget.isNull()) return;
    seen.text = std::string(text);
    seen.colour = colour;
    observed.push_back(std::move(seen));
  });
  const ScreenCapture capture = CaptureRendered(window);
  SetTextObserver(nullptr);
  QWidget* top = WidgetOf(window);
  std::vector<PaintedText> texts;
  if (top == nullptr || capture.Empty()) return texts;
  std::set<std::tuple<QWidget*, int, int, std::string, ColourRef>> counted;
  for (const Observed& seen : observed) {
    QWidget* widget = seen.widget.data();
    if (widget == nullptr || (widget != top && !top->isAncestorOf(widget))) continue;
    const QRect box(widget->mapTo(top, seen.box.topLeft()), seen.box.size());
    const QRect inWidget(widget->mapTo(top, QPoint(0, 0)), widget->size());
    const QRect shown = box.intersected(inWidget).intersected(QRect(0, 0, capture.width, capture.height));
    // A text cut to less than half its height, or whose middle another
    // window covers, is not one the user reads there.
    if (shown.isEmpty() || 2 * shown.height() < box.height()) continue;
    QWidget* atMiddle = top->childAt(shown.center());
    if (atMiddle != widget && !(atMiddle == nullptr && widget == top)) continue;
    if (Blank(seen.text) || !ShowsColour(capture, shown, seen.colour)) continue;
    if (!counted.insert({widget, box.left(), box.top(), seen.text, seen.colour}).second) continue;
    WindowHandle painter = KnownHandleOf(widget);
    for (QWidget* w = widget; painter == kNoWindow && w != nullptr; w = w->parentWidget()) painter = KnownHandleOf(w);
    texts.push_back(PaintedText{seen.text, painter, Rect{shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1},
                                seen.colour, CommonestColour(capture, shown), widget->isEnabled()});
  }
  return texts;
}

double ContrastRatio(ColourRef a, ColourRef b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace platform::driver
