// What every control shares: adoption as one of our windows, notifications to
// the parent, owner drawing, control colours and the key filter.
#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <map>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"
#include "platform/internal/control_internal.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Ties Qt widgets to the program's windows: AdoptControl fills a widget's window record, and the
// control then talks to its parent through messages. Notifications, owner drawing and colour
// requests all pass through SendToParent, which stamps the message with the control's handle. Key
// presses go from KeyWatcher to RunControlKeyFilter, which finds the filter by handle in the
// shared state kept here and may swallow the key or send a changed character instead. Adoption has
// to come first, since the id and style are read from the record.
struct ControlKeyState {
  std::map<WindowHandle, ControlKeyFilter> filters;
  bool delivering = false;  // a changed character is on its way past the filters
};

// One state for the whole process, created on first use; both KeyWatcher and the filter functions
// work on it.
ControlKeyState& KeyState() {
  static ControlKeyState state;
  return state;
}

// Feeds the key events of a control to its filter.
class KeyWatcher : public QObject {
 public:
  explicit KeyWatcher(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A character replaced by RunControlKeyFilter arrives here as a new key press. The flag lets
    // it through to the control; without it the filter would see its own result and could change
    // it again without end.
    if (event->type() != QEvent::KeyPress || KeyState().delivering) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && RunControlKeyFilter(widget, event);
  }
};

// Buttons and group boxes show their window title, as every window of ours
// carries its text there (SetWindowTitle).
class TitleFollower : public QObject {
 public:
  explicit TitleFollower(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowTitleChange) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString title = widget->windowTitle();
    // The comparison avoids setting a text the widget already shows.
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && button->text() != title) {
      button->setText(title);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget); group != nullptr && group->title() != title) {
      group->setTitle(title);
    }
    // The event is only observed, so the widget still handles its title change itself.
    return false;
  }
};

}  // namespace

// Our right and bottom lie one past the last pixel, while QRect::right() is the last pixel itself:
// a QRect at 10, 20 of size 30 by 40 becomes 10, 20, 40, 60, where right() would say 39.
Rect OurRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

WindowHandle AdoptControl(QWidget* widget, std::string_view className, int id, std::uint32_t style,
                          std::uint32_t exStyle, const Rect& pixels) {
  const WindowHandle handle = HandleOf(widget);
  // Filled before the widget is placed and shown, so that a message sent in the course of that
  // already finds the id and style.
  if (WindowRecord* record = RecordOf(handle)) {
    record->className = std::string(className);
    record->id = id;
    record->style = style;
    record->exStyle = exStyle;
  }
  if (qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget) != nullptr) {
    // The title takes over the text given at construction before the follower is installed, so
    // both start out equal.
    widget->setWindowTitle(qobject_cast<QAbstractButton*>(widget) != nullptr ? static_cast<QAbstractButton*>(widget)->text()
                                                                             : static_cast<QGroupBox*>(widget)->title());
    widget->installEventFilter(new TitleFollower(widget));
  }
  // In the parent's client area, below its menu bar, as a child moved later is.
  const Point offset = ClientOffsetOf(widget->parentWidget());
  widget->setGeometry(QtRect(pixels).translated(offset.x, offset.y));
  widget->setEnabled((style & kStyleDisabled) == 0);
  // Comes last, when place and enabled state are settled. An explicit false also keeps Qt from
  // showing the child along with its parent.
  widget->setVisible((style & kStyleVisible) != 0);
  return handle;
}

int ControlId(const QWidget* widget) {
  const WindowRecord* record = RecordOf(HandleOf(const_cast<QWidget*>(widget)));
  return record != nullptr ? record->id : 0;
}

std::uint32_t ControlStyle(const QWidget* widget) {
  const WindowRecord* record = RecordOf(HandleOf(const_cast<QWidget*>(widget)));
  return record != nullptr ? record->style : 0;
}

std::intptr_t SendToParent(QWidget* control, Message message) {
  QWidget* parent = control->parentWidget();
  // Zero reads as "not handled": AskControlColours, for one, then reports that no colours were
  // given.
  if (parent == nullptr) return 0;
  message.control = HandleOf(control);
  return SendTo(parent, std::move(message));
}

std::intptr_t NotifyParent(QWidget* control, int notifyCode) {
  return SendToParent(control, CommandMessage(ControlId(control), notifyCode, HandleOf(control)));
}

namespace {

// The part of the text's box inside the control.
Size RoomInside(const Rect& box, const Rect& control) {
  // The overlap of the two boxes: a box from 10 to 50 in a control from 0 to 40 leaves min(50, 40)
  // - max(10, 0) = 30. Boxes that do not meet give a negative size, so any text there counts as
  // cut.
  return {std::min(box.right, control.right) - std::max(box.left, control.left),
          std::min(box.bottom, control.bottom) - std::max(box.top, control.top)};
}

}  // namespace

