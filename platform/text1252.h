#pragma once
// Code pages and folding. Stored text (model records, files) is code page
// 1252; the window layer speaks UTF-8; the old text formats use the OEM code
// page 850. Case and accent folding use fixed tables, so results never depend
// on the machine's locale.
#include <string>
#include <string_view>

namespace platform {

// Code page 1252 bytes to UTF-8. The five bytes 1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number,
// so every byte string survives the round trip.
std::string Utf8From1252(std::string_view bytes);
// UTF-8 to code page 1252. A character 1252 lacks, and every malformed UTF-8
// sequence, becomes the replacement byte.
std::string Cp1252FromUtf8(std::string_view utf8, char replacement = '?');

// OEM code page 850 <-> 1252. A character the target lacks becomes the
// replacement byte; bytes below 0x80 are the same in both.
std::string Cp1252From850(std::string_view oemBytes, char replacement = '?');
std::string Cp850From1252(std::string_view bytes, char replacement = '?');

// Case of one 1252 byte, accented letters included. The sharp s (0xDF) has no
// upper-case byte and stays; the y with diaeresis (0xFF) and 0x9F pair up.
unsigned char Upper1252(unsigned char c);
unsigned char Lower1252(unsigned char c);
std::string UpperCase1252(std::string_view bytes);
std::string LowerCase1252(std::string_view bytes);

// The letter without its accent (0xE1 'a' acute gives 'a', 0xD1 'N' tilde
// gives 'N', 0xC7 'C' cedilla gives 'C'); any other byte is returned as it is.
unsigned char StripAccent1252(unsigned char c);
std::string StripAccents1252(std::string_view bytes);

// Byte-wise comparison after upper-casing both sides: < 0, 0 or > 0.
// A text that is a prefix of the other comes first.
int CompareNoCase1252(std::string_view a, std::string_view b);
bool EqualNoCase1252(std::string_view a, std::string_view b);

// Dictionary order without case: letters compare without their accents
// first ("Álvarez" before "Benito"), Ñ being its own letter after N; other
// characters come before digits and digits before letters; the accents
// break ties (an unaccented letter first). < 0, 0 or > 0; a prefix first.
int CollateNoCase1252(std::string_view a, std::string_view b);

// A file name or path as the user reads it: well-formed UTF-8 as it is, any
// other bytes (an old Latin-1 "café.tod") read as code page 1252.
std::string ShownFileName(std::string_view bytes);

}  // namespace platform
