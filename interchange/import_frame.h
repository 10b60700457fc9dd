#pragma once
// What every import of a school-administration system shares: the choice of
// the import mode, the save question, the folder and number of the new code
// set, the emptying of the model, the code tables written record by record,
// the readers of the tag texts of the exported files, and the defaults of
// the element records an import creates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/notifications.h"
#include "files/tagged_export.h"
#include "platform/os.h"
#include "platform/types.h"

namespace interchange {

// ImportMode: the result of EligeImportacion.
constexpr int kImportCancelled = -2;
constexpr int kImportReplacing = -1;  // all data, replacing the existing ones

// EligeImportacion: kImportCancelled, kImportReplacing, or the mask of the
// kinds whose elements are added (bit 0 subjects ... bit 3 teachers).
int ChooseImportMode(platform::WindowHandle owner);

// True when the mode creates elements of the kind.
bool ModeAddsKind(int mode, int kind);

// A group of an export that did not hold the records it announced.
struct MiscountedGroup {
  std::string name;
  int announced = 0;  // -1: no count that could be one
  int held = 0;
};

// The school as it was before an import began, put back when the file
// turns out to be no whole export.
struct KeptSchool;

struct AdministrationImport {
  AdministrationImport();
  ~AdministrationImport();
  AdministrationImport(const AdministrationImport&) = delete;
  AdministrationImport& operator=(const AdministrationImport&) = delete;

  int system = 0;
  int mode = kImportReplacing;
  bool wroteRecord = false;  // a record of some code table was written
  bool sagaCodeSet = false;  // the code set's name is asked with the "*.cdg" mask
  std::vector<MiscountedGroup> miscountedGroups;
  std::unique_ptr<KeptSchool> kept;
};

using files::ImportEnd;
using files::ImportStop;

// The preamble of an import from the file at sourcePath: the mode (asked
// only when the model holds data), the save question before the data are
// replaced (Cancel ends the import), the code set's folder and free number,
// and only then the emptying of the model (or the undo snapshot of the
// action when adding, withdrawn again when the import ends without its
// data); finally the administration codes state names the new code set and
// the code pools are emptied. False when the import ends here with nothing
// changed.
// `beforeCodeSet`, when given, runs once the mode is settled and before the
// code set is chosen (the old code set is still the active one); false from
// it ends the import there.
bool BeginAdministrationImport(AdministrationImport& run, int undoAction, const std::string& sourcePath,
                               const std::function<bool()>& beforeCodeSet = {});

// True, after "Error en el archivo", when the XML text opens its root
// element and ends before closing it: a file cut short is no export, however
// much of it could be read. Checked before anything is asked or changed.
bool RefuseCutExport(std::span<const std::uint8_t> text);

// True, after the system's error `notExport`, when the file is plainly no
// export of the system (`recognised` false: empty, or another file).
// Checked, as the cut export is, before anything is asked or changed.
bool RefuseForeignFile(bool recognised, int notExport);

// Judges the import once its reader stopped. An export read to its end,
// whose groups all held the records they announced, that gave at least one
// code record is kept: true, and after a replacing import the undo history
// starts afresh. Otherwise the tables of the new code set are removed, the
// school, its codes state, its modified flags and its undo history are put
// back as they were before the import (the undo step an adding import took
// is withdrawn), and the error shows (`notExport` when the file gave
// nothing; "Error en el archivo" when it was cut short, followed by the
// groups whose records were not those announced, held/announced, when any
// was; "Error al
// crear el archivo" for a table that could not be made; nothing when the
// user ended it): false.
bool KeepImportedSchool(AdministrationImport& run, ImportEnd end, int notExport);

// Counts a group whose records were read: a group that held other records
// than it announced (fewer, more, or any under a count that is none) lost
// records, and the file is no whole export.
void NoteGroupRecords(AdministrationImport& run, std::string_view name, int announced, int held);

// "Importación terminada." with what the user must still review.
constexpr int kStrImportDone = 329;

// The end of every import: the status lines show the codes, or the codes
// go off when no record was written; the data are marked changed.
void EndAdministrationImport(const AdministrationImport& run);
// Its two halves: the codes kept (shown in the status lines) or switched
// off; the data marked changed and the data windows refreshed.
void KeepOrDropCodeSet(bool keep);
void MarkImportedData();
// After an import that replaced all data: the periods shown follow the
// periods per day and the day tables are rebuilt.
void RebuildDaysAfterReplacing();

// The periods of the day an import builds. The most periods an import
// applies (one less than the table holds) and whether `count` periods fit
// the week's cells.
constexpr int kMaxImportedPeriods = 47;
bool ImportedPeriodsFit(int count);
// Blanks the code of every period of the day.
void BlankPeriodCodes();
// Period p takes its code (12 characters), its start and end minutes
// (negative: kept) and the default label of its place in both label rows.
void SetImportedPeriod(int p, std::string_view code, int start, int end);
// The periods per day, in the substitution records too.
void ApplyImportedPeriodCount(int periods);

// The periods of the day an import reads, one a record, applied to the
// model only when all data are replaced and as many periods as the group
// announces fit the week.
class ImportedPeriods {
 public:
  // `blankCodes`: the period codes are blanked first when all data are
  // replaced (Séneca does it for any group, Delphos for a group that
  // announces periods).
  void Begin(int mode, int count, bool blankCodes);
  // The next period's code and its start and end minutes (negative: kept).
  void Take(std::string_view code, int start, int end);
  // The periods per day follow the periods read.
  void End() const;

