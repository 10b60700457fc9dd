/*
 * Drives dialogs without a user: the open hook looks up a script by template name, hands it a
 * DialogDriver and runs it. A queued script of that name comes first, then the one for any dialog;
 * failing both, a modal dialog is cancelled and its name noted. The driver's methods read and set
 * controls through the window layer or send them Qt key and mouse events, as input would arrive.
 * Scripts and notes live in one static state, so leftovers reach the next test unless
 * ClearDialogScripts is called.
 */
#include "platform/testing/dialog_script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <deque>
#include <map>
#include <utility>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/internal/dialog_hook.h"
#include "platform/internal/dialog_internal.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/internal/window_registry.h"
#include "platform/testing/modifier_release.h"

namespace platform::driver {
namespace {

struct ScriptState {
  std::map<std::string, std::deque<DialogScript>> waiting;  // by upper-cased name
  // Names noted for modal dialogs that had no script or had to be closed; one dialog may add two
  // lines.
  std::vector<std::string> unscripted;
  // Told of clicks on missing or disabled controls; ClearDialogScripts leaves it in place.
  std::function<void(const std::string&)> refusedClick;
  DialogScript anyDialog;  // for the dialogs no script names
};

ScriptState& Scripts() {
  static ScriptState state;
  return state;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

QWidget* Item(WindowHandle dialog, int id) { return WidgetOf(DialogItem(dialog, id)); }

void RunScriptFor(WindowHandle dialog, const std::string& name) {
  ScriptState& state = Scripts();
  auto it = state.waiting.find(Upper(name));
  // A name whose scripts are used up keeps an empty queue in the map, so both cases count as
  // unscripted.
  if (it == state.waiting.end() || it->second.empty()) {
    if (state.anyDialog) {
      // Run from a copy, as the script may replace or clear the stored one while it runs; the
      // stored one stays for later dialogs.
      const DialogScript script = state.anyDialog;
      DialogDriver driver(dialog);
      script(driver);
      if (driver.IsOpen() && WidgetOf(dialog)->isModal()) EndDialog(dialog, 2);
      return;
    }
    // A modeless dialog stays for the test to drive; a modal one would wait forever.
    if (!WidgetOf(dialog)->isModal()) return;
    state.unscripted.push_back(name);
    SendMsg(dialog, CommandMessage(2, notify::kClicked, DialogItem(dialog, 2)));
    // A dialog whose command 2 does something else than close it (it cancels
    // a step of its own) is ended with 2, as one a script leaves open.
    if (DialogDriver(dialog).IsOpen()) {
      state.unscripted.push_back(name + " (abierto tras Cancelar)");
      EndDialog(dialog, 2);
    }
    return;
  }
  // Taken out before it runs: if the script opens a dialog of the same name, the nested call must
  // find the next script in the queue.
  const DialogScript script = std::move(it->second.front());
  it->second.pop_front();
  DialogDriver driver(dialog);
  script(driver);
  // A dialog with no template name, or a modeless one, is left open without a note.
  if (driver.IsOpen() && !DialogTemplateName(dialog).empty() && WidgetOf(dialog)->isModal()) {
    state.unscripted.push_back(name + " (abierto tras el guion)");
    EndDialog(dialog, 2);
  }
}

Qt::Key DialogKeyOf(int virtualKey) {
  switch (virtualKey) {
    case key::kEnter: return Qt::Key_Return;
    case key::kEscape: return Qt::Key_Escape;
    case key::kTab: return Qt::Key_Tab;
    case key::kSpace: return Qt::Key_Space;
    case key::kBackspace: return Qt::Key_Backspace;
    case key::kDelete: return Qt::Key_Delete;
    case key::kHome: return Qt::Key_Home;
    case key::kEnd: return Qt::Key_End;
    case key::kLeft: return Qt::Key_Left;
    case key::kRight: return Qt::Key_Right;
    case key::kUp: return Qt::Key_Up;
    case key::kDown: return Qt::Key_Down;
    case key::kPageUp: return Qt::Key_PageUp;
    case key::kPageDown: return Qt::Key_PageDown;
    default: break;
  }
  // Relies on both sets of function keys being consecutive: kF3 is two past kF1 and gives Key_F1 +
  // 2, which is Key_F3.
  if (virtualKey >= key::kF1 && virtualKey <= key::kF12) return static_cast<Qt::Key>(Qt::Key_F1 + virtualKey - key::kF1);
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    return static_cast<Qt::Key>(virtualKey);
  }
  return Qt::Key_unknown;
}

void SendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

unsigned ModifierBits(bool shift, bool ctrl) { return (shift ? mod::kShift : 0u) | (ctrl ? mod::kControl : 0u); }

Qt::KeyboardModifiers QtModifiersOf(unsigned bits) { return Qt::KeyboardModifiers(QtModifierFlags(bits)); }

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers) {
  // Qt reports the buttons held after the event, so a left release has none while a press or
  // double click has the left one.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, modifiers);
  QApplication::sendEvent(target, &event);
}

}  // namespace

