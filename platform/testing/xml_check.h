#pragma once
// A strict XML parser's verdict on a document the program wrote, and the
// document's elements as that parser reads them.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::driver {

// The first error a strict parser finds in the document's bytes (decoded by
// its declared encoding), with the line and column; empty when the document
// is well formed.
std::string XmlWellFormedError(std::string_view document);

// An element with its attributes in document order, its own text (UTF-8,
// entities and character references resolved) and its child elements.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<XmlElement> children;
  // The attribute's value; nothing when the element has no such attribute.
  std::optional<std::string> Attribute(std::string_view attribute) const;
};
// The root element of the document; nothing when it is not well formed.
std::optional<XmlElement> ParseXmlDocument(std::string_view document);

}  // namespace platform::driver
