#include "ui/hover_tips.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "model/fields/fields_state.h"
#include "ui/hover_mode.h"
#include "ui/hover_tip_texts.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "services/shell_state.h"
#include "platform/canvas.h"
#include "platform/os.h"
#include "platform/pump.h"
#include "platform/transients.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kPointerGap = 16;   // the tip starts below and right of the pointer

struct HoverTipState {
  platform::WindowHandle window = platform::kNoWindow;
  std::string text;
  std::uint32_t shownAt = 0;  // tick count
};

HoverTipState& State() {
  static HoverTipState state;
  return state;
}

platform::Font TipFont() { return platform::StockFontOf(platform::StockFont::Variable); }

constexpr int kBorder = 1;
constexpr int kHeldTipMs = 60000;
constexpr int kHeldPollMs = 10;

int AverageCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int Margin() { return kBorder + AverageCharWidth(); }
int TopGap() { return kBorder + services::ShellState().fonts.boldLineHeight / 2; }

// The tip's size: its widest line, at most maxChars average characters and
// the owner's width, wrapped at word breaks, with a margin of one average
// character and half a line around the text. The lines are measured as
// the painting lays them out, broken at that limit: a line measured on
// its own can come out a pixel or two narrower, and would then lose its
// last word to the next line.
platform::Size TipSize(const std::string& text, int maxChars, int ownerWidth) {
  platform::Canvas measure = platform::QueryCanvas();
  measure.SelectFont(TipFont());
  platform::Rect box{0, 0, std::min(ownerWidth, maxChars * AverageCharWidth()), 0};
  measure.DrawText(box, text, platform::kTextWordBreak | platform::kTextNoPrefix | platform::kTextCalcRect);
  return {std::min(box.Width() + 2 * Margin(), ownerWidth),
          box.Height() + services::ShellState().fonts.boldLineHeight + 2 * kBorder};
}

bool TipKeyHeld() {
  return platform::IsKeyHeld(platform::key::kRightButton) || platform::IsKeyHeld(platform::key::kInsert);
}

// A tip asked for with the secondary button or Insert stays while either is
// held (a minute at most), the user's other input waiting meanwhile, and then
// goes. Asked for any other way it stays until its window hides it: gone at
// once, it would never be seen.
void HideWhenTipKeyReleased() {
  if (!TipKeyHeld()) return;
  const bool ownPump = !platform::LongWorkActive();
  if (ownPump) platform::BeginLongWork(platform::kNoWindow, platform::kNoWindow);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHeldTipMs);
  while (TipKeyHeld() && std::chrono::steady_clock::now() < end) {
    platform::PumpLongWork();
    std::this_thread::sleep_for(std::chrono::milliseconds(kHeldPollMs));
  }
  if (ownPump) platform::EndLongWork();
  HideHoverTip();
}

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
  if (!text.empty()) ShowTextTip(owner, {x, y}, kTipWidthLimit, text);
}

bool Suppressed() { return model::Fields().hoverInfoVisible; }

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

void ShowTextTip(platform::WindowHandle owner, platform::Point client, int maxChars, const std::string& text) {
  if (Suppressed()) return;
  HoverTipState& s = State();
  if (s.window == platform::kNoWindow || !platform::WindowExists(s.window)) {
    CreateHoverTipWindow(services::ShellState().mainWindow != platform::kNoWindow ? services::ShellState().mainWindow : owner);
  }
  if (s.window == platform::kNoWindow) return;
  s.text = text;
  s.shownAt = platform::TickCount();
  const platform::Rect area = owner != platform::kNoWindow ? platform::WindowRect(owner) : platform::WorkArea();
  const platform::Size size = TipSize(text, maxChars, std::max(area.Width(), 1));
  const platform::Point at = owner != platform::kNoWindow ? platform::ToScreen(owner, client) : client;
  int x = std::min(at.x - size.width / 2, area.right - size.width);
  x = std::max(x, area.left);
  const int y = at.y < size.height ? at.y + 2 * services::ShellState().fonts.boldLineHeight : at.y - size.height;
  platform::MoveWindowTo(s.window, {x, y, x + size.width, y + size.height});
  platform::ShowWindowAs(s.window, platform::ShowMode::ShowNoActivate);
  platform::DismissOnInputElsewhere(s.window, HideHoverTip);
  platform::RepaintNow(s.window);
  if (!Hover().active) HideWhenTipKeyReleased();  // else the hover timer hides it
}

void HideHoverTip() {
  HoverTipState& s = State();
  s.text.clear();
  // A data window explanation shown here goes with the window, whatever
  // hides it (a key, a click elsewhere): it held back every later tip.
  model::Fields().hoverInfoVisible = false;
  if (s.window != platform::kNoWindow && platform::WindowExists(s.window)) {
    platform::ShowWindowAs(s.window, platform::ShowMode::Hide);
  }
}

std::string HoverTipShown() {
  const HoverTipState& s = State();
  return s.window != platform::kNoWindow && platform::WindowVisible(s.window) ? s.text : std::string();
}

std::uint32_t HoverTipAge() { return HoverTipShown().empty() ? 0 : platform::TickCount() - State().shownAt; }

platform::WindowHandle HoverTipWindow() { return State().window; }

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

bool RightClickShowsTip(const platform::Message& click, bool contextMenus, bool& suppressContextMenu) {
  suppressContextMenu = (click.modifiers & platform::mod::kControl) != 0 || !contextMenus;
  return suppressContextMenu;
}

platform::Point DefaultPopupPosition(platform::Point point) {
  const platform::WindowHandle work = services::ShellState().workWindow;
  if (point.x != -1 || point.y != -1 || work == platform::kNoWindow) return point;
  const platform::Rect r = platform::WindowRect(work);
  return {(r.right + 2 * r.left) / 3, (r.bottom + 2 * r.top) / 3};
}

}  // namespace ui
