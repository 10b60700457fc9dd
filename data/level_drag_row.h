#pragma once
// The floating row (ProgDatCasNivTip) that follows the mouse while a level or
// type is dragged inside the list of "Mover niveles" or "Mover tipos".
#include <string>

#include "platform/types.h"

namespace data {

// A hidden floating row inside the list (id 1000); kNoWindow when it cannot
// be made.
platform::WindowHandle CreateDragRow(platform::WindowHandle list);
// Shows the row with `text` (code page 1252) over `rect` of the list's rows,
// or moves it there when shown.
void ShowDragRow(platform::WindowHandle row, const platform::Rect& rect, const std::string& text);
void HideDragRow(platform::WindowHandle row);

}  // namespace data
