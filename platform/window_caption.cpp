// The caption bar the window layer draws itself for a top-level window with
// a caption and nothing else on it (no system menu, no minimise or maximise
// box, no sizing border): window managers would add buttons of their own to
// theirs and cut its text short. It shows the window's title and moves the
// window when dragged.
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/control_styles.h"
#include "platform/internal/text_observer.h"
#include "platform/internal/window_frame.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

class DrawnCaptionBar final : public QWidget {
 public:
  explicit DrawnCaptionBar(QWidget* window) : QWidget(window) {
    setObjectName(kFrameCaptionName);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    connect(window, &QWidget::windowTitleChanged, this, [this] { update(); });
  }

  QSize sizeHint() const override { return {0, fontMetrics().height() + 4}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    const QColor ink = palette().color(QPalette::Active, QPalette::HighlightedText);
    painter.setPen(ink);
    const QRect box = rect().adjusted(3, 0, -3, 0);
    const QString text = fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    ObserveText(painter, fontMetrics().boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, text), text.toStdString(),
                Rgb(ink.red(), ink.green(), ink.blue()));
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    pressedAt_ = e->globalPosition().toPoint();
    windowAt_ = window()->mapToGlobal(QPoint(0, 0));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if ((e->buttons() & Qt::LeftButton) != 0) window()->move(windowAt_ + e->globalPosition().toPoint() - pressedAt_);
  }

 private:
  QPoint pressedAt_;
  QPoint windowAt_;
};

}  // namespace

bool DrawsOwnCaption(std::uint32_t style) {
  return (style & kStyleChild) == 0 && (style & kStyleCaption) == kStyleCaption &&
         (style & (kStyleSysMenu | kStyleMinimiseBox | kStyleMaximiseBox | kStyleThickFrame)) == 0;
}

void AddDrawnCaption(QWidget* window) { new DrawnCaptionBar(window); }

QWidget* FrameCaption(QWidget* widget) {
  return widget->findChild<QWidget*>(kFrameCaptionName, Qt::FindDirectChildrenOnly);
}

}  // namespace platform
