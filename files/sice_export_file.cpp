/*
 * Walks the text of an export file line by line over a copy held in the object.
 * CheckSiceFileHeader comes first: it settles with the user whether the file is acceptable and
 * returns the offset of its first data line, and DataLines or SlotLines then cuts lines from that
 * offset on. The lines are views into the object's own buffer, so the object must outlive them.
 */
#include "files/sice_export_file.h"

#include <algorithm>

#include "files/admin_codes.h"
#include "files/tagged_export.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrFirstSiceFileName = 10620;    // "SICE_ASIGNAT.TXT", + the file's index
constexpr int kStrSiceGroupsFileName = 10626;   // "SICE_GRUPOS.TXT", the groups' other name
constexpr int kStrNotSiceQuestion = 10630;  // "No parece un archivo de exportación de SICE."
constexpr int kStrNotSiceFile = 10631;
constexpr int kStrNotThatFile = 10632;      // "El fichero no parece el archivo anterior. ¿Continuar?"
constexpr std::size_t kSiceHeaderLength = 60;
constexpr std::size_t kSiceHeaderNameWidth = 50;
constexpr std::size_t kSiceHeaderDateAt = 51;
constexpr std::size_t kSiceHeaderDateWidth = 8;
constexpr std::size_t kSiceSlotLineLength = 17;

}  // namespace

std::string SiceFileName(int index) { return services::LoadResString(kStrFirstSiceFileName + index); }

std::string SiceGroupsOtherName() { return services::LoadResString(kStrSiceGroupsFileName); }

// "0930" gives 9 * 60 + 30 = 570, and "2400" gives 1440, which still passes as the end of a day;
// "2401" gives -1.
int ParseHhmmMinutes(std::string_view hhmm) {
  if (hhmm.size() != 4 || hhmm.find_first_not_of("0123456789") != std::string_view::npos) return -1;
  const int minutes = ((hhmm[0] - '0') * 10 + (hhmm[1] - '0')) * 60 + (hhmm[2] - '0') * 10 + (hhmm[3] - '0');
  return minutes <= 24 * 60 ? minutes : -1;
}

SiceExportFile::SiceExportFile(std::span<const std::uint8_t> text) : bytes_(PaddedCopy(text)), n_(text.size()) {}

// Where the line ends: the CR of a CR LF pair, a lone LF, or the end.
std::size_t SiceExportFile::FindLineEnd(std::size_t position) const {
  // A CR without an LF after it is part of the line. For the last character, At(position + 1)
  // reads the byte after the text, which is why the copy needs its padding.
  for (; position < n_; ++position) {
    if (At(position) == '\n' || (At(position) == '\r' && At(position + 1) == '\n')) return position;
  }
  return n_;
}

std::size_t SiceExportFile::NextLineStart(std::size_t lineEnd) const {
  if (lineEnd >= n_) return n_;
  // FindLineEnd stops at a CR only when an LF follows, so a CR here stands for two bytes.
  return std::min(n_, lineEnd + (At(lineEnd) == '\r' ? 2 : 1));
}

// The file's name as its header gives it: up to the first blank or line
// end, at most 50 characters, in capitals.
std::string SiceExportFile::HeaderFileName() const {
  std::size_t end = 1;
  while (end < std::min(n_, 1 + kSiceHeaderNameWidth) && At(end) > ' ') ++end;
  return platform::UpperCase1252(Slice(1, end));
}

bool SiceExportFile::HoldsHeader() const { return n_ >= kSiceHeaderLength; }

std::size_t SiceExportFile::CheckSiceFileHeader(int index, int& count) const {
  count = 0;
  if (!HoldsHeader()) {
    services::ShowErrorById(kStrNotSiceFile);
    return 0;
  }
  // One yes covers all checks that use goOn; a no makes the function return at once, so a second
  // call can only follow a yes.
  bool asked = false;
  const auto goOn = [&asked]() {
    if (asked) return true;
    asked = true;
    return services::AskContinueById(kStrNotSiceQuestion, '\n') == platform::kAnswerYes;
  };
  if (At(0) != '0' && !goOn()) return 0;
  const std::string name = HeaderFileName();
  const std::string expected = SiceFileName(index);
  const bool named = name == expected || (index == kSiceGroups && name == SiceGroupsOtherName());
  if (!named && services::AskYesNoWithLines(kStrNotThatFile, services::kStyleQuestion, 0, expected) != platform::kAnswerYes) return 0;
  if (index == kSiceSubjects) SetRegularTimetableDates(Slice(kSiceHeaderDateAt, kSiceHeaderDateAt + kSiceHeaderDateWidth), RegularTimetableEnd());
  std::size_t first = 0;
  for (std::size_t position = kSiceHeaderLength;;) {
    const std::size_t next = NextLineStart(FindLineEnd(position));
    if (next >= n_) {
      if (!goOn()) return 0;
      break;
    }
    const std::uint8_t c = At(next);
    if (c == '9') break;
    if (c == '1') {
      // Data lines start past the header, so offset 0 is free to mean none. The count may be above
      // 0 when a refusal returns 0, so the returned offset is what tells whether to read on.
      if (count++ == 0) first = next;
    } else if (!goOn()) {
      return 0;
    }
    position = next;
  }
  return first;
}

std::vector<std::string_view> SiceExportFile::DataLines(std::size_t position) const {
  std::vector<std::string_view> lines;
  while (position < n_ && At(position) == '1') {
    const std::size_t end = FindLineEnd(position);
    lines.push_back(Slice(position + 1, end));
    position = NextLineStart(end);
  }
  return lines;
}

std::vector<std::string_view> SiceExportFile::SlotLines(std::size_t position) const {
  std::vector<std::string_view> lines;
  // The test position < n_ comes first because n_ - position is unsigned and would wrap. Unlike in
  // DataLines, the slice keeps the leading '1'.
  while (position < n_ && At(position) == '1' && n_ - position >= kSiceSlotLineLength) {
    lines.push_back(Slice(position, position + kSiceSlotLineLength));
    position = NextLineStart(FindLineEnd(position));
  }
  return lines;
}

}  // namespace files
