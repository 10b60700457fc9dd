/*
 * Looks up timetable values by comparing whole start tags in the raw text. The constructor builds
 * the tag of each field beforehand; Find then gives a position that Value or Decimal reads from.
 * The text is not copied, so the caller's buffer must outlive the object.
 */
#include "files/seneca_timetable_text.h"

#include <algorithm>

#include "files/tagged_export.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrDatoTag = 10029;  // "<dato nombre_dato=\""
constexpr std::size_t kLongestTag = 79;

}  // namespace

SenecaTimetableText::SenecaTimetableText(const std::uint8_t* text, std::size_t n) : text_(text), n_(n) {
  for (int id = kSenecaSessionEmployee; id <= kSenecaSessionCourse; ++id) {
    tags_[static_cast<std::size_t>(id - kSenecaSessionEmployee)] =
        (services::LoadResString(kStrDatoTag) + services::LoadResString(id)).substr(0, kLongestTag);
  }
}

std::size_t SenecaTimetableText::Find(int field, std::size_t from, std::size_t to) const {
  const std::string& tag = Tag(field);
  for (std::size_t p = from; p < std::min(to, n_); ++p) {
    if (text_[p] == '<' && MatchTokenAt(text_ + p, tag)) return p + tag.size();
  }
  // Without a match the result is never below the limit, which is what Empty tests for.
  return to + tag.size();
}

std::string_view SenecaTimetableText::Value(std::size_t position) const {
  return {reinterpret_cast<const char*>(text_ + position), TextLengthToTag(text_, position, n_)};
}

// Reading stops at the first character that is not a digit; with no digits at all the result is 0.
long SenecaTimetableText::Decimal(std::size_t p) const {
  while (p < n_ && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\r' || text_[p] == '\n')) ++p;
  bool negative = false;
  if (p < n_ && (text_[p] == '-' || text_[p] == '+')) negative = text_[p++] == '-';
  long value = 0;
  for (; p < n_ && text_[p] >= '0' && text_[p] <= '9'; ++p) value = std::min(value * 10 + (text_[p] - '0'), 1L << 30);
  return negative ? -value : value;
}

}  // namespace files