std::string DialogDriver::TemplateName() const { return DialogTemplateName(dialog_); }
std::string DialogDriver::Caption() const { return DialogCaption(dialog_); }
std::string DialogDriver::Text(int id) const { return ItemText(dialog_, id); }
bool DialogDriver::Checked(int id) const { return ItemCheck(dialog_, id) == CheckState::Checked; }
bool DialogDriver::Enabled(int id) const { return ItemEnabled(dialog_, id); }
bool DialogDriver::Shown(int id) const { return ItemShown(dialog_, id); }
bool DialogDriver::IsOpen() const {
  const DialogState* state = DialogStateOf(dialog_);
  return state != nullptr && !state->ended;
}

// In the dialog's coordinates, even for nested controls. Right and bottom lie just outside: a
// control at 10 that is 50 wide ends at 60. A missing control gives a default Rect.
Rect DialogDriver::ItemRect(int id) const {
  QWidget* w = Item(dialog_, id);
  if (w == nullptr) return {};
  const QPoint at = w->mapTo(WidgetOf(dialog_), QPoint(0, 0));
  return {at.x(), at.y(), at.x() + w->width(), at.y() + w->height()};
}

int DialogDriver::NeededWidth(int id) const {
  QWidget* w = Item(dialog_, id);
  return w != nullptr ? w->sizeHint().width() : 0;
}

