#pragma once
// Our messages: the ids, the key and button codes they carry and the message
// record a window procedure receives. Key codes keep the classic numbering
// (letters and digits are their upper-case characters, F1 = 0x70), so that
// command ids computed from a key code stay as the program expects.
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

class Canvas;

enum class Msg : std::uint32_t {
  None = 0,
  Create,            // before the first show; createParam, text (the title)
  Destroy,           // the window is going away: sent to it first, then to its children
  Close,             // the user (or the program) asks to close; the default destroys the window
  Quit,              // queued by QuitMainLoop for the loop itself, never given to a procedure; exitCode
  Paint,             // the window has an update area; call BeginPaint/EndPaint
  EraseBackground,   // canvas; return nonzero when the procedure erased
  Size,              // sizeKind, size (client)
  Move,              // position (client origin in screen, or in the parent for children)
  Activate,          // activation, other
  SetFocus,          // other = the window that lost it
  KillFocus,         // other = the window that gets it
  Enable,            // flag = enabled
  Show,              // flag = shown
  KeyDown,           // key, modifiers, autoRepeat, character (what the key types, if anything)
  KeyUp,             // key, modifiers
  SysKeyDown,        // a key with Alt held, or F10
  SysKeyUp,
  Char,              // character (Unicode code point), modifiers
  MouseMove,         // point (client), modifiers (keys and buttons)
  LeftButtonDown,
  LeftButtonUp,
  LeftButtonDoubleClick,   // only for classes registered with doubleClicks
  RightButtonDown,
  RightButtonUp,
  RightButtonDoubleClick,
  MiddleButtonDown,
  MiddleButtonUp,
  MouseWheel,        // wheelDelta (120 a notch, positive away from the user), point (screen)
  CaptureChanged,    // other = the window that takes the capture (or none)
  SetCursor,         // hitTest; other = the child asking (passed on to a parent); nonzero: cursor set
  Timer,             // timerId
  HScroll,           // scrollCode, scrollPosition, control (none: the window's own bar)
  VScroll,
  Command,           // commandId, notifyCode, control, commandSource
  Notify,            // notify
  DrawItem,          // drawItem
  MeasureItem,       // measureItem
  ControlColour,     // controlColour
  InitMenu,          // menu (the menu bar about to open)
  InitMenuPopup,     // menu (the popup), itemPosition, flag = system menu
  MenuSelect,        // menuItem, menuFlags, menu; menuFlags == menuflag::kClosed when the menu closes
  ContextMenu,       // control (window clicked), point (screen); fromKeyboard
  SysCommand,        // sysCommand
  QueryEndSession,   // return nonzero to allow the session to end
  EndSession,        // flag = the session ends
  DisplayChange,     // size = new screen size
  SysColourChange,
  SetRedraw,         // flag = redraw on
  GetFont,           // returns the FontHandle
  SetFont,           // font, flag = redraw
  SetText,           // text (UTF-8)
  GetText,           // the procedure fills *textOut
  User = 0x0400,     // first id free for the program's own messages (wParam, lParam)
};

// Virtual key codes.
namespace key {
constexpr int kLeftButton = 0x01;
constexpr int kRightButton = 0x02;
constexpr int kMiddleButton = 0x04;
constexpr int kBackspace = 0x08;
constexpr int kTab = 0x09;
constexpr int kEnter = 0x0D;
constexpr int kShift = 0x10;
constexpr int kControl = 0x11;
constexpr int kAlt = 0x12;
constexpr int kPause = 0x13;
constexpr int kCapsLock = 0x14;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kPageUp = 0x21;
constexpr int kPageDown = 0x22;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kPrintScreen = 0x2C;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int k0 = 0x30;  // '0' .. '9' are 0x30 .. 0x39
constexpr int kA = 0x41;  // 'A' .. 'Z' are 0x41 .. 0x5A
constexpr int kApps = 0x5D;      // the context-menu key
constexpr int kNumpad0 = 0x60;  // keypad digits 0x60 .. 0x69
constexpr int kMultiply = 0x6A;
constexpr int kAdd = 0x6B;       // keypad +
constexpr int kSeparator = 0x6C;
constexpr int kSubtract = 0x6D;  // keypad -
constexpr int kDecimal = 0x6E;
constexpr int kDivide = 0x6F;    // keypad /
constexpr int kF1 = 0x70;        // F1 .. F24 are 0x70 .. 0x87
constexpr int kF2 = 0x71;
constexpr int kF3 = 0x72;
constexpr int kF4 = 0x73;
constexpr int kF5 = 0x74;
constexpr int kF6 = 0x75;
constexpr int kF7 = 0x76;
constexpr int kF8 = 0x77;
constexpr int kF9 = 0x78;
constexpr int kF10 = 0x79;
constexpr int kF11 = 0x7A;
constexpr int kF12 = 0x7B;
constexpr int kNumLock = 0x90;
constexpr int kScrollLock = 0x91;
constexpr int kOemPlus = 0xBB;   // main-keyboard '+' / '='
constexpr int kOemComma = 0xBC;
constexpr int kOemMinus = 0xBD;  // main-keyboard '-'
constexpr int kOemPeriod = 0xBE;
constexpr int kOemSlash = 0xBF;  // main-keyboard '/' (on layouts where it has its own key)
constexpr int kDigit(int d) { return k0 + d; }
constexpr int kLetter(char upper) { return upper; }
constexpr int kFunction(int n) { return kF1 + n - 1; }  // n = 1 .. 24
}  // namespace key