 private:
  int period_ = 0;
  bool applied_ = false;
};

// The first free code set number k (1 to 65535): no file of the folder has a
// name beginning with filePart + k. 0 when all are taken.
int FreeCodeSetNumber(const std::string& folder, const std::string& filePart);

// One code table of the active code set being written. Its records go into
// a new file beside the table, which replaces the table whole when it is
// closed (a link planted at the table's name is replaced, not followed). A
// record that could not be written, or a table that could not be put in
// place, is reported with the table's name; the table is then dropped and
// no longer written.
class CodeTableWriter {
 public:
  // False when the table cannot be created.
  bool CreateCodeTableFile(int index);
  // False when the record could not be written (or the table is closed).
  bool Write(std::string_view record, AdministrationImport& run);
  void Close();
  bool IsOpen() const { return file_ != platform::kNoFile; }
  ~CodeTableWriter() { Close(); }

 private:
  void Drop();

  int index_ = 0;
  platform::FileHandle file_ = platform::kNoFile;
  std::filesystem::path temp_;
};

// A fixed-width code record, blank-filled, that ends with a line feed.
class CodeRecord {
 public:
  // lineFeed: the record's last byte is a line feed (not in SAGA's tables).
  explicit CodeRecord(int length, bool lineFeed = true) : bytes_(static_cast<std::size_t>(length), ' '), lineFeed_(lineFeed) {
    if (lineFeed) bytes_.back() = '\n';
  }
  void Blank();
  // Stores the value at the offset when it has 1 to width characters.
  void Put(int offset, int width, std::string_view value);
  // Stores the value's first `width` characters.
  void PutCut(int offset, int width, std::string_view value) { Put(offset, width, value.substr(0, static_cast<std::size_t>(width))); }
  char At(int offset) const { return bytes_[static_cast<std::size_t>(offset)]; }
  std::string_view Field(int offset, int width) const {
    return std::string_view(bytes_).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
  }
  std::string_view Bytes() const { return bytes_; }
  void PutRaw(int offset, std::string_view bytes);

 private:
  std::string bytes_;
  bool lineFeed_ = true;
};

// The largest export of an administration system that is read: every
// element kind at its maximum with 8 KB of text for each element, as much
// again for the courses and the sessions, is far below it. A larger file is
// refused before it is read.
constexpr std::uint64_t kLargestDataExport = std::uint64_t{64} << 20;

// The tag readers the imports share.
using files::FindSeqRecordStart;
using files::kTextPadding;
using files::MatchTokenAt;
using files::ReadFieldValue;
using files::ReadRecordCount;
using files::SkipPastClosingTag;
using files::TextLengthToTag;

// Registers the reader of a data kind as an administration import: a
// Reader is made on the file's text, its path and the further arguments,
// begun (false: the import ends there) and run; a file of the kind larger
// than kLargestDataExport is refused before it is read.
template <class Reader, class... Arguments>
void RegisterAdministrationImport(int kind, Arguments... arguments) {
  files::RegisterDataKindReader(kind, [=](std::span<const std::uint8_t> image, const std::string& path, int) {
    Reader import(image, path, arguments...);
    return import.Begin() ? import.Run() : 0;
  }, kLargestDataExport);
}

// The room an import reserves for up to `count` new elements of the kind
// (no more than the kind's maximum allows); false, after the allocation's
// message, when the memory is not there.
bool ReserveNewElements(int kind, int count);

// A new element record being read: all zeros, blanks in its abbreviation,
// name and code, and the defaults of its kind. It becomes an element of the
// model when it is counted; the fields read after that go into the model.
class NewElement {
 public:
  // Starts a record of the kind while the kind's count is below its maximum
  // and room was reserved; false otherwise (no element is made).
  bool Start(int kind, bool roomReserved);
  bool Active() const { return active_; }
  // The record's bytes: the draft until counted, then the model's record.
  std::uint8_t* Bytes();
  // The element's index once counted (the kind's count before it).
  int Index() const;
  // Counts the element: shown after the existing ones, its cells that do
  // not exist in the week blocked.
  void Count();
  void End() { active_ = false; element_ = -1; }

 private:
  int kind_ = 0;
  bool active_ = false;
  int element_ = -1;
  std::array<std::uint8_t, 256> draft_{};
};

// Blank-filled copies of a value into an element's text fields.
void PutElementText(std::uint8_t* record, int offset, int width, std::string_view value);

}  // namespace interchange