bool DialogDriver::Focused(int id) const {
  QWidget* w = Item(dialog_, id);
  QWidget* window = WidgetOf(dialog_);
  // The window's own focus widget is used because it is known even when the window is not active.
  QWidget* focus = window != nullptr ? window->focusWidget() : nullptr;
  // Focus can sit in an inner part, such as the line edit of an editable combo box, and still
  // counts as the control's.
  return w != nullptr && focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

std::vector<std::string> DialogDriver::Rows(int id) const {
  std::vector<std::string> rows;
  const WindowHandle item = DialogItem(dialog_, id);
  const bool combo = qobject_cast<QComboBox*>(WidgetOf(item)) != nullptr;
  const int count = combo ? ComboCount(item) : ListCount(item);
  for (int i = 0; i < count; ++i) rows.push_back(combo ? ComboItemText(item, i) : ListItemText(item, i));
  return rows;
}

// Sends the draw message to the dialog, not to the control, with the caller's row, data and
// rectangle; none are checked against the control's rows. The message points to a local and to the
// caller's canvas, so it is good only during the call.
void DialogDriver::DrawRow(int id, int row, const Rect& rect, Canvas& canvas, std::intptr_t itemData,
                           unsigned action) const {
  DrawItemInfo item;
  item.controlId = id;
  item.control = DialogItem(dialog_, id);
  item.item = row;
  item.itemData = itemData;
  item.action = action;
  item.rect = rect;
  item.canvas = &canvas;
  Message m;
  m.id = Msg::DrawItem;
  m.window = dialog_;
  m.drawItem = &item;
  SendMsg(dialog_, m);
}

std::vector<int> DialogDriver::SelectedRows(int id) const {
  const WindowHandle item = DialogItem(dialog_, id);
  if (qobject_cast<QComboBox*>(WidgetOf(item)) != nullptr) {
    const int current = ComboCurrent(item);
    return current >= 0 ? std::vector<int>{current} : std::vector<int>{};
  }
  return ListSelectedItems(item);
}

void DialogDriver::SetText(int id, std::string_view text) { SetItemText(dialog_, id, text); }

void DialogDriver::Type(int id, std::string_view text) {
  QWidget* w = Item(dialog_, id);
  if (w == nullptr) return;
  // A tab reason would make a line edit select all its text, so typing would replace it; this one
  // leaves cursor and selection alone.
  w->setFocus(Qt::OtherFocusReason);
  if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit() != nullptr) w = combo->lineEdit();
  for (const QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
    const QChar upper = c.toUpper();
    const bool letter = upper >= QChar('A') && upper <= QChar('Z');
    const bool digit = c >= QChar('0') && c <= QChar('9');
    // The key code ignores case, which Shift and the text carry: 'a' and 'A' both send Key_A,
    // while 'ñ' has no code here and arrives by its text alone.
    const Qt::Key k = letter || digit ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
    SendKey(w, k, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    if (c.isUpper()) ReleaseModifiers(w, mod::kShift);
  }
}

void DialogDriver::Click(int id) {
  const WindowHandle item = DialogItem(dialog_, id);
  if (item == kNoWindow || !ItemEnabled(dialog_, id)) {
    const ScriptState& state = Scripts();
    if (state.refusedClick) {
      state.refusedClick("clic en el control " + std::to_string(id) + (item == kNoWindow ? " inexistente" : " desactivado") +
                         " del diálogo " + TemplateName());
    }
    return;
  }
  ClickButton(item);
}

// A click on a row; the modifiers held for it go up once what it caused has
// been handled.
void DialogDriver::ClickRow(int id, int row, bool ctrl, bool shift) {
  auto* list = qobject_cast<QListWidget*>(Item(dialog_, id));
  if (list == nullptr || row < 0 || row >= list->count()) return;
  list->setFocus(Qt::MouseFocusReason);
  // Must come before the rectangle is read, since visualItemRect gives the place in the viewport
  // at the current scroll position.
  list->scrollToItem(list->item(row));
  const QPoint at = list->visualItemRect(list->item(row)).center();
  const unsigned held = ModifierBits(shift, ctrl);
  SendMouse(list->viewport(), QEvent::MouseButtonPress, at, QtModifiersOf(held));
  SendMouse(list->viewport(), QEvent::MouseButtonRelease, at, QtModifiersOf(held));
  QueueModifierRelease(list->viewport(), held);
}

void DialogDriver::DoubleClickRow(int id, int row, bool ctrl, bool shift) {
  auto* list = qobject_cast<QListWidget*>(Item(dialog_, id));
  if (list == nullptr || row < 0 || row >= list->count()) return;
  // A real double click begins with a full single click, so selection happens first; the place is
  // read afterwards, as that click may scroll the list.
  ClickRow(id, row, ctrl, shift);
  const QPoint at = list->visualItemRect(list->item(row)).center();
  const unsigned held = ModifierBits(shift, ctrl);
  SendMouse(list->viewport(), QEvent::MouseButtonDblClick, at, QtModifiersOf(held));
  SendMouse(list->viewport(), QEvent::MouseButtonRelease, at, QtModifiersOf(held));
  QueueModifierRelease(list->viewport(), held);
}

void DialogDriver::ChooseComboRow(int id, int row) {
  auto* combo = qobject_cast<QComboBox*>(Item(dialog_, id));
  if (combo == nullptr || row < 0 || row >= combo->count()) return;
  combo->setFocus(Qt::MouseFocusReason);
  combo->showPopup();
  combo->setCurrentIndex(row);
  // setCurrentIndex does not emit activated, which Qt keeps for the user's choices, so it is
  // emitted by hand, also when the row was already chosen.
  emit combo->activated(row);
  combo->hidePopup();
}

void DialogDriver::Focus(int id) { FocusItem(dialog_, id); }

void DialogDriver::PressKey(int virtualKey, bool shift, bool ctrl) {
  QWidget* window = WidgetOf(dialog_);
  if (window == nullptr) return;
  QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
  const unsigned held = ModifierBits(shift, ctrl);
  const Qt::Key k = DialogKeyOf(virtualKey);
  QString text;
  if (k == Qt::Key_Return) text = QStringLiteral("\r");
  if (k == Qt::Key_Escape) text = QString(QChar(27));
  if (k == Qt::Key_Space) text = QStringLiteral(" ");
  // Ctrl suppresses the character: 'A' alone types "a", with Shift "A", and with Ctrl it carries
  // an empty text.
  if (!ctrl && ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))) {
    text = shift ? QString(QChar(virtualKey)) : QString(QChar(virtualKey)).toLower();
  }
  SendKey(target, k, QtModifiersOf(held), text);
  QueueModifierRelease(target, held);
}

// Scripts for one name queue up and each serves one opening, in order; the case of ASCII letters
// does not matter.
void OnDialog(std::string_view templateName, DialogScript script) {
  Scripts().waiting[Upper(templateName)].push_back(std::move(script));
}

const std::vector<std::string>& UnscriptedDialogs() { return Scripts().unscripted; }

void OnAnyDialog(DialogScript script) { Scripts().anyDialog = std::move(script); }

void ClearDialogScripts() {
  Scripts().waiting.clear();
  Scripts().unscripted.clear();
  Scripts().anyDialog = nullptr;
}

void InstallDialogScripts() { SetDialogOpenHook(RunScriptFor); }

// Hands back the former handler so the caller can restore it later; an empty one turns reporting
// off.
std::function<void(const std::string&)> OnRefusedClick(std::function<void(const std::string&)> report) {
  return std::exchange(Scripts().refusedClick, std::move(report));
}

}  // namespace platform::driver
