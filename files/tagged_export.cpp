/*
 * Walks a tagged export as raw bytes and hands its groups, records and fields to the virtual
 * functions of a derived reader. ReadGroups looks for a group start at a '<' and passes a known
 * group to ReadGroup, which goes through ReadRecords and ReadFields; they share one position that
 * moves through the text. The free functions do the byte searches and lean on the zero padding
 * behind the text. An ImportStop travels back up: Group ends one group, Import the whole run, with
 * the reason kept in stopEnd_.
 */
#include "files/tagged_export.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "files/xml_root.h"

namespace files {

bool MatchTokenAt(const std::uint8_t* position, std::string_view token) {
  // The text's end is not checked here: the position may be at most n and the token no longer than
  // kTextPadding, or the comparison reads past the buffer.
  return std::memcmp(position, token.data(), token.size()) == 0;
}

std::size_t TextLengthToTag(const std::uint8_t* text, std::size_t position, std::size_t n) {
  std::size_t end = position;
  while (end < n && text[end] != '<') ++end;
  return end - position;
}

std::size_t SkipPastClosingTag(const std::uint8_t* text, std::size_t position, std::size_t n) {
  for (; position < n; ++position) {
    if (text[position] != '<' || text[position + 1] != '/') continue;
    while (position < n && text[position] != '>') ++position;
    return position;
  }
  return n;
}

long long ReadRecordCount(const std::uint8_t* text, std::size_t position, std::size_t n) {
  while (position < n && text[position] == ' ') ++position;
  bool negative = false;
  if (position < n && (text[position] == '-' || text[position] == '+')) negative = text[position++] == '-';
  if (position >= n || text[position] < '0' || text[position] > '9') return kNoRecordCount;
  long long count = 0;
  for (; position < n && text[position] >= '0' && text[position] <= '9'; ++position) {
    // Capping at 2^40 in each step keeps count * 10 + 9 far inside a long long, however many
    // digits the text has.
    count = std::min<long long>(count * 10 + (text[position] - '0'), 1LL << 40);
  }
  return negative ? -count : count;
}

std::size_t FindSeqRecordStart(const std::uint8_t* text, std::size_t position, std::size_t n, std::string_view seq,
                               std::string_view prefix, bool& found) {
  found = false;
  for (; position < n; ++position) {
    if (!MatchTokenAt(text + position, seq)) continue;
    // Skips the attribute and its opening quote. The first match alone is judged: when its value
    // has another prefix the search gives n, so it does not run on into another group's records.
    position += seq.size() + 1;
    if (position >= n || !MatchTokenAt(text + position, prefix)) return n;
    while (position < n && text[position] != '>') ++position;
    found = position < n;
    return position;
  }
  return n;
}

std::size_t FindFieldTag(const std::uint8_t* text, std::size_t position, std::size_t n, std::string_view attribute,
                         std::string_view name, bool& found) {
  found = false;
  if (position < n && text[position] == '>') ++position;
  bool nameSeen = false;
  for (; position < n; ++position) {
    if (text[position] == '>') return position;
    if (text[position] == '<' && text[position + 1] == '/') return position;
    if (!nameSeen && MatchTokenAt(text + position, attribute)) {
      nameSeen = true;
      position += attribute.size();  // the loop steps over the quote
      found = position + 1 < n && MatchTokenAt(text + position + 1, name);
    }
  }
  return n;
}

ImportStop ReadFieldValue(const std::uint8_t* text, std::size_t& position, std::size_t n, std::string_view attribute,
                          std::string_view name, std::string_view& value) {
  bool named = false;
  position = FindFieldTag(text, position, n, attribute, name, named);
  if (position >= n) return ImportStop::Import;
  if (!named) return ImportStop::Group;
  const std::size_t start = position + 1;
  // The view points into the text and is not decoded, so it lives only as long as that buffer.
  // When 12</x> follows the field's tag, the value is 12 and the position ends just after the
  // closing '>'.
  value = std::string_view(reinterpret_cast<const char*>(text + start), TextLengthToTag(text, start, n));
  position = std::min(n, SkipPastClosingTag(text, start, n) + 1);
  return ImportStop::None;
}

int BoundedRecordCount(long long count, int maximum) {
  return static_cast<int>(std::clamp<long long>(count, 0, maximum));
}

std::vector<std::uint8_t> PaddedCopy(std::span<const std::uint8_t> text) {
  std::vector<std::uint8_t> copy;
  copy.reserve(text.size() + kTextPadding);
  copy.assign(text.begin(), text.end());
  copy.resize(text.size() + kTextPadding, 0);
  return copy;
}

TaggedExportReader::TaggedExportReader(std::span<const std::uint8_t> text) : text_(PaddedCopy(text)), n_(text.size()) {}

ImportEnd TaggedExportReader::ReadGroups() {
  std::size_t position = 0;
  while (position < n_) {
    if (text_[position] != '<') {
      ++position;
      continue;
    }
    int group = -1;
    long long count = -1;
    const std::size_t tagEnd = ReadGroupStart(position, group, count);
    if (tagEnd >= n_) return ImportEnd::Cut;
    position = tagEnd + 1;
    if (group < 0) continue;
    if (ReadGroup(group, position, count) == ImportStop::Import) return stopEnd_;
    position = PastGroup(position);
  }
  return ImportEnd::Whole;
}

bool TaggedExportReader::IsExportOfTheSystem() const {
  if (RootElementName(Text()) != RootElement()) return false;
  for (std::size_t position = 0; position < n_; ++position) {
    if (text_[position] != '<') continue;
    int group = -1;
    long long count = -1;
    const std::size_t tagEnd = ReadGroupStart(position, group, count);
    // Tested before the end of the text, so a known group whose tag is cut off still identifies
    // the export.
    if (group >= 0) return true;
    if (tagEnd >= n_) return false;
    position = tagEnd;
  }
  return false;
}

ImportStop TaggedExportReader::ReadGroup(int group, std::size_t& position, long long count) {
  // Such a group bypasses BeginGroup, EndGroup and GroupStop; its fields go straight to TakeField.
  if (!HasRecords(group)) return ReadFields(group, position);
  const int bounded = BoundedRecordCount(count, MostRecords(group));
  const ImportStop begun = BeginGroup(group, bounded);
  if (begun != ImportStop::None) return begun == ImportStop::Group ? ImportStop::None : begun;
  int read = 0;
  ImportStop stop = ImportStop::None;
  if (bounded >= 1) {
    position = RecordsStart(position);
    stop = ReadRecords(group, position, bounded, read);
  }
  // Records beyond the count would be lost unseen: they are counted.
  const int held = stop == ImportStop::None ? read + CountFollowingRecords(group, position) : read;
  stop = GroupStop(group, stop);
  // With a count of 2, a higher maximum and three records in the group, two are read, one more is
  // counted behind them, and EndGroup gets 2 and 3. The count can reach 2^40, so it is capped
  // before it becomes an int.
  EndGroup(group, count < 0 ? -1 : static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max())), held);
  return stop;
}

