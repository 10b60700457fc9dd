#pragma once
// Undo snapshots: before every change of the data the whole timetable is
// serialised into one of nine buffers kept by age (0 the newest, 8 the
// oldest); the undo command puts any of them back in place of the data.
// A snapshot holds the sections of the timetable file from the screen font
// on, without the version and kind bytes, the reserved block, the marker
// byte after the element records and the notes text.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace model {

constexpr int kUndoSlots = 9;
constexpr int kUndoMinimumBuffer = 200000;
constexpr int kUndoStartMargin = 10000;
constexpr int kUndoGrowthMargin = 20000;

// ModifiedFlags bits.
constexpr int kModifiedData = 0x001;
constexpr int kModifiedAny = 0x002;
constexpr int kModifiedEnvironment = 0x004;
constexpr int kModifiedNewUndoSlot = 0x008;
constexpr int kDataEditFlags = 0x3FB;
constexpr int kEnvironmentEditFlags = 0x006;
constexpr int kLoadedFlags = 0x1E0;

// Fixed sections of a snapshot.
constexpr int kUndoHeaderBlocksSize = 2396;  // screen font .. list layout table
constexpr int kUndoParameterOffset = 2396;
constexpr int kUndoModelHeaderOffset = 12630;
constexpr int kUndoAdminCodesOffset = 13810;
constexpr int kUndoCourseOffset = 14098;
constexpr int kUndoFixedSize = 14098;

// The file-carried records that snapshots hold as the timetable file does.
constexpr int kAdminCodesSize = 288;
constexpr int kCourseRecordSize = 100;
constexpr int kCodeRecordSize = 16;
constexpr int kMaxCodeRecords = 1020;
constexpr int kSessionMapSystem = 5;  // administration codes system of the session map

// Sections reached by UndoSnapshotSection.
enum UndoSection : int {
  kUndoSectionModelHeader = -2,
  kUndoSectionParameters = -1,
  kUndoSectionSubjects = 0,
  kUndoSectionGroups = 1,
  kUndoSectionRooms = 2,
  kUndoSectionTeachers = 3,
  kUndoSectionBlocks = 4,
  kUndoSectionClassLists = 5,
  kUndoSectionUnits = 6,
  kUndoSectionRelations = 7,
  kUndoSectionSubstitutionHeader = 9,
  kUndoSectionSubstitutionWords = 10,
  kUndoSectionTimetableNotes = 11,
  kUndoSectionBlockSeconds = 12,
};

// The parts of a timetable kept above the model (the files layer): the
// header blocks from the screen font to the list layout table, the
// administration codes state, the course records, the code records of each
// kind and the session map.
struct UndoOuterState {
  std::array<std::uint8_t, kUndoHeaderBlocksSize> headerBlocks{};
  std::array<std::uint8_t, kAdminCodesSize> adminCodes{};
  std::vector<std::uint8_t> courseRecords;              // 100 bytes each
  std::array<std::vector<std::uint8_t>, 4> codeRecords;  // 16 bytes each
  std::vector<std::uint8_t> sessionMap;                 // words; empty when none
};

// What a slot holds: its age (-1 empty), its descriptor and its time.
struct UndoSlotInfo {
  int age = -1;
  int action = 0;
  int windowKind = 0;  // the window kind + 1
  int value = -1;
  int seconds = 0;     // seconds since midnight
  int length = 0;      // bytes of the snapshot
};
UndoSlotInfo UndoSlot(int slot);
// The slot holding the snapshot of that age; -1 when none.
int UndoSlotOfAge(int age);

// Start-up: nine buffers of the larger of the snapshot size + 10,000 and
// 200,000 bytes, then ResetUndoSnapshots. Returns 0 when memory ran out.
int AllocateUndoBuffers();
void FreeUndoBuffers();

int TakeUndoSnapshot(int action, int value);
void ResetUndoSnapshots();
int PickUndoSlot();
int WriteUndoSnapshot(int slot);
int UndoSnapshotSize();
int RestoreUndoSnapshot(int age);
std::span<const std::uint8_t> UndoSnapshotSection(int age, int section);

// First step of the undo command: the current state goes into the ring as
// the newest snapshot, action "Deshacer", when it is not there yet (bit 3),
// else the newest snapshot's descriptor becomes "Deshacer". Returns 0, or -1
// when no slot could be had.
int SaveCurrentStateForUndo();

// The age of the snapshot last restored by the undo command (-1 none).
int UndoPosition();
void SetUndoPosition(int age);

// Hours, minutes and seconds separated by colons into 9 bytes; an hour below
// 10 gets a leading blank.
void FormatTimeOfDay(int seconds, char text[9]);

}  // namespace model
