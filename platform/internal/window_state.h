#pragma once
// Inside the window layer only: the state of the window layer (classes,
// per-window records, capture, caret, main-loop hooks, key filter) and the
// helpers its source files share. No Qt header here.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"

class QEvent;
class QImage;
class QObject;
class QKeyEvent;
class QWidget;

namespace platform {

struct WindowSurface;  // the pixels of one of our windows (window_paint.cpp)

// A text the owner of a drawn button or static painted wider or taller than
// the control: what it needed and the room it had, in pixels.
struct OwnerTextCut {
  std::string text;
  Size needed;
  Size room;
};

struct WindowRecord {
  std::string className;             // as registered
  WindowProcedure procedure;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int id = 0;
  std::intptr_t data = 0;
  WindowHandle owner = kNoWindow;
  WindowHandle lastActivePopup = kNoWindow;
  // Shown without activation: the window that keeps the activation while it
  // is shown (some window systems activate every window they show).
  WindowHandle activationKeeper = kNoWindow;
  MenuHandle menu = kNoMenu;
  MenuHandle systemMenu = kNoMenu;
  ScrollBarState bars[2];             // horizontal, vertical
  bool ours = false;                 // created by CreateAppWindow
  bool destroying = false;
  FontHandle font = kDefaultFont;
  std::optional<Font> controlFont;   // given by SetControlFont: owner drawing starts in it
  std::optional<OwnerTextCut> ownerTextCut;  // of the latest owner drawing
  std::shared_ptr<WindowSurface> surface;   // ours only
  Size lastSize{-1, -1};             // last Size message sent
  SizeKind lastSizeKind = SizeKind::Restored;
  Point lastPosition{-1 << 30, -1 << 30};
  // The outer rectangle asked for while the frame was only guessed: asked
  // again once the window system frames the window (it may have moved a
  // window too large for the guess).
  std::optional<Rect> outerBeforeFrame;
  // Minimised by the window system and left so because its procedure
  // minimised its owner instead: it comes back when the owner does.
  bool minimisedWithOwner = false;
};

struct CaretState {
  WindowHandle window = kNoWindow;
  Size size;
  Point position;
  int hideCount = 1;                 // shown when 0
  bool blinkOn = true;
};

// A quit asked for while no main loop runs ends the next main loop at once,
// as a quit message left in the queue would.
struct LeftOverQuit {
  bool asked = false;
  int exitCode = 0;
};

// How far the window system's frame reaches beyond a top-level window's
// client area on each side, in pixels.
struct FrameWidths {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const FrameWidths&) const = default;
};

struct WindowLayerState {
  std::map<std::string, WindowClass> classes;   // by upper-cased name
  std::map<int, FrameWidths> seenFrames;        // by window type: the last frame seen around a restored window
  std::map<WindowHandle, WindowRecord> records;
  WindowHandle captor = kNoWindow;
  WindowHandle mouseWindow = kNoWindow;   // the window the last mouse message went to
  WindowHandle lastFocus = kNoWindow;     // the last of our windows that got the focus
  CaretState caret;
  CursorShape cursor = CursorShape::Arrow;
  MainLoopHooks loopHooks;
  bool inMainLoop = false;
  LeftOverQuit leftOverQuit;
  KeyFilter keyFilter;
  int dispatchDepth = 0;             // > 0 while a Qt event is being handled
  bool applyingState = false;        // a minimise/maximise/restore of ours is under way
  bool sysCommandDefaulted = false;  // DefaultProcedure saw the last SysCommand
  std::vector<int> droppedCommands;  // the latest Command ids no procedure answered
};

WindowLayerState& Layer();

// The record of a window; created on first use for windows of other kinds
// (dialogs, controls). Null for an unknown handle.
WindowRecord* RecordOf(WindowHandle window);
const WindowClass* FindClass(std::string_view name);
std::string UpperName(std::string_view name);

// Sends a message to a widget's window; nothing for a widget without a handle
// (a window already destroyed).
std::intptr_t SendTo(QWidget* widget, Message message);

