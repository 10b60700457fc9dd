#pragma once
// The documents of the HTML data kinds, appended to the bytes of the file
// being written, from what the report's output prepared.
#include <string_view>

#include "print/html/html_writer.h"

namespace print {

void WriteHtmlTimetableDocument(HtmlBytes& out);
void WriteHtmlListingDocument(HtmlBytes& out);
void WriteHtmlSmallTimetables(HtmlBytes& out);
// The listing of ListedUnits() for its chosen elements, which it uses up.
void WriteHtmlBlockUnitListingDocument(HtmlBytes& out);
// The department distribution: a page per department of the department
// print's rows.
void WriteHtmlDistributionDocument(HtmlBytes& out);
// The text split at its line feeds (carriage returns left out), each line
// escaped, "<br>" between lines.
void WriteHtmlTextLines(HtmlBytes& out, std::string_view cp1252);

}  // namespace print
