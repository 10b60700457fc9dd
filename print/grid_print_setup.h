#pragma once
// The printer set-up and the page fit that the printed timetables and the
// listings share: the report kind's printer and font (the size and
// orientation a print option record keeps when one font prints everything),
// the extra width and height, then the columns that fit across the page
// beside the label column, with "La fuente elegida es demasiado grande" and
// the question about adjacent pages.
#include <cstdint>

#include "platform/types.h"

namespace print {

struct GridPrinterRequest {
  int reportKind = 0;
  int charsNeeded = 0;          // characters a line needs (the automatic size)
  int lineWidth = 1;            // "Grosor líneas"
  int categoryMask = 1;         // the font categories printed
  std::uint8_t* keptSettings = nullptr;  // the record's size and orientation byte, or none
  int extraWidth = 10;          // "Anchura extra", "Altura extra": 0-10
  int extraHeight = 10;
  int elementKind = 0;          // which font of the report kind
  bool byDayAndPeriod = false;
};
// False when the user cancelled the printer or the font.
bool SetUpGridPrinter(platform::WindowHandle owner, const GridPrinterRequest& request);

enum class GridFit { kFits, kAgain, kEnd };
// The columns across the page and the margin that centres them: kAgain after
// "La fuente elegida es demasiado grande" (no column, or fewer than 20 lines
// on a printed page) or No to the adjacent pages, kEnd after Cancel; the
// printer stays set up only on kFits.
GridFit FitGridAcrossPage(int cellWidth, int columns, int besideGridChars, int& columnsPerPage);

}  // namespace print
