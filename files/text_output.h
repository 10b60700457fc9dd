#pragma once
// The short byte sequences that the text, HTML and XML writers end their
// lines and tags with, and the test whether an XML tag closes itself.
#include <cstddef>
#include <string_view>

#include "files/file_primitives.h"

namespace files {

// Each writes at the file's position and returns WriteFileChecked's result
// (1, or -1 after its message).
int WriteCrLf(FileHandle file);                  // CR LF
int WriteLf(FileHandle file);                    // LF
int WriteTab(FileHandle file);                   // TAB
int WriteTwoBlanks(FileHandle file);             // two blanks
int WriteQuoteCloseCrLf(FileHandle file);        // "> CR LF
int WriteQuoteSlashCloseCrLf(FileHandle file);   // "/> CR LF

// Scanning text from position to end: 0 when a ">" comes first, 1 when
// "/>" comes first or neither is found.
int IsSelfClosingTag(std::string_view text, std::size_t position, std::size_t end);

}  // namespace files
