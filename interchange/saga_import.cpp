// The import of a SAGA export: the file is read by sections (teachers,
// rooms, activities, groups), each entry found by its start token inside
// its section and its values by tokens searched up to a limit. Every valid
// entry writes a 112-byte record into the ".cdg" table of its kind and, as
// the mode asks, creates an element whose code is the record's number.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/files.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"

namespace interchange {
namespace {

namespace saga = files::saga;

constexpr int kSagaKind = 106;
constexpr int kUndoSagaImport = 45;
constexpr int kStrNotSagaFile = 983;
constexpr int kStrSagaDone = 474;
constexpr int kStrSagaTeachers = 10500;        // "<teachers"; "</teachers" 10505
constexpr int kStrSagaLocations = 10501;       // "<locations"; "</locations" 10506
constexpr int kStrSagaGroups = 10503;          // "<groups"; "</groups" 10508
constexpr int kSagaSectionEndStride = 5;
constexpr int kStrSagaTeacherStart = 10510;    // "<teacher id=\""
constexpr int kStrSagaTeacherName = 10511;     // "<nom>"
constexpr int kStrSagaTeacherAlias = 10512;    // "<alias>"
constexpr int kStrSagaTeacherEnd = 10513;      // "</teacher>"
constexpr int kStrSagaLocationStart = 10515;   // "<location id=\""
constexpr int kStrSagaLocationName = 10516;    // "<name>"
constexpr int kStrSagaLocationEnd = 10517;     // "</location"
constexpr int kStrSagaActivities = 10518;      // "<activities"
constexpr int kStrSagaActivitiesEnd = 10519;   // "</activities"
constexpr int kStrSagaNameAttribute = 10521;   // "name=\""
constexpr int kStrSagaGroupStart = 10525;      // "<group id=\""
constexpr int kStrSagaGroupEnd = 10526;        // "</group>"
constexpr int kStrSagaActivityStart = 10533;   // "activity id=\""

// Where a search stopped: at the character after the token (or at the
// character sought), or at the stop character or the limit.
struct SagaFind {
  std::size_t at = 0;
  bool found = false;
};

// A section of the file: its start and end tokens and the start token of
// its entries.
struct SagaSection {
  int start;
  int end;
  int entry;
};
constexpr SagaSection kSagaTeacherSection{kStrSagaTeachers, kStrSagaTeachers + kSagaSectionEndStride, kStrSagaTeacherStart};
constexpr SagaSection kSagaGroupSection{kStrSagaGroups, kStrSagaGroups + kSagaSectionEndStride, kStrSagaGroupStart};
constexpr SagaSection kSagaActivitySection{kStrSagaActivities, kStrSagaActivitiesEnd, kStrSagaActivityStart};

// The entries of a section: the position after each start token whose
// identifier has 1 to 60 characters, and the position of the section's end.
struct SagaEntries {
  std::vector<std::size_t> starts;
  std::size_t end = 0;
};

// An entry's identifier: its length up to the closing quote, or up to the
// '>' that stopped the search.
struct SagaIdentifier {
  std::size_t length = 0;
  bool quoted = false;
  bool Valid(bool needsQuote) const { return length >= 1 && length <= saga::kIdentifierWidth && (quoted || !needsQuote); }
};

enum class SagaOutcome { Complete, Incomplete, NotRecognised };

class SagaImport {
 public:
  SagaImport(std::span<const std::uint8_t> text, const std::string& path) : path_(path), n_(text.size()) {
    text_.assign(text.begin(), text.end());
    text_.resize(n_ + kTextPadding, 0);
    run_.system = files::kSaga;
    run_.sagaCodeSet = true;
  }

