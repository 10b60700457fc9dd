#pragma once
// The text services of the XML documents the program writes: the stored
// code page 1252 text as UTF-8 or as ISO-8859-1 with the markup characters
// escaped, abbreviations turned into identifier tokens, and the checks run
// before a document whose receivers need unique abbreviations and names or
// the times of every class period.
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Appends code page 1252 text as UTF-8 through the real code page table
// (0x80 gives the euro sign, E2 82 AC). Control bytes below 0x20 other than
// TAB, LF and CR are dropped: XML allows none of them.
void WriteUtf8Text(std::string& out, std::string_view text);
// The same with "&", "<" and ">" written as entities; in an attribute value
// (quoted with double quotes) the double quote too.
void WriteXmlEscapedUtf8(std::string& out, std::string_view text, bool inAttribute = false);
// Appends code page 1252 text to a document declared ISO-8859-1: Latin-1
// bytes unchanged, "&", "<" and ">" as entities, the characters that only
// code page 1252 has (0x80-0x9F) as character references ("&#8364;") and
// the control bytes dropped as above.
void WriteXmlEscapedLatin1(std::string& out, std::string_view text);

// The text in identifier characters: letters, digits, "-", "." and "_"
// stay, the Spanish accented vowels and the letter N with tilde lose their
// marks, anything else becomes "_" ("1º A" gives "1__A"). Same length.
std::string MakeXmlIdentifier(std::string_view text);

// A stored text field of `width` bytes up to its first zero byte, without
// its leading and trailing blanks.
std::string TrimmedField(const std::uint8_t* field, int width);

// Checks that the groups, the rooms and the teachers (not the placeholder
// room and teacher) have distinct abbreviations and names, in display
// order. A repeated abbreviation (compared as identifiers when asked) stops
// the export with 5422 when compared as identifiers, else asks whether to
// go on; a repeated name always asks. 0 to go on, else 1.
int CheckDuplicateElementTexts(bool asIdentifiers);

// 1 when some class cell has neither a day time range nor a general time
// range for its period (start below end), else 0.
int HasIncompletePeriodTimes();

// The times of a class cell: the day's own range when its start is below
// its end, else the general range of the period; `valid` when the chosen
// start is below the chosen end.
struct CellTimes {
  int start = 0;
  int end = 0;
  bool valid = false;
};
CellTimes CellTimesOf(int day, int period);

}  // namespace files
