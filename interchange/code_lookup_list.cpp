/*
 * Builds, orders and searches tables of fixed-size code entries. Add packs each record into one
 * byte block and puts its number in the view; the sorts rearrange only those numbers, so the bytes
 * stay in file order. Searching and guessing walk the view and give list indexes, which stop
 * matching their entries once the view is sorted again. PresetSearchTextFromName and
 * GuessCodeByName both write the shared search text, but only the first leaves its change there.
 */
#include "interchange/code_lookup_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/text_search.h"
#include "ui/text_search_dialog.h"

namespace interchange {
namespace {

constexpr std::size_t kComparedText = 269;
constexpr std::size_t kGuessedName = 35;
constexpr std::size_t kLongestWord = 25;
constexpr std::size_t kLongestSearchWord = 10;

// A character is a letter when its upper and lower case forms differ, so digits, blanks and
// punctuation end a word.
bool IsLetter1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  return platform::Upper1252(u) != platform::Lower1252(u);
}

std::vector<std::string> WordsOfName(std::string_view name) {
  name = name.substr(0, std::min(name.size(), kGuessedName));
  std::vector<std::string> words;
  std::string word;
  // The loop runs one step past the end so that a word reaching the last character is stored too.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const bool letter = i < name.size() && IsLetter1252(name[i]);
    if (letter) word += name[i];
    // A run of letters is cut at 25 and goes on as a new word: 30 letters give words of 25 and 5.
    if (!letter || word.size() == kLongestWord) {
      if (word.size() >= 2) words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::string_view Field(std::string_view text, int offset, int length) {
  // Offsets outside the text give an empty field; substr would throw for one past the end.
  if (offset < 0 || static_cast<std::size_t>(offset) >= text.size()) return {};
  return text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace

// entrySize must be set, to at least kEntryTextOffset, before the first entry and then stay the
// same, because entry numbers are computed from it. Growing the block can move it, so entry
// pointers and text views obtained earlier must not be used afterwards.
void CodeLookupList::Add(std::string_view code, int link, std::string_view text) {
  const std::size_t start = entries.size();
  // The new entry starts as blanks, which pad a short code or text; longer ones are cut by the
  // copies below.
  entries.resize(start + static_cast<std::size_t>(entrySize), ' ');
  std::uint8_t* entry = entries.data() + start;
  std::memcpy(entry, code.data(), std::min<std::size_t>(code.size(), kEntryCodeWidth));
  services::WriteI32(entry + kEntryLinkOffset, link);
  std::memcpy(entry + kEntryTextOffset, text.data(),
              std::min<std::size_t>(text.size(), static_cast<std::size_t>(entrySize - kEntryTextOffset)));
  view.push_back(static_cast<int>(start / static_cast<std::size_t>(entrySize)));
}

namespace {

std::string_view EntryCode(const std::uint8_t* entry) { return std::string_view(reinterpret_cast<const char*>(entry), kEntryCodeWidth); }
int EntryLink(const std::uint8_t* entry) { return services::ReadI32(entry + kEntryLinkOffset); }
std::string_view EntryText(const std::uint8_t* entry, int entrySize) {
  return std::string_view(reinterpret_cast<const char*>(entry) + kEntryTextOffset,
                          static_cast<std::size_t>(entrySize - kEntryTextOffset));
}

// The course an entry belongs to, for the guess; -1 when the system's
// entries carry none.
int EntryCourse(const std::uint8_t* entry) {
  if (files::SenecaCodesActive() || files::CodesActiveFor(files::kItaca)) return EntryLink(entry);
  return -1;
}

}  // namespace

std::string_view CodeLookupList::Code(int index) const { return EntryCode(Entry(index)); }
int CodeLookupList::Link(int index) const { return EntryLink(Entry(index)); }
std::string_view CodeLookupList::Text(int index) const { return EntryText(Entry(index), entrySize); }

void SortCodeLookupList(CodeLookupList& list, bool alphabetical, bool linkBreaksTies) {
  // The count comes from the stored bytes and not from the view, so any earlier order is
  // discarded.
  const int count = static_cast<int>(list.entries.size() / static_cast<std::size_t>(list.entrySize));
  list.view.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) list.view[static_cast<std::size_t>(i)] = i;
  const auto compareText = [&](int a, int b) {
    const std::string_view ta = EntryText(list.EntryNumber(a), list.entrySize).substr(0, kComparedText);
    const std::string_view tb = EntryText(list.EntryNumber(b), list.entrySize).substr(0, kComparedText);
    return model::CompareTextNoCase(ta.data(), tb.data(), static_cast<int>(std::min(ta.size(), tb.size())));
  };
  const auto before = [&](int a, int b) {
    const int linkA = EntryLink(list.EntryNumber(a));
    const int linkB = EntryLink(list.EntryNumber(b));
    if (!alphabetical && linkA != linkB) return linkA < linkB;
    const int text = compareText(a, b);
    if (text != 0) return text < 0;
    // Equal entries must compare false both ways, which lets the stable sort keep their file
    // order.
    return alphabetical && linkBreaksTies && linkA < linkB;
  };
  std::stable_sort(list.view.begin(), list.view.end(), before);
}

void SortRowsByField(CodeLookupList& rows, int offset, int width, bool descending, bool byWeekday) {
  const int count = static_cast<int>(rows.entries.size() / static_cast<std::size_t>(rows.entrySize));
  rows.view.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows.view[static_cast<std::size_t>(i)] = i;
  if (offset < 0) {
    if (descending) std::reverse(rows.view.begin(), rows.view.end());
    return;
  }
  // The offset counts from the start of the text, so offset 4 reads from byte 24 of the entry.
  // Offset plus width must stay inside the entry, as it is not checked here.
  const auto text = [&](int entry) { return reinterpret_cast<const char*>(rows.EntryNumber(entry)) + kEntryTextOffset + offset; };
  const auto weekday = [](char day) {
    const std::size_t at = std::string_view("LMXJVSD").find(platform::Upper1252(static_cast<unsigned char>(day)));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  };
  const auto compare = [&](int a, int b) {
    if (byWeekday) {
      const int ra = weekday(*text(a));
      const int rb = weekday(*text(b));
      // Two known weekday letters compare by their place in the week: M against J gives 1 - 3 =
      // -2, so M comes first although J precedes it in the alphabet.
      if (ra >= 0 && rb >= 0) return ra - rb;
    }
    return model::CompareTextNoCase(text(a), text(b), width);
  };
  std::stable_sort(rows.view.begin(), rows.view.end(), [&](int a, int b) {
    const int c = compare(a, b);
    // Descending turns the comparison round instead of reversing the result, so equal rows still
    // keep their file order.
    return descending ? c > 0 : c < 0;
  });
}

int SearchCodeList(platform::WindowHandle owner, const CodeLookupList& list, int from, bool searchCode,
                   int textOffset, int textLength) {
  // One buffer serves all rows: the view handed back for a row is valid only until the next row is
  // built.
  std::string searched;
  // A zero byte between code and text: no match runs across the two.
  return ui::FindInRowsWithTitle(owner, ui::kSearchTitlePlain, from, list.Count(), [&](int index) {
    searched.clear();
    if (searchCode) searched.append(list.Code(index)).push_back('\0');
    // textOffset counts from the start of the entry, while Text begins at byte 20, hence the
    // subtraction.
    searched.append(Field(list.Text(index), textOffset - kEntryTextOffset, textLength));
    return std::string_view(searched);
  });
}

void PresetSearchTextFromName(std::string_view name) {
  // The second pass, for three letters, runs only when the first finds nothing: "Ana Paz" gives
  // "Paz", while "Lengua Uno" gives "Lengua" although "Uno" comes later.
  for (std::size_t shortest : {std::size_t{4}, std::size_t{3}}) {
    std::string last;
    std::string word;
    for (std::size_t i = 0; i <= name.size(); ++i) {
      if (i < name.size() && IsLetter1252(name[i])) {
        word += name[i];
        continue;
      }
      if (word.size() >= shortest) last = word;
      word.clear();
    }
    if (!last.empty()) {
      services::CurrentSearchText() = last.substr(0, kLongestSearchWord);
      return;
    }
  }
}

int GuessCodeByName(const CodeLookupList& list, std::string_view name, int textOffset, int textLength, int course) {
  const std::vector<std::string> words = WordsOfName(name);
  std::string& searchText = services::CurrentSearchText();
  // BuildSearchPattern takes no argument, so each word is passed through the shared search text;
  // the user's own text is kept here and put back once the patterns are built.
  const std::string kept = searchText;
  std::vector<services::SearchPattern> patterns;
  for (const std::string& word : words) {
    searchText = word.substr(0, services::kSearchTextMax);
    patterns.push_back(services::BuildSearchPattern());
  }
  searchText = kept;
  int best = -1;
  int bestPoints = 0;
  for (int index = 0; index < list.Count(); ++index) {
    // EntryCourse gives -1 where entries carry no course, so asking for a course then skips every
    // entry and the result is -1.
    if (course >= 0 && EntryCourse(list.Entry(index)) != course) continue;
    // With a course the count starts at 1, enough to beat the initial 0, so the first entry of
    // that course is returned even if no word matches. Without a course at least one word must be
    // found.
    int points = course >= 0 ? 1 : 0;
    const std::string_view text = Field(list.Text(index), textOffset - kEntryTextOffset, textLength);
    // A word adds one point however often the text holds it, but a word repeated in the name has
    // two patterns and adds two.
    for (const services::SearchPattern& pattern : patterns) points += services::SearchFindsIn(pattern, text) ? 1 : 0;
    if (points > bestPoints) {
      best = index;
      bestPoints = points;
    }
  }
  return best;
}

}  // namespace interchange
