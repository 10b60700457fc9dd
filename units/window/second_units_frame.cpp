// The frame ProgHorUni2 of the second units window: its pane and info
// area laid out from the top (no tool bar), the placement kept in record
// 39, and closing that hides the window.
#include <algorithm>

#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/hover_tips.h"
#include "ui/wheel_scrolling.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Message;
using platform::Msg;

constexpr int kSecondFrameHelpContext = 2468;

// The handles go into both the window state and the view, which other code here reads separately.
// Returning -1 when the pane could not be made follows the create message's convention for giving
// up the window.
std::intptr_t OnCreateSecondFrame(const Message& m) {
  UnitsWindowState& w = SecondUnitsWindow();
  w.window = m.window;
  const platform::WindowHandle pane =
      ui::MakeChildPane(m.window, kSecondUnitsPaneClass, kPaneId, platform::kStyleVScroll | platform::kStyleHScroll);
  w.pane = pane;
  SecondUnitsView().frame = m.window;
  SecondUnitsView().pane = pane;
  return pane == platform::kNoWindow ? -1 : 0;
}

void LayoutSecondUnitsWindow(platform::Size client) {
  UnitsWindowState& w = SecondUnitsWindow();
  w.toolBarTop = 0;
  LayoutInfoFields(w);
  // The pane starts below three text lines and one pixel: a line height of 16 gives 49. The max
  // below keeps the last value from falling under that top, so a client height of 30 also yields
  // 49.
  const int top = 3 * w.lineHeight + 1;
  if (w.pane != platform::kNoWindow) {
    platform::MoveWindowTo(w.pane, {0, top, client.width, std::max(client.height, top)});
  }
}

void OnPaintSecondFrame(const Message& m) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintInfoFields(canvas, SecondUnitsWindow());
  }
  platform::EndPaint(m.window, info);
}

void OnSetFocusSecondFrame() {
  auto& shell = services::ShellState();
  // Bit 0 goes out as bit 1 comes on, so the two are not set together here; losing the focus
  // clears bit 1 alone.
  shell.viewFlags = static_cast<std::uint8_t>((shell.viewFlags & ~1u) | 2u);
  shell.helpContextId = kSecondFrameHelpContext;
  if (SecondUnitsView().pane != platform::kNoWindow) platform::GiveFocus(SecondUnitsView().pane);
}

void OnCloseSecondFrame() {
  // ShowSecondUnitsWindow takes no argument, so the flag has to be cleared before the call for it
  // to see the new state.
  services::ShellState().programFlags &= ~static_cast<std::uint32_t>(kSecondShownFlag);
  ShowSecondUnitsWindow();
}

void OnDestroySecondFrame(const Message& m) {
  UnitsWindowState& w = SecondUnitsWindow();
  // A destroy message from a window other than the recorded one must not wipe the handles. Once
  // they are reset, the checks against kNoWindow keep layout, focus and keys away from a pane that
  // is gone.
  if (w.window != m.window) return;
  w.window = platform::kNoWindow;
  w.pane = platform::kNoWindow;
  SecondUnitsView().frame = platform::kNoWindow;
  SecondUnitsView().pane = platform::kNoWindow;
}

}  // namespace

// Close is answered here and does not reach the default procedure, which would destroy the window;
// its handles therefore stay valid while it is hidden.
std::intptr_t ProgHorUni2WndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateSecondFrame(m);
    case Msg::Size:
      // A minimised frame has no useful client size, so the pane keeps its layout, but the
      // placement is still saved.
      if (m.sizeKind != platform::SizeKind::Minimised) LayoutSecondUnitsWindow(m.size);
      services::SaveWindowPlacement(kSecondPlacementRecord, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kSecondPlacementRecord, m.window); return 0;
    case Msg::SetFocus: OnSetFocusSecondFrame(); return 0;
    case Msg::KillFocus: services::ShellState().viewFlags &= static_cast<std::uint8_t>(~2u); return 0;
    case Msg::Paint: OnPaintSecondFrame(m); return 0;
    case Msg::Close: OnCloseSecondFrame(); return 0;
    case Msg::Destroy: OnDestroySecondFrame(m); return 0;
    case Msg::Command: DispatchSecondUnitsCommand(m); return 0;
    case Msg::InitMenu: UpdateSecondUnitsMenu(); return 0;
    case Msg::LeftButtonDown: ui::HideHoverTip(); return 0;
    case Msg::RightButtonDown:
      ui::HideHoverTip();
      ShowStatusFieldTip(SecondUnitsWindow(), m.point, 0);
      return 0;
    case Msg::MouseMove:
      // Moving the mouse shows the field tip only when the preference byte is not 0, while a right
      // click shows it regardless.
      if (services::pref::Byte(pref::kMouseShape) != 0) ShowStatusFieldTip(SecondUnitsWindow(), m.point, 1);
      return 0;
    case Msg::MouseWheel:
      ui::ScrollListByWheel(m, SecondUnitsView().view, ScrollSecondToRow, ScrollSecondToColumn, platform::mod::kShift);
      return 0;
    case Msg::SysCommand: return MinimiseWithProgram(m);
    case Msg::KeyDown:
    case Msg::Char:
      // Keys that arrive while the frame itself has the focus are passed on, so the list responds
      // as if the pane had it.
      if (SecondUnitsView().pane != platform::kNoWindow) return platform::SendMsg(SecondUnitsView().pane, m);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
