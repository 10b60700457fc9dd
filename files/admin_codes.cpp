/*
 * Reads and edits the administration-code bytes held in the open timetable, and derives from them
 * which table files belong to its code set. The accessors work on that shared state directly, so a
 * change is seen by the next call. The code set number gates the stored system, and the active
 * system in turn picks the file extension. Table paths are built from the stored base name plus a
 * suffix and that extension, while the code pools are flat byte arrays cut into fixed-size
 * records.
 */
#include "files/admin_codes.h"

#include <algorithm>
#include <cstring>

#include "files/timetable_state.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"

namespace files {
namespace {

constexpr std::string_view kTableSuffixes[kCodeTableCount] = {"cu", "ma", "ac", "de", "tr", "un", "pr", "pl", "ar", "cg"};
// Indexed by element kind, so the order here must follow the kind numbering: activity, group,
// room, teacher.
constexpr int kKindTables[model::kElementKindCount] = {kActivityTable, kGroupTable, kRoomTable, kTeacherTable};
constexpr std::size_t kPoolCodeSize = static_cast<std::size_t>(kCodeRecordSize);

std::uint8_t* AdminBytes() { return TimetableFile().adminCodes.data(); }

// A fixed text field up to its first zero byte.
std::string AdminText(int offset, int size) {
  const char* text = reinterpret_cast<const char*>(AdminBytes() + offset);
  return std::string(text, std::find(text, text + size, '\0'));
}

// Zero-fills the whole field first, so a shorter text leaves no tail of the old one. Longer text
// is cut at the field size, and text that fills the field has no terminator, which AdminText
// allows for by stopping at the size.
void SetAdminText(int offset, int size, std::string_view text) {
  std::uint8_t* field = AdminBytes() + offset;
  std::fill(field, field + size, 0);
  std::copy_n(text.begin(), std::min(text.size(), static_cast<std::size_t>(size)), field);
}

// The mask keeps the index within 0 to 3, so kind 5 lands on pool 1 instead of out of range.
std::vector<std::uint8_t>& Pool(int kind) { return TimetableFile().codeRecords[static_cast<std::size_t>(kind & 3)]; }

}  // namespace

int CodeSetNumber() { return services::ReadU16(AdminBytes() + kAcCodesActive); }
void SetCodeSetNumber(int number) { services::WriteU16(AdminBytes() + kAcCodesActive, number); }
int AdministrationSystemCode() { return services::ReadU16(AdminBytes() + kAcSystem); }
void SetAdministrationSystem(int system) { services::WriteU16(AdminBytes() + kAcSystem, system); }

// The -1 is needed because system 0 is a real one: a stored zero alone can't tell Séneca from no
// codes.
int ActiveAdministrationSystem() { return CodeSetNumber() != 0 ? AdministrationSystemCode() : -1; }
bool CodesActiveFor(int system) { return ActiveAdministrationSystem() == system; }
bool SenecaCodesActive() { return CodesActiveFor(kSeneca) || CodesActiveFor(kRayuela); }

std::string AcademicYear() { return AdminText(kAcAcademicYear, kAcAcademicYearSize); }
std::string RegularTimetableStart() { return AdminText(kAcStartDate, kAcDateSize); }
std::string RegularTimetableEnd() { return AdminText(kAcEndDate, kAcDateSize); }
void SetAcademicYear(std::string_view year) { SetAdminText(kAcAcademicYear, kAcAcademicYearSize, year); }
void SetRegularTimetableDates(std::string_view start, std::string_view end) {
  SetAdminText(kAcStartDate, kAcDateSize, start);
  SetAdminText(kAcEndDate, kAcDateSize, end);
}

std::string CodeFilesBaseName() {
  const char* name = reinterpret_cast<const char*>(AdminBytes() + kAcBaseName);
  const char* end = std::find(name, name + kAcBaseNameSize, '\0');
  // Reaching the end of the field means no terminator was found, and the name counts as absent,
  // unlike in AdminText.
  return end == name + kAcBaseNameSize ? std::string() : std::string(name, end);
}

bool SetCodeFilesBaseName(std::string_view name) {
  // With >= one byte stays free for the terminator that CodeFilesBaseName insists on.
  if (name.size() + kCodeTableSuffixLength >= static_cast<std::size_t>(kAcBaseNameSize)) return false;
  SetAdminText(kAcBaseName, kAcBaseNameSize, name);
  return true;
}

std::string_view CodeTableSuffix(int index) {
  return index >= 0 && index < kCodeTableCount ? kTableSuffixes[index] : std::string_view();
}

std::string_view CodeTableExtension() { return CodesActiveFor(kSaga) ? ".cdg" : ".txt"; }

// With no system active, base "codes\set1" and index 2 give folder "codes" and file "set1ac.txt".
// An index outside the tables adds no suffix, giving "set1.txt".
CodeTableLocation LocateCodeTable(int index) {
  const std::string base = CodeFilesBaseName();
  const std::size_t slash = base.find_last_of("/\\");
  const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  CodeTableLocation location;
  location.folder = base.substr(0, slash == std::string::npos ? 0 : slash);
  location.fileName = base.substr(fileStart) + std::string(CodeTableSuffix(index)) + std::string(CodeTableExtension());
  return location;
}

std::filesystem::path CodeTablePath(int index) {
  const CodeTableLocation location = LocateCodeTable(index);
  std::string folder = location.folder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  // A base such as "/set1" splits into an empty folder, which would pass for a relative one; this
  // restores the root.
  if (CodeFilesBaseName().find_first_of("/\\") == 0 && folder.empty()) folder = "/";
  std::filesystem::path path(folder);
  if (path.is_relative()) {
    path = std::filesystem::path(services::ShellState().currentFilePath).parent_path() / path;
  }
  return path / location.fileName;
}

std::string CodeTableShownName(int index) {
  return CodeFilesBaseName() + std::string(CodeTableSuffix(index)) + std::string(CodeTableExtension());
}

platform::FileHandle OpenCodeTableFile(int index) {
  return platform::OpenFile(CodeTablePath(index), platform::OpenMode::OpenExisting, platform::FileAccess::Read);
}

int KindCodeTable(int kind) { return kKindTables[kind & 3]; }

// Skips leading blanks and reads digits up to the first other character: "  12" gives 11, while a
// blank code or "0" gives -1. An element out of range also gives -1.
int SagaCodeRecordIndex(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return -1;
  const std::uint8_t* code = model::Code(model::ElementRecordAt(kind, element));
  int at = 0;
  while (at < model::kCodeLength && code[at] == ' ') ++at;
  int number = 0;
  for (; at < model::kCodeLength && code[at] >= '0' && code[at] <= '9'; ++at) {
    // The cap keeps a long run of digits from overflowing int, since ten times 1 << 24 still fits.
    number = std::min(number * 10 + (code[at] - '0'), 1 << 24);
  }
  return number - 1;
}

// Integer division leaves an incomplete record at the end uncounted.
int CodePoolCount(int kind) { return static_cast<int>(Pool(kind).size() / kPoolCodeSize); }

std::string CodePoolCode(int kind, int index) {
  if (index < 0 || index >= CodePoolCount(kind)) return {};
  const auto start = Pool(kind).begin() + static_cast<std::ptrdiff_t>(index * kPoolCodeSize);
  return std::string(start, start + static_cast<std::ptrdiff_t>(kPoolCodeSize));
}

// Later codes move down one place, so the order is kept but indexes past the removed one change; a
// loop removing several should run from the end.
void RemoveCodePoolCode(int kind, int index) {
  if (index < 0 || index >= CodePoolCount(kind)) return;
  const auto start = Pool(kind).begin() + static_cast<std::ptrdiff_t>(index * kPoolCodeSize);
  Pool(kind).erase(start, start + static_cast<std::ptrdiff_t>(kPoolCodeSize));
}

void ClearCodePool(int kind) { Pool(kind).clear(); }

}  // namespace files
