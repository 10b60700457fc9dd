#pragma once
// The administration codes state of the open timetable (which school-
// administration system its codes belong to and where its code set lies),
// the code tables of the set, and the code pools that serve while no system
// is active. The state's bytes live in TimetableFile().adminCodes; these are
// the accessors over them.
#include <filesystem>
#include <string>
#include <string_view>

#include "files/code_table_layouts.h"
#include "platform/os.h"

namespace files {

enum AdministrationSystem : int {
  kSeneca = 0,
  kDelphos = 1,
  kSaga = 2,
  kSice = 3,
  kRayuela = 4,
  kItaca = 5,
};
constexpr int kAdministrationSystems = 6;

// The tables of a code set, by their index.
enum CodeTableIndex : int {
  kCourseTable = 0,         // "cu"
  kSubjectTable = 1,        // "ma"
  kActivityTable = 2,       // "ac" (SAGA: subjects)
  kRoomTable = 3,           // "de"
  kPeriodTable = 4,         // "tr"
  kGroupTable = 5,          // "un"
  kTeacherTable = 6,        // "pr"
  kSessionTemplateTable = 7,  // "pl"
  kGroupCourseTable = 9,    // "cg"
};
constexpr int kCodeTableCount = 10;
// The suffix and extension that follow the base name in a table's file name.
constexpr int kCodeTableSuffixLength = 6;

// The code set number: 0 when the timetable has no administration codes.
int CodeSetNumber();
void SetCodeSetNumber(int number);
// The system of the code set as stored.
int AdministrationSystemCode();
void SetAdministrationSystem(int system);
// The active system, or -1 when the codes are off.
int ActiveAdministrationSystem();
// True when the codes are active with this system.
bool CodesActiveFor(int system);
// True when the codes are active with Séneca or Rayuela (which share their tables).
bool SenecaCodesActive();

// The academic year (4 characters) and the start and end dates of the
// regular timetable (10 characters each), as the import wrote them; empty
// where the bytes are zero.
std::string AcademicYear();
std::string RegularTimetableStart();
std::string RegularTimetableEnd();
void SetAcademicYear(std::string_view year);
void SetRegularTimetableDates(std::string_view start, std::string_view end);

// The code-files base name as stored; empty when it is not NUL-terminated
// within its field.
std::string CodeFilesBaseName();
// False, and nothing stored, when the name with a table's suffix and
// extension would not fit the field.
bool SetCodeFilesBaseName(std::string_view name);

// The suffix of a table ("cu", "ma", ...; "" outside the indexes) and the
// extension of the active set's tables (".cdg" for SAGA, else ".txt").
std::string_view CodeTableSuffix(int index);
std::string_view CodeTableExtension();
// Where a table of the set is looked for: the folder part of the base name
// (split at its last '/' or '\', as stored) and the table's file name.
struct CodeTableLocation {
  std::string folder;
  std::string fileName;
};
CodeTableLocation LocateCodeTable(int index);
// The table's path: a folder written with '\' is read with '/', and a
// relative one lies under the open timetable's folder.
std::filesystem::path CodeTablePath(int index);
// The table's path as the messages show it: base name, suffix, extension.
std::string CodeTableShownName(int index);
// Opens the table for reading; kNoFile when it is missing or unreadable.
platform::FileHandle OpenCodeTableFile(int index);

// The table of the codes of an element kind: subjects 2, groups 5, rooms 3,
// teachers 6.
int KindCodeTable(int kind);
// The number at the start of an element's code, minus 1: the index of its
// record in its SAGA table; negative for a blank or non-numeric code.
int SagaCodeRecordIndex(int kind, int element);

// The code pools (16-character codes per kind, sorted, no duplicates).
int CodePoolCount(int kind);
std::string CodePoolCode(int kind, int index);
void RemoveCodePoolCode(int kind, int index);
void ClearCodePool(int kind);

}  // namespace files
