/*
 * Paints rows of owner-drawn lists in one of three looks, each mapped to a pair of system colours
 * for background and text. The row background comes first, since it fills the whole rectangle and
 * selects the list font; the cell functions then draw over it, setting text colour and back mode
 * again for their own text.
 */
#include "units/dialogs/element_cells.h"

#include "model/model.h"
#include "platform/text1252.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"

namespace units {
namespace {

using platform::SysColour;

platform::ColourRef BackgroundOf(RowLook look) {
  switch (look) {
    case RowLook::Selected: return platform::SystemColour(SysColour::Highlight);
    case RowLook::Highlighted: return platform::SystemColour(SysColour::InfoBackground);
    default: return platform::SystemColour(SysColour::Window);
  }
}

platform::ColourRef TextOf(RowLook look) {
  switch (look) {
    case RowLook::Selected: return platform::SystemColour(SysColour::HighlightText);
    case RowLook::Highlighted: return platform::SystemColour(SysColour::InfoText);
    default: return platform::SystemColour(SysColour::WindowText);
  }
}

constexpr unsigned kCellFormat = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix;

}  // namespace

void PaintRowBackground(platform::Canvas& canvas, const platform::Rect& row, RowLook look) {
  // The rows' cells are laid out in the list font's measures (ElementLists),
  // so their text is painted in it.
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.FillRect(row, platform::SolidBrush(BackgroundOf(look)));
  canvas.SetTextColour(TextOf(look));
  canvas.SetBackMode(platform::BackMode::Transparent);
}

void DrawRowText(platform::Canvas& canvas, platform::Rect cell, std::string_view text, RowLook look) {
  // Set again for this cell because an element cell drawn before it may have left its own colours
  // and an opaque back mode on the canvas.
  canvas.SetTextColour(TextOf(look));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(cell, platform::Utf8From1252(text), kCellFormat);
}

void DrawElementCell(platform::Canvas& canvas, platform::Rect cell, int kind, int element, std::string_view text,
                     RowLook look) {
  canvas.SetTextColour(TextOf(look));
  canvas.SetBackMode(platform::BackMode::Transparent);
  // A selected row keeps its highlight, so element colours aren't even asked for. When some are
  // set, the back mode turns opaque, as otherwise the element's background colour wouldn't show
  // behind the text.
  if (look != RowLook::Selected &&
      ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) >= 0) {
    canvas.SetBackMode(platform::BackMode::Opaque);
  }
  canvas.DrawText(cell, platform::Utf8From1252(text), kCellFormat);
}

}  // namespace units