// Modifier and button state carried by key and mouse messages.
namespace mod {
constexpr unsigned kShift = 0x01;
constexpr unsigned kControl = 0x02;
constexpr unsigned kAlt = 0x04;
constexpr unsigned kLeftButton = 0x10;
constexpr unsigned kRightButton = 0x20;
constexpr unsigned kMiddleButton = 0x40;
}  // namespace mod

enum class SizeKind { Restored, Minimised, Maximised };

enum class ActivateKind { Inactive, Active, ClickActive };

// Scroll codes, with the classic values.
enum class ScrollCode {
  LineUp = 0,        // also line left
  LineDown = 1,      // also line right
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4, // the thumb was released at scrollPosition
  ThumbTrack = 5,    // the thumb is being dragged, at scrollPosition
  Top = 6,
  Bottom = 7,
  EndScroll = 8,
};

enum class SysCommandCode {
  Minimise,
  Maximise,
  Restore,
  Close,
  NextWindow,
  PreviousWindow,
  TaskList,
  Move,
  Size,
  KeyMenu,
};

enum class CommandSource { Menu, Accelerator, Control };

// Notification codes carried by Command (notifyCode) from controls.
namespace notify {
// Buttons.
constexpr int kClicked = 0;
constexpr int kDoubleClicked = 5;
constexpr int kButtonSetFocus = 6;  // buttons with kButtonNotify
// List boxes.
constexpr int kListSelChange = 1;
constexpr int kListDoubleClick = 2;
constexpr int kListSelCancel = 3;
constexpr int kListSetFocus = 4;
constexpr int kListKillFocus = 5;
// Combo boxes.
constexpr int kComboSelChange = 1;
constexpr int kComboDoubleClick = 2;
constexpr int kComboSetFocus = 3;
constexpr int kComboKillFocus = 4;
constexpr int kComboEditChange = 5;
constexpr int kComboEditUpdate = 6;
constexpr int kComboDropDown = 7;
constexpr int kComboCloseUp = 8;
constexpr int kComboSelEndOk = 9;
constexpr int kComboSelEndCancel = 10;
// Edits.
constexpr int kEditSetFocus = 0x0100;
constexpr int kEditKillFocus = 0x0200;
constexpr int kEditChange = 0x0300;
constexpr int kEditUpdate = 0x0400;
constexpr int kEditMaxText = 0x0501;
// Static texts with the notify style.
constexpr int kStaticClicked = 0;
constexpr int kStaticDoubleClicked = 1;
// Notify messages (NotifyInfo::code).
constexpr int kNotifyClick = -2;
constexpr int kNotifyDoubleClick = -3;
constexpr int kNotifyReturn = -4;
constexpr int kNotifyRightClick = -5;
constexpr int kNotifySetFocus = -7;
constexpr int kNotifyKillFocus = -8;
constexpr int kNotifyNeedText = -520;  // a tooltip asks for its text: fill NotifyInfo::text
constexpr int kNotifyShowTip = -521;
constexpr int kNotifyPopTip = -522;
constexpr int kNotifyDropDown = -710;  // a tool bar button's drop-down arrow
}  // namespace notify

// MenuSelect flags.
namespace menuflag {
constexpr unsigned kGrey = 0x0001;
constexpr unsigned kDisabled = 0x0002;
constexpr unsigned kChecked = 0x0008;
constexpr unsigned kPopup = 0x0010;     // menuItem is the popup's position, not an id
constexpr unsigned kSeparator = 0x0800;
constexpr unsigned kSystemMenu = 0x2000;
constexpr unsigned kClosed = 0xFFFF;    // the menu closed: menuItem 0, menu 0
}  // namespace menuflag

// Which kind of control asks for its colours.
enum class ControlColourKind { Static, Edit, ListBox, ScrollBar, Button, Dialog };

// Notify payload.
struct NotifyInfo {
  WindowHandle from = kNoWindow;
  int idFrom = 0;
  int code = 0;
  Point point;             // where it applies, when it does (client of `from`)
  int item = -1;           // the item concerned, when there is one
  std::string text;        // kNotifyNeedText: the procedure writes the tip here (UTF-8)
};

