#include "files/saga_export_shape.h"

#include <algorithm>

#include "files/code_table_layouts.h"
#include "files/tagged_export.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace files {
namespace {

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


}  // namespace

SagaExportShape::SagaExportShape(std::span<const std::uint8_t> text) : text_(PaddedCopy(text)), n_(text.size()) {}

bool SagaExportShape::Identifier::Valid(bool needsQuote) const {
  return length >= 1 && length <= saga::kIdentifierWidth && (quoted || !needsQuote);
}

SagaExportShape::Find SagaExportShape::FindToken(std::size_t from, std::size_t limit, int tokenId, char stop) const {
  return FindTokenBefore(from, limit, services::LoadResString(tokenId), stop);
}

SagaExportShape::Find SagaExportShape::FindTokenBefore(std::size_t from, std::size_t limit, std::string_view token, char stop) const {
  limit = std::min(limit, n_);
  if (from < limit && stop != 0 && text_[from] == static_cast<std::uint8_t>(stop)) ++from;
  for (; from < limit; ++from) {
    if (from + token.size() <= limit && MatchTokenAt(text_.data() + from, token)) return {from + token.size(), true};
    if (text_[from] == static_cast<std::uint8_t>(stop)) break;
  }
  return {std::min(from, limit), false};
}

SagaExportShape::Find SagaExportShape::FindCharBefore(std::size_t from, std::size_t limit, char wanted, char stop) const {
  limit = std::min(limit, n_);
  if (from < limit && stop != 0 && text_[from] == static_cast<std::uint8_t>(stop)) ++from;
  for (; from < limit; ++from) {
    if (text_[from] == static_cast<std::uint8_t>(wanted)) return {from, true};
    if (text_[from] == static_cast<std::uint8_t>(stop)) break;
  }
  return {std::min(from, limit), false};
}

bool SagaExportShape::IsEmptyElementTag(std::size_t from) const {
  for (; from < n_ && text_[from] != '>'; ++from) {
    if (text_[from] == '/' && text_[from + 1] == '>') return true;
  }
  return false;
}

SagaExportShape::Identifier SagaExportShape::IdentifierAt(std::size_t from, std::size_t limit) const {
  const Find quote = FindCharBefore(from, limit, '"', '>');
  return {quote.at - from, quote.found};
}

// A text value ends at the next '<', an attribute's at the next quote; a
// '>' stops either.
std::string_view SagaExportShape::ValueAt(std::size_t from, std::size_t limit, char end) const {
  const Find stop = FindCharBefore(from, limit, end, '>');
  return Slice(from, stop.at - from);
}

bool SagaExportShape::ScanSection(int startToken, int endToken, int entryToken, Entries& entries) const {
  const Find start = FindToken(0, n_, startToken);
  if (!start.found) return false;
  entries.end = start.at;
  if (IsEmptyElementTag(start.at)) return true;
  const Find end = FindToken(start.at, n_, endToken);
  if (!end.found) return false;
  entries.end = end.at - services::LoadResString(endToken).size();
  const std::string token = services::LoadResString(entryToken);
  for (Find entry = FindTokenBefore(start.at, entries.end, token, 0); entry.found;
       entry = FindTokenBefore(entry.at, entries.end, token, 0)) {
    if (IdentifierAt(entry.at, entries.end).Valid(false)) entries.starts.push_back(entry.at);
  }
  return true;
}

bool SagaExportShape::ScanSections() {
  if (!scanned_) {
    scanned_ = ScanSection(kStrSagaTeachers, kStrSagaTeachers + kSagaSectionEndStride, kStrSagaTeacherStart, teachers_) &&
               ScanSection(kStrSagaGroups, kStrSagaGroups + kSagaSectionEndStride, kStrSagaGroupStart, groups_) &&
               ScanSection(kStrSagaActivities, kStrSagaActivitiesEnd, kStrSagaActivityStart, activities_);
  }
  return scanned_;
}

SagaOutcome SagaExportShape::ReadSections() {
  if (!ScanSections()) return SagaOutcome::NotRecognised;
  SagaOutcome outcome = ReadTeachers();
  if (outcome == SagaOutcome::Complete) outcome = ReadRooms();
  if (outcome == SagaOutcome::Complete) outcome = ReadActivities();
  if (outcome == SagaOutcome::Complete) outcome = ReadGroups();
  return outcome;
}

