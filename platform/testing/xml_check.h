#pragma once
// A strict XML parser's verdict on a document the program wrote.
#include <string>
#include <string_view>

namespace platform::driver {

// The first error a strict parser finds in the document's bytes (decoded by
// its declared encoding), with the line and column; empty when the document
// is well formed.
std::string XmlWellFormedError(std::string_view document);

}  // namespace platform::driver
