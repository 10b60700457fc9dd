#pragma once
// Inside the window layer only: the font dialog. Sizes are whole points: a
// decimal comma or point typed into the size field is refused with a
// message, and the decimals typed after it are left out ("10,5" keeps 10),
// where the field alone would have joined the digits into 105.
#include <QFontDialog>

#include <string>

#include "platform/internal/choosers_record.h"

class QLineEdit;

namespace platform {

class FontChooserDialog : public QFontDialog {
 public:
  explicit FontChooserDialog(const ChooserRequest& request);

  // What the user chose; not accepted until the dialog was confirmed.
  ChooserReply Reply() const;
  // The text typed key by key over the size field's text, then "OK".
  void TypeSizeAndConfirm(const std::string& typed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  bool RefusesSizeKey(const QString& text);

  ChooserRequest request_;
  QLineEdit* sizeEdit_ = nullptr;
  bool afterDecimalMark_ = false;
  bool accepted_ = false;
};

}  // namespace platform
