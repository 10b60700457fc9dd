// What a window does with the messages its procedure leaves alone.
#include <algorithm>
#include <QApplication>
#include <QWidget>

#include "platform/menu.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Filling needs a canvas, a record whose class is found and a class that asks for erasing. If one
// is lacking nothing is drawn, yet DefaultProcedure still answers 1.
void EraseWithClassBackground(const Message& m) {
  const WindowRecord* record = RecordOf(m.window);
  const WindowClass* windowClass = record != nullptr ? FindClass(record->className) : nullptr;
  if (m.canvas == nullptr || windowClass == nullptr || !windowClass->eraseBackground) return;
  m.canvas->FillRect(ClientRect(m.window), SolidBrush(windowClass->background));
}

// A class marked noCursor leaves the cursor as it stands, as does a window without a record or a
// known class.
void SetClassCursor(const Message& m) {
  const WindowRecord* record = RecordOf(m.window);
  const WindowClass* windowClass = record != nullptr ? FindClass(record->className) : nullptr;
  if (windowClass == nullptr || windowClass->noCursor) return;
  ApplyClassCursor(*windowClass);
}

// Alt+Space opens the system menu of a top-level window under its title.
void OpenSystemMenu(const Message& m) {
  const MenuHandle menu = SystemMenu(m.window);
  if (menu == kNoMenu) return;
  const Rect outer = WindowRect(m.window);
  ShowPopupMenu(menu, m.window, Point{outer.left, outer.top});
}

// The character of a key pressed with Alt: what it types, else the letter or
// digit of its key code.
int MnemonicCharacter(const Message& m) {
  if (m.character != 0) return m.character;
  const bool letterOrDigit = (m.key >= 'A' && m.key <= 'Z') || (m.key >= '0' && m.key <= '9');
  // Any other key gives 0, and OpenMenuBarPopup then gets that 0 as its character.
  return letterOrDigit ? m.key : 0;
}

// The next (or previous) visible, enabled top-level window of ours.
void ActivateNeighbour(WindowHandle window, bool next) {
  std::vector<WindowHandle> tops;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const WindowHandle h = KnownHandleOf(w);
    // Qt lists all its top-level widgets, so those without a handle here are passed over.
    if (h != kNoWindow && w->isVisible() && w->isEnabled()) tops.push_back(h);
  }
  // With one window there is no neighbour, and with none the remainder below would divide by zero.
  if (tops.size() < 2) return;
  const auto it = std::find(tops.begin(), tops.end(), TopLevelOf(window));
  // A window missing from the list, for instance a disabled one, counts as position 0.
  const std::size_t at = it == tops.end() ? 0 : static_cast<std::size_t>(it - tops.begin());
  const std::size_t n = tops.size();
  // Adding n before taking 1 away keeps the unsigned index from wrapping below zero: of three
  // windows, the one before 0 is (0 + 3 - 1) % 3 = 2, and the one after 2 is 0.
  BringToFront(tops[next ? (at + 1) % n : (at + n - 1) % n]);
}

// A command that reaches the default procedure is one its window does not
// answer; the latest few are kept for the test driver.
void NoteDroppedCommand(int commandId) {
  constexpr std::size_t kKeptDroppedCommands = 64;
  std::vector<int>& dropped = Layer().droppedCommands;
  // The oldest entry makes room, so after a 65th command the list holds the 2nd to the 65th, in
  // order of arrival.
  if (dropped.size() == kKeptDroppedCommands) dropped.erase(dropped.begin());
  dropped.push_back(commandId);
}

std::intptr_t DoSysCommand(const Message& m) {
  WindowLayerState& layer = Layer();
  // Set ahead of the widget check, so the mark is left even for a window without a widget.
  layer.sysCommandDefaulted = true;
  QWidget* widget = WidgetOf(m.window);
  if (widget == nullptr) return 0;
  // A state the window system already applied needs nothing more.
  const bool applied = layer.applyingState;
  // ShowWindowAs raises applyingState as well, so a state command that arrives during its change
  // stops here instead of showing the window again. Closing and switching windows ignore the flag.
  switch (m.sysCommand) {
    case SysCommandCode::Minimise:
      if (!applied) ShowWindowAs(m.window, ShowMode::Minimised);
      break;
    case SysCommandCode::Maximise:
      if (!applied) ShowWindowAs(m.window, ShowMode::Maximised);
      break;
    case SysCommandCode::Restore:
      if (!applied) ShowWindowAs(m.window, ShowMode::Restore);
      break;
    case SysCommandCode::Close: {
      // Closing is sent as a message, so the window's procedure can ask or refuse before
      // DefaultProcedure destroys the window.
      Message close;
      close.id = Msg::Close;
      SendMsg(m.window, close);
      break;
    }
    case SysCommandCode::NextWindow: ActivateNeighbour(m.window, true); break;
    case SysCommandCode::PreviousWindow: ActivateNeighbour(m.window, false); break;
    case SysCommandCode::TaskList:
    case SysCommandCode::Move:
    case SysCommandCode::Size:
    case SysCommandCode::KeyMenu: break;
  }
  return 0;
}

