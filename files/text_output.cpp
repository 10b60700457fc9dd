/*
 * Sends fixed byte strings to a file through one helper and scans a tag's text for how it closes.
 */
#include "files/text_output.h"

#include <algorithm>
#include <cstdint>

namespace files {
namespace {

int Write(FileHandle file, std::string_view bytes) {
  return WriteFileChecked(file, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

}  // namespace

int WriteCrLf(FileHandle file) { return Write(file, "\r\n"); }
int WriteLf(FileHandle file) { return Write(file, "\n"); }
int WriteTab(FileHandle file) { return Write(file, "\t"); }
int WriteTwoBlanks(FileHandle file) { return Write(file, "  "); }
int WriteQuoteCloseCrLf(FileHandle file) { return Write(file, "\">\r\n"); }
int WriteQuoteSlashCloseCrLf(FileHandle file) { return Write(file, "\"/>\r\n"); }

// The end is cut to the text's length, so a larger one is harmless. A "/" counts only when ">"
// follows within the range: "a/b>" gives 0, "a/>" gives 1.
int IsSelfClosingTag(std::string_view text, std::size_t position, std::size_t end) {
  end = std::min(end, text.size());
  for (std::size_t at = position; at < end; ++at) {
    if (text[at] == '>') return 0;
    if (text[at] == '/' && at + 1 < end && text[at + 1] == '>') return 1;
  }
  return 1;
}

}  // namespace files
