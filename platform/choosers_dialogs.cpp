/*
 * Runs one modal Qt dialog per ChooserRequest and packs the outcome into a ChooserReply. File,
 * folder and font requests go to dialog classes that build the reply themselves, while the colour
 * and print dialogs have their values converted here. Paths are not checked and the printer is not
 * made the chosen one at this level; the code that receives the reply does that.
 */
#include "platform/internal/choosers_dialogs.h"

#include <QColorDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/internal/file_chooser_dialog.h"
#include "platform/internal/font_chooser_dialog.h"
#include "platform/print.h"
#include "platform/internal/window_registry.h"

namespace platform {

ChooserReply ShowFileDialog(const ChooserRequest& request) {
  FileChooserDialog dialog(request);
  dialog.exec();
  return dialog.Reply();
}

ChooserReply ShowColourDialog(const ChooserRequest& request) {
  // Qt keeps custom colours for the whole process, not per dialog, so they are loaded before the
  // dialog is built and read back after it closes, even on a cancel.
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QtColour(request.customColours[i]));
  QColorDialog dialog(QtColour(request.colour), WidgetOf(request.owner));
  ChooserReply reply;
  reply.accepted = dialog.exec() == QDialog::Accepted;
  // After a cancel this colour has no meaning; ChooseColour ignores it unless the reply is
  // accepted.
  reply.colour = ColourOfQt(dialog.selectedColor());
  CustomColours custom{};
  for (int i = 0; i < 16; ++i) custom[i] = ColourOfQt(QColorDialog::customColor(i));
  reply.customColours = custom;
  return reply;
}

ChooserReply ShowFontDialog(const ChooserRequest& request) {
  FontChooserDialog dialog(request);
  dialog.exec();
  return dialog.Reply();
}

ChooserReply ShowPrintSetupDialog(const ChooserRequest& request) {
  // This local printer only carries settings into and out of the dialog; nothing is printed with
  // it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QtString(ChosenPrinterName()));
  printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, WidgetOf(request.owner));
  ChooserReply reply;
  // The untouched reply stands for a cancel.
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