  bool Begin() { return BeginAdministrationImport(run_, kUndoSagaImport, path_); }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  std::string_view Text(std::size_t at, std::size_t length) const {
    return std::string_view(reinterpret_cast<const char*>(text_.data()) + at, length);
  }
  SagaFind FindTokenBefore(std::size_t from, std::size_t limit, std::string_view token, char stop) const;
  SagaFind FindCharBefore(std::size_t from, std::size_t limit, char wanted, char stop) const;
  SagaFind FindToken(std::size_t from, std::size_t limit, int tokenId, char stop = 0) const {
    return FindTokenBefore(from, limit, services::LoadResString(tokenId), stop);
  }
  bool IsEmptyElementTag(std::size_t from) const;
  SagaIdentifier IdentifierAt(std::size_t from, std::size_t limit) const;
  std::string_view ValueAt(std::size_t from, std::size_t limit, char end) const;
  bool ScanSection(const SagaSection& section, SagaEntries& entries) const;

  SagaOutcome ImportTeachers();
  SagaOutcome ImportRooms();
  SagaOutcome ImportActivities();
  SagaOutcome ImportGroups();
  bool StartRecord(int kind, std::size_t start, const SagaIdentifier& id);
  void TakeName(std::string_view name, bool abbreviationFromName);
  bool WriteRecord();
  void NumberThePeriods();
  bool End(SagaOutcome outcome);

