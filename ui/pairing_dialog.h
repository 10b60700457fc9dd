#pragma once
// The dialog "ElijaCorrespondencia" over two lists whose rows the user pairs:
// the current rows ("Datos actuales") and those read from another file
// ("Datos recuperados"). What the rows are, how they pair automatically and
// how they are drawn is the caller's; the dialog keeps the pairs as the user
// changes them.
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

class PairingRows {
 public:
  virtual ~PairingRows() = default;
  // Appended to the template's caption.
  virtual std::string CaptionTail() const = 0;
  // The column heading; empty keeps the template's.
  virtual std::string Heading() const = 0;
  // Whether "Ignorar nivel para correspondencia" is shown.
  virtual bool OffersIgnoreLevel() const = 0;
  // Whether the count under the file's list is that of the file's unpaired
  // rows (else both counts are of the current rows).
  virtual bool CountsFileRows() const = 0;
  virtual int Count(bool current) const = 0;
  // The row of the other side paired with `row`, -1 for none.
  virtual int Partner(bool current, int row) const = 0;
  virtual void Pair(int current, int file) = 0;
  virtual void Unpair(int current) = 0;
  virtual void PairAutomatically(bool ignoreLevel) = 0;
  virtual void UnpairAll() = 0;
  // The message that refuses to change the pair of these rows, 0 when it may
  // change.
  virtual int RefusalFor(int current, int file) const = 0;
  // The item text of a row (its first character serves the type-ahead) and
  // the bytes the search looks in (code page 1252).
  virtual std::string ItemText(bool current, int row) const = 0;
  virtual std::string SearchedText(bool current, int row) const = 0;
  // The parameter of the search dialog (ui::SearchDialogParam).
  virtual int SearchParam() const = 0;
  // The row's text after the two numbers, in `item.rect`'s `textLeft` on.
  virtual void DrawRowText(const platform::DrawItemInfo& item, bool current, int textLeft) const = 0;
  // "Aceptar": false keeps the dialog open.
  virtual bool ConfirmAccept() = 0;
};

// 1 accepted, 0 cancelled.
int RunPairingDialog(platform::WindowHandle owner, PairingRows& rows);

}  // namespace ui
