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

}  // namespace platform::driver