SagaOutcome SagaExportShape::ReadTeachers() {
  if (!BeginSection(model::kTeachers)) return SagaOutcome::NotRecognised;
  const std::string entryEnd = services::LoadResString(kStrSagaTeacherEnd);
  for (const std::size_t start : teachers_.starts) {
    const Find end = FindTokenBefore(start, teachers_.end, entryEnd, 0);
    const std::size_t limit = end.found ? end.at - entryEnd.size() : teachers_.end;
    const Identifier id = IdentifierAt(start, limit);
    if (!id.Valid(true)) continue;
    const bool created = StartEntry(model::kTeachers, Slice(start, id.length));
    const std::size_t afterId = start + id.length;
    const Find name = FindToken(afterId, limit, kStrSagaTeacherName, '/');
    if (name.found) TakeName(ValueAt(name.at, limit, '<'), false);
    const Find alias = created ? FindToken(afterId, limit, kStrSagaTeacherAlias) : Find{};
    if (alias.found) TakeAlias(ValueAt(alias.at, limit, '<'));
    if (!FinishEntry()) return SagaOutcome::Incomplete;
  }
  EndSection();
  return SagaOutcome::Complete;
}

SagaOutcome SagaExportShape::ReadRooms() {
  const Find section = FindToken(0, n_, kStrSagaLocations);
  if (!section.found || !BeginSection(model::kRooms)) return SagaOutcome::NotRecognised;
  if (IsEmptyElementTag(section.at)) return SagaOutcome::Complete;
  const std::string sectionEndToken = services::LoadResString(kStrSagaLocations + kSagaSectionEndStride);
  const Find sectionEnd = FindTokenBefore(section.at, n_, sectionEndToken, 0);
  if (!sectionEnd.found) return SagaOutcome::NotRecognised;
  const std::size_t end = sectionEnd.at - sectionEndToken.size();
  const std::string entryToken = services::LoadResString(kStrSagaLocationStart);
  const std::string entryEnd = services::LoadResString(kStrSagaLocationEnd);
  for (Find entry = FindTokenBefore(section.at, end, entryToken, 0); entry.found;
       entry = FindTokenBefore(entry.at, end, entryToken, 0)) {
    const Find close = FindTokenBefore(entry.at, end, entryEnd, 0);
    if (!close.found) continue;
    const std::size_t limit = close.at - entryEnd.size();
    const Identifier id = IdentifierAt(entry.at, limit);
    if (!id.Valid(true)) continue;
    StartEntry(model::kRooms, Slice(entry.at, id.length));
    const Find name = FindToken(entry.at + id.length, limit, kStrSagaLocationName, '/');
    if (name.found) TakeName(ValueAt(name.at, limit, '<'), true);
    if (!FinishEntry()) return SagaOutcome::Incomplete;
  }
  EndSection();
  return SagaOutcome::Complete;
}

SagaOutcome SagaExportShape::ReadActivities() {
  if (!BeginSection(model::kSubjects)) return SagaOutcome::NotRecognised;
  for (const std::size_t start : activities_.starts) {
    const Identifier id = IdentifierAt(start, activities_.end);
    if (!id.Valid(false)) continue;
    StartEntry(model::kSubjects, Slice(start, id.length));
    const Find name = FindToken(start + id.length, activities_.end, kStrSagaNameAttribute, '>');
    if (name.found) TakeName(ValueAt(name.at, activities_.end, '"'), true);
    if (!FinishEntry()) return SagaOutcome::Incomplete;
  }
  EndSection();
  return SagaOutcome::Complete;
}

SagaOutcome SagaExportShape::ReadGroups() {
  if (!BeginSection(model::kGroups)) return SagaOutcome::NotRecognised;
  const std::string entryEnd = services::LoadResString(kStrSagaGroupEnd);
  for (const std::size_t start : groups_.starts) {
    const Find end = FindTokenBefore(start, groups_.end, entryEnd, 0);
    if (!end.found) return SagaOutcome::NotRecognised;
    const std::size_t limit = end.at - entryEnd.size();
    const Identifier id = IdentifierAt(start, limit);
    if (!id.Valid(true)) continue;
    StartEntry(model::kGroups, Slice(start, id.length));
    const Find name = FindToken(start + id.length, limit, kStrSagaNameAttribute, '>');
    if (name.found) TakeName(ValueAt(name.at, limit, '"'), true);
    if (!FinishEntry()) return SagaOutcome::Incomplete;
  }
  EndSection();
  return SagaOutcome::Complete;
}

}  // namespace files
