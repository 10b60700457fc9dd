#pragma once
// The scanner that the readers of the administration systems' XML exports
// use instead of an XML parser: an element is found by the text of its start
// tag and then by a fixed list of attribute names in a fixed order, each value
// being the raw bytes between its quotes. Tag texts and attribute names come
// from the string table; matching compares bytes (case counts).
#include <cstddef>
#include <cstdint>

namespace files {

// Looks in the n bytes of text, from `from`, for the next element whose
// start tag holds all `count` attributes. The tag is string tagId, its
// attributes the strings tagId + 1 ... tagId + count, each the attribute's
// name, '=' and the opening quote. The attributes must stand in that order
// (others may stand between them); an element that lacks one before its '>'
// is skipped. On success fills starts[i] and lengths[i] and returns the
// position of the closing quote of the last value; n when no element is
// found or a value runs to the end of the text.
std::size_t FindXmlElement(const std::uint8_t* text, std::size_t from, std::size_t n, int tagId, int count,
                           std::size_t* starts, std::size_t* lengths);

// Shortens each of the count values past its trailing blanks (0x20 only).
void TrimValueLengths(const std::uint8_t* text, const std::size_t* starts, int count, std::size_t* lengths);

// Rewrites the bytes in place, front to back: a two-byte UTF-8 letter of the
// Latin-1 range (C2 xx, C3 xx) becomes its single byte, "&apos;" and
// "&quot;" their quote; everything else stays. Returns the new length.
std::size_t DecodeXmlText(std::uint8_t* text, std::size_t length);

// Minutes of the five characters hh:mm (leading blanks allowed); -1 when
// they are below 0 or above 24:00.
int ParseTimeText(const std::uint8_t* text);

}  // namespace files
