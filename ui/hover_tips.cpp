#include "ui/hover_tips.h"

#include <algorithm>

#include "ui/hover_tip_texts.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "services/shell_state.h"
#include "platform/canvas.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kPointerGap = 16;   // the tip starts below and right of the pointer

struct HoverTipState {
  platform::WindowHandle window = platform::kNoWindow;
  std::string text;
};

HoverTipState& State() {
  static HoverTipState state;
  return state;
}

platform::Font TipFont() { return platform::StockFontOf(platform::StockFont::Variable); }

int Margin() { return std::max(services::ShellState().fonts.fixedCharWidth, 1); }
int TopGap() { return services::ShellState().fonts.fixedLineHeight / 2; }

void Paint(platform::WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  if (info.area.Width() > 0 && info.area.Height() > 0) {
    const platform::Rect client = platform::ClientRect(window);
    canvas.SelectFont(TipFont());
    services::SetSystemColours(canvas, 6);
    canvas.FillRect(client, platform::SolidBrush(platform::SystemColour(platform::SysColour::InfoBackground)));
    canvas.SetBackMode(platform::BackMode::Transparent);
    platform::Rect text{client.left + Margin(), client.top + TopGap(), client.right - Margin(), client.bottom};
    canvas.DrawText(text, State().text, platform::kTextWordBreak | platform::kTextNoPrefix);
  }
  platform::EndPaint(window, info);
}

void ShowBuilt(platform::WindowHandle owner, int x, int y, const std::string& text) {
  if (!text.empty()) ShowHoverTipText(owner, {x, y}, kTipWidthLimit, text);
}

bool Suppressed() { return Notifications().hoverInfoVisible && Notifications().hoverInfoVisible(); }

}  // namespace

std::intptr_t ProgHorToolVistaWndProc(const platform::Message& message) {
  if (message.id == platform::Msg::Paint) {
    Paint(message.window);
    return 0;
  }
  return platform::DefaultProcedure(message);
}

bool RegisterHoverTipWindow() {
  if (platform::WindowClassRegistered(kHoverTipClass)) return true;
  platform::WindowClass cls;
  cls.name = kHoverTipClass;
  cls.procedure = ProgHorToolVistaWndProc;
  cls.eraseBackground = false;
  return platform::RegisterWindowClass(cls);
}

platform::WindowHandle CreateHoverTipWindow(platform::WindowHandle owner) {
  if (!RegisterHoverTipWindow()) return platform::kNoWindow;
  platform::WindowSpec spec;
  spec.className = kHoverTipClass;
  spec.style = platform::kStylePopup;
  spec.exStyle = platform::kExStyleTopMost | platform::kExStyleToolWindow;
  spec.rect = {0, 0, 1, 1};
  spec.parent = owner;
  State().window = platform::CreateAppWindow(spec);
  return State().window;
}

void ShowHoverTipText(platform::WindowHandle owner, platform::Point client, int widthLimit, const std::string& text) {
  HoverTipState& s = State();
  if (s.window == platform::kNoWindow || !platform::WindowExists(s.window)) {
    CreateHoverTipWindow(services::ShellState().mainWindow != platform::kNoWindow ? services::ShellState().mainWindow : owner);
  }
  if (s.window == platform::kNoWindow) return;
  s.text = text;
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(TipFont());
  platform::Rect box{0, 0, widthLimit - 2 * Margin(), 0};
  measure.DrawText(box, text, platform::kTextWordBreak | platform::kTextNoPrefix | platform::kTextCalcRect);
  const int width = std::min(box.Width() + 2 * Margin(), widthLimit);
  const int height = box.Height() + 2 * TopGap();
  const platform::Point at = owner != platform::kNoWindow ? platform::ToScreen(owner, client) : client;
  platform::MoveWindowTo(s.window, {at.x + kPointerGap, at.y + kPointerGap, at.x + kPointerGap + width,
                                    at.y + kPointerGap + height});
  platform::ShowWindowAs(s.window, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(s.window);
}

void HideHoverTip() {
  HoverTipState& s = State();
  s.text.clear();
  if (s.window != platform::kNoWindow && platform::WindowExists(s.window)) {
    platform::ShowWindowAs(s.window, platform::ShowMode::Hide);
  }
}

std::string HoverTipShown() {
  const HoverTipState& s = State();
  return s.window != platform::kNoWindow && platform::WindowVisible(s.window) ? s.text : std::string();
}

void ShowInfoTip(platform::WindowHandle owner, int itemKind, int index, int x, int y, int extra) {
  if (Suppressed()) return;
  ShowBuilt(owner, x, y, InfoTipText(itemKind, index, extra));
}

void ShowUnitCommonTip(int elementKind, int listKind, int number, platform::WindowHandle owner,
                       const std::uint8_t* record, int pointedWord, int x, int y) {
  if (Suppressed() || record == nullptr) return;
  ShowBuilt(owner, x, y, UnitCommonTipText(elementKind, listKind, number, record, pointedWord));
}

void ShowBlockCommonDaysTip(platform::WindowHandle owner, const std::uint8_t* blockRecord, int x, int y) {
  if (Suppressed() || blockRecord == nullptr) return;
  ShowBuilt(owner, x, y, BlockCommonDaysTipText(blockRecord));
}

platform::Point DefaultPopupPosition(platform::Point point) {
  const platform::WindowHandle work = services::ShellState().workWindow;
  if (point.x != -1 || point.y != -1 || work == platform::kNoWindow) return point;
  const platform::Rect r = platform::WindowRect(work);
  return {(r.right + 2 * r.left) / 3, (r.bottom + 2 * r.top) / 3};
}

}  // namespace ui
