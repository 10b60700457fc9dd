#pragma once
// The documents of the HTML data kinds, appended to the bytes of the file
// being written, from what the report's output prepared.
#include "print/html/html_writer.h"

namespace print {

void WriteHtmlTimetableDocument(HtmlBytes& out);
void WriteHtmlListingDocument(HtmlBytes& out);
void WriteHtmlSmallTimetables(HtmlBytes& out);
// The listing of ListedUnits() for its chosen elements, which it uses up.
void WriteHtmlBlockUnitListingDocument(HtmlBytes& out);

}  // namespace print
