#pragma once
// The records of a code table as the code dialogs list them: entries of one
// fixed size (the code, 16 characters; a link, the entry's course or the
// teacher's post; the text shown beside the code) and a view that orders
// them. A list index is an index into the view.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace interchange {

constexpr int kEntryCodeWidth = 16;
constexpr int kEntryLinkOffset = 16;
constexpr int kEntryTextOffset = 20;

struct CodeLookupList {
  int entrySize = kEntryTextOffset;
  std::vector<std::uint8_t> entries;
  std::vector<int> view;  // entry numbers in the order shown

  int Count() const { return static_cast<int>(view.size()); }
  // Appends an entry (in file order) and shows the entries in file order.
  void Add(std::string_view code, int link, std::string_view text);
  // The entry shown at the index, and its fields.
  const std::uint8_t* Entry(int index) const { return EntryNumber(view[static_cast<std::size_t>(index)]); }
  std::string_view Code(int index) const;
  int Link(int index) const;
  std::string_view Text(int index) const;
  // The entry in file order.
  const std::uint8_t* EntryNumber(int entry) const { return entries.data() + static_cast<std::size_t>(entry) * entrySize; }
};

// Rebuilds the view over every entry: by link, then by text; or, when
// alphabetical, by text alone, equal texts by link where linkBreaksTies.
// Equal entries keep their file order. Texts compare without regard to
// case, over at most 269 characters.
void SortCodeLookupList(CodeLookupList& list, bool alphabetical, bool linkBreaksTies);

// Orders rows whose text is a whole record by the field at the offset of
// the record (width characters, without regard to case; a weekday letter by
// the days' order "LMXJVSD" when byWeekday), equal rows in their file
// order; a negative offset keeps the file order. Descending inverts the
// order, the file order included.
void SortRowsByField(CodeLookupList& rows, int offset, int width, bool descending, bool byWeekday);

// Asks for a search text and returns the index of the next entry after
// `from` (before it when searching upward, wrapping, `from` last) whose
// code (when searchCode) or text field holds it; -1 when cancelled or, after
// "No se encuentra", when nothing holds it.
int SearchCodeList(platform::WindowHandle owner, const CodeLookupList& list, int from, bool searchCode,
                   int textOffset, int textLength);

// The search text of a code dialog preset from an element's name: its last
// word of at least four letters, else of three, cut to ten letters; a name
// without one leaves the search text.
void PresetSearchTextFromName(std::string_view name);

// The index of the entry whose text field holds most words (two letters or
// more) of the name, the first on a tie; -1 when none holds any. With a
// course (0 or more) only entries of that course qualify, by their link
// (Séneca, Rayuela and ITACA; the course count being no course); under the
// other systems none.
int GuessCodeByName(const CodeLookupList& list, std::string_view name, int textOffset, int textLength, int course);

}  // namespace interchange
