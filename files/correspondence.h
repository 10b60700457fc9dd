#pragma once
// The correspondence between the elements of the open timetable ("Datos
// actuales") and those of another file ("Datos recuperados"): per kind the
// two maps, the automatic matching and the choice the user confirms in the
// correspondence dialog (served by the window kit, files/notifications.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace files {

// Modes of ChooseCorrespondences: 0 to 3 one kind; kModeAllIncomplete the four
// kinds, the dialog only where the matching is incomplete; kModeAllShown the
// four kinds, the dialog always shown; kModeGroupsTeachers groups then
// teachers, the dialog only where incomplete.
constexpr int kModeAllIncomplete = 4;
constexpr int kModeAllShown = 5;
constexpr int kModeGroupsTeachers = 6;

// The other side of one kind: `count` records of `recordSize` bytes. In the
// reduced form (a substitutions file) they are 50-byte short records.
struct OtherElements {
  const std::uint8_t* records = nullptr;
  int count = 0;
  int recordSize = 0;
};

struct CorrespondenceState {
  std::array<std::vector<std::int16_t>, 4> currentToOther;
  std::array<std::vector<std::int16_t>, 4> otherToCurrent;
  std::array<OtherElements, 4> other;
  bool reducedRecords = false;  // ReducedRecordMode
  int dialogKind = 0;           // the kind the open dialog shows
  int dialogMode = 0;
};
CorrespondenceState& Correspondence();

// The maps of every kind of the mode, sized for the current and the other
// count together (elements may be added meanwhile), -1 everywhere. Maps that
// exist already stay.
void AllocCorrespondenceMaps(int mode);
void FreeCorrespondenceMaps(int mode);

// Fills the maps of the kind by abbreviation, level (unless ignored) and,
// for subjects, lesson format: 0 when the matching is complete (equal
// counts, every element paired in order), else 1.
int AutoMatchElements(int kind, bool ignoreLevel);

// Runs the automatic matching and the dialog for each kind of the mode: 1
// when every dialog shown was accepted, 0 when one was cancelled.
int ChooseCorrespondences(platform::WindowHandle owner, int mode);

// Pairs current i with other j (both halves at once), or removes the pair of
// current i / other j.
void SetCorrespondent(int kind, int current, int other);
void RemoveCurrentCorrespondent(int kind, int current);
// Removes every pair (rooms and teachers keep 0 <-> 0).
void ClearCorrespondences(int kind);
// Elements of each side without a correspondent.
int UnmatchedCurrentCount(int kind);
int UnmatchedOtherCount(int kind);

// The fields of element j of the other side in either record form.
const std::uint8_t* OtherRecord(int kind, int j);
int OtherLevel(int kind, int j);
const std::uint8_t* OtherSubjectFormat(int kind, int j);

}  // namespace files
