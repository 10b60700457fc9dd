#pragma once
// The pages of a printed listing: for each chosen day (period, or the whole
// week) one table whose rows are the chosen elements, printed in strips of
// the columns that fit across the page, each page headed by the day or
// period, the legend of the cell texts and the column labels, each row a
// band as tall as its fullest cell (all as tall as the tallest with "Igual
// altura casillas"), split across pages with its name repeated when it is
// taller than a page.
#include <string>

#include "platform/types.h"

namespace print {

// Prints the listing of the working values on the printer set up, as one
// job named by the job's document name.
void PrintListingPages(platform::WindowHandle owner);

// The label over the column of a cell (UTF-8).
std::string ListingColumnLabel(int cell);
// The text of an element's name column: its name cut to the kind's width,
// or its abbreviation with level when the width is below 12 characters and
// "Imprimir nombre y abreviatura" is off (code page 1252).
std::string ListingElementName(int element);
// "Día: " and the day, or "Hora: " and the period, over a table of the
// listings by day or by period; empty for the listing by day and period.
std::string ListingHeadingLine(int table);

}  // namespace print
