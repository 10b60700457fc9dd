#pragma once
// The reading of the XML exports of the school-administration systems that
// are made of groups of records: the file is not parsed as XML; a group
// starts at a tag that names it, its records follow, and the fields of a
// record are tags found by the attribute that names them, in a fixed order,
// each value the raw text up to the next tag. The record loop is written
// once here; each system gives the shape of its export (how a group start,
// a record start and the ends are found) and each reader what it does with
// the groups, records and fields it is handed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The texts of an exported file, with at least kTextPadding zero bytes
// after its n bytes so that a token can be compared at any position.
constexpr std::size_t kTextPadding = 256;

// A copy of the text followed by kTextPadding zero bytes.
std::vector<std::uint8_t> PaddedCopy(std::span<const std::uint8_t> text);

// How the reading of an export ended.
enum class ImportEnd {
  Whole,      // read to its end
  Cut,        // the text ended inside a record or a tag
  NotExport,  // not an export of the system: nothing of it was recognised
  Stopped,    // the reader stopped after its own message, or the user ended it
  Unwritable, // a table of the code set could not be created
};

// Why reading a tagged export stopped early: the group ends, or the whole
// import goes to its end step.
enum class ImportStop { None, Group, Import };

// 1 when the token's bytes stand at the position.
bool MatchTokenAt(const std::uint8_t* position, std::string_view token);
// The characters from the position up to the next '<' or the end.
std::size_t TextLengthToTag(const std::uint8_t* text, std::size_t position, std::size_t n);
// The position of the '>' that closes the first closing tag ("</") at or
// after the position; n when there is none.
std::size_t SkipPastClosingTag(const std::uint8_t* text, std::size_t position, std::size_t n);
// A decimal count after blanks and a sign, as the export writes it (kept
// below 2^40); kNoRecordCount when no digit follows.
constexpr long long kNoRecordCount = -1;
long long ReadRecordCount(const std::uint8_t* text, std::size_t position, std::size_t n);
// From the position on, across tags, the first `seq` attribute: when its
// value (after the quote) begins with the prefix, the position of its tag's
// '>' and found; otherwise n.
std::size_t FindSeqRecordStart(const std::uint8_t* text, std::size_t position, std::size_t n, std::string_view seq,
                               std::string_view prefix, bool& found);
// A field's tag: one '>' at the position skipped, then the first '>' (found
// when the first `attribute` of the tag names the field) or a closing tag
// (the field is missing); n when the text ends.
std::size_t FindFieldTag(const std::uint8_t* text, std::size_t position, std::size_t n, std::string_view attribute,
                         std::string_view name, bool& found);
// The value of the named field (the text up to the next tag); the position
// moves past its closing tag. Group when the field is missing, Import when
// the text ends.
ImportStop ReadFieldValue(const std::uint8_t* text, std::size_t& position, std::size_t n, std::string_view attribute,
                          std::string_view name, std::string_view& value);
// A record count as a file gives it, made safe: a negative count is 0, and
// no count exceeds what can exist.
int BoundedRecordCount(long long count, int maximum);

// The record loop over a tagged export. A system's shape derives from it
// and gives the grammar (the first group of virtual functions); a reader
// derives from the shape and takes what is read (the second group).
class TaggedExportReader {
 public:
  // Keeps a copy of the text with its padding.
  explicit TaggedExportReader(std::span<const std::uint8_t> text);
  virtual ~TaggedExportReader() = default;
  TaggedExportReader(const TaggedExportReader&) = delete;
  TaggedExportReader& operator=(const TaggedExportReader&) = delete;

  // From the start, at each '<', a group start: a known group is read and
  // the scan goes on past its end. Whole when the text ended between tags;
  // Cut when it ended inside a tag or a record; otherwise the end the
  // reader or the shape gave when it stopped the import.
  ImportEnd ReadGroups();
  // Whether the text's root element is the system's and any tag of it
  // starts a group the shape knows: a file without them is no export of the
  // system (empty, another file, or another system's export, whose group
  // names may be the same).
  bool IsExportOfTheSystem() const;

  std::span<const std::uint8_t> Text() const { return {text_.data(), n_}; }

 protected:
  const std::uint8_t* Data() const { return text_.data(); }
  std::size_t Size() const { return n_; }
  bool Match(std::size_t position, std::string_view token) const { return MatchTokenAt(text_.data() + position, token); }
  // Ends the whole import for the reason given.
  ImportStop StopImport(ImportEnd why) {
    stopEnd_ = why;
    return ImportStop::Import;
  }

  // --- The shape of the export.
  // The name of the export's root element.
  virtual std::string_view RootElement() const = 0;
  // The tag at the '<' at the position: its group (-1 for none) and the
  // records it announces (-1 for none). Returns the position of the last
  // character read; n (or more) when the text ended in the tag.
  virtual std::size_t ReadGroupStart(std::size_t position, int& group, long long& count) const = 0;
  // Whether the group is a list of records; a group that is not has its
  // fields right after its tag, once.
  virtual bool HasRecords(int /*group*/) const { return true; }
  // The most records of the group read, whatever its count says.
  virtual int MostRecords(int group) const = 0;
  // Where the records begin, from the end of the group's start tag.
  virtual std::size_t RecordsStart(std::size_t position) const { return position; }
  // The next record's start: None when found (the position at the end of
  // its tag), Group when the group has no more records, Import when the
  // import ends here.
  virtual ImportStop FindRecordStart(int group, std::size_t& position) = 0;
  virtual int FieldCount(int group) const = 0;
  // The attribute whose value names a group or a record, and the prefix of
  // the values that name the group's records.
  virtual std::string_view SeqAttribute() const = 0;
  virtual std::string RecordPrefix(int group) const = 0;
  // The value of the field, as ReadFieldValue gives it.
  virtual ImportStop ReadField(int group, int field, std::size_t& position, std::string_view& value) const = 0;
  virtual std::size_t PastRecord(std::size_t position) const = 0;
  virtual std::size_t PastGroup(std::size_t position) const = 0;
  // How a group's reading ended, as the shape lets it end the import.
  virtual ImportStop GroupStop(int /*group*/, ImportStop stop) const { return stop; }

  // --- What the reader does with it.
  // Before the records of a group (at most `count`): None to read them,
  // Group to pass the group over, Import to end the import.
  virtual ImportStop BeginGroup(int group, int count) = 0;
  virtual void StartRecord(int group, int record) = 0;
  // A field that is missing: Group ends the group (the default), Import the
  // whole import.
  virtual ImportStop FieldMissing(int /*group*/, int /*field*/) { return ImportStop::Group; }
  virtual ImportStop TakeField(int group, int field, std::string_view value) = 0;
  virtual void FinishRecord(int group) = 0;
  // After a group's records: the count its tag announced (-1 when it gave
  // none that could be a count: missing, unreadable or negative) and the
  // records the group held: those read whole, and those that follow them
  // beyond the count.
  virtual void EndGroup(int group, int announced, int held) = 0;

 private:
  ImportStop ReadGroup(int group, std::size_t& position, long long count);
  ImportStop ReadRecords(int group, std::size_t& position, int count, int& read);
  ImportStop ReadFields(int group, std::size_t& position);
  int CountFollowingRecords(int group, std::size_t position) const;

  std::vector<std::uint8_t> text_;
  std::size_t n_;
  ImportEnd stopEnd_ = ImportEnd::Cut;  // why a group ended the whole import
};

}  // namespace files
