// The XML scanner of the administration imports: elements found by their
// start tag and ordered attributes, values trimmed and decoded, clock times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/xml_scanner.h"

namespace {

constexpr int kCourseTag = 10880;  // "<curso ": codigo, abreviatura, nombre_cas, nombre_val

std::vector<std::uint8_t> ScannedBytes(const std::string& text) { return {text.begin(), text.end()}; }

// The codigo of every course the scanner finds, in order.
std::vector<std::string> Codes(const std::string& text) {
  const std::vector<std::uint8_t> bytes = ScannedBytes(text);
  std::vector<std::string> codes;
  std::size_t starts[4] = {};
  std::size_t lengths[4] = {};
  for (std::size_t at = 0;;) {
    at = files::FindXmlElement(bytes.data(), at, bytes.size(), kCourseTag, 4, starts, lengths);
    if (at >= bytes.size()) return codes;
    codes.emplace_back(text.substr(starts[0], lengths[0]));
  }
}

TEST(XmlScannerTest, ElementsNeedEveryAttributeInOrderBeforeTheirEnd) {
  const struct {
    const char* text;
    std::vector<std::string> codes;
  } cases[] = {
      {R"(<curso codigo="A" abreviatura="a" nombre_cas="x" nombre_val="y"/><curso codigo="B" abreviatura="b" nombre_cas="" nombre_val=""/>)",
       {"A", "B"}},
      // One attribute missing before '>': passed over, the next one found.
      {R"(<curso codigo="A" abreviatura="a" nombre_cas="x"/><curso codigo="B" abreviatura="b" nombre_cas="" nombre_val=""/>)", {"B"}},
      // Another order: skipped after its '>'.
      {R"(<curso abreviatura="a" codigo="A" nombre_cas="x" nombre_val="y">)", {}},
      // Other attributes between, and a name that ends a longer one.
      {R"(<curso id="7" xcodigo="C" abreviatura="c" extra="1" nombre_cas="x" nombre_val="y">)", {"C"}},
      // A '>' inside an earlier value does not end the tag.
      {R"(<curso codigo="a>b" abreviatura="c" nombre_cas="x" nombre_val="y">)", {"a>b"}},
      // A value cut by the end of the text ends the scan.
      {R"(<curso codigo="A" abreviatura="a" nombre_cas="x" nombre_val="y)", {}},
      // Case counts.
      {R"(<CURSO codigo="A" abreviatura="a" nombre_cas="x" nombre_val="y">)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Codes(c.text), c.codes);
  }
}

TEST(XmlScannerTest, TrimmingTakesOnlyTrailingBlanks) {
  const std::vector<std::uint8_t> text = ScannedBytes("ab  \t  |    |x");
  const std::size_t starts[] = {0, 8, 13};
  std::size_t lengths[] = {7, 4, 1};
  files::TrimValueLengths(text.data(), starts, 3, lengths);
  EXPECT_EQ(lengths[0], 5u);  // the tab stays
  EXPECT_EQ(lengths[1], 0u);
  EXPECT_EQ(lengths[2], 1u);
}

TEST(XmlScannerTest, DecodingKeepsTheLatinOneBytesAndTheTwoQuotes) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"M\xC3\xA9xico \xC2\xBA", "M\xE9xico \xBA"},
      {"&apos;a&apos; &quot;b&quot;", "'a' \"b\""},
      {"&amp; &lt;", "&amp; &lt;"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // three-byte forms stay
      {"fin\xC3", "fin\xC3"},            // a lone last C3 stays
      {"&quot", "&quot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::vector<std::uint8_t> bytes = ScannedBytes(c.in);
    const std::size_t length = files::DecodeXmlText(bytes.data(), bytes.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)), c.out);
  }
}

TEST(XmlScannerTest, ClockTimesUpToMidnight) {
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"08:05", 485}, {"08:30", 510}, {"24:00", 1440}, {"24:01", -1}, {" 9:15", 555}, {"-1:00", -1}, {"ab:cd", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(files::ParseTimeText(reinterpret_cast<const std::uint8_t*>(c.text)), c.minutes);
  }
}

}  // namespace