// The message carried by a posted-message event; null for other events.
const Message* PostedMessageOf(const QEvent* event);
// Posts a message again (messages held back during long work); a Quit goes
// to the application itself.
void RepostMessage(const Message& message);

// The client area inside a widget, beside its menu bar, scroll bars and
// border (window_frame.cpp): where it starts, and its size.
Point ClientOffsetOf(QWidget* widget);
Size ClientSizeOf(QWidget* widget);

// Makes the widget of a new window of the class (window_widget.cpp).
QWidget* MakeAppWidget(const WindowSpec& spec, const WindowClass& windowClass, QWidget* parentOrOwner);

// Gives a widget its size; top-level windows without a sizing border keep it.
void SetWidgetSize(QWidget* widget, Size size);

// Remembers the frame the window system drew around a restored top-level
// window, for the windows of its type that it has not framed yet.
void NoteFrameOf(QWidget* widget);

// Gives a top-level window the outer rectangle: its client area goes inside
// the frame the window system draws, known before the window is first shown
// from the frames seen around the windows of its type.
void PlaceTopLevel(QWidget* widget, const Rect& outer);

// Sends Size and Move when they changed since the last ones sent.
void ReportSizeAndMove(QWidget* widget);

// Painting of our windows: the surface holds the window's pixels; the
// procedure paints into it and paint events show it.
std::shared_ptr<WindowSurface> NewSurface();
void ResizeSurface(QWidget* widget);
void ShowSurface(QWidget* widget, const Rect& widgetArea);
void DispatchPaintNow(QWidget* widget);
void StartSurfaceHooks();
// The image that holds the window's pixels; null for a control (which
// paints itself) or an unknown window.
const QImage* SurfaceImageOf(WindowHandle window);

// Session end, screen size and system colour changes (window_system_events.cpp).
void StartSystemEvents();
void NoteSystemEvent(QObject* receiver, QEvent* event);

// The class cursor of a window (its shape or its cursor image).
void ApplyClassCursor(const WindowClass& windowClass);

// Activation bookkeeping (last active popup) and the Activate message.
void NoteActivation(QWidget* widget, bool active);

// Drops a window's handle and record, and the menus attached to it; the tree
// form does so for a widget and every descendant (on destruction).
void ForgetWindow(WindowHandle window);
void ForgetWidgetTree(QWidget* widget);

// Sees every event before it is delivered (the application's notify): posted
// messages, long work, the key filter and the main loop's hooks. True when the
// event was handled there.
bool PreviewEvent(QObject* receiver, QEvent* event);
// Whether the window (top-level) was shown without activation while another
// window had it: that window keeps the activation.
bool ActivationKeptElsewhere(WindowHandle window);
// User input reaching the widget (a mouse button, a menu bar opened; null
// for a key, which counts wherever it goes): the transient windows it falls
// outside of are dismissed.
void DismissTransientsFor(const QWidget* inputTarget);

// Key translation shared by the widgets, the main loop and the pump.
int VirtualKeyOf(int qtKey, bool keypad);
unsigned ModifiersOf(unsigned qtModifiers, unsigned qtButtons);  // Qt flag words
// Keeps the Shift, Control and Alt state of an input event for IsKeyHeld, so
// that input delivered straight to a widget counts as well.
void NoteInputModifiers(const QEvent* event);
Message KeyMessageOf(const QKeyEvent& event, bool down);

// The primary mouse button is down, as the window system or the last mouse
// event the program saw tells.
bool PrimaryButtonNoted();

// The buttons the test driver pressed as held ones: the offscreen window
// system reports no button held, so IsKeyHeld counts these until their
// release reaches the program (a Qt flag word).
unsigned& DriverHeldButtons();

// While a drag handed to a window lasts: takes the mouse events and Escape
// on their way to a widget (true), handing them to the drag's functions. The
// window system's events pass their native window first, which routes them.
bool FilterDragEvent(const QObject* receiver, const QEvent* event);

}  // namespace platform
