/*
 * Turns elements, group levels and unit entries into the short texts and values that timetable
 * output needs, and works out where a text breaks into lines. CellItemText chooses between a
 * display number and ElementTextForWidth, which takes the abbreviation or the name by the width.
 * NextPrintEntry walks a unit: the caller passes the same position again until it returns false.
 * The texts stay in code page 1252; CountCharsThatFit converts to UTF-8 only to measure.
 */
#include "print/output_texts.h"

#include <algorithm>
#include <cstring>

#include "model/lists/entry_walk.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/text1252.h"

namespace print {
namespace {

// A negative length gives an empty text, and a length beyond the text leaves it as it is, without
// padding.
std::string Cut(const char* text, int length) {
  std::string s(text);
  s.resize(std::min<std::size_t>(s.size(), static_cast<std::size_t>(std::max(0, length))));
  return s;
}

// The byte must be unsigned: as a negative char, ñ (0xF1) would fail the last test. The OR with
// 0x20 folds capitals onto small letters.
bool IsAlphanumeric(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c >= 0xC0; }

}  // namespace

std::string GetElementAbbrevLevelCut(int kind, int element, int length) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  return Cut(text, std::min(length, kMaxAbbreviationLevel));
}

std::string GetElementNameCut(int kind, int element, int length) {
  const std::uint8_t* name = model::Name(model::ElementRecordAt(kind, element));
  const std::string text(reinterpret_cast<const char*>(name), model::kNameLength);
  return Cut(text.c_str(), std::min(length, kMaxNameLength));
}

bool SubjectDiffersFromPrevious(int previous, int subject, bool sameHidden) {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  // The range checks come before the comparison so that no record is looked up for an index
  // outside the subjects.
  if (!sameHidden || previous < 0 || previous >= subjects || subject < 0 || subject >= subjects) return true;
  return std::memcmp(model::Abbreviation(model::SubjectRecord(previous)), model::Abbreviation(model::SubjectRecord(subject)),
                     model::kAbbreviationLength) != 0;
}

std::string ElementTextForWidth(int kind, int element, int width) {
  return width < kMaxAbbreviationLevel + 1 ? GetElementAbbrevLevelCut(kind, element, width)
                                           : GetElementNameCut(kind, element, width);
}

std::string CellItemText(int itemKind, int element, int width) {
  // Item kind 6 gives kind 2; its element at order position 0 prints as "(1)", whatever the width.
  const int kind = itemKind & 3;
  if (itemKind >= 4) return "(" + std::to_string(model::OrderPositionOf(kind, element) + 1) + ")";
  return ElementTextForWidth(kind, element, std::min(width, kMaxNameLength));
}

std::string GetGroupLevelNameCut(int group, int length) {
  constexpr int kLongestLevelName = 32;
  constexpr std::size_t kLevelCodeLength = 5;
  length = std::min(length, kLongestLevelName);
  if (length <= 0) return {};
  std::string field(static_cast<std::size_t>(length), ' ');
  // A group out of range still fills its column with blanks, so the text after it stays aligned.
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return field;
  const std::uint8_t* label = model::LabelAt(model::kGroups, model::Level(model::ElementRecordAt(model::kGroups, group)));
  // The label's first byte is its length. A label of 8 characters loses the code and leaves 3; one
  // of exactly 5 stays whole.
  std::string text(reinterpret_cast<const char*>(label + 1), label[0]);
  if (text.size() > kLevelCodeLength) text.erase(0, kLevelCodeLength);
  field.replace(0, std::min(text.size(), field.size()), text.substr(0, field.size()));
  return field;
}

bool NextPrintEntry(model::ConstWords& at, PrintEntry& entry) {
  const std::uint8_t* end = model::ListTableEnd(at);
  if (!model::CanRead(at, end, model::kEntryFixedWords + 1) || model::WordAt(at, 0) == model::kEndWord) return false;
  entry.words = at;
  entry.room = model::EntryRoom(at);
  entry.subject = model::EntrySubject(at);
  entry.teacher = model::EntryTeacher(at);
  entry.groups = model::FirstEntryWithGroups(const_cast<model::Words>(at));
  entry.groupKinds = 0;
  for (model::ConstWords g = entry.groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    // Numbers out of range don't count in groupKinds but remain in the list that entry.groups
    // points to, so a reader of that list must check them too.
    if (group >= model::ElementCountOfKind(model::kGroups)) continue;
    entry.groupKinds |= model::IsMultipleGroup(group) ? 2 : 1;
  }
  // The position moves last, because everything above reads the entry through it.
  at = model::SkipEntry(at, end);
  return true;
}

int CountCharsThatFit(std::string_view text, const platform::Canvas& canvas, int width) {
  const auto fits = [&](std::size_t n) {
    return canvas.TextExtent(platform::Utf8From1252(std::string(text.substr(0, n)))).width <= width;
  };
  // The last break that fitted. With room for 8 equal characters, "uno dos tres" remembers 3, then
  // 7, fails at 12 and returns 7; the blank at 7 is left for the caller to skip.
  int remembered = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\0';
    const bool lineEnd = c == '\0' || c == '\r' || c == '\n';
    if (!lineEnd && c != ' ' && c != '\t') continue;
    if (i > 0 && fits(i)) {
      remembered = static_cast<int>(i);
    } else if (i > 0) {
      if (remembered > 0) return remembered;
      // No break fits: after the last sign that fits, else as many as fit.
      for (std::size_t n = i; n >= 2; --n) {
        // n is a length, so the sign tested is the last one kept: "ab-cdef" with room for 4
        // characters returns 3.
        if (!IsAlphanumeric(static_cast<unsigned char>(text[n - 1])) && fits(n)) return static_cast<int>(n);
      }
      for (std::size_t n = i - 1; n >= 1; --n) {
        if (fits(n)) return static_cast<int>(n);
      }
      return static_cast<int>(text.size());
    }
    // An empty text, or one that starts with a line end, gives 0, so the caller has to step over
    // line ends itself.
    if (lineEnd) return remembered;
  }
  return remembered;
}

std::size_t TrimTrailingBlanks(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text.size();
}

std::size_t TrimBlanks(std::string& text) {
  TrimTrailingBlanks(text);
  text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
  return text.size();
}

}  // namespace print
