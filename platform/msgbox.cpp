/*
 * Shows a modal question or notice with Qt and turns the button pressed into one of the kAnswer
 * codes. If a recorder is set, it receives the completed spec and supplies the answer, and no Qt
 * box is created. Otherwise the button set becomes a list of texts and answers, each one is added
 * to a box in that order, and the clicked button is matched back to its answer by index. The box
 * places itself over its owner, or over the primary screen, while it is being shown.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

#include "platform/dialog.h"
#include "platform/msgbox_record.h"
#include "platform/window.h"
#include "platform/internal/window_registry.h"

namespace platform {
namespace {

// A static inside a function is built on first use, so a recorder can be set at any point during
// start-up.
MessageBoxRecorder& Recorder() {
  static MessageBoxRecorder recorder;
  return recorder;
}

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonDef {
  const char* text;
  int answer;
};

// The order matters twice: it is the order the buttons are added in, and defaultButton counts
// along it from 1. A value outside the enum gets the single accept button.
std::vector<ButtonDef> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return {{"Aceptar", kAnswerOk}};
    case MsgButtons::OkCancel: return {{"Aceptar", kAnswerOk}, {"Cancelar", kAnswerCancel}};
    case MsgButtons::YesNo: return {{"&Sí", kAnswerYes}, {"&No", kAnswerNo}};
    case MsgButtons::YesNoCancel:
      return {{"&Sí", kAnswerYes}, {"&No", kAnswerNo}, {"Cancelar", kAnswerCancel}};
  }
  return {{"Aceptar", kAnswerOk}};
}

// Uses left + width because QRect::right() is one less: a screen 1920 wide from 0 gives a right
// edge of 1920, not 1919.
Rect OurRectOf(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// A box that centres itself over a reference rectangle once it has laid
// itself out for showing (its size is final only then).
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(const MessageBoxSpec& spec, QWidget* owner, const Rect& reference)
      : QMessageBox(ToQtIcon(spec.icon), QString::fromStdString(spec.caption), QString::fromStdString(spec.text),
                    QMessageBox::NoButton, owner),
        reference_(reference) {}

 protected:
  void showEvent(QShowEvent* event) override {
    // The base class must run first, as the size read next depends on its layout.
    QMessageBox::showEvent(event);
    const QSize size = frameGeometry().size();
    const Point p = CentredTopLeft(reference_, {size.width(), size.height()});
    move(p.x, p.y);
  }

 private:
  Rect reference_;
};

}  // namespace

void SetMessageBoxRecorder(MessageBoxRecorder recorder) { Recorder() = std::move(recorder); }

int ShowMessageBox(const MessageBoxSpec& given) {
  MessageBoxSpec spec = given;
  if (spec.caption.empty()) spec.caption = "Error";
  // Comes after the caption is filled in, so the recorder sees "Error" where the caller left it
  // empty.
  if (Recorder()) return Recorder()(spec);

  QWidget* owner = WidgetOf(spec.owner);
  // Centred over the owner (its rectangle on the screen, also for a child
  // window) or over the whole screen.
  const Rect reference = owner != nullptr ? WindowRect(spec.owner)
                                          : OurRectOf(QApplication::primaryScreen()->geometry());
  CentredMessageBox box(spec, owner, reference);
  const auto defs = ButtonsOf(spec.buttons);
  std::vector<QPushButton*> pushes;
  for (const auto& def : defs) {
    // Qt takes a sole RejectRole button as the one for Escape and for closing the box. That is
    // Cancel where there is one, and No in a plain yes/no box.
    const bool reject = def.answer == kAnswerCancel ||
                        (spec.buttons == MsgButtons::YesNo && def.answer == kAnswerNo);
    pushes.push_back(box.addButton(QString::fromUtf8(def.text),
                                   reject ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  // Brings the 1-based choice into range before making it an index: 0 gives the first button, and
  // 3 in a two-button box gives the second.
  const int defIndex = std::clamp(spec.defaultButton, 1, static_cast<int>(pushes.size())) - 1;
  box.setDefaultButton(pushes[defIndex]);
  // The only button here has AcceptRole, so it is named as the escape button explicitly.
  if (spec.buttons == MsgButtons::Ok) box.setEscapeButton(pushes[0]);
  HandleOf(&box);  // one of our windows while it is up (ActiveWindow, WindowRect)
  box.exec();
  // pushes and defs were filled in step, so the same index gives the button and its answer.
  for (std::size_t i = 0; i < pushes.size(); ++i) {
    if (box.clickedButton() == pushes[i]) return defs[i].answer;
  }
  // Closed from the title bar: the cancelling answer when there is one.
  return spec.buttons == MsgButtons::Ok ? kAnswerOk
         : spec.buttons == MsgButtons::YesNo ? kAnswerNo
                                             : kAnswerCancel;
}

}  // namespace platform
