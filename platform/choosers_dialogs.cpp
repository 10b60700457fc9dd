#include "platform/internal/choosers_dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/internal/file_chooser_dialog.h"
#include "platform/print.h"
#include "platform/text1252.h"
#include "platform/internal/window_registry.h"

namespace platform {
namespace {

// The record of a font chosen in the dialog, keeping the initial record's
// other fields (character set, precision, quality).
FontRecord FontRecordOf(const QFont& font, FontRecord record) {
  const int dpi = QGuiApplication::primaryScreen() != nullptr
                      ? static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY())
                      : 96;
  SetFontHeight(record, font.pointSize() > 0 ? FontHeightFromPoints(font.pointSize(), dpi) : -font.pixelSize());
  SetFontWidth(record, 0);
  SetFontWeight(record, font.weight());
  SetFontItalic(record, font.italic());
  SetFontUnderline(record, font.underline());
  SetFontStrikeOut(record, font.strikeOut());
  SetFontPitchAndFamily(record, font.fixedPitch() ? (kPitchFixed | kFamilyModern) : (kPitchVariable | kFamilySwiss));
  SetFontFaceName(record, Cp1252FromUtf8(font.family().toStdString()));
  return record;
}

}  // namespace

ChooserReply ShowFileDialog(const ChooserRequest& request) {
  FileChooserDialog dialog(request);
  dialog.exec();
  return dialog.Reply();
}

ChooserReply ShowColourDialog(const ChooserRequest& request) {
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QtColour(request.customColours[i]));
  QColorDialog dialog(QtColour(request.colour), WidgetOf(request.owner));
  ChooserReply reply;
  reply.accepted = dialog.exec() == QDialog::Accepted;
  reply.colour = ColourOfQt(dialog.selectedColor());
  CustomColours custom{};
  for (int i = 0; i < 16; ++i) custom[i] = ColourOfQt(QColorDialog::customColor(i));
  reply.customColours = custom;
  return reply;
}

ChooserReply ShowFontDialog(const ChooserRequest& request) {
  QFontDialog dialog(QtFontOf(FontFromRecord(request.font)), WidgetOf(request.owner));
  ChooserReply reply;
  if (dialog.exec() != QDialog::Accepted) return reply;
  reply.accepted = true;
  reply.font = FontRecordOf(dialog.selectedFont(), request.font);
  reply.pointTenths = qRound(dialog.selectedFont().pointSizeF() * 10);
  return reply;
}

ChooserReply ShowPrintSetupDialog(const ChooserRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QtString(ChosenPrinterName()));
  printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, WidgetOf(request.owner));
  ChooserReply reply;
  if (dialog.exec() != QDialog::Accepted) return reply;
  reply.accepted = true;
  reply.printer = printer.printerName().toStdString();
  reply.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  return reply;
}

ChooserReply ShowFolderDialog(const ChooserRequest& request) {
  FileChooserDialog dialog(request);
  dialog.exec();
  return dialog.Reply();
}

}  // namespace platform
