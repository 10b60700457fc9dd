#pragma once
// Windows: classes registered by name with a procedure, creation, geometry,
// showing, focus and activation, painting, send and post, timers, mouse
// capture, the caret, a window's own scroll bars and the main loop.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/message.h"
#include "platform/types.h"

namespace platform {

// A window procedure: handles one message and returns its result. What it
// does not handle it passes to DefaultProcedure.
using WindowProcedure = std::function<std::intptr_t(const Message&)>;

// Window styles beside those of control_styles.h (popup, child, visible,
// disabled, caption, border, scroll bars, system menu, sizing border).
constexpr std::uint32_t kStyleOverlapped = 0x00000000;
constexpr std::uint32_t kStyleMinimised = 0x20000000;
constexpr std::uint32_t kStyleMaximised = 0x01000000;
constexpr std::uint32_t kStyleClipChildren = 0x02000000;
constexpr std::uint32_t kStyleMinimiseBox = 0x00020000;  // top-level windows only
constexpr std::uint32_t kStyleMaximiseBox = 0x00010000;  // top-level windows only
constexpr std::uint32_t kStyleOverlappedWindow =
    kStyleCaption | kStyleSysMenu | kStyleThickFrame | kStyleMinimiseBox | kStyleMaximiseBox;
constexpr std::uint32_t kExStyleTopMost = 0x00000008;
constexpr std::uint32_t kExStyleToolWindow = 0x00000080;

// A position or size left to the window layer (x or width of WindowSpec::rect).
constexpr int kDefaultPlace = -0x7FFFFFFF - 1;

enum class CursorShape { Arrow, IBeam, Wait, Cross, SizeWE, SizeNS, SizeAll, Hand, No, AppStarting, Hidden };

// The window colour of the system (white), the default class background.
constexpr ColourRef kWindowColour = 0xFFFFFF;

struct WindowClass {
  std::string name;                 // looked up case-insensitively
  WindowProcedure procedure;
  bool doubleClicks = false;        // double clicks arrive as *ButtonDoubleClick
  CursorShape cursor = CursorShape::Arrow;
  std::string cursorImage;          // a resource cursor image name; empty: cursor
  bool noCursor = false;            // the window sets its own cursor on SetCursor
  bool eraseBackground = true;      // false: no class background, the procedure paints all
  ColourRef background = kWindowColour;
  std::string menuName;             // menu resource of top-level windows of the class
  std::string iconImage;            // icon of top-level windows: resources/icons/<name>.png
};

// False when the name is empty, the procedure missing or the name taken.
bool RegisterWindowClass(const WindowClass& windowClass);
bool WindowClassRegistered(std::string_view name);

struct WindowSpec {
  std::string className;
  std::string title;                // UTF-8
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  // Outer rectangle: screen coordinates for top-level windows, the parent's
  // client coordinates for children. kDefaultPlace in left or right lets the
  // layer choose the position or the size.
  Rect rect;
  WindowHandle parent = kNoWindow;  // a child's parent, or a top-level window's owner
  int id = 0;                       // children: the control id
  MenuHandle menu = kNoMenu;        // top-level: the menu bar; kNoMenu: the class menu
  std::intptr_t createParam = 0;    // passed with Msg::Create
};

// Creates the window and sends it Create (and, when it is visible, Show, Size,
// Move and a paint). Returns kNoWindow when the class is unknown, a child has
// no parent or the procedure answers Create with -1 (the window is then destroyed).
WindowHandle CreateAppWindow(const WindowSpec& spec);

// Sends Destroy to the window and then to its children, and deletes them. A
// top-level window's owned windows go first. False for an unknown handle.
bool DestroyAppWindow(WindowHandle window);

enum class ShowMode {
  Hide,
  Normal,          // show restored and activate
  Show,            // show in the current state and activate
  ShowNoActivate,
  Maximised,
  Minimised,
  Restore,
};
// Returns true when the window was visible before.
bool ShowWindowAs(WindowHandle window, ShowMode mode);
// Shows a hidden top-level window so that it takes input even while modal
// dialogs are open (the dialogs wait until it is hidden again); with no
// modal dialog open it is an ordinary window.
bool ShowWindowOverDialogs(WindowHandle window, ShowMode mode);

bool WindowExists(WindowHandle window);
bool WindowVisible(WindowHandle window);  // it and all its ancestors are shown
bool IsMinimised(WindowHandle window);
bool IsMaximised(WindowHandle window);

// Geometry. Outer rectangles are in screen coordinates for top-level windows
// and in the parent's client coordinates for children.
void MoveWindowTo(WindowHandle window, const Rect& outer, bool repaint = true);
void PlaceWindow(WindowHandle window, Point topLeft);
void ResizeWindow(WindowHandle window, Size outerSize);
Rect WindowRect(WindowHandle window);       // outer, screen coordinates
Rect ClientRect(WindowHandle window);       // 0, 0, client width, client height
Point ToScreen(WindowHandle window, Point client);
Point ToClient(WindowHandle window, Point screen);
Rect ToScreen(WindowHandle window, const Rect& client);

// Z-order among top-level windows.
enum class ZOrder { Top, Bottom, TopMost, NotTopMost };
void SetZOrder(WindowHandle window, ZOrder order);
bool IsTopMost(WindowHandle window);
// Raises the window, activates it and gives it the keyboard.
bool BringToFront(WindowHandle window);

// Enabling. Returns true when the window was enabled before.
bool SetWindowEnabled(WindowHandle window, bool enabled);
bool WindowEnabled(WindowHandle window);

// Focus and activation. GiveFocus returns the window that had the focus;
// GiveFocus(kNoWindow) leaves no window with the keyboard.
WindowHandle GiveFocus(WindowHandle window);
WindowHandle FocusedWindow();
bool ActivateWindow(WindowHandle window);
WindowHandle ActiveWindow();

// Hierarchy and identity.
WindowHandle ParentOf(WindowHandle window);   // children only; kNoWindow for top-level
WindowHandle OwnerOf(WindowHandle window);    // top-level windows only
WindowHandle TopLevelOf(WindowHandle window); // the window itself when top-level
std::vector<WindowHandle> ChildrenOf(WindowHandle window);  // direct children, in the order they were made
WindowHandle ChildById(WindowHandle parent, int id);        // direct children only
int WindowId(WindowHandle window);
void SetWindowId(WindowHandle window, int id);   // for windows made by other parts of the layer (controls)
std::string ClassNameOf(WindowHandle window);
std::uint32_t WindowStyle(WindowHandle window);
// The first visible or hidden top-level window of the class (case-insensitive).
WindowHandle FindTopLevelWindow(std::string_view className);
// The owned window that was active last, or the window itself when none was.
WindowHandle LastActivePopup(WindowHandle owner);
// The deepest of our visible windows under a screen point.
WindowHandle WindowAtPoint(Point screen);

// Title (UTF-8).
void SetWindowTitle(WindowHandle window, std::string_view title);
std::string WindowTitle(WindowHandle window);

// One value of the program's own per window (a pointer to its state struct).
void SetWindowData(WindowHandle window, std::intptr_t data);
std::intptr_t WindowData(WindowHandle window);

// Procedures. ReplaceProcedure returns the old one so that the new one can
// pass messages on to it.
std::intptr_t DefaultProcedure(const Message& message);
WindowProcedure ReplaceProcedure(WindowHandle window, WindowProcedure procedure);

// Send calls the procedure at once and returns its result (0 for an unknown
// window). Post queues the message; posted messages arrive in the order
// posted, after the current message. Both set message.window.
std::intptr_t SendMsg(WindowHandle window, Message message);
bool PostMsg(WindowHandle window, Message message);

// Called once a command the user chose (from a menu, by an accelerator key
// or on a tool bar) has been carried out, with the window it went to; a
// command sent while another is being carried out counts as part of it.
// One observer at a time; none by default.
using CommandObserver = std::function<void(WindowHandle window)>;
void SetCommandObserver(CommandObserver observer);

// Painting. Invalidation adds to the window's update area; the procedure gets
// EraseBackground (when asked) and Paint from the main loop, or at once with RepaintNow.
void InvalidateWindow(WindowHandle window, bool erase = true);
void InvalidateArea(WindowHandle window, const Rect& client, bool erase = true);
void ValidateWindow(WindowHandle window);
bool HasUpdateArea(WindowHandle window);
Rect UpdateArea(WindowHandle window);   // bounding rectangle, empty when none
void RepaintNow(WindowHandle window);

// Inside Paint: BeginPaint erases the update area when asked (EraseBackground,
// whose default fills it with the class background) and returns a canvas
// clipped to it; EndPaint validates the area. The canvas must be destroyed
// before the procedure returns from Paint.
struct PaintInfo {
  Rect area;            // bounding rectangle of the update area (client coordinates)
  bool erased = false;  // the background was erased
};
Canvas BeginPaint(WindowHandle window, PaintInfo& info);
void EndPaint(WindowHandle window, const PaintInfo& info);

// Timers: Timer messages with the id every interval milliseconds until
// stopped. Starting an id again restarts it with the new interval.
bool StartTimer(WindowHandle window, int timerId, int intervalMs);
bool StopTimer(WindowHandle window, int timerId);

// Mouse capture: every mouse message goes to the captor until released.
WindowHandle CaptureMouse(WindowHandle window);   // returns the previous captor
void ReleaseMouse();
WindowHandle MouseCaptor();

// Cursor.
void SetCursorShape(CursorShape shape);
// A cursor image of the resources (resources/cursors/<name>.png, hot spot in its centre).
bool SetCursorImage(std::string_view name);
CursorShape CurrentCursorShape();
Point MouseScreenPosition();

// Keys and buttons held down now (key:: codes of Shift, Control, Alt, Insert and the mouse buttons).
bool IsKeyHeld(int virtualKey);

// The caret: one per program, in a window's client area.
bool MakeCaret(WindowHandle window, Size size);
void RemoveCaret();
void SetCaretPosition(Point client);
Point CaretPosition();
// Hiding nests: each hide needs one show. A new caret starts hidden.
void SetCaretShown(bool shown);
WindowHandle CaretWindow();
bool CaretVisible();

// A window's own scroll bars (styles kStyleHScroll, kStyleVScroll).
enum class ScrollBarKind { Horizontal, Vertical };
struct ScrollBarState {
  int minimum = 0;
  int maximum = 100;
  int page = 0;         // 0: no proportional thumb
  int position = 0;
  int trackPosition = 0; // while the thumb is dragged
};
// Stores the state (position clamped to minimum .. maximum - page + 1) and
// returns the position kept.
int SetScrollBar(WindowHandle window, ScrollBarKind bar, const ScrollBarState& state, bool redraw = true);
int SetScrollBarPosition(WindowHandle window, ScrollBarKind bar, int position, bool redraw = true);
ScrollBarState ScrollBarOf(WindowHandle window, ScrollBarKind bar);
void ShowWindowScrollBar(WindowHandle window, ScrollBarKind bar, bool shown);

// Screen.
Size ScreenSize();      // the primary screen
Rect WorkArea();        // the primary screen less task bars and panels
// Lines the user's settings scroll per notch of the mouse wheel (1 when unknown).
int WheelScrollLines();
// Width of a vertical scroll bar (and height of a horizontal one) of the style.
int ScrollBarThickness();

// The main loop. Before a key message is dispatched, the first-look hook may
// claim it for a modeless dialog (which then handles it itself, and no
// accelerator applies); else the application names the accelerator table and
// the window its command goes to, and a matching key becomes a Command.
struct AcceleratorChoice {
  AcceleratorHandle table = kNoAccelerators;
  WindowHandle target = kNoWindow;
};
struct MainLoopHooks {
  std::function<bool(const Message&)> firstLook;
  std::function<AcceleratorChoice(const Message&)> chooseAccelerator;
};
// Runs until QuitMainLoop; returns its exit code.
int RunMainLoop(const MainLoopHooks& hooks = {});
// Ends the main loop (and any nested loop of a dialog) with the exit code.
void QuitMainLoop(int exitCode);
// Dispatches what is pending (posted messages, paints, input, due timers)
// and returns; waits up to waitMs for more when waitMs > 0. For tests and
// start-up code that runs before the main loop.
void DispatchPending(int waitMs = 0);

}  // namespace platform
