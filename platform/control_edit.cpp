// Single-line and multi-line edits: text limit, digits only, selection, automatic
// horizontal scroll, upper-case only, password and read-only, with the
// set-focus, kill-focus, change and update notifications.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <optional>

#include "platform/internal/control_internal.h"
#include "platform/internal/text_observer.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Upper-cases the typed text of an upper-case-only edit; false when nothing changed.
bool UpperCaseKey(std::uint32_t style, QKeyEvent* event, QString& upper) {
  if ((style & kEditUpperCase) == 0 || event->text().isEmpty()) return false;
  upper = event->text().toUpper();
  return upper != event->text();
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Digits with an optional leading minus: what a numeric field holds. The
// fields were measured for narrower fonts than the screen's may be, so their
// width must not cut a number short.
bool EditTextIsNumber(const QString& text) {
  const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  if (text.size() <= start) return false;
  return std::all_of(text.begin() + start, text.end(), IsAsciiDigit);
}

class LineEditControl : public QLineEdit {
 public:
  // The characters the user may type or paste; text set by the program is
  // not bound by it (an arrow beside a two-character field may show 255).
  int limit = 0;

  LineEditControl(const QString& text, QWidget* parent, std::uint32_t style) : QLineEdit(text, parent), style_(style) {
    if ((style & kEditPassword) != 0) setEchoMode(QLineEdit::Password);
    setReadOnly((style & kEditReadOnly) != 0);
    setAlignment((style & kEditRight) != 0 ? Qt::AlignRight : (style & kEditCentre) != 0 ? Qt::AlignHCenter : Qt::AlignLeft);
    setFrame((style & kStyleBorder) != 0);
    plain_ = palette();
    connect(this, &QLineEdit::textChanged, this, [this] {
      // A read-only line (a help line under a dialog's controls) shows the
      // start of a text longer than itself, as a static text does.
      if (isReadOnly()) setCursorPosition(0);
      setWindowTitle(this->text());
      NotifyParent(this, notify::kEditUpdate);
      NotifyParent(this, notify::kEditChange);
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString before = text();
    const int caret = cursorPosition();
    if (RefusedByDigitsOnly(event)) {
      QApplication::beep();
      return;
    }
    if (TypingPassesLimit(event)) {
      NotifyParent(this, notify::kEditMaxText);
      QApplication::beep();
      return;
    }
    QString upper;
    if (UpperCaseKey(style_, event, upper)) {
      QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), upper);
      QLineEdit::keyPressEvent(&changed);
    } else {
      QLineEdit::keyPressEvent(event);
    }
    // Without automatic horizontal scroll the typed text must fit the field;
    // a number always fits, as its text limit and its dialog's range bound it.
    if ((style_ & kEditAutoHScroll) == 0 && text().size() > before.size() && !EditTextIsNumber(text()) &&
        !FitsTheField()) {
      setText(before);
      setCursorPosition(caret);
      QApplication::beep();
    }
  }
  void paintEvent(QPaintEvent* event) override {
    if (ApplyAskedColours(this, ControlColourKind::Edit, plain_)) {
      ObserveText(this, rect(), text().toStdString(), ColourOfQt(palette().color(QPalette::Text)));
    }
    QLineEdit::paintEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    NotifyParent(this, notify::kEditSetFocus);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    NotifyParent(this, notify::kEditKillFocus);
  }
  bool event(QEvent* e) override {
    // Our windows carry their text in the title: keep the edit's text in step.
    if (e->type() == QEvent::WindowTitleChange && windowTitle() != text()) setText(windowTitle());
    return QLineEdit::event(e);
  }

 private:
  // The text the key would put in place of the selection: what it types, or
  // what it pastes; nothing for keys that insert no text.
  std::optional<QString> InsertedText(QKeyEvent* event) const {
    if (isReadOnly()) return std::nullopt;
    if (event->matches(QKeySequence::Paste)) return QApplication::clipboard()->text();
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) return event->text();
    return std::nullopt;
  }
  // A digits-only edit takes no other character, typed or pasted.
  bool RefusedByDigitsOnly(QKeyEvent* event) const {
    if ((style_ & kEditNumber) == 0) return false;
    const std::optional<QString> inserted = InsertedText(event);
    return inserted && !std::all_of(inserted->begin(), inserted->end(), IsAsciiDigit);
  }
  // The key would insert text beyond the limit.
  bool TypingPassesLimit(QKeyEvent* event) const {
    if (limit <= 0) return false;
    const std::optional<QString> inserted = InsertedText(event);
    return inserted && text().size() - selectedText().size() + inserted->size() > limit;
  }
  bool FitsTheField() const {
    const QString shown = echoMode() == QLineEdit::Password ? QString(text().size(), QChar(0x25CF)) : text();
    const QMargins m = textMargins();
    // The frame and the text's own side margins of the line edit style (2 pixels each side).
    const int room = contentsRect().width() - m.left() - m.right() - 4 - (hasFrame() ? 2 * 2 : 0);
    return fontMetrics().horizontalAdvance(shown) <= room;
  }

  std::uint32_t style_;
  QPalette plain_;
};

