#pragma once
// Fixed-width texts of the byte-exact records, and chains of length-prefixed
// pieces.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace services {

// Copies text into field and fills the rest of the field with blanks; writes
// no terminating zero. A text longer than the field is cut at its width.
void PadWithBlanks(std::string_view text, std::span<std::uint8_t> field);

// A UTF-8 text cut to its first count characters (code points, not bytes).
std::string FirstCodePoints(std::string_view utf8, int count);
// The characters (code points, not bytes) of a UTF-8 text.
int CodePointCount(std::string_view utf8);

// True when the first five bytes are all blanks.
bool IsFiveBlanks(std::span<const std::uint8_t> text);

// The last four digits of the number, zero-padded, and a zero byte (5 bytes).
void FiveDigitText(std::span<std::uint8_t, 5> destination, int number);
// The last five digits of the number, zero-padded, and a zero byte (6 bytes).
void ZeroPaddedText5(std::span<std::uint8_t, 6> destination, int number);

// Bytes of a chain of pieces (each starting with a length byte that counts the
// whole piece) up to and including its end byte (5 or less, or 4 or less for
// the second form). A chain that runs past the buffer gives the buffer's size.
std::size_t StringBlockLength(std::span<const std::uint8_t> chain);
std::size_t StringBlockLength4(std::span<const std::uint8_t> chain);

// Index 0..5 of the timetable extension (".to3" .. ".tod", any case) that ends
// the path; -1 for none or a path shorter than four characters.
int TimetableExtensionIndex(std::string_view path);

}  // namespace services
