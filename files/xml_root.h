#pragma once
// Whether an XML text holds its root element whole: the readers of the
// administration systems' exports do not parse XML, so a file cut short
// would read as a smaller export; the root element's closing tag is what
// tells a whole file from a cut one.
#include <cstdint>
#include <span>
#include <string_view>

namespace files {

enum class XmlRoot {
  None,    // the text opens no element: empty, blank or no XML at all
  Open,    // the root element opened and the text ends before it closed
  Closed,  // the root element closed (or was empty, "<root/>")
};

// The state of the text's root element: the first element opened after the
// declaration, processing instructions, comments and the document type.
// The root's own name is followed through the text, nested elements of the
// same name included; what follows its closing tag plays no part.
XmlRoot RootElementState(std::span<const std::uint8_t> text);

// The name of the text's root element; empty when the text opens none.
std::string_view RootElementName(std::span<const std::uint8_t> text);

}  // namespace files
