/*
 * Builds the file dialog for a request and reads its button texts without showing it.
 */
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "platform/internal/choosers_dialogs.h"
#include "platform/testing/chooser_script.h"

namespace platform::driver {

std::vector<std::string> FileDialogButtonTexts(const ChooserRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(request);
  // Qt creates its button box only for its own widget dialog; without a box the result is empty.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  std::vector<std::string> texts;
  const auto* box = dialog->findChild<QDialogButtonBox*>();
  if (box == nullptr) return texts;
  for (QAbstractButton* button : box->buttons()) texts.push_back(button->text().toStdString());
  return texts;
}

}  // namespace platform::driver
