// Status bars: a row of parts along the bottom of a window's client area.
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Keeps a bar along the bottom edge of its parent by watching the parent's resize events, and
// paints it as a row of framed parts. Right edges and texts are two vectors of equal length,
// matched by index; SetParts resizes both together and painting relies on it. The functions below
// look the bar up by handle and do nothing, or answer zero or empty, when there is none.
class StatusBarControl : public QWidget {
 public:
  explicit StatusBarControl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    rightEdges_ = {-1};
    texts_.resize(1);
  }

  int BarHeight() const { return fontMetrics().height() + 6; }

  void Follow() {
    QWidget* p = parentWidget();
    setGeometry(0, p->height() - BarHeight(), p->width(), BarHeight());
  }

  void SetParts(const std::vector<int>& edges) {
    // An empty list of edges becomes one part over the whole width, so there is at least one part.
    // Texts of parts that remain are kept, those of dropped parts are lost, and new parts start
    // empty.
    rightEdges_ = edges.empty() ? std::vector<int>{-1} : edges;
    texts_.resize(rightEdges_.size());
    update();
  }
  int Parts() const { return static_cast<int>(rightEdges_.size()); }
  void SetText(int part, const QString& text) {
    if (part < 0 || part >= Parts()) return;
    texts_[part] = text;
    update();
  }
  QString Text(int part) const { return part >= 0 && part < Parts() ? texts_[part] : QString(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The event is only observed: the base class's answer lets the parent handle its resize as
    // usual.
    if (watched == parentWidget() && event->type() == QEvent::Resize) Follow();
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    int left = 0;
    for (int i = 0; i < Parts(); ++i) {
      // A negative edge means the right end of the bar. With edges 100 and -1 in a bar 300 wide,
      // the parts run from 0 to 100 and from 100 to 300, each drawn 2 narrower to leave a gap. An
      // edge left of the one before gives a width of 0, not a negative one.
      const int right = rightEdges_[i] < 0 ? width() : std::min(rightEdges_[i], width());
      const QRect part(left, 1, std::max(right - left - 2, 0), height() - 2);
      painter.setPen(palette().color(QPalette::Mid));
      painter.drawRect(part.adjusted(0, 0, -1, -1));
      painter.setPen(palette().color(QPalette::WindowText));
      // Text after one tab is centred in the part, after a second tab set to its right.
      const QStringList pieces = texts_[i].split(QLatin1Char('\t'));
      const Qt::Alignment sides[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
      // "\tReady" splits into an empty piece and "Ready", which is drawn centred. Pieces after the
      // third are not drawn.
      for (int p = 0; p < std::min<int>(pieces.size(), 3); ++p) {
        painter.drawText(part.adjusted(3, 0, -3, 0), Qt::AlignVCenter | sides[p], pieces[p]);
      }
      left = right;
    }
  }

 private:
  std::vector<int> rightEdges_;
  std::vector<QString> texts_;
};

StatusBarControl* BarOf(WindowHandle handle) { return ControlAs<StatusBarControl>(handle); }

}  // namespace

WindowHandle CreateStatusBar(WindowHandle parent, int id) {
  QWidget* p = WidgetOf(parent);
  // The bar cannot exist without a parent, since its constructor and Follow both use it unchecked.
  if (p == nullptr) return kNoWindow;
  auto* bar = new StatusBarControl(p);
  const WindowHandle handle = AdoptControl(bar, "STATUSBAR", id, kStyleChild | kStyleVisible, 0,
                                           {0, p->height() - bar->BarHeight(), p->width(), p->height()});
  // Places the bar for the parent's present size; from then on the event filter does so at each
  // resize.
  bar->Follow();
  return handle;
}

void SetStatusParts(WindowHandle bar, const std::vector<int>& rightEdges) {
  if (StatusBarControl* b = BarOf(bar)) b->SetParts(rightEdges);
}

int StatusPartCount(WindowHandle bar) {
  StatusBarControl* b = BarOf(bar);
  return b != nullptr ? b->Parts() : 0;
}

void SetStatusText(WindowHandle bar, int part, std::string_view text) {
  if (StatusBarControl* b = BarOf(bar)) b->SetText(part, QtString(text));
}

std::string StatusText(WindowHandle bar, int part) {
  StatusBarControl* b = BarOf(bar);
  return b != nullptr ? b->Text(part).toStdString() : std::string{};
}

int StatusBarHeight(WindowHandle bar) {
  StatusBarControl* b = BarOf(bar);
  return b != nullptr ? b->BarHeight() : 0;
}

}  // namespace platform