int TaggedExportReader::CountFollowingRecords(int group, std::size_t position) const {
  const std::string prefix = RecordPrefix(group);
  for (int records = 0;; ++records) {
    bool found = false;
    position = FindSeqRecordStart(text_.data(), position, n_, SeqAttribute(), prefix, found);
    if (!found) return records;
  }
}

ImportStop TaggedExportReader::ReadRecords(int group, std::size_t& position, int count, int& read) {
  for (int record = 0; record < count; ++record) {
    const ImportStop start = FindRecordStart(group, position);
    // Fewer records than announced is a normal end: Group becomes None, and read tells how many
    // there were.
    if (start != ImportStop::None) return start == ImportStop::Group ? ImportStop::None : start;
    StartRecord(group, record);
    const ImportStop stop = ReadFields(group, position);
    if (stop != ImportStop::None) return stop;
    FinishRecord(group);
    // Counted only after its last field, so a record broken off midway is missing from the number
    // given to EndGroup.
    ++read;
    position = PastRecord(position);
  }
  return ImportStop::None;
}

ImportStop TaggedExportReader::ReadFields(int group, std::size_t& position) {
  const int fields = FieldCount(group);
  for (int field = 0; field < fields; ++field) {
    std::string_view value;
    ImportStop stop = ReadField(group, field, position, value);
    // A FieldMissing that answers None lets the record go on; TakeField then gets the value as
    // ReadField left it, which is empty when ReadFieldValue found no such field.
    if (stop == ImportStop::Group) stop = FieldMissing(group, field);
    if (stop == ImportStop::None) stop = TakeField(group, field, value);
    if (stop != ImportStop::None) return stop;
  }
  return ImportStop::None;
}

}  // namespace files
