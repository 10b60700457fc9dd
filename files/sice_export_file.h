#pragma once
// One file of a SICE export set: a 60-character header (a '0', the file's
// name, the date of the subjects' file), then lines that begin with '1'
// (data) up to a line that begins with '9'. Lines end with CR LF or a lone
// LF. The header is checked and the data lines found here; the import
// makes the records and elements of them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The files of the set, in the order they are read.
enum SiceFileIndex : int { kSiceSubjects = 0, kSiceGroups, kSiceTeachers, kSiceRooms, kSiceActivities, kSiceSlots };

// The name a file of the set has ("SICE_ASIGNAT.TXT" ...).
std::string SiceFileName(int index);
// The other name the groups' file may have.
std::string SiceGroupsOtherName();

// Minutes of four digits hhmm; -1 when they are not digits or pass a day.
int ParseHhmmMinutes(std::string_view hhmm);

class SiceExportFile {
 public:
  // Keeps a copy of the text with its padding.
  explicit SiceExportFile(std::span<const std::uint8_t> text);

  // The first data line (0 when there is none or the user stopped) and
  // the number of data lines. A file shorter than its header is refused;
  // a header that does not begin with '0', a line that begins with neither
  // '1' nor '9', or a file without its '9' line asks once whether to go on;
  // a header that names another file asks too. The subjects' file gives
  // the start date of the regular timetable.
  std::size_t CheckSiceFileHeader(int index, int& count) const;
  // Whether the file is at least as long as its header: one shorter (an
  // empty file among them) is no file of the set.
  bool HoldsHeader() const;
  // The text of each data line from the first, after its '1' up to its end.
  std::vector<std::string_view> DataLines(std::size_t first) const;
  // The time slot lines from the first: 17 characters from each '1', while
  // the file holds them.
  std::vector<std::string_view> SlotLines(std::size_t first) const;

  std::span<const std::uint8_t> Text() const { return {bytes_.data(), n_}; }

 private:
  std::uint8_t At(std::size_t position) const { return bytes_[position]; }
  std::string_view Slice(std::size_t from, std::size_t to) const {
    return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + from, to - from);
  }
  std::size_t FindLineEnd(std::size_t position) const;
  std::size_t NextLineStart(std::size_t lineEnd) const;
  std::string HeaderFileName() const;

  std::vector<std::uint8_t> bytes_;
  std::size_t n_ = 0;
};

}  // namespace files