// Has the parent paint the item and returns the greatest font height among the texts it drew, or 0
// if it drew none. The message and info.canvas point at objects that live only for this call, so
// the owner must not keep them.
int DrawOwnerItem(QWidget* control, QPainter& painter, DrawItemInfo& info) {
  Canvas canvas = CanvasOnPainter(painter);
  WindowRecord* record = RecordOf(HandleOf(control));
  // The owner paints in the font the control was given, the one it shows
  // its own text in, unless it chooses another.
  if (record != nullptr && record->controlFont) canvas.SelectFont(*record->controlFont);
  // A button's or static's value is one line that must fit the control; the
  // rows of lists are cut to their columns on purpose.
  const bool whole = info.kind == OwnerDrawKind::Button || info.kind == OwnerDrawKind::Static;
  // Each drawing starts afresh, so a text that fits now clears a cut recorded earlier.
  if (record != nullptr && whole) record->ownerTextCut.reset();
  int tallest = 0;
  canvas.state().onText = [&canvas, &tallest, record, whole, &info](const Rect& box, std::string_view text, unsigned) {
    tallest = std::max(tallest, canvas.Metrics().height);
    if (record == nullptr || !whole) return;
    const Size needed{canvas.TextExtent(text).width, canvas.Metrics().height};
    const Size room = RoomInside(box, info.rect);
    // A text 60 pixels wide in a room of 50 is recorded with both sizes; if several texts are cut,
    // the last one stays.
    if (needed.width > room.width || needed.height > room.height) record->ownerTextCut = OwnerTextCut{std::string(text), needed, room};
  };
  info.controlId = ControlId(control);
  info.control = HandleOf(control);
  info.canvas = &canvas;
  Message m;
  m.id = Msg::DrawItem;
  m.drawItem = &info;
  SendToParent(control, std::move(m));
  return tallest;
}

bool AskControlColours(QWidget* control, ControlColourKind kind, ControlColourInfo& colours) {
  colours.kind = kind;
  colours.control = HandleOf(control);
  colours.controlId = ControlId(control);
  Message m;
  m.id = Msg::ControlColour;
  m.controlColour = &colours;
  return SendToParent(control, std::move(m)) != 0;
}

bool ApplyAskedColours(QWidget* control, ControlColourKind kind, const QPalette& plain) {
  ControlColourInfo colours;
  // Defaults of black on white, set before asking, so a parent that fills in only one colour
  // leaves the other defined.
  colours.text = 0;
  colours.background = 0xFFFFFF;
  // Starting from the plain palette rather than the present one brings back the control's own look
  // once the parent stops giving colours.
  QPalette wanted = plain;
  const bool asked = AskControlColours(control, kind, colours);
  if (asked) {
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
      wanted.setColor(role, QtColour(colours.background));
    }
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
      wanted.setColor(role, QtColour(colours.text));
    }
  }
  // Setting an equal palette again would schedule the paint once more.
  if (control->palette() != wanted) control->setPalette(wanted);
  return asked;
}

void SetControlKeyFilter(WindowHandle control, ControlKeyFilter filter) {
  QWidget* widget = WidgetOf(control);
  if (widget == nullptr) return;
  if (filter) {
    // Stored under the handle, so a new filter replaces the old one. Removing a filter leaves the
    // watcher installed; it finds no entry and lets keys pass.
    KeyState().filters[control] = std::move(filter);
    WatchControlKeys(widget);
  } else {
    KeyState().filters.erase(control);
  }
}

void WatchControlKeys(QWidget* control) {
  // The property marks a control that has its watcher, as a second one would run the filter twice
  // for each key.
  if (control->property("vakoKeysWatched").toBool()) return;
  control->setProperty("vakoKeysWatched", true);
  control->installEventFilter(new KeyWatcher(control));
}

// Returns true when the key is used up and must not reach the control. The filter sees the key
// press first and, if it lets that pass, the character.
bool RunControlKeyFilter(QWidget* control, void* qtKeyEvent) {
  auto* event = static_cast<QKeyEvent*>(qtKeyEvent);
  const auto it = KeyState().filters.find(HandleOf(control));
  if (it == KeyState().filters.end()) return false;
  ControlKeyFilter filter = it->second;  // a copy: the filter may replace itself
  Message down;
  down.window = HandleOf(control);
  down.id = Msg::KeyDown;
  down.key = VirtualKeyOf(event->key(), (event->modifiers() & Qt::KeypadModifier) != 0);
  down.modifiers = ModifiersOf(event->modifiers(), 0);
  down.autoRepeat = event->isAutoRepeat();
  if (filter(down)) return true;
  const QString text = event->text();
  // Keys without printable text, such as the arrows, are offered only as a key press.
  if (text.isEmpty() || !text[0].isPrint()) return false;
  Message ch = down;
  ch.id = Msg::Char;
  ch.character = static_cast<int>(text.toUcs4().value(0));
  const int original = ch.character;
  // The filter can swallow the character by returning true or by setting it to 0. Left unchanged,
  // the original event goes on; changed from 97 to 65, an "a" is delivered as "A".
  if (filter(ch) || ch.character == 0) return true;
  if (ch.character == original) return false;
  const char32_t replaced = static_cast<char32_t>(ch.character);
  QKeyEvent changed(QEvent::KeyPress, 0, event->modifiers(), QString::fromUcs4(&replaced, 1));
  KeyState().delivering = true;
  // sendEvent returns only after delivery, so the flag covers just this one event. The true below
  // then holds back the original key.
  QApplication::sendEvent(control, &changed);
  KeyState().delivering = false;
  return true;
}

void SetControlFont(WindowHandle control, const Font& font) {
  if (QWidget* widget = WidgetOf(control)) widget->setFont(QtFontOf(font));
  // Kept in the record as well, because DrawOwnerItem selects it into the owner's canvas.
  if (WindowRecord* record = RecordOf(control)) record->controlFont = font;
}

bool ControlUsesFont(WindowHandle control, const Font& font) {
  const QWidget* widget = WidgetOf(control);
  return widget != nullptr && widget->font() == QtFontOf(font);
}

}  // namespace platform
