/*
 * Pulls attribute values out of an XML export by comparing bytes, reporting each value as a start
 * and a length inside the caller's buffer. The position FindXmlElement returns can serve as the
 * start of the next search, and n means the end. Trimming works on the reported lengths alone,
 * while decoding rewrites the bytes themselves, so a value's length must be replaced by the one
 * DecodeXmlText returns.
 */
#include "files/xml_scanner.h"

#include <cstring>
#include <string>

#include "services/message_boxes.h"

namespace files {
namespace {

constexpr std::size_t kLongestToken = 39;
constexpr int kMinutesPerDay = 1440;

std::string ScannerToken(int id) {
  std::string token = services::LoadResString(id);
  // Only the first 39 bytes of a longer string take part in the match.
  if (token.size() > kLongestToken) token.resize(kLongestToken);
  return token;
}

// Checks no bounds: the caller makes sure that at + token.size() stays within the text.
bool ScannerTokenAt(const std::uint8_t* text, std::size_t at, const std::string& token) {
  return std::memcmp(text + at, token.data(), token.size()) == 0;
}

// The number at the start of the text as a C library's atoi reads it:
// leading blanks, a sign, then as many digits as follow.
int LeadingDecimal(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int value = 0;
  for (; *text >= '0' && *text <= '9' && value < 100000; ++text) value = value * 10 + (*text - '0');
  return negative ? -value : value;
}

}  // namespace

std::size_t FindXmlElement(const std::uint8_t* text, std::size_t from, std::size_t n, int tagId, int count,
                           std::size_t* starts, std::size_t* lengths) {
  const std::string tag = ScannerToken(tagId);
  // An empty tag would match at every position, so it counts as nothing found.
  if (tag.empty()) return n;
  std::string names[16];
  if (count < 0 || count > 16) return n;
  for (int i = 0; i < count; ++i) names[i] = ScannerToken(tagId + 1 + i);
  for (;;) {
    while (from + tag.size() <= n && !ScannerTokenAt(text, from, tag)) ++from;
    if (from + tag.size() > n) return n;
    from += tag.size();
    bool abandoned = false;
    for (int i = 0; i < count && !abandoned; ++i) {
      const std::string& name = names[i];
      for (;;) {
        if (name.empty() || from + name.size() > n) return n;
        // The tag ended before this attribute turned up: the search for the next start tag resumes
        // just past the '>'.
        if (text[from] == '>') {
          ++from;
          abandoned = true;
          break;
        }
        if (ScannerTokenAt(text, from, name)) break;
        ++from;
      }
      if (abandoned) break;
      from += name.size();
      starts[i] = from;
      while (from < n && text[from] != '"') ++from;
      if (from >= n) return n;
      // from now rests on the closing quote, where the search for the next name begins.
      lengths[i] = from - starts[i];
    }
    if (!abandoned) return from;
  }
}

void TrimValueLengths(const std::uint8_t* text, const std::size_t* starts, int count, std::size_t* lengths) {
  for (int i = 0; i < count; ++i) {
    while (lengths[i] > 0 && text[starts[i] + lengths[i] - 1] == ' ') --lengths[i];
  }
}

std::size_t DecodeXmlText(std::uint8_t* text, std::size_t length) {
  std::size_t out = 0;
  for (std::size_t p = 0; p < length; ++p) {
    const std::uint8_t b = text[p];
    // The last byte is copied as it is, so a lone C2 or C3 there never reads past the end.
    if (p + 1 == length) {
      text[out++] = b;
    } else if (b == 0xC2) {
      text[out++] = text[++p];
    } else if (b == 0xC3) {
      // C3 A9 becomes A9 + 40 = E9, the Latin-1 e with acute accent.
      text[out++] = static_cast<std::uint8_t>(text[++p] + 0x40);
    } else if (b == '&' && p + 5 < length && std::memcmp(text + p, "&apos;", 6) == 0) {
      text[out++] = '\'';
      p += 5;
    } else if (b == '&' && p + 5 < length && std::memcmp(text + p, "&quot;", 6) == 0) {
      text[out++] = '"';
      p += 5;
    } else {
      text[out++] = b;
    }
  }
  return out;
}

int ParseTimeText(const std::uint8_t* text) {
  char copy[6] = {};
  std::memcpy(copy, text, 5);
  // "08:30" gives 8 * 60 + 30 = 510; the third character is skipped whatever it is.
  const int minutes = LeadingDecimal(copy) * 60 + LeadingDecimal(copy + 3);
  return minutes < 0 || minutes > kMinutesPerDay ? -1 : minutes;
}

}  // namespace files
