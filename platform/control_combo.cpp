// Combo boxes: drop-down lists and editable combos (with a history the
// program fills), with selection-change, drop-down, close-up, focus and edit
// notifications.
#include <QAbstractItemView>
#include <algorithm>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "platform/internal/control_internal.h"
#include "platform/internal/text_observer.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Adapts Qt's combo box to the program's window model and offers handle-based functions to fill,
// search, select and measure it. Those functions resolve the handle through ComboOf and check for
// null before touching the control. What the user does reaches the parent as notifications, sent
// from Qt signals and overridden events. Inserting, deleting and resetting block the combo's own
// signals, so they announce no selection. The window title doubles as the control's text: the
// combo writes its text there, and event() copies a changed title back into an editable combo.
class ComboControl : public QComboBox {
 public:
  ComboControl(QWidget* parent, std::uint32_t style) : QComboBox(parent), style_(style) {
    const std::uint32_t type = style & kComboTypeMask;
    setEditable(type != kComboDropDownList);
    // An editable combo keeps exactly what is typed: no inline completion
    // from its list.
    if (isEditable()) setCompleter(nullptr);
    // Otherwise Qt would add the typed text to the list on Enter; here rows come only from
    // ComboInsertItem.
    setInsertPolicy(NoInsert);
    // A template gives a drop-down combo the height of its open list; the
    // closed control is one line high, as the user sees it.
    if (type != kComboSimple) setMaximumHeight(sizeHint().height());
    setMaxVisibleItems(12);
    // Kept before the parent's colours are applied, so that each paint can start again from the
    // control's own look.
    plain_ = palette();
    // Qt emits activated for a choice by the user, even of the row already current, but not for
    // setCurrentIndex, so SetComboCurrent sends no selection change.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { NotifyParent(this, notify::kComboSelChange); });
    if (QLineEdit* edit = lineEdit()) {
      // textEdited fires for the user's editing only, so text set by the program sends neither
      // notification.
      connect(edit, &QLineEdit::textEdited, this, [this] {
        NotifyParent(this, notify::kComboEditUpdate);
        NotifyParent(this, notify::kComboEditChange);
      });
      // textChanged covers the program's text too. The title change comes back through event(),
      // where the comparison with the current text ends the round trip.
      connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { setWindowTitle(text); });
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
      if (!isEditable()) setWindowTitle(currentText());
    });
  }

  bool Sorted() const { return (style_ & kComboSort) != 0; }

  void showPopup() override {
    // Sent before the list opens, so rows the parent adds in answer are already there when it
    // shows.
    NotifyParent(this, notify::kComboDropDown);
    QComboBox::showPopup();
    dropped_ = true;
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Lets one close-up through for each showPopup, however often hidePopup is called. The flag is
    // cleared before the notification, so a parent that asks ComboDroppedDown in its handler gets
    // false.
    if (!dropped_) return;
    dropped_ = false;
    NotifyParent(this, notify::kComboCloseUp);
  }
  bool Dropped() const { return dropped_; }

  // The combo's width less the room its style leaves for the text: frame,
  // arrow and the label's margin of a pixel each side.
  int Chrome() const {
    // Any width well above the frame and arrow would do, as the probe's own width cancels out: if
    // the style leaves 975 of the 1000 pixels for text, the result is 1000 - 975 + 2 = 27.
    constexpr int kProbeWidth = 1000;
    constexpr int kLabelMargins = 2;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, kProbeWidth, height());
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return kProbeWidth - room.width() + kLabelMargins;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The parent is asked at every paint, so a change in its answer shows at the next one; the
    // text is reported to the observer only when the parent gave colours.
    if (ApplyAskedColours(this, ControlColourKind::ListBox, plain_)) {
      ObserveText(this, rect(), currentText().toStdString(), ColourOfQt(palette().color(QPalette::Text)));
    }
    QComboBox::paintEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    QComboBox::focusInEvent(event);
    NotifyParent(this, notify::kComboSetFocus);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QComboBox::focusOutEvent(event);
    // Focus moving into the combo's own list is not a loss of focus.
    if (event->reason() != Qt::PopupFocusReason) NotifyParent(this, notify::kComboKillFocus);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange && isEditable() && windowTitle() != currentText()) {
      setEditText(windowTitle());
    }
    return QComboBox::event(e);
  }

 private:
  std::uint32_t style_;
  QPalette plain_;
  bool dropped_ = false;
};

ComboControl* ComboOf(WindowHandle handle) { return ControlAs<ComboControl>(handle); }

bool ValidComboRow(ComboControl* combo, int position) { return combo != nullptr && position >= 0 && position < combo->count(); }

}  // namespace

QWidget* MakeComboWidget(QWidget* parent, std::uint32_t style) { return new ComboControl(parent, style); }

int ComboInsertItem(WindowHandle handle, int position, std::string_view text, std::intptr_t data) {
  ComboControl* combo = ComboOf(handle);
  // A position equal to the count appends, as does a negative one; with three rows, 3 is accepted
  // and 4 is refused.
  if (combo == nullptr || position > combo->count()) return kListError;
  if (position < 0) position = combo->count();
  QSignalBlocker block(combo);
  // Read before the insertion, because Qt makes the first row put into an empty combo the current
  // one.
  const int current = combo->currentIndex();
  combo->insertItem(position, QtString(text), QVariant::fromValue(static_cast<qlonglong>(data)));
  // Adding items never chooses one, as the user expects of an empty combo.
  if (current < 0) combo->setCurrentIndex(-1);
  return position;
}

