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

bool IsCheckOrRadio(const QWidget* w) {
  return qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr;
}

}  // namespace

std::vector<std::string> DialogLayoutFaults(WindowHandle dialog) {
  std::vector<std::string> faults;
  std::vector<std::pair<WindowHandle, QWidget*>> boxes;
  for (const WindowHandle control : ChildrenOf(dialog)) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr || !widget->isVisibleTo(widget->parentWidget())) continue;
    const int id = WindowId(control);
    const QFontMetrics metrics(widget->font());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      const QString title = Shown(group->title());
      if (!title.isEmpty() && metrics.horizontalAdvance(title) + metrics.averageCharWidth() > group->width()) {
        faults.push_back(Named(widget, id, title) + ": title wider than the box");
      }
      continue;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const QString text = Shown(button->text());
      if (!text.isEmpty() && !Fits(metrics, text, CaptionRoom(button))) {
        faults.push_back(Named(widget, id, text) + ": text wider than the control");
      }
      if (IsCheckOrRadio(widget)) boxes.emplace_back(control, widget);
      continue;
    }
    if (QString::fromStdString(ClassNameOf(control)).compare(QStringLiteral("STATIC"), Qt::CaseInsensitive) == 0) {
      const QString text = Shown(widget->windowTitle());
      if (!text.isEmpty() && !Fits(metrics, text, widget->rect())) {
        faults.push_back(Named(widget, id, text) + ": text wider than the control");
      }
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const QRect a = boxes[i].second->geometry();
      const QRect b = boxes[j].second->geometry();
      // Boxes on one row at one place are the alternatives a shared dialog
      // shows one at a time; boxes of two rows that meet are a fault.
      if (a.intersects(b) && a.top() != b.top()) {
        faults.push_back(Named(boxes[i].second, WindowId(boxes[i].first), Shown(qobject_cast<QAbstractButton*>(boxes[i].second)->text())) +
                         " overlaps " +
                         Named(boxes[j].second, WindowId(boxes[j].first), Shown(qobject_cast<QAbstractButton*>(boxes[j].second)->text())));
      }
    }
  }
  return faults;
}

}  // namespace platform::driver
