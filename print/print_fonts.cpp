/*
 * Runs the dialog for the print fonts, with a row per category showing its face, style, size and a
 * sample. Choosing a font writes straight into the shared block of services::PrintFontBlock(), and
 * the rows are drawn from that same data, so a change only needs a repaint. RunPrintFontsDialog
 * therefore copies the block before the dialog opens, to be able to undo the changes and to tell
 * whether the fonts were modified.
 */
#include "print/print_fonts.h"

#include <algorithm>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/choosers.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_fonts.h"
#include "services/byte_fields.h"
#include "ui/owner_draw.h"

namespace print {
namespace {

using platform::WindowHandle;

// Bases of the control ids: the base gives the column and the category is added to it, so 203 is
// the style in row 3.
constexpr int kFaceStatic = 100;
constexpr int kStyleStatic = 200;
constexpr int kSizeStatic = 300;
constexpr int kSampleStatic = 400;
constexpr int kChooseButton = 500;
// This id and the next lie in the range that starts at kChooseButton, which is tested first. More
// than 21 categories would make the button of category 21 take 521.
constexpr int kSaveFontsButton = 521;
constexpr int kLoadFontsButton = 522;
constexpr int kFontsHelpTopic = 1047;
constexpr int kStrAbandonChanges = 6;
constexpr int kStrFirstStyle = 18482;  // "Normal", "Negrita", "Cursiva", "Negrita cursiva"
constexpr int kStrSample = 18486;      // "AaBbYyZz"
constexpr int kBoldWeightAbove = 699;
constexpr int kTextInset = 4;
constexpr int kSampleInset = 2;
constexpr int kModifiedFontFlags = 6;

// Each size takes two bytes, so category 3 lies 6 bytes after the first.
int SizeOffset(int category) { return services::kCategorySizesOffset + 2 * category; }

// The category's font for the canvas's resolution from its size in points.
platform::Font CategoryFont(int category, const platform::Canvas& canvas) {
  // The height is set in a copy, since it depends on the canvas's resolution and must not reach
  // the stored record.
  platform::FontRecord record{};
  const auto stored = services::CategoryFontRecord(category);
  std::copy(stored.begin(), stored.end(), record.begin());
  platform::SetFontHeight(record, platform::FontHeightFromPoints(services::CategoryPoints(category), canvas.Dpi().height));
  return platform::FontFromRecord(record);
}

std::string StyleText(int category) {
  const auto record = services::CategoryFontRecord(category);
  // Bold adds 1 and italic 2, matching the order of the strings: bold italic is 18482 + 3 = 18485.
  // A weight of 700 is the first that counts as bold.
  const int style = (platform::FontItalic(record) ? 2 : 0) + (platform::FontWeight(record) > kBoldWeightAbove ? 1 : 0);
  return services::LoadResString(kStrFirstStyle + style);
}

std::string FaceText(int category) {
  const auto record = services::CategoryFontRecord(category);
  const auto face = record.subspan(platform::font_offset::kFaceName, platform::kFontFaceSize);
  // The face name ends at its first zero byte, or at the end of the field when it has none.
  return platform::Utf8From1252(std::string(face.begin(), std::find(face.begin(), face.end(), 0)));
}

void DrawFontStatic(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int id = item.controlId;
  const int category = id % 100;
  if (category >= services::kFontCategoryCount) return;
  ui::DrawColourSwatch(item, platform::SystemColour(platform::SysColour::Window));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const platform::Rect& r = item.rect;
  // Without the no-prefix flag, an ampersand in a face name would be taken as an underline mark.
  constexpr unsigned kLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The division drops the row: 402 becomes 400, the sample of category 2.
  if (id / 100 * 100 == kSampleStatic) {
    const platform::Font before = canvas.SelectFont(CategoryFont(category, canvas));
    platform::Rect inner{r.left + kSampleInset, r.top + kSampleInset, r.right - kSampleInset, r.bottom - kSampleInset};
    canvas.DrawText(inner, services::LoadResString(kStrSample), platform::kTextCentre | kLine);
    // The canvas was handed in with the draw item, so its earlier font is put back before
    // returning.
    canvas.SelectFont(before);
    return;
  }
  std::string text;
  switch (id / 100 * 100) {
    case kFaceStatic: text = FaceText(category); break;
    case kStyleStatic: text = StyleText(category); break;
    default: text = std::to_string(services::CategoryPoints(category)); break;
  }
  platform::Rect inner{r.left + kTextInset, r.top, r.right, r.bottom};
  canvas.DrawText(inner, text, platform::kTextLeft | kLine);
}

void RepaintRow(WindowHandle dialog, int category) {
  for (int base : {kFaceStatic, kStyleStatic, kSizeStatic, kSampleStatic}) {
    platform::InvalidateWindow(platform::DialogItem(dialog, base + category));
  }
}

// ">>": the font dialog on the category's font; the size kept in whole points.
void ChooseCategoryFont(WindowHandle dialog, int category) {
  // A view into the font block, not a copy: writing through it below changes the category's font.
  // The dialog works on its own record, so cancelling leaves the block untouched.
  const auto stored = services::CategoryFontRecord(category);
  platform::FontRecord initial{};
  std::copy(stored.begin(), stored.end(), initial.begin());
  int tenths = 0;
  const std::optional<platform::FontRecord> chosen = platform::ChooseFont(dialog, initial, 0, 0, &tenths);
  if (!chosen) return;
  std::copy(chosen->begin(), chosen->end(), stored.begin());
  // The dialog gives tenths of a point and the division drops the fraction: 105 is stored as 10.
  // CategoryFont takes the height from this size, not from the record.
  services::WriteU16(services::PrintFontBlock().data() + SizeOffset(category), tenths / 10);
  RepaintRow(dialog, category);
}

void LoadFonts(WindowHandle dialog) {
  if (files::ChooseInterchangeFile(dialog, files::kKindPrintFonts - files::kKindInterchangeBase, false) != 1) return;
  platform::InvalidateWindow(dialog);
  for (int k = 0; k < services::kFontCategoryCount; ++k) RepaintRow(dialog, k);
}

// Ids 1 and 2 are the standard OK and Cancel commands, and they end the dialog with 1 and 0.
// Unknown ids also return 1, so each command counts as handled.
std::intptr_t PrintFontsCommand(WindowHandle dialog, int id) {
  if (id >= kChooseButton && id < kChooseButton + services::kFontCategoryCount) {
    ChooseCategoryFont(dialog, id - kChooseButton);
    return 1;
  }
  switch (id) {
    case kSaveFontsButton: files::ChooseInterchangeFile(dialog, files::kKindPrintFonts - files::kKindInterchangeBase, true); return 1;
    case kLoadFontsButton: LoadFonts(dialog); return 1;
    case 1: platform::EndDialog(dialog, 1); return 1;
    case 2: platform::EndDialog(dialog, 0); return 1;
    case services::kHelpCommand: services::OpenHelpTopic(kFontsHelpTopic); return 1;
    default: return 1;
  }
}

std::intptr_t FuentesImpresionDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: services::CentreDialog(m.window); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawFontStatic(*m.drawItem);
      return 1;
    case platform::Msg::Command: return PrintFontsCommand(m.window, m.commandId);
    default: return 0;
  }
}

}  // namespace

int RunPrintFontsDialog(WindowHandle owner) {
  // This has to be a copy; a reference would follow the edits and never differ.
  const services::PrintFontBlockBytes kept = services::PrintFontBlock();
  const int result = services::RunDialogInModalLevel("FuentesImpresion", owner, FuentesImpresionDlgProc);
  const bool accepted = result == 1;
  // The question comes only after a cancel with changes. Any answer but yes keeps the changes,
  // although the dialog was cancelled.
  if (!accepted && services::PrintFontBlock() != kept &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleSecondDefault) == platform::kAnswerYes) {
    services::PrintFontBlock() = kept;
  }
  // Compared after the possible restore, so undone changes set no flags, while changes kept after
  // a cancel do, even though the function then returns 0.
  if (services::PrintFontBlock() != kept) model::Model().modifiedFlags |= kModifiedFontFlags;
  return accepted ? 1 : 0;
}

}  // namespace print
