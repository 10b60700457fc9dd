#include "platform/testing/dialog_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/internal/control_internal.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/window.h"

namespace platform::driver {
namespace {

// A caption as drawn: the mnemonic marks gone ("&&" stays one "&").
QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// The room a button's caption has: its contents rectangle in the style.
QRect CaptionRoom(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  if (qobject_cast<QCheckBox*>(button) != nullptr) {
    return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
  }
  if (qobject_cast<QRadioButton*>(button) != nullptr) {
    return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  }
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// The room a drop-down list's closed box has for the chosen item's text:
// its edit field in the style, less the label's margin of a pixel each side.
int ItemRoom(QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.frame = combo->hasFrame();
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() - 2;
}

// Whether the text fits the room on one line, or (wrapped) within its height.
bool Fits(const QFontMetrics& metrics, const QString& text, const QRect& room) {
  if (metrics.horizontalAdvance(text) <= room.width()) return true;
  if (room.height() < 2 * metrics.height()) return false;
  return metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
}

std::string Named(const QWidget* widget, int id, const QString& text) {
  return "control " + std::to_string(id) + " \"" + text.toStdString() + "\" (" +
         std::to_string(widget->width()) + "x" + std::to_string(widget->height()) + ")";
}

// The fault line of a text that needs `needed` pixels of a room `room` wide.
std::string Cut(const QWidget* widget, int id, const QString& text, const char* what, int needed, int room) {
  return Named(widget, id, text) + ": " + what + " (needs " + std::to_string(needed) + " px, has " +
         std::to_string(room) + ")";
}

bool IsCheckOrRadio(const QWidget* w) {
  return qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr;
}

bool IsStatic(WindowHandle control) {
  return QString::fromStdString(ClassNameOf(control)).compare(QStringLiteral("STATIC"), Qt::CaseInsensitive) == 0;
}

// The part of the dialog a shown control covers with what it shows: the text
// of a static text, the box and caption of a check box or radio button, the
// whole of any other control. Empty for what frames others (group boxes,
// frames and lines) and for a static text with no text.
QRect ShownPart(WindowHandle control, QWidget* widget) {
  if (qobject_cast<QGroupBox*>(widget) != nullptr) return {};
  if (IsCheckOrRadio(widget)) {
    return QRect(widget->pos(), QSize(std::min(widget->width(), widget->sizeHint().width()), widget->height()));
  }
  if (!IsStatic(control)) return widget->geometry();
  const std::uint32_t type = WindowStyle(control) & kStaticTypeMask;
  if (type == kStaticOwnerDraw) return widget->geometry();
  if (type != kStaticLeft && type != kStaticCentre && type != kStaticRight) return {};
  const QString text = Shown(widget->windowTitle());
  if (text.isEmpty()) return {};
  const int align = type == kStaticCentre ? Qt::AlignHCenter : type == kStaticRight ? Qt::AlignRight : Qt::AlignLeft;
  const QRect drawn = QFontMetrics(widget->font()).boundingRect(widget->rect(), align | Qt::AlignTop | Qt::TextWordWrap, text);
  return drawn.intersected(widget->rect()).translated(widget->pos());
}

// Controls placed at one place (tops a few pixels apart) are the
// alternatives a shared dialog shows one at a time.
constexpr int kSamePlaceTop = 4;
// Neighbours placed edge to edge in dialog units may share a pixel line, as
// position and size are rounded to pixels apart.
constexpr int kRoundingPixels = 1;

// The fault of a control's text, or nothing when it fits or has none.
std::optional<std::string> TextFault(WindowHandle control, QWidget* widget) {
  const int id = WindowId(control);
  const QFontMetrics metrics(widget->font());
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    const QString title = Shown(group->title());
    const int needed = metrics.horizontalAdvance(title) + metrics.averageCharWidth();
    if (title.isEmpty() || needed <= group->width()) return std::nullopt;
    return Cut(widget, id, title, "title wider than the box", needed, group->width());
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo != nullptr && !combo->isEditable()) {
    const int room = ItemRoom(combo);
    for (int row = 0; row < combo->count(); ++row) {
      const QString item = combo->itemText(row);
      const int needed = metrics.horizontalAdvance(item);
      if (needed > room) return Cut(widget, id, item, "item wider than the closed box", needed, room);
    }
    return std::nullopt;
  }
  QString text;
  QRect room;
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    text = Shown(button->text());
    room = CaptionRoom(button);
  } else if (IsStatic(control)) {
    text = Shown(widget->windowTitle());
    room = widget->rect();
  }
  if (text.isEmpty() || Fits(metrics, text, room)) return std::nullopt;
  return Cut(widget, id, text, "text wider than the control", metrics.horizontalAdvance(text), room.width());
}

std::string SizeText(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// The fault of an owner-drawn button or static whose owner painted a text
// wider or taller than the control at its latest paint, or nothing.
std::optional<std::string> OwnerTextFault(WindowHandle control, QWidget* widget) {
  const WindowRecord* record = RecordOf(control);
  if (record == nullptr || !record->ownerTextCut) return std::nullopt;
  const OwnerTextCut& cut = *record->ownerTextCut;
  return Named(widget, WindowId(control), QString::fromStdString(cut.text)) + ": value painted " + SizeText(cut.needed) +
         " px, beyond its room of " + SizeText(cut.room);
}

}  // namespace

// The fault of a list box whose rows are shorter than the font their text
// was painted in, or nothing.
std::optional<std::string> RowFault(WindowHandle control, QWidget* widget) {
  const int textHeight = ListRowTextHeight(control);
  if (textHeight == 0) return std::nullopt;
  int shortest = textHeight;
  for (int row = 0; row < ListCount(control); ++row) shortest = std::min(shortest, ListItemHeight(control, row));
  if (shortest >= textHeight) return std::nullopt;
  return Named(widget, WindowId(control), QString()) + ": rows " + std::to_string(shortest) +
         " px high, painted in a font " + std::to_string(textHeight) + " px high";
}

std::vector<std::string> DialogLayoutFaults(WindowHandle dialog) {
  std::vector<std::string> faults;
  DispatchPending();  // rows are measured by their paint
  struct Covering {
    WindowHandle control;
    QWidget* widget;
    QRect part;
  };
  std::vector<Covering> shown;
  for (const WindowHandle control : ChildrenOf(dialog)) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr) continue;
    // A hidden control is shown by some use of a shared dialog: its text is
    // checked all the same. A control of no size is never seen.
    if (widget->width() <= 0 || widget->height() <= 0) continue;
    if (auto fault = TextFault(control, widget)) faults.push_back(*fault);
    if (auto fault = RowFault(control, widget)) faults.push_back(*fault);
    if (auto fault = OwnerTextFault(control, widget)) faults.push_back(*fault);
    if (!widget->isVisibleTo(widget->parentWidget())) continue;
    if (const QRect part = ShownPart(control, widget); !part.isEmpty()) shown.push_back({control, widget, part});
  }
  const auto name = [](const Covering& c) {
    QString text = c.widget->windowTitle();
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) text = button->text();
    return Named(c.widget, WindowId(c.control), Shown(text));
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Covering& a = shown[i];
      const Covering& b = shown[j];
      const QRect common = a.part.intersected(b.part);
      if (common.width() <= kRoundingPixels || common.height() <= kRoundingPixels) continue;
      if (std::abs(a.widget->y() - b.widget->y()) <= kSamePlaceTop) continue;
      faults.push_back(name(a) + " overlaps " + name(b));
    }
  }
  return faults;
}

}  // namespace platform::driver
