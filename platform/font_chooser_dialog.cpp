/*
 * Runs Qt's font dialog with sizes held to whole points and turns the chosen font into a 60-byte
 * FontRecord. Key presses in the size field pass through eventFilter to RefusesSizeKey, which
 * swallows decimal marks and the digits after them. Closing goes through done, which notes whether
 * the user accepted; Reply depends on that and so is to be read after the dialog has closed.
 */
#include "platform/internal/font_chooser_dialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/internal/window_registry.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/text1252.h"

namespace platform {
namespace {

constexpr int kStrWholePoints = 64115;

// The record of a font chosen in the dialog, keeping the initial record's
// other fields (character set, precision, quality).
FontRecord FontRecordOf(const QFont& font, FontRecord record) {
  const int dpi = QGuiApplication::primaryScreen() != nullptr
                      ? static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY())
                      : 96;
  // A font sized in pixels has no point size (Qt gives -1), so its pixels are stored negated, as a
  // character height: 16 pixels become -16.
  SetFontHeight(record, font.pointSize() > 0 ? FontHeightFromPoints(font.pointSize(), dpi) : -font.pixelSize());
  // Zero asks for the natural width; a width in the initial record would stretch the newly chosen
  // face.
  SetFontWidth(record, 0);
  SetFontWeight(record, font.weight());
  SetFontItalic(record, font.italic());
  SetFontUnderline(record, font.underline());
  SetFontStrikeOut(record, font.strikeOut());
  SetFontPitchAndFamily(record, font.fixedPitch() ? (kPitchFixed | kFamilyModern) : (kPitchVariable | kFamilySwiss));
  SetFontFaceName(record, Cp1252FromUtf8(font.family().toStdString()));
  return record;
}

bool IsDecimalMark(const QString& text) { return text == QStringLiteral(",") || text == QStringLiteral("."); }

bool IsDigit(const QString& text) { return text.size() == 1 && text.front().isDigit(); }

}  // namespace

FontChooserDialog::FontChooserDialog(const ChooserRequest& request)
    : QFontDialog(QtFontOf(FontFromRecord(request.font)), WidgetOf(request.owner)), request_(request) {
  // The size field and its key filter belong to Qt's own dialog; a native one would bypass them.
  setOption(QFontDialog::DontUseNativeDialog);
  // The size field is the one edit that takes whole numbers.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (qobject_cast<const QIntValidator*>(edit->validator()) != nullptr) sizeEdit_ = edit;
  }
  if (sizeEdit_ != nullptr) sizeEdit_->installEventFilter(this);
}

ChooserReply FontChooserDialog::Reply() const {
  ChooserReply reply;
  if (!accepted_) return reply;
  reply.accepted = true;
  reply.font = FontRecordOf(selectedFont(), request_.font);
  // Tenths of a point, so 12 points give 120.
  reply.pointTenths = qRound(selectedFont().pointSizeF() * 10);
  return reply;
}

void FontChooserDialog::TypeSizeAndConfirm(const std::string& typed) {
  if (sizeEdit_ != nullptr) {
    // Selecting the old size makes the first typed character replace it.
    sizeEdit_->selectAll();
    for (const QChar c : QString::fromStdString(typed)) {
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      // Sent, not posted, so each key has passed the event filter and taken effect before
      // accept(). Typing "10,5" shows the message at the comma, drops the 5 and leaves 10.
      QCoreApplication::sendEvent(sizeEdit_, &press);
    }
  }
  accept();
}

bool FontChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  // RefusesSizeKey changes state and may show a message, so it must come last, after the tests for
  // the field and the event type.
  if (watched == sizeEdit_ && event->type() == QEvent::KeyPress && RefusesSizeKey(static_cast<QKeyEvent*>(event)->text())) {
    return true;
  }
  return QFontDialog::eventFilter(watched, event);
}

// A decimal mark says why the size stays whole; the decimals after it are
// dropped until another key ends them.
bool FontChooserDialog::RefusesSizeKey(const QString& text) {
  if (IsDecimalMark(text)) {
    afterDecimalMark_ = true;
    MessageBoxSpec box;
    box.owner = request_.owner;
    box.caption = windowTitle().toStdString();
    box.text = LoadResString(kStrWholePoints);
    box.icon = MsgIcon::Exclamation;
    ShowMessageBox(box);
    return true;
  }
  // After "10," both digits of "25" are dropped; a key such as Backspace then clears the flag and
  // digits count again.
  if (afterDecimalMark_ && IsDigit(text)) return true;
  afterDecimalMark_ = false;
  return false;
}

void FontChooserDialog::done(int result) {
  // Both accept and reject arrive here. The flag is set before the base class closes the dialog,
  // so Reply is already right for whoever is told of the closing.
  accepted_ = result == QDialog::Accepted;
  QFontDialog::done(result);
}

}  // namespace platform
