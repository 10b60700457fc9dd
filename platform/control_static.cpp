// Static texts and frames: left, centred, right, owner-drawn, coloured by the
// parent through ControlColour.
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/internal/control_internal.h"
#include "platform/internal/text_observer.h"
#include "platform/control_styles.h"

namespace platform {
namespace {

// Paints a frame, a line or a text according to the type bits of its style, or leaves the painting
// to the parent when owner-drawn. The text is held as the window title, so a change of title is
// what triggers a repaint. For text the parent is asked for colours first, and the painted result
// is then passed to the text observer. Clicks reach the parent only with the kStaticNotify style.
class StaticControl : public QWidget {
 public:
  StaticControl(QWidget* parent, std::uint32_t style) : QWidget(parent), style_(style) {
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  bool event(QEvent* e) override {
    // The window title carries the text, as for every window of ours.
    if (e->type() == QEvent::WindowTitleChange) update();
    return QWidget::event(e);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const std::uint32_t type = style_ & kStaticTypeMask;
    if (type == kStaticOwnerDraw) return DrawOwner(painter);
    if (type == kStaticBlackFrame || type == kStaticGrayFrame || type == kStaticEtchedFrame) {
      painter.setPen(type == kStaticBlackFrame ? Qt::black : palette().color(QPalette::Mid));
      // A one-pixel pen draws the right and bottom edges at x + width and y + height. Without the
      // -1 they would fall outside the widget and be cut off.
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
      return;
    }
    if (type == kStaticEtchedHorz) {
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawLine(0, 0, width(), 0);
      return;
    }
    ControlColourInfo colours;
    colours.text = 0;
    colours.background = 0xFFFFFF;
    QColor textColour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    // If the parent gives no colours, the palette's text colour stays and no background is filled.
    // If it asks for transparent text, its text colour is used without the fill.
    if (AskControlColours(this, ControlColourKind::Static, colours)) {
      if (!colours.transparentText) painter.fillRect(rect(), QtColour(colours.background));
      textColour = QtColour(colours.text);
    }
    painter.setPen(textColour);
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    flags |= type == kStaticCentre ? Qt::AlignHCenter : type == kStaticRight ? Qt::AlignRight : Qt::AlignLeft;
    // Unless the style forbids it, "&File" is shown as File with the F as mnemonic.
    flags |= (style_ & kStaticNoPrefix) != 0 ? 0 : Qt::TextShowMnemonic;
    painter.drawText(rect(), flags, windowTitle());
    // Measured with the same flags as the drawing, then cut to the widget, so the observer gets
    // just the area where text can be seen.
    ObserveText(painter, painter.boundingRect(rect(), flags, windowTitle()).intersected(rect()), windowTitle().toStdString(),
                ColourOfQt(textColour));
  }

  void mousePressEvent(QMouseEvent* e) override {
    if ((style_ & kStaticNotify) != 0) NotifyParent(this, notify::kStaticClicked);
    QWidget::mousePressEvent(e);
  }

  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if ((style_ & kStaticNotify) != 0) NotifyParent(this, notify::kStaticDoubleClicked);
    QWidget::mouseDoubleClickEvent(e);
  }

 private:
  void DrawOwner(QPainter& painter) {
    DrawItemInfo info;
    info.kind = OwnerDrawKind::Static;
    info.item = 0;
    info.action = itemaction::kDrawEntire;
    info.state = isEnabled() ? 0u : itemstate::kDisabled;
    info.rect = OurRect(rect());
    DrawOwnerItem(this, painter, info);
  }

  std::uint32_t style_;
};

}  // namespace

QWidget* MakeStaticWidget(QWidget* parent, const QString& text, std::uint32_t style) {
  auto* label = new StaticControl(parent, style);
  // Must go through the title, because paintEvent reads the text from there.
  label->setWindowTitle(text);
  return label;
}

}  // namespace platform
