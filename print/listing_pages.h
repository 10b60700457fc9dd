#pragma once
// The pages of a printed listing: for each chosen day (period, or the whole
// week) one table whose rows are the chosen elements, printed in strips of
// the columns that fit across the page, each page headed by the day or
// period, the legend of the cell texts and the column labels, each row a
// band as tall as its fullest cell (all as tall as the tallest with "Igual
// altura casillas"), split across pages with its name repeated when it is
// taller than a page.
#include "platform/types.h"

namespace print {

// Prints the listing of the working values on the printer set up, as one
// job named by the job's document name.
void PrintListingPages(platform::WindowHandle owner);

}  // namespace print
