#pragma once
// Blank-padded texts of the records and the export files.
#include <string>

namespace data {

inline std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace data