int ComboAddItem(WindowHandle handle, std::string_view text, std::intptr_t data) {
  ComboControl* combo = ComboOf(handle);
  if (combo == nullptr) return kListError;
  int position = combo->count();
  if (combo->Sorted()) {
    const QString t = QtString(text);
    // Finds the first row that sorts after the text, so equal texts keep their order of arrival:
    // adding "PEAR" to "apple", "Pear" gives position 2. The scan relies on the rows being in
    // order already, which ComboInsertItem with a position of the caller's choice does not check.
    position = 0;
    while (position < combo->count() && combo->itemText(position).compare(t, Qt::CaseInsensitive) <= 0) ++position;
  }
  return ComboInsertItem(handle, position, text, data);
}

int ComboDeleteItem(WindowHandle handle, int position) {
  ComboControl* combo = ComboOf(handle);
  if (!ValidComboRow(combo, position)) return kListError;
  QSignalBlocker block(combo);
  combo->removeItem(position);
  // The result is the number of rows left, not a position: deleting one of three rows returns 2.
  return combo->count();
}

void ComboReset(WindowHandle handle) {
  if (ComboControl* combo = ComboOf(handle)) {
    QSignalBlocker block(combo);
    combo->clear();
    // Typed text belongs to no row, so it is cleared separately. Only the combo's signals are
    // blocked; its line edit still reports the change, which empties the title as well.
    if (combo->isEditable()) combo->setEditText(QString());
  }
}

int ComboCount(WindowHandle handle) {
  ComboControl* combo = ComboOf(handle);
  return combo != nullptr ? combo->count() : kListError;
}

std::string ComboItemText(WindowHandle handle, int position) {
  ComboControl* combo = ComboOf(handle);
  return ValidComboRow(combo, position) ? combo->itemText(position).toStdString() : std::string{};
}

std::intptr_t ComboItemData(WindowHandle handle, int position) {
  ComboControl* combo = ComboOf(handle);
  // Zero is also the answer for a bad position, so a caller that stores zeros cannot tell the two
  // apart by this value.
  return ValidComboRow(combo, position) ? static_cast<std::intptr_t>(combo->itemData(position).toLongLong()) : 0;
}

int ComboCurrent(WindowHandle handle) {
  ComboControl* combo = ComboOf(handle);
  return combo != nullptr ? combo->currentIndex() : kListError;
}

bool SetComboCurrent(WindowHandle handle, int position) {
  ComboControl* combo = ComboOf(handle);
  // Unlike the row functions, this accepts -1, which means no choice.
  if (combo == nullptr || position >= combo->count() || position < -1) return false;
  combo->setCurrentIndex(position);
  if (position == -1 && combo->isEditable()) combo->setEditText(QString());
  // Set directly because choosing the index that is already current emits no currentIndexChanged
  // to bring the title into step.
  combo->setWindowTitle(position >= 0 ? combo->itemText(position) : QString());
  return true;
}

int ComboFindPrefix(WindowHandle handle, int start, std::string_view prefix) {
  ComboControl* combo = ComboOf(handle);
  if (combo == nullptr) return -1;
  const QString p = QtString(prefix);
  // The start row is included and the search does not wrap: from 2 in a list of five it looks at
  // rows 2, 3 and 4. A negative start means the top.
  for (int row = std::max(start, 0); row < combo->count(); ++row) {
    if (combo->itemText(row).startsWith(p, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

void SetComboEditLimit(WindowHandle handle, int limit) {
  ComboControl* combo = ComboOf(handle);
  // A drop-down list has no line edit and ignores the limit. Zero or less restores 32767, the
  // default of Qt's line edit.
  if (combo != nullptr && combo->lineEdit() != nullptr) combo->lineEdit()->setMaxLength(limit > 0 ? limit : 32767);
}

void ShowComboDropDown(WindowHandle handle, bool shown) {
  ComboControl* combo = ComboOf(handle);
  // Asking for the state the combo is already in does nothing, so the parent gets no repeated
  // notification.
  if (combo == nullptr || shown == combo->Dropped()) return;
  if (shown) {
    combo->showPopup();
  } else {
    combo->hidePopup();
  }
}

bool ComboDroppedDown(WindowHandle handle) {
  ComboControl* combo = ComboOf(handle);
  return combo != nullptr && combo->Dropped();
}

int ComboWidthForItems(WindowHandle handle) {
  ComboControl* combo = ComboOf(handle);
  if (combo == nullptr) return 0;
  const QFontMetrics metrics(combo->font());
  int widest = 0;
  for (int row = 0; row < combo->count(); ++row) widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(row)));
  // With a widest text of 80 pixels and 27 around it the answer is 107; a combo without rows
  // yields just the surrounding room.
  return widest + combo->Chrome();
}

}  // namespace platform