class MultiEditControl : public QPlainTextEdit {
 public:
  MultiEditControl(const QString& text, QWidget* parent, std::uint32_t style)
      : QPlainTextEdit(text, parent), style_(style) {
    setReadOnly((style & kEditReadOnly) != 0);
    setLineWrapMode((style & kEditAutoHScroll) != 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    if ((style & kStyleBorder) == 0) setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      EnforceLimit();
      setWindowTitle(toPlainText());
      NotifyParent(this, notify::kEditUpdate);
      NotifyParent(this, notify::kEditChange);
    });
  }

  int limit = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (style_ & kEditWantReturn) == 0) {
      // Without want-return, Enter belongs to the dialog (its default button).
      event->ignore();
      return;
    }
    QString upper;
    if (!UpperCaseKey(style_, event, upper)) return QPlainTextEdit::keyPressEvent(event);
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), upper);
    QPlainTextEdit::keyPressEvent(&changed);
  }
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    NotifyParent(this, notify::kEditSetFocus);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusOutEvent(event);
    NotifyParent(this, notify::kEditKillFocus);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange && windowTitle() != toPlainText()) setPlainText(windowTitle());
    return QPlainTextEdit::event(e);
  }

 private:
  void EnforceLimit() {
    if (limit <= 0 || toPlainText().size() <= limit) return;
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.setPosition(limit, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    NotifyParent(this, notify::kEditMaxText);
  }

  std::uint32_t style_;
};

}  // namespace

QWidget* MakeEditWidget(QWidget* parent, const QString& text, std::uint32_t style) {
  QWidget* edit = (style & kEditMultiLine) != 0 ? static_cast<QWidget*>(new MultiEditControl(text, parent, style))
                                                : new LineEditControl(text, parent, style);
  edit->setWindowTitle(text);
  return edit;
}

void SetEditLimit(WindowHandle edit, int limit) {
  if (auto* line = ControlAs<LineEditControl>(edit)) line->limit = limit;
  if (auto* multi = ControlAs<MultiEditControl>(edit)) multi->limit = limit;
}

void SetEditSelection(WindowHandle edit, int start, int end) {
  if (auto* line = ControlAs<QLineEdit>(edit)) {
    const int size = static_cast<int>(line->text().size());
    if (end < 0 || end > size) end = size;
    start = std::clamp(start, 0, size);
    line->setSelection(start, end - start);
  } else if (auto* multi = ControlAs<QPlainTextEdit>(edit)) {
    const int size = static_cast<int>(multi->toPlainText().size());
    if (end < 0 || end > size) end = size;
    QTextCursor cursor = multi->textCursor();
    cursor.setPosition(std::clamp(start, 0, size));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    multi->setTextCursor(cursor);
  }
}

void SelectAllEditText(WindowHandle edit) { SetEditSelection(edit, 0, -1); }

TextRange EditSelection(WindowHandle edit) {
  if (auto* line = ControlAs<QLineEdit>(edit)) {
    if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
    return {line->selectionStart(), line->selectionEnd()};
  }
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) {
    const QTextCursor cursor = multi->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
  return {};
}

void ReplaceEditSelection(WindowHandle edit, std::string_view text) {
  if (auto* line = ControlAs<QLineEdit>(edit)) line->insert(QtString(text));
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) multi->insertPlainText(QtString(text));
}

void SetEditReadOnly(WindowHandle edit, bool readOnly) {
  if (auto* line = ControlAs<QLineEdit>(edit)) line->setReadOnly(readOnly);
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) multi->setReadOnly(readOnly);
}

bool EditReadOnly(WindowHandle edit) {
  if (auto* line = ControlAs<QLineEdit>(edit)) return line->isReadOnly();
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) return multi->isReadOnly();
  return false;
}

int EditLineCount(WindowHandle edit) {
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) return multi->document()->blockCount();
  return ControlAs<QLineEdit>(edit) != nullptr ? 1 : 0;
}

bool EditCanUndo(WindowHandle edit) {
  if (auto* line = ControlAs<QLineEdit>(edit)) return line->isUndoAvailable();
  if (auto* multi = ControlAs<QPlainTextEdit>(edit)) return multi->document()->isUndoAvailable();
  return false;
}

void DoEditAction(WindowHandle edit, EditAction action) {
  auto* line = ControlAs<QLineEdit>(edit);
  auto* multi = ControlAs<QPlainTextEdit>(edit);
  if (line == nullptr && multi == nullptr) return;
  switch (action) {
    case EditAction::Undo: line ? line->undo() : multi->undo(); break;
    case EditAction::Cut: line ? line->cut() : multi->cut(); break;
    case EditAction::Copy: line ? line->copy() : multi->copy(); break;
    case EditAction::Clear:
      if (line) line->del();
      if (multi) multi->textCursor().removeSelectedText();
      break;
  }
}

}  // namespace platform
