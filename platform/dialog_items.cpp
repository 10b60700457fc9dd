// Access to the controls of a dialog by id: texts, numbers, check states,
// enabling, showing, focus, tab order, caption and default button.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <charconv>
#include <limits>

#include "platform/internal/control_internal.h"
#include "platform/dialog.h"
#include "platform/dialog_focus.h"
#include "platform/internal/dialog_internal.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// Resolves a dialog handle and control id to a live Qt widget, then reads or changes that widget
// by its concrete class. The lookup runs anew on each call and no widget pointer is kept, so an id
// without a control makes setters do nothing and getters return an empty, zero or false answer.
// Numbers travel as text: written through SetItemText, read back through ItemText and ParseNumber.
// Focus requests and the default button id also go into the DialogState, where opening the dialog
// and the Enter key pick them up.
QWidget* ItemWidget(WindowHandle dialog, int id) { return WidgetOf(DialogItem(dialog, id)); }

// Parses an optionally signed decimal number with blanks around it.
template <typename T>
T ParseNumber(const std::string& text, bool* ok) {
  // Only spaces are trimmed, not tabs. The view points into the caller's string, which outlives
  // the parse.
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  T value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole trimmed text must be consumed: " -42 " gives -42, while "12a" stops at the "a" and
  // fails. Empty text, a leading "+" and an out-of-range value such as 2147483648 for a 32-bit
  // signed type fail too.
  const bool good = !s.empty() && ec == std::errc() && end == s.data() + s.size();
  if (ok != nullptr) *ok = good;
  return good ? value : 0;
}

}  // namespace

// Searches direct children only and skips those that are windows themselves, such as an owned
// popup. With duplicate ids the first in child order wins.
WindowHandle DialogItem(WindowHandle dialog, int id) {
  QWidget* d = WidgetOf(dialog);
  if (d == nullptr) return kNoWindow;
  for (QObject* child : d->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow()) continue;
    const WindowRecord* record = RecordOf(HandleOf(w));
    if (record != nullptr && record->id == id) return HandleOf(w);
  }
  return kNoWindow;
}

void SetItemText(WindowHandle dialog, int id, std::string_view text) {
  QWidget* w = ItemWidget(dialog, id);
  if (w == nullptr) return;
  const QString t = QtString(text);
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    line->setText(t);
  } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
    multi->setPlainText(t);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // A combo box that is not editable keeps its selection; the text then reaches only its window
    // title, which ItemText does not read for a combo box.
    if (combo->isEditable()) combo->setEditText(t);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(t);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(t);
  }
  // Widgets of no class tested above carry their text here, and ItemText falls back to the same
  // property for them.
  w->setWindowTitle(t);
}

std::string ItemText(WindowHandle dialog, int id) {
  QWidget* w = ItemWidget(dialog, id);
  if (w == nullptr) return {};
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text().toStdString();
  if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return multi->toPlainText().toStdString();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
  if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title().toStdString();
  return w->windowTitle().toStdString();
}

void SetItemInt(WindowHandle dialog, int id, std::int32_t value) { SetItemText(dialog, id, std::to_string(value)); }

void SetItemUnsigned(WindowHandle dialog, int id, std::uint32_t value) {
  SetItemText(dialog, id, std::to_string(value));
}

// A missing control reads as empty text, so it gives 0 with ok false, just like a field left
// blank.
std::int32_t ItemInt(WindowHandle dialog, int id, bool* ok) {
  return ParseNumber<std::int32_t>(ItemText(dialog, id), ok);
}

std::uint32_t ItemUnsigned(WindowHandle dialog, int id, bool* ok) {
  const std::string text = ItemText(dialog, id);
  // from_chars for unsigned types refuses a sign, as an unsigned field should.
  return ParseNumber<std::uint32_t>(text, ok);
}

void CheckItem(WindowHandle dialog, int id, CheckState state) { SetButtonCheck(DialogItem(dialog, id), state); }

CheckState ItemCheck(WindowHandle dialog, int id) { return ButtonCheck(DialogItem(dialog, id)); }

