#pragma once
// Walking the variable sections of a file image held in memory. Every step is
// checked against the end of the image in 64-bit arithmetic; a walk that would
// pass the end, a wrong marker or a count out of bounds gives the message id
// of the fault and measures nothing further. Nothing here shows a message or
// touches the model: the callers decide.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "model/records/table_registry.h"

namespace files {

using ConstBytes = std::span<const std::uint8_t>;

// Message ids of the faults the walks report.
constexpr int kMsgDataError = 164;        // "Error de datos"
constexpr int kMsgTooManyElements = 159;  // "Error de datos" (groups, teachers)

// The largest element numbers met in the entry lists and teacher class lists
// (-1 when none), and the largest block number named by a class list.
struct ElementNumberMaxima {
  int subject = -1;
  int group = -1;
  int room = -1;
  int teacher = -1;
  int classListBlock = -1;
};

// The sections found, by the table registry slot they load into (the
// element records, the lists and the notes), and the NameList, which has no
// slot of its own.
struct SectionMeasure {
  std::array<std::size_t, model::kTableSlotCount> lengths{};
  std::array<std::size_t, model::kTableSlotCount> starts{};  // offsets in the image
  std::size_t nameListStart = 0;
  std::size_t nameListLength = 0;
  std::array<int, 4> codeCounts{};                    // code records per kind
  ElementNumberMaxima maxima;
  std::int64_t blockCount = 0;  // records found (replaces the stored count)
  std::int64_t unitCount = 0;
  std::size_t end = 0;          // offset just after the last measured section
};

// A bounded read position over an image.
class ByteCursor {
 public:
  ByteCursor(ConstBytes bytes, std::size_t pos) : bytes_(bytes), pos_(pos) {}
  std::size_t Pos() const { return pos_; }
  std::size_t Remaining() const { return pos_ <= bytes_.size() ? bytes_.size() - pos_ : 0; }
  bool Has(std::uint64_t n) const { return n <= Remaining(); }
  // The `count` bytes at the position, which Has(count) has confirmed.
  const std::uint8_t* Here([[maybe_unused]] std::uint64_t count) const {
    assert(Has(count));
    return bytes_.data() + pos_;
  }
  bool Skip(std::uint64_t n);
  bool Byte(std::uint8_t& value) const;
  bool Word(std::uint16_t& value) const;
  bool Word(std::uint16_t& value, std::uint64_t ahead) const;

 private:
  ConstBytes bytes_;
  std::size_t pos_;
};

// One block or unit section from `start`: records of a head word, entries and
// an end word, then one more end word. Stores the length and the number of
// records found; widens `maxima`. Returns the offset after the section's end
// word, or 0 on a fault (the fault id in `fault`).
std::size_t MeasureEntryListSection(ConstBytes image, std::size_t start, std::size_t& length,
                                    std::int64_t& count, ElementNumberMaxima& maxima, int& fault);

// Sections 4 to 10 of the timetable (blocks, teacher class lists, units, unit
// relations, block second records, distribution pairs and notes) from the
// first byte after marker 4. Returns 0 or the fault's message id.
int MeasureBlockAndUnitSections(ConstBytes image, std::size_t start, SectionMeasure& measure);

// The same walk without the block second records and the distribution
// sections, for files whose model ends after the unit relations.
int MeasureBlockAndUnitSectionsShort(ConstBytes image, std::size_t start, SectionMeasure& measure);

// The timetable's sections from the start of its header blocks (offset 2) up
// to the end of the distribution notes: course records, NameList, code and
// element records of each kind with their markers, marker 4 and the sections
// above. Counts are checked: negative, beyond ElementMaxima (159 for groups
// and teachers, 164 otherwise), extra group records beyond the group count.
int MeasureTimetableSections(ConstBytes image, SectionMeasure& measure);
// The same up to and including marker 4; `end` is the offset after it.
int MeasureTimetableFraming(ConstBytes image, SectionMeasure& measure);

// The sections of a file image of data kinds 0 to 6 (version and kind bytes
// included): element files (0-3: ModelHeader, the kind's labels, marker,
// records), the data file (4: ModelHeader, short records, marker 4, the list
// sections and the generating block map) and the timetable (6). The
// environment file (5) and kinds above 6 have nothing to measure. Returns 0
// or the fault's message id.
int MeasureDataFileSections(ConstBytes image, int kind, SectionMeasure& measure);

// Counted-string and record walks shared with the in-memory tables: the
// length of a note section whose records start with their own length byte and
// which ends with a byte of `endByte` or less (the end byte included); 0 when
// the walk leaves the bytes.
std::size_t NoteSectionLength(ConstBytes bytes, std::uint8_t endByte);
// Length of a run of 4-byte pairs ended by one 0xFFFF word; 0 when unended.
std::size_t PairListLength(ConstBytes bytes);
// Walks the 510 teacher class lists, each a run of (subject, block) word
// pairs ended by one 0xFFFF word, calling `pair` for every pair in order.
// Returns their length; 0 when they do not fit.
std::size_t WalkTeacherClassLists(ConstBytes bytes,
                                  const std::function<void(int teacher, int subject, int block)>& pair);
// Length of the 510 teacher class lists; 0 when they do not fit. Widens the
// subject and block maxima with their pairs.
std::size_t TeacherClassListsLength(ConstBytes bytes, ElementNumberMaxima& maxima);
// Length of `count` records of (low byte of word 0) + extraWords words
// (unit relations: 2, block second records: 1); nothing when they do not fit.
std::optional<std::size_t> CountedRecordsLength(ConstBytes bytes, std::int64_t count, int extraWords);

}  // namespace files