// The parent's answer becomes the result. A parent that also leaves the message alone passes it on
// from here, so it climbs until a window handles it or has no parent, which gives 0.
std::intptr_t PassToParent(const Message& m) {
  const WindowHandle parent = ParentOf(m.window);
  return parent == kNoWindow ? 0 : SendMsg(parent, m);
}

// The window itself is asked first; its default then hands the message to the parent. The control
// field still names the window where it began, and the point is in screen coordinates, so both
// stay valid on the way up.
void SendContextMenu(const Message& m, Point screen, bool fromKeyboard) {
  Message c;
  c.id = Msg::ContextMenu;
  c.control = m.window;
  c.point = screen;
  c.fromKeyboard = fromKeyboard;
  SendMsg(m.window, c);
}

}  // namespace

std::intptr_t DefaultProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Close: DestroyAppWindow(m.window); return 0;
    case Msg::Paint: {
      // The begin and end calls are paired although nothing is drawn; the inner block destroys the
      // canvas before EndPaint runs.
      PaintInfo info;
      { Canvas canvas = BeginPaint(m.window, info); }
      EndPaint(m.window, info);
      return 0;
    }
    case Msg::EraseBackground: EraseWithClassBackground(m); return 1;
    case Msg::SetCursor:
      // The parent may claim the cursor with a non-zero answer. If all of them fall through to
      // here, class cursors are applied from the outermost window inwards, so the innermost one
      // that has a cursor wins.
      if (ParentOf(m.window) != kNoWindow) {
        Message ask = m;
        ask.other = m.window;
        if (SendMsg(ParentOf(m.window), ask) != 0) return 1;
      }
      if (m.hitTest == 1) SetClassCursor(m);
      return 0;
    case Msg::SysCommand: return DoSysCommand(m);
    case Msg::Command: NoteDroppedCommand(m.commandId); return 0;
    case Msg::SysKeyDown:
      if ((m.modifiers & mod::kAlt) == 0) return 0;
      // AltGr commonly arrives as Ctrl+Alt and types characters, so no menu is tried while Ctrl is
      // down. The keys below are still looked at.
      if ((m.modifiers & mod::kControl) == 0 && OpenMenuBarPopup(m.window, MnemonicCharacter(m))) return 0;
      if (ParentOf(m.window) != kNoWindow) return 0;
      // Alt+F4 takes the system command route, so the procedure sees SysCommand first and then
      // Close, and can stop either.
      if (m.key == key::kF4) {
        Message close;
        close.id = Msg::SysCommand;
        close.sysCommand = SysCommandCode::Close;
        SendMsg(m.window, close);
      } else if (m.key == key::kSpace) {
        OpenSystemMenu(m);
      }
      return 0;
    case Msg::RightButtonUp: SendContextMenu(m, ToScreen(m.window, m.point), false); return 0;
    case Msg::KeyUp:
    case Msg::SysKeyUp:
      // The menu key and Shift+F10 act on release, and the menu's point is where the mouse pointer
      // is.
      if (m.key == key::kApps || (m.key == key::kF10 && (m.modifiers & mod::kShift) != 0)) {
        SendContextMenu(m, MouseScreenPosition(), true);
      }
      return 0;
    case Msg::ContextMenu:
    case Msg::MouseWheel: return PassToParent(m);
    case Msg::QueryEndSession: return 1;
    case Msg::SetRedraw:
      if (QWidget* widget = WidgetOf(m.window)) widget->setUpdatesEnabled(m.flag);
      return 0;
    case Msg::SetText: SetWindowTitle(m.window, m.text); return 1;
    case Msg::GetText:
      if (m.textOut != nullptr) *m.textOut = WindowTitle(m.window);
      return m.textOut != nullptr ? static_cast<std::intptr_t>(m.textOut->size()) : 0;
    case Msg::SetFont:
      if (WindowRecord* record = RecordOf(m.window)) record->font = m.font;
      if (m.flag) InvalidateWindow(m.window, true);
      return 0;
    case Msg::GetFont: {
      const WindowRecord* record = RecordOf(m.window);
      return record == nullptr ? 0 : static_cast<std::intptr_t>(record->font);
    }
    default: return 0;
  }
}

}  // namespace platform
