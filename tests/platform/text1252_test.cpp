#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/text1252.h"

namespace platform {
namespace {

struct Pair {
  const char* utf8;
  const char* cp1252;
};

TEST(Text1252, SpanishTextRoundTripsBetween1252AndUtf8) {
  const Pair cases[] = {{"Miércoles", "Mi\xE9rcoles"},
                        {"Ñ", "\xD1"},
                        {"1º ESO", "1\xBA ESO"},
                        {"€", "\x80"},
                        {"¿Sí? «ü»", "\xBFS\xED? \xAB\xFC\xBB"},
                        {"“x”–…", "\x93x\x94\x96\x85"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8From1252(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Cp1252FromUtf8(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(Text1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Cp1252FromUtf8(Utf8From1252(all)), all);
}

TEST(Text1252, CharactersOutside1252AndMalformedUtf8BecomeTheReplacement) {
  EXPECT_EQ(Cp1252FromUtf8("a\xE2\x94\x80z"), "a?z");          // box drawing line
  EXPECT_EQ(Cp1252FromUtf8("\xF0\x9F\x98\x80"), "?");           // emoji, 4 bytes
  EXPECT_EQ(Cp1252FromUtf8("a\xC3"), "a?");                      // cut short
  EXPECT_EQ(Cp1252FromUtf8("\xC0\xAF!", '_'), "__!");               // overlong '/'
  EXPECT_EQ(Cp1252FromUtf8("\xED\xA0\x80", '_'), "___");         // surrogate
  EXPECT_EQ(Cp1252FromUtf8("\xC2\x80"), "?");                    // C1 control 1252 uses for the euro
}

TEST(Text1252, Oem850ConvertsBothWays) {
  const Pair cases[] = {{"\xA5\xA0\x82\xA7\xA6", "\xD1\xE1\xE9\xBA\xAA"},  // Ñ á é º ª
                        {"\x9A\x81\x87\x80", "\xDC\xFC\xE7\xC7"},          // Ü ü ç Ç
                        {"Plain 123", "Plain 123"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252From850(c.utf8), c.cp1252);
    EXPECT_EQ(Cp850From1252(c.cp1252), c.utf8);
  }
  EXPECT_EQ(Cp1252From850("\xC4\xB3"), "??");  // box drawing has no 1252 byte
  EXPECT_EQ(Cp850From1252("\x80"), "?");        // the euro has no 850 byte
}

TEST(Text1252, CaseFoldingCoversAccentedLettersOnly) {
  EXPECT_EQ(UpperCase1252("mi\xE9rcoles \xF1 \xE7 \xFF \x9A"), "MI\xC9RCOLES \xD1 \xC7 \x9F \x8A");
  EXPECT_EQ(LowerCase1252("MI\xC9RCOLES \xD1 \x9F"), "mi\xE9rcoles \xF1 \xFF");
  // Signs that sit among the letters keep their byte.
  EXPECT_EQ(Upper1252(0xF7), 0xF7);  // division sign
  EXPECT_EQ(Lower1252(0xD7), 0xD7);  // multiplication sign
  EXPECT_EQ(Upper1252(0xDF), 0xDF);  // sharp s
  EXPECT_EQ(Upper1252(0xBA), 0xBA);  // ordinal indicator
}

TEST(Text1252, CompareIgnoresCaseWithTheFixedTable) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {{"espa\xF1ol", "ESPA\xD1OL", 0},
               {"\xE1rbol", "\xC1RBOL", 0},
               {"abc", "ABD", -1},
               {"ab", "AB ", -1},
               {"zeta", "\xC1rbol", -1},  // byte order: accented letters after Z
               {"", "", 0}};
  for (const auto& c : cases) {
    const int r = CompareNoCase1252(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ(EqualNoCase1252(c.a, c.b), c.sign == 0);
  }
}

TEST(Text1252, AccentsAreStrippedToTheBaseLetter) {
  EXPECT_EQ(StripAccents1252("\xC1\xC9\xCD\xD3\xDA\xDC\xD1\xC7 \xE1\xE8\xEE\xF6\xF9\xF1\xE7\xFF"),
            "AEIOUUNC aeiouncy");
  EXPECT_EQ(StripAccents1252("\xC6\xD7\xDF\xBA"), "\xC6\xD7\xDF\xBA");  // not accented letters
}

TEST(Text1252, CollationSortsAccentedLettersWithTheirBaseLetter) {
  const auto cp = [](std::string_view utf8) { return Cp1252FromUtf8(utf8); };
  EXPECT_LT(CollateNoCase1252(cp("Álvarez"), cp("Benito")), 0);
  EXPECT_GT(CollateNoCase1252(cp("Zapata"), cp("Álvarez")), 0);
  EXPECT_LT(CollateNoCase1252(cp("Nuño"), cp("Ñaño")), 0);   // Ñ is a letter after N
  EXPECT_LT(CollateNoCase1252(cp("Ñaño"), cp("Oscar")), 0);
  EXPECT_LT(CollateNoCase1252("9B", "AB"), 0);                // digits before letters
  EXPECT_LT(CollateNoCase1252("A B", "AB"), 0);               // a blank before both
  EXPECT_EQ(CollateNoCase1252("lopez", "LOPEZ"), 0);
  EXPECT_LT(CollateNoCase1252(cp("Lopez"), cp("López")), 0);  // the accent breaks the tie
  EXPECT_LT(CollateNoCase1252("Ana", "Anabel"), 0);
}

// File names: UTF-8 stays; anything malformed is read byte by byte as 1252.
TEST(Text1252, FileNamesShowUtf8AsItIsAndOtherBytesAs1252) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xC3\xA9.tod", "café.tod"},        // UTF-8
      {"caf\xE9.tod", "café.tod"},             // Latin-1
      {"a\xC3", "aÃ"},                         // cut short
      {"\xC0\xAF", "À¯"},                      // overlong '/'
      {"\xED\xA0\x80", "í\xC2\xA0€"},          // a surrogate
      {"\xF4\x90\x80\x80", "ô\xC2\x90€€"},       // past U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a 4-byte character
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ShownFileName(bytes), shown) << bytes;
}

}  // namespace
}  // namespace platform

