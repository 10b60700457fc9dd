/*
 * Runs documents through QXmlStreamReader, either for the first error or to build a tree of
 * XmlElement by recursive descent. The reader stops at the first error, and atEnd() is true from
 * then on, which ends the loops here on malformed input too.
 */
#include "platform/testing/xml_check.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace platform::driver {

std::string XmlWellFormedError(std::string_view document) {
  QXmlStreamReader reader(QByteArray(document.data(), static_cast<qsizetype>(document.size())));
  while (!reader.atEnd()) reader.readNext();
  if (!reader.hasError()) return {};
  return QString("%1:%2: %3").arg(reader.lineNumber()).arg(reader.columnNumber()).arg(reader.errorString()).toStdString();
}

namespace {

XmlElement ReadElement(QXmlStreamReader& reader) {
  XmlElement element;
  element.name = reader.name().toString().toStdString();
  for (const QXmlStreamAttribute& a : reader.attributes()) {
    element.attributes.emplace_back(a.name().toString().toStdString(), a.value().toString().toStdString());
  }
  // Expects the reader on a start tag. A nested call consumes its child's end tag, so the next end
  // tag seen here closes this element.
  while (reader.readNext() != QXmlStreamReader::EndElement && !reader.atEnd()) {
    if (reader.isStartElement()) element.children.push_back(ReadElement(reader));
    // Whitespace between child elements is dropped; text x before a child and y after it join as
    // xy.
    if (reader.isCharacters() && !reader.isWhitespace()) element.text += reader.text().toString().toStdString();
  }
  return element;
}

}  // namespace

std::optional<std::string> XmlElement::Attribute(std::string_view attribute) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute) return value;
  }
  return std::nullopt;
}

std::optional<XmlElement> ParseXmlDocument(std::string_view document) {
  QXmlStreamReader reader(QByteArray(document.data(), static_cast<qsizetype>(document.size())));
  std::optional<XmlElement> root;
  while (!reader.atEnd()) {
    // Reading goes on after the root, so that an error behind it also makes the result empty.
    if (reader.readNext() == QXmlStreamReader::StartElement && !root) root = ReadElement(reader);
  }
  if (reader.hasError()) return std::nullopt;
  return root;
}

}  // namespace platform::driver
