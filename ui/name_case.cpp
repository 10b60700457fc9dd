/*
 * Finds names whose upper and lower case differs from the style of their kind. The first word of
 * two or more letters that is not a short word sets the style by its second letter, and
 * FindNameWithOddCase then looks for the next name that departs from it. Names are handled as code
 * page 1252 bytes, and whatever LetterCase does not count as a letter separates words.
 */
#include "ui/name_case.h"

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace ui {
namespace {

constexpr int kFirstShortWord = 9100;
constexpr int kLastShortWord = 9156;
constexpr int kNameOffset = 5;
constexpr int kNameLength = 35;
// Upper- and lower-case accented letters of code page 1252 that names use.
constexpr std::string_view kUpperAccented = "\xC0\xC1\xC2\xC7\xC8\xC9\xCA\xCC\xCD\xCE\xD1\xD2\xD3\xD4\xD9\xDA\xDB";
constexpr std::string_view kLowerAccented = "\xE0\xE1\xE2\xE7\xE8\xE9\xEA\xEC\xED\xEE\xF1\xF2\xF3\xF4\xF9\xFA\xFB";

// Loaded once, at first use, and converted to the code page of the names so that the two can be
// compared.
const std::vector<std::string>& ShortWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (int id = kFirstShortWord; id <= kLastShortWord; ++id) {
      list.push_back(platform::Cp1252FromUtf8(services::LoadResString(id)));
    }
    return list;
  }();
  return words;
}

bool IsShortWord(std::string_view word) {
  for (const std::string& w : ShortWords()) {
    if (platform::EqualNoCase1252(word, w)) return true;
  }
  return false;
}

// The words of the element's name that are not short words.
std::vector<std::string> NameWords(int kind, int element) {
  const char* name = reinterpret_cast<const char*>(model::ElementRecordAt(kind, element)) + kNameOffset;
  std::vector<std::string> words;
  std::string word;
  // Runs one step past the field with a zero, so that a word ending at its last byte is still
  // stored.
  for (int i = 0; i <= kNameLength; ++i) {
    const unsigned char c = i < kNameLength ? static_cast<unsigned char>(name[i]) : 0;
    if (c != 0 && LetterCase(c) != 0) {
      word += static_cast<char>(c);
      continue;
    }
    if (!word.empty() && !IsShortWord(word)) words.push_back(word);
    word.clear();
  }
  return words;
}

// For rooms and teachers, position 0 is left out of both the style and the search.
int FirstPosition(int kind) { return kind == model::kRooms || kind == model::kTeachers ? 1 : 0; }

// The case of the second letter of the first long word of the kind's names.
int NameStyle(int kind, int* first) {
  for (int p = FirstPosition(kind); p < model::ElementCountOfKind(kind); ++p) {
    for (const std::string& word : NameWords(kind, model::ElementAtOrderPosition(kind, p))) {
      if (word.size() < 2) continue;
      *first = p;
      // Words hold only letters, so this is 1 or -1; 0 is left to mean that no style was found.
      return LetterCase(static_cast<unsigned char>(word[1]));
    }
  }
  return 0;
}

bool BreaksStyle(int kind, const std::string& word, int style) {
  // A teacher's words must start with a capital whatever the style; for other kinds the first
  // letter is free.
  if (kind == model::kTeachers && LetterCase(static_cast<unsigned char>(word[0])) < 0) return true;
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (LetterCase(static_cast<unsigned char>(word[i])) != style) return true;
  }
  return false;
}

}  // namespace

int LetterCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return 1;
  if (c >= 'a' && c <= 'z') return -1;
  if (kUpperAccented.find(static_cast<char>(c)) != std::string_view::npos) return 1;
  if (kLowerAccented.find(static_cast<char>(c)) != std::string_view::npos) return -1;
  return 0;
}

// Returns the order position of the odd name, or -1 if there is none; first receives the position
// of the name that set the style, or -1.
int FindNameWithOddCase(int kind, int after, int* first) {
  *first = -1;
  const int style = NameStyle(kind, first);
  const int count = model::ElementCountOfKind(kind);
  if (style == 0 || count <= 0) return -1;
  for (int step = 1; step <= count; ++step) {
    // The search wraps round and checks the starting position last: with 10 names and after at 7
    // it goes 8, 9, 0 and on to 7. The second remainder keeps a negative start in range.
    const int p = ((after + step) % count + count) % count;
    if (p < FirstPosition(kind)) continue;
    for (const std::string& word : NameWords(kind, model::ElementAtOrderPosition(kind, p))) {
      if (BreaksStyle(kind, word, style)) return p;
    }
  }
  return -1;
}

}  // namespace ui