// Owner-drawn items.
enum class OwnerDrawKind { ListBox, ComboBox, Button, Static, Menu };
namespace itemstate {
constexpr unsigned kSelected = 0x0001;
constexpr unsigned kGrey = 0x0002;
constexpr unsigned kDisabled = 0x0004;
constexpr unsigned kChecked = 0x0008;
constexpr unsigned kFocus = 0x0010;
}  // namespace itemstate
namespace itemaction {
constexpr unsigned kDrawEntire = 0x0001;
constexpr unsigned kSelect = 0x0002;
constexpr unsigned kFocus = 0x0004;
}  // namespace itemaction

struct DrawItemInfo {
  OwnerDrawKind kind = OwnerDrawKind::ListBox;
  int controlId = 0;
  WindowHandle control = kNoWindow;
  int item = -1;                   // -1: an empty list that has the focus
  std::intptr_t itemData = 0;
  unsigned action = 0;             // itemaction bits
  unsigned state = 0;              // itemstate bits
  Rect rect;                       // in the control's client coordinates
  Canvas* canvas = nullptr;
};

struct MeasureItemInfo {
  OwnerDrawKind kind = OwnerDrawKind::ListBox;
  int controlId = 0;
  int item = -1;
  std::intptr_t itemData = 0;
  int width = 0;                   // the procedure sets these
  int height = 0;
};

struct ControlColourInfo {
  ControlColourKind kind = ControlColourKind::Static;
  WindowHandle control = kNoWindow;
  int controlId = 0;
  // The procedure sets these and returns nonzero to apply them.
  ColourRef text = 0;
  ColourRef background = 0xFFFFFF;
  bool transparentText = false;    // draw the text over the background without filling
};

// The message record. Which fields a message uses is noted at its id; the
// program's own messages (Msg::User and up) use wParam and lParam.
struct Message {
  WindowHandle window = kNoWindow;
  Msg id = Msg::None;

  // Keys and characters.
  int key = 0;                     // virtual key code
  int character = 0;               // Unicode code point (Char)
  bool autoRepeat = false;
  unsigned modifiers = 0;          // mod:: bits (keys and buttons down)

  // Mouse.
  Point point;                     // client coordinates, unless noted at the id
  int wheelDelta = 0;
  int hitTest = 0;                 // SetCursor: 1 client area, 0 elsewhere

  // Size, move, activation, focus, enabling.
  SizeKind sizeKind = SizeKind::Restored;
  Size size;
  Point position;
  ActivateKind activation = ActivateKind::Inactive;
  WindowHandle other = kNoWindow;
  bool flag = false;
  bool fromKeyboard = false;       // ContextMenu from the keyboard: point is not a click

  // Timers and scrolling.
  int timerId = 0;
  ScrollCode scrollCode = ScrollCode::LineUp;
  int scrollPosition = 0;

  // Commands and notifications.
  int commandId = 0;
  int notifyCode = 0;
  WindowHandle control = kNoWindow;
  CommandSource commandSource = CommandSource::Menu;
  NotifyInfo* notify = nullptr;
  DrawItemInfo* drawItem = nullptr;
  MeasureItemInfo* measureItem = nullptr;
  ControlColourInfo* controlColour = nullptr;
  Canvas* canvas = nullptr;        // EraseBackground

  // Menus.
  MenuHandle menu = kNoMenu;
  int menuItem = 0;                // id, or position when menuFlags has kPopup
  unsigned menuFlags = 0;
  int itemPosition = 0;
  SysCommandCode sysCommand = SysCommandCode::Close;

  // Fonts and texts.
  FontHandle font = kDefaultFont;
  std::string text;                // UTF-8
  std::string* textOut = nullptr;

  // Create and quit.
  std::intptr_t createParam = 0;
  int exitCode = 0;

  // The program's own messages.
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// Small builders for the messages the program sends most.
inline Message CloseMessage() {
  Message m;
  m.id = Msg::Close;
  return m;
}
inline Message CommandMessage(int commandId, int notifyCode = 0, WindowHandle control = kNoWindow,
                              CommandSource source = CommandSource::Menu) {
  Message m;
  m.id = Msg::Command;
  m.commandId = commandId;
  m.notifyCode = notifyCode;
  m.control = control;
  m.commandSource = control != kNoWindow ? CommandSource::Control : source;
  return m;
}

inline Message UserMessage(Msg id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
  Message m;
  m.id = id;
  m.wParam = wParam;
  m.lParam = lParam;
  return m;
}

inline constexpr Msg UserMsg(int offset) {
  return static_cast<Msg>(static_cast<std::uint32_t>(Msg::User) + static_cast<std::uint32_t>(offset));
}

}  // namespace platform
