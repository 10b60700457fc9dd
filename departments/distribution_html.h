#pragma once
// The department distribution as an HTML page for the school's website: a
// page per department of the department print's rows (data kind 149).
#include "platform/types.h"
#include "print/html/html_writer.h"

namespace departments {

// Registers the document of the distribution's HTML data kind with the file layer.
void RegisterDistributionHtml();

// The document: a page per listed department of the department print's rows.
void WriteHtmlDistributionDocument(print::HtmlBytes& out);

// "Salida HTML" of the department print over its rows, with the title of
// the print (a string id).
void ExportDistributionHtml(platform::WindowHandle owner, int titleId);

}  // namespace departments