void CheckRadioItem(WindowHandle dialog, int first, int last, int checkId) {
  for (int id = first; id <= last; ++id) {
    // With first 10, last 12 and checkId 11, this unchecks 10 and 12, then 11 is checked after the
    // loop. A checkId outside the range is still checked.
    if (id != checkId) CheckItem(dialog, id, CheckState::Unchecked);
  }
  CheckItem(dialog, checkId, CheckState::Checked);
}

void EnableItem(WindowHandle dialog, int id, bool enabled) {
  if (QWidget* w = ItemWidget(dialog, id)) w->setEnabled(enabled);
}

bool ItemEnabled(WindowHandle dialog, int id) {
  QWidget* w = ItemWidget(dialog, id);
  // Qt also reports a control as disabled while its dialog is disabled, whatever EnableItem last
  // set.
  return w != nullptr && w->isEnabled();
}

void ShowItem(WindowHandle dialog, int id, bool shown) {
  if (QWidget* w = ItemWidget(dialog, id)) w->setVisible(shown);
}

bool ItemShown(WindowHandle dialog, int id) {
  QWidget* w = ItemWidget(dialog, id);
  // Tests the control's own hidden flag rather than isVisible, which would be false for every
  // control until the dialog itself is on screen, as during Create.
  return w != nullptr && !w->isHidden();
}

void FocusItem(WindowHandle dialog, int id) {
  QWidget* w = ItemWidget(dialog, id);
  if (w == nullptr) return;
  w->setFocus(Qt::OtherFocusReason);
  // Remembered because Create runs before the dialog shows: when the procedure answers 0,
  // OpenDialog gives the focus to this control after showing the window.
  if (DialogState* state = DialogStateOf(dialog)) state->pendingFocus = HandleOf(w);
}

bool ItemFocused(WindowHandle dialog, int id) {
  QWidget* w = ItemWidget(dialog, id);
  QWidget* d = WidgetOf(dialog);
  QWidget* focus = d != nullptr ? d->focusWidget() : nullptr;
  // Focus on a widget nested inside the control counts as the control's own.
  return w != nullptr && focus != nullptr && (focus == w || w->isAncestorOf(focus));
}

WindowHandle NextTabItem(WindowHandle dialog, WindowHandle control, bool previous) {
  QWidget* d = WidgetOf(dialog);
  QWidget* start = WidgetOf(control);
  if (d == nullptr) return kNoWindow;
  if (start == nullptr) start = d;
  QWidget* w = start;
  // Testing after the step leaves start until last, so a lone tab stop returns itself, and the
  // circular chain ends the loop when nothing qualifies.
  do {
    w = previous ? w->previousInFocusChain() : w->nextInFocusChain();
    // The record and nonzero id tests pass over inner widgets of composite controls, which the
    // program cannot address by id.
    if (w != d && w->window() == d && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
        RecordOf(HandleOf(w)) != nullptr && RecordOf(HandleOf(w))->id != 0) {
      return HandleOf(w);
    }
  } while (w != start);
  return kNoWindow;
}

void SetDialogCaption(WindowHandle dialog, std::string_view caption) {
  if (QWidget* d = WidgetOf(dialog)) d->setWindowTitle(QtString(caption));
}

std::string DialogCaption(WindowHandle dialog) {
  QWidget* d = WidgetOf(dialog);
  return d != nullptr ? d->windowTitle().toStdString() : std::string{};
}

void SetDefaultButtonId(WindowHandle dialog, int id) {
  DialogState* state = DialogStateOf(dialog);
  if (state == nullptr) return;
  // The old button must lose its mark before defaultId is overwritten, since that id is the only
  // trace of it. Setting the same id again ends with the button marked.
  SetButtonDefault(DialogItem(dialog, state->defaultId), false);
  state->defaultId = id;
  SetButtonDefault(DialogItem(dialog, id), true);
}

int DefaultButtonId(WindowHandle dialog) {
  const DialogState* state = DialogStateOf(dialog);
  return state != nullptr ? state->defaultId : 0;
}

}  // namespace platform
