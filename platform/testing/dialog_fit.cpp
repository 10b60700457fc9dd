#include "platform/testing/dialog_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/internal/window_registry.h"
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
  QString text;
  QRect room;
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    text = Shown(button->text());
    room = CaptionRoom(button);
  } else if (QString::fromStdString(ClassNameOf(control)).compare(QStringLiteral("STATIC"), Qt::CaseInsensitive) == 0) {
    text = Shown(widget->windowTitle());
    room = widget->rect();
  }
  if (text.isEmpty() || Fits(metrics, text, room)) return std::nullopt;
  return Cut(widget, id, text, "text wider than the control", metrics.horizontalAdvance(text), room.width());
}

}  // namespace

std::vector<std::string> DialogLayoutFaults(WindowHandle dialog) {
  std::vector<std::string> faults;
  std::vector<std::pair<WindowHandle, QWidget*>> shownBoxes;
  for (const WindowHandle control : ChildrenOf(dialog)) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr) continue;
    // A hidden control is shown by some use of a shared dialog: its text is
    // checked all the same. A control of no size is never seen.
    if (widget->width() <= 0 || widget->height() <= 0) continue;
    if (auto fault = TextFault(control, widget)) faults.push_back(*fault);
    if (IsCheckOrRadio(widget) && widget->isVisibleTo(widget->parentWidget())) shownBoxes.emplace_back(control, widget);
  }
  const auto name = [](const std::pair<WindowHandle, QWidget*>& box) {
    return Named(box.second, WindowId(box.first), Shown(qobject_cast<QAbstractButton*>(box.second)->text()));
  };
  for (std::size_t i = 0; i < shownBoxes.size(); ++i) {
    for (std::size_t j = i + 1; j < shownBoxes.size(); ++j) {
      const QRect a = shownBoxes[i].second->geometry();
      const QRect b = shownBoxes[j].second->geometry();
      // Boxes on one row at one place are the alternatives a shared dialog
      // shows one at a time; boxes of two rows that meet are a fault.
      if (a.intersects(b) && a.top() != b.top()) {
        faults.push_back(name(shownBoxes[i]) + " overlaps " + name(shownBoxes[j]));
      }
    }
  }
  return faults;
}

}  // namespace platform::driver
