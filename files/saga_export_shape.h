#pragma once
// The shape of a SAGA export: it is read by sections (teachers, rooms,
// activities, groups), each entry found by its start token inside its
// section and its identifier and name by tokens searched up to a limit.
// The reading is written here; a reader derives from the shape and takes
// the sections and entries it is handed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// How the reading of a SAGA export ended.
enum class SagaOutcome { Complete, Incomplete, NotRecognised };

class SagaExportShape {
 public:
  // Keeps a copy of the text with its padding.
  explicit SagaExportShape(std::span<const std::uint8_t> text);
  virtual ~SagaExportShape() = default;
  SagaExportShape(const SagaExportShape&) = delete;
  SagaExportShape& operator=(const SagaExportShape&) = delete;

  // Finds the sections that list their entries first (teachers, groups,
  // activities): false when one is missing (the file is not recognised).
  bool ScanSections();
  // The sections scanned (once), then the teachers, rooms, activities and
  // groups read in turn.
  SagaOutcome ReadSections();

  std::span<const std::uint8_t> Text() const { return {text_.data(), n_}; }

 protected:
  // Before a section's entries, with the element kind they stand for:
  // false when its table cannot be made (the file counts as not
  // recognised).
  virtual bool BeginSection(int kind) = 0;
  // A valid entry with its identifier: true when an element was made for
  // it.
  virtual bool StartEntry(int kind, std::string_view identifier) = 0;
  // Its name as the file gives it; `abbreviationFromName` where the kind
  // takes its abbreviation from the name.
  virtual void TakeName(std::string_view name, bool abbreviationFromName) = 0;
  // A teacher's alias as the file gives it, read only for a teacher that
  // was made.
  virtual void TakeAlias(std::string_view alias) = 0;
  // After the entry: false when its record could not be written (the
  // import ends incomplete).
  virtual bool FinishEntry() = 0;
  virtual void EndSection() = 0;

 private:
  // Where a search stopped: at the character after the token (or at the
  // character sought), or at the stop character or the limit.
  struct Find {
    std::size_t at = 0;
    bool found = false;
  };
  // An entry's identifier: its length up to the closing quote, or up to the
  // '>' that stopped the search.
  struct Identifier {
    std::size_t length = 0;
    bool quoted = false;
    bool Valid(bool needsQuote) const;
  };
  // The entries of a section: the position after each start token whose
  // identifier has 1 to 60 characters, and the position of the section's
  // end.
  struct Entries {
    std::vector<std::size_t> starts;
    std::size_t end = 0;
  };

  std::string_view Slice(std::size_t at, std::size_t length) const {
    return std::string_view(reinterpret_cast<const char*>(text_.data()) + at, length);
  }
  Find FindTokenBefore(std::size_t from, std::size_t limit, std::string_view token, char stop) const;
  Find FindCharBefore(std::size_t from, std::size_t limit, char wanted, char stop) const;
  Find FindToken(std::size_t from, std::size_t limit, int tokenId, char stop = 0) const;
  bool IsEmptyElementTag(std::size_t from) const;
  Identifier IdentifierAt(std::size_t from, std::size_t limit) const;
  std::string_view ValueAt(std::size_t from, std::size_t limit, char end) const;
  bool ScanSection(int startToken, int endToken, int entryToken, Entries& entries) const;
  bool TakeEntry(int kind, std::size_t start, const Identifier& id);

  SagaOutcome ReadTeachers();
  SagaOutcome ReadRooms();
  SagaOutcome ReadActivities();
  SagaOutcome ReadGroups();

  std::vector<std::uint8_t> text_;
  std::size_t n_;
  Entries teachers_;
  Entries groups_;
  Entries activities_;
  bool scanned_ = false;
};

}  // namespace files
