#pragma once
// One document per element: a print job that ends its document at each new
// element (a department, say) and begins another named after it, so that
// every element reaches the spooler, or its own PDF file, apart. The option
// belongs to the job being set up; the reports that honour it read it.
#include <string_view>

namespace services {

// The option of the job being set up (off until the title dialog turns it
// on for a report that offers it).
bool& DocumentPerElement();

// Ends the page in progress with the footer mode and the document, and
// begins a new document under the name with its first page, whose header
// has no title; the page count of the progress dialog goes on. A job
// printing to a PDF file writes the new document beside it, the name
// appended to the file's stem. Nonzero when the job must stop.
int BeginElementDocument(std::string_view documentName, int footerMode);

}  // namespace services
