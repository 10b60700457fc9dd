#include "platform/internal/choosers_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/print.h"
#include "platform/text1252.h"
#include "platform/internal/window_registry.h"

namespace platform {
namespace {

// "Horarios (*.tod)" with "*.tod;*.to7" gives "Horarios (*.tod) (*.tod *.to7)":
// Qt takes the masks from the last parentheses.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
  QStringList list;
  for (const FileFilter& f : filters) {
    list << QtString(f.description) + QStringLiteral(" (") + QtString(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                QLatin1Char(')');
  }
  return list;
}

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

std::unique_ptr<QFileDialog> MakeFileDialog(const ChooserRequest& request) {
  const FileChooserSpec& spec = request.file;
  const bool saving = request.kind == ChooserKind::SaveFile;
  auto dialog = std::make_unique<QFileDialog>(WidgetOf(request.owner), QtString(request.title));
  dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(!saving && spec.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, true);  // asked afterwards, as the caller wants
  const QStringList filters = NameFilters(spec.filters);
  dialog->setNameFilters(filters);
  if (spec.filterIndex >= 0 && spec.filterIndex < filters.size()) dialog->selectNameFilter(filters[spec.filterIndex]);
  if (!spec.startFolder.empty()) dialog->setDirectory(QtString(spec.startFolder.string()));
  if (!spec.proposedName.empty()) dialog->selectFile(QtString(spec.proposedName));
  return dialog;
}

ChooserReply ShowFileDialog(const ChooserRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request);
  ChooserReply reply;
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return reply;
  reply.accepted = true;
  reply.path = dialog->selectedFiles().front().toStdString();
  reply.filterIndex = static_cast<int>(NameFilters(request.file.filters).indexOf(dialog->selectedNameFilter()));
  return reply;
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
  const QString folder = QFileDialog::getExistingDirectory(WidgetOf(request.owner), QtString(request.title),
                                                           QtString(request.startFolder.string()));
  ChooserReply reply;
  reply.accepted = !folder.isEmpty();
  reply.path = folder.toStdString();
  return reply;
}

}  // namespace platform