  std::string path_;
  std::vector<std::uint8_t> text_;
  std::size_t n_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{saga::kRecord, false};
  NewElement element_;
  int ordinal_ = 0;  // of the record in its table
  SagaEntries teachers_;
  SagaEntries groups_;
  SagaEntries activities_;
};

SagaFind SagaImport::FindTokenBefore(std::size_t from, std::size_t limit, std::string_view token, char stop) const {
  limit = std::min(limit, n_);
  if (from < limit && stop != 0 && text_[from] == static_cast<std::uint8_t>(stop)) ++from;
  for (; from < limit; ++from) {
    if (from + token.size() <= limit && MatchTokenAt(text_.data() + from, token)) return {from + token.size(), true};
    if (text_[from] == static_cast<std::uint8_t>(stop)) break;
  }
  return {std::min(from, limit), false};
}

SagaFind SagaImport::FindCharBefore(std::size_t from, std::size_t limit, char wanted, char stop) const {
  limit = std::min(limit, n_);
  if (from < limit && stop != 0 && text_[from] == static_cast<std::uint8_t>(stop)) ++from;
  for (; from < limit; ++from) {
    if (text_[from] == static_cast<std::uint8_t>(wanted)) return {from, true};
    if (text_[from] == static_cast<std::uint8_t>(stop)) break;
  }
  return {std::min(from, limit), false};
}

bool SagaImport::IsEmptyElementTag(std::size_t from) const {
  for (; from < n_ && text_[from] != '>'; ++from) {
    if (text_[from] == '/' && text_[from + 1] == '>') return true;
  }
  return false;
}

SagaIdentifier SagaImport::IdentifierAt(std::size_t from, std::size_t limit) const {
  const SagaFind quote = FindCharBefore(from, limit, '"', '>');
  return {quote.at - from, quote.found};
}

// A text value ends at the next '<', an attribute's at the next quote; a
// '>' stops either.
std::string_view SagaImport::ValueAt(std::size_t from, std::size_t limit, char end) const {
  const SagaFind stop = FindCharBefore(from, limit, end, '>');
  return Text(from, stop.at - from);
}

bool SagaImport::ScanSection(const SagaSection& section, SagaEntries& entries) const {
  const SagaFind start = FindToken(0, n_, section.start);
  if (!start.found) return false;
  entries.end = start.at;
  if (IsEmptyElementTag(start.at)) return true;
  const SagaFind end = FindToken(start.at, n_, section.end);
  if (!end.found) return false;
  entries.end = end.at - services::LoadResString(section.end).size();
  const std::string token = services::LoadResString(section.entry);
  for (SagaFind entry = FindTokenBefore(start.at, entries.end, token, 0); entry.found;
       entry = FindTokenBefore(entry.at, entries.end, token, 0)) {
    if (IdentifierAt(entry.at, entries.end).Valid(false)) entries.starts.push_back(entry.at);
  }
  return true;
}

int SagaImport::Run() {
  const services::WaitCursor wait;
  if (!ScanSection(kSagaTeacherSection, teachers_) || !ScanSection(kSagaGroupSection, groups_) ||
      !ScanSection(kSagaActivitySection, activities_)) {
    return End(SagaOutcome::NotRecognised) ? 1 : 0;
  }
  SagaOutcome outcome = ImportTeachers();
  if (outcome == SagaOutcome::Complete) outcome = ImportRooms();
  if (outcome == SagaOutcome::Complete) outcome = ImportActivities();
  if (outcome == SagaOutcome::Complete) outcome = ImportGroups();
  if (outcome == SagaOutcome::Complete) NumberThePeriods();
  return End(outcome) ? 1 : 0;
}

// A record for a valid entry and, when the mode adds the kind and there is
// room, a new element numbered after the record.
bool SagaImport::StartRecord(int kind, std::size_t start, const SagaIdentifier& id) {
  element_.End();
  record_.Blank();
  ++ordinal_;
  record_.PutRaw(saga::kIdentifierLength, std::string(1, static_cast<char>(id.length)));
  record_.PutRaw(saga::kIdentifier, Text(start, id.length));
  record_.PutRaw(saga::kNameLength, std::string(1, '\0'));
  if (!ModeAddsKind(run_.mode, kind) || !element_.Start(kind, ReserveNewElements(kind, 1))) return false;
  element_.Count();
  PutElementText(element_.Bytes(), model::kCodeOffset, model::kCodeLength, std::to_string(ordinal_));
  return element_.Active();
}

// The record's name (cut to 50, tabs as blanks) and the element's first 35
// characters of it; the abbreviation its first 5 where the kind takes it.
void SagaImport::TakeName(std::string_view value, bool abbreviationFromName) {
  std::string name(value.substr(0, saga::kNameWidth));
  std::replace(name.begin(), name.end(), '\t', ' ');
  record_.PutRaw(saga::kNameLength, std::string(1, static_cast<char>(name.size())));
  record_.PutRaw(saga::kName, name);
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  if (abbreviationFromName) PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, name.substr(0, model::kAbbreviationLength));
}

bool SagaImport::WriteRecord() {
  element_.End();
  return table_.Write(record_.Bytes(), run_);
}

SagaOutcome SagaImport::ImportTeachers() {
  if (!table_.Open(files::kTeacherTable)) return SagaOutcome::NotRecognised;
  ordinal_ = 0;
  const std::string entryEnd = services::LoadResString(kStrSagaTeacherEnd);
  for (const std::size_t start : teachers_.starts) {
    const SagaFind end = FindTokenBefore(start, teachers_.end, entryEnd, 0);
    const std::size_t limit = end.found ? end.at - entryEnd.size() : teachers_.end;
    const SagaIdentifier id = IdentifierAt(start, limit);
    if (!id.Valid(true)) continue;
    const bool created = StartRecord(model::kTeachers, start, id);
    const std::size_t afterId = start + id.length;
    const SagaFind name = FindToken(afterId, limit, kStrSagaTeacherName, '/');
    if (name.found) TakeName(ValueAt(name.at, limit, '<'), false);
    const SagaFind alias = created ? FindToken(afterId, limit, kStrSagaTeacherAlias) : SagaFind{};
    if (alias.found) {
      std::string abbreviation(ValueAt(alias.at, limit, '<').substr(0, model::kAbbreviationLength));
      std::replace(abbreviation.begin(), abbreviation.end(), '\t', ' ');
      PutElementText(element_.Bytes(), model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation);
    }
    if (!WriteRecord()) return SagaOutcome::Incomplete;
  }
  table_.Close();
  return SagaOutcome::Complete;
}

SagaOutcome SagaImport::ImportRooms() {
  const SagaFind section = FindToken(0, n_, kStrSagaLocations);
  if (!section.found || !table_.Open(files::kRoomTable)) return SagaOutcome::NotRecognised;
  if (IsEmptyElementTag(section.at)) return SagaOutcome::Complete;
  const std::string sectionEndToken = services::LoadResString(kStrSagaLocations + kSagaSectionEndStride);
  const SagaFind sectionEnd = FindTokenBefore(section.at, n_, sectionEndToken, 0);
  if (!sectionEnd.found) return SagaOutcome::NotRecognised;
  const std::size_t end = sectionEnd.at - sectionEndToken.size();
  ordinal_ = 0;
  const std::string entryToken = services::LoadResString(kStrSagaLocationStart);
  const std::string entryEnd = services::LoadResString(kStrSagaLocationEnd);
  for (SagaFind entry = FindTokenBefore(section.at, end, entryToken, 0); entry.found;
       entry = FindTokenBefore(entry.at, end, entryToken, 0)) {
    const SagaFind close = FindTokenBefore(entry.at, end, entryEnd, 0);
    if (!close.found) continue;
    const std::size_t limit = close.at - entryEnd.size();
    const SagaIdentifier id = IdentifierAt(entry.at, limit);
    if (!id.Valid(true)) continue;
    StartRecord(model::kRooms, entry.at, id);
    const SagaFind name = FindToken(entry.at + id.length, limit, kStrSagaLocationName, '/');
    if (name.found) TakeName(ValueAt(name.at, limit, '<'), true);
    if (!WriteRecord()) return SagaOutcome::Incomplete;
  }
  table_.Close();
  return SagaOutcome::Complete;
}

SagaOutcome SagaImport::ImportActivities() {
  if (!table_.Open(files::kActivityTable)) return SagaOutcome::NotRecognised;
  ordinal_ = 0;
  for (const std::size_t start : activities_.starts) {
    const SagaIdentifier id = IdentifierAt(start, activities_.end);
    if (!id.Valid(false)) continue;
    StartRecord(model::kSubjects, start, id);
    const SagaFind name = FindToken(start + id.length, activities_.end, kStrSagaNameAttribute, '>');
    if (name.found) TakeName(ValueAt(name.at, activities_.end, '"'), true);
    if (!WriteRecord()) return SagaOutcome::Incomplete;
  }
  table_.Close();
  return SagaOutcome::Complete;
}

SagaOutcome SagaImport::ImportGroups() {
  if (!table_.Open(files::kGroupTable)) return SagaOutcome::NotRecognised;
  ordinal_ = 0;
  const std::string entryEnd = services::LoadResString(kStrSagaGroupEnd);
  for (const std::size_t start : groups_.starts) {
    const SagaFind end = FindTokenBefore(start, groups_.end, entryEnd, 0);
    if (!end.found) return SagaOutcome::NotRecognised;
    const std::size_t limit = end.at - entryEnd.size();
    const SagaIdentifier id = IdentifierAt(start, limit);
    if (!id.Valid(true)) continue;
    StartRecord(model::kGroups, start, id);
    const SagaFind name = FindToken(start + id.length, limit, kStrSagaNameAttribute, '>');
    if (name.found) TakeName(ValueAt(name.at, limit, '"'), true);
    if (!WriteRecord()) return SagaOutcome::Incomplete;
  }
  table_.Close();
  return SagaOutcome::Complete;
}

// SAGA names no periods: each period of the day is coded by its number.
void SagaImport::NumberThePeriods() {
  for (int p = 0; p < model::PeriodsPerDay() && p < model::kMaxPeriods; ++p) {
    PutElementText(model::Parameters() + model::kPeriodCodesOffset + 12 * p, 0, 12, std::to_string(p + 1));
  }
}

// A file not recognised, or a table that could not be written, puts the
// school back.
bool SagaImport::End(SagaOutcome outcome) {
  table_.Close();
  element_.End();
  const ImportEnd end = outcome == SagaOutcome::Complete        ? ImportEnd::Whole
                        : outcome == SagaOutcome::NotRecognised ? ImportEnd::NotExport
                                                                : ImportEnd::Stopped;
  if (!KeepImportedSchool(run_, end, std::span<const std::uint8_t>(text_.data(), n_), kStrNotSagaFile)) return false;
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) RebuildDaysAfterReplacing();
  ShowEndNotice(run_, replacing ? kStrSagaDone : 0);
  MarkImportedData();
  KeepOrDropCodeSet(true);
  return true;
}

}  // namespace

void RegisterSagaImport() { RegisterAdministrationImport<SagaImport>(kSagaKind); }

}  // namespace interchange
