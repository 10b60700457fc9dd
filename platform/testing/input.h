#pragma once
// Input injection: keys, characters and mouse actions delivered to a window
// as the window system would deliver them (through the main loop's hooks, the
// key filter and the long-work pump).
//
// The Queue* forms only put the input in the window system's queue; whatever
// handles events next (DispatchPending, the main loop, PumpLongWork) delivers
// it. The other forms queue and then dispatch at once.
#include <functional>
#include <string_view>

#include "platform/types.h"
#include "platform/window.h"

namespace platform::driver {

enum class Button { Left, Right, Middle };

// A key press and release (virtual key code, mod:: bits of Shift, Control
// and Alt). Letters, digits and the usual control keys bring their character.
// Keys and text go to the window given, or with kNoWindow to the window that
// has the keyboard focus.
void QueueKey(WindowHandle window, int virtualKey, unsigned modifiers = 0);
void PressKey(WindowHandle window, int virtualKey, unsigned modifiers = 0);
// A key held down: its first press (repeat false) or one auto-repeat of it,
// and its release.
void QueueKeyDown(WindowHandle window, int virtualKey, unsigned modifiers = 0, bool repeat = false);
void QueueKeyUp(WindowHandle window, int virtualKey, unsigned modifiers = 0);
// A key pressed and released as the window system delivers it: to the
// window's top-level window, which hands it on to the widget with the focus.
void QueueSystemKey(WindowHandle window, int virtualKey, unsigned modifiers = 0);

// Types UTF-8 text, one key with its character per code point.
void QueueText(WindowHandle window, std::string_view text);
void TypeText(WindowHandle window, std::string_view text);

// Mouse actions at a point of the window's client area. Like real input they
// go to the child window under the point, or to the window holding the capture.
void QueueClick(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
void Click(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
void DoubleClick(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
// A click as the window system delivers a real one: its window made the
// active one and the window under the point (or the nearest one holding it)
// given the keyboard focus when a click takes it there, then the click.
void ClickTakingFocus(WindowHandle window, Point client);
void MouseDown(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
void QueueMouseDown(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
void QueueMouseUp(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
// A press of a button the user keeps down: the program finds it held (as the
// window system tells of a real one) until its release, QueueMouseUp, reaches
// it. What the press starts (a tip that lives while the button is held) waits
// for that release, which an AtLongWorkPump action queues.
void QueueHeldMouseDown(WindowHandle window, Point client, Button button, unsigned modifiers = 0);
void QueueMouseMove(WindowHandle window, Point client, unsigned buttons = 0);
void MouseUp(WindowHandle window, Point client, Button button = Button::Left, unsigned modifiers = 0);
// buttons: mod:: bits of the buttons held during the move.
void MoveMouse(WindowHandle window, Point client, unsigned buttons = 0);
// A row of a list control dragged onto a window: the left button goes down
// on the row's centre with the modifiers held, the mouse moves a row's height
// down and right of it (farther than any drag waits for), then over the
// window to its client point `to`, where the button goes up; the modifiers
// go up after.
void DragFromList(WindowHandle list, int row, WindowHandle window, Point to, unsigned modifiers = 0);
// delta: 120 a notch, positive away from the user.
void Wheel(WindowHandle window, Point client, int delta, unsigned modifiers = 0);

// An arrow of a scroll bar control held down for `steps` repeats of its line
// step (up: the upper or left arrow), then released.
void HoldScrollArrow(WindowHandle bar, bool up, int steps);

// Runs the action when long work pumps the window system for the n-th time
// from now (1: its next pump), before that pump handles what is pending: the
// user acting at that moment of a long loop. One action waits at a time.
void AtLongWorkPump(int n, std::function<void()> action);
// Forgets the action waiting for a pump, if any.
void ForgetLongWorkPumpAction();

// The close button of the window's title bar (or the window manager's close).
void CloseFromTitleBar(WindowHandle window);
// The minimise or maximise button of the title bar (mode Minimised or
// Maximised), or the window manager's restore (mode Restore).
void ChangeStateFromTitleBar(WindowHandle window, ShowMode mode);

}  // namespace platform::driver
