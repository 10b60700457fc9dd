/*
 * Pairs the elements of the open timetable with those of another file and keeps the result in one
 * shared state. The caller first fills in the other side's records, count and record form;
 * ChooseCorrespondences then allocates the maps, matches each kind automatically and asks for the
 * user's choice where needed. The two maps of a kind mirror each other, with -1 for an element
 * without a partner. They outlast the call, until FreeCorrespondenceMaps empties them.
 */
#include "files/correspondence.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "files/notifications.h"
#include "model/model.h"

namespace files {
namespace {

// These offsets must agree with the ones AppendShortRecord in files/data_file.cpp writes to.
constexpr int kShortLevelOffset = 48;
constexpr int kShortFormatOffset = 40;
constexpr int kFormatBytes = 8;

std::vector<int> KindsOf(int mode) {
  if (mode >= 0 && mode < model::kElementKindCount) return {mode};
  if (mode == kModeGroupsTeachers) return {model::kGroups, model::kTeachers};
  return {model::kSubjects, model::kGroups, model::kRooms, model::kTeachers};
}

// Index 0 of rooms and teachers is paired with 0 from the start and takes no part in the automatic
// matching.
bool NoneElementKind(int kind) { return kind == model::kRooms || kind == model::kTeachers; }

int CurrentCount(int kind) { return model::ElementCountOfKind(kind); }

// Points into the records instead of copying, so a key is good only while they stay in place.
struct Key {
  const std::uint8_t* abbreviation;
  int level;
  const std::uint8_t* format;
};

Key CurrentKey(int kind, int i) {
  const model::ConstRecord r = model::ElementRecordAt(kind, i);
  return {r, model::Level(r), r + model::kSubjectFormatOffset};
}

Key OtherKey(int kind, int j) { return {OtherRecord(kind, j), OtherLevel(kind, j), OtherSubjectFormat(kind, j)}; }

bool SameKey(int kind, const Key& a, const Key& b, bool ignoreLevel) {
  if (std::memcmp(a.abbreviation, b.abbreviation, model::kAbbreviationLength) != 0) return false;
  if (!ignoreLevel && a.level != b.level) return false;
  return kind != model::kSubjects || std::memcmp(a.format, b.format, kFormatBytes) == 0;
}

}  // namespace

CorrespondenceState& Correspondence() {
  static CorrespondenceState state;
  return state;
}

void AllocCorrespondenceMaps(int mode) {
  CorrespondenceState& c = Correspondence();
  for (int kind : KindsOf(mode)) {
    if (!c.currentToOther[kind].empty()) continue;
    // Leaves room for adding as many elements as the other side has: 40 current and 35 other
    // elements give 76 entries in both maps.
    const std::size_t size = static_cast<std::size_t>(CurrentCount(kind) + c.other[kind].count + 1);
    c.currentToOther[kind].assign(size, -1);
    c.otherToCurrent[kind].assign(size, -1);
  }
}

void FreeCorrespondenceMaps(int mode) {
  CorrespondenceState& c = Correspondence();
  for (int kind : KindsOf(mode)) {
    c.currentToOther[kind].clear();
    c.otherToCurrent[kind].clear();
  }
}

const std::uint8_t* OtherRecord(int kind, int j) {
  const OtherElements& other = Correspondence().other[kind];
  assert(j >= 0 && j < other.count);
  return other.records + static_cast<std::size_t>(j) * static_cast<std::size_t>(other.recordSize);
}

int OtherLevel(int kind, int j) {
  const std::uint8_t* r = OtherRecord(kind, j);
  return (Correspondence().reducedRecords ? r[kShortLevelOffset] : r[model::kLevelByteOffset]) & 0x3F;
}

const std::uint8_t* OtherSubjectFormat(int kind, int j) {
  return OtherRecord(kind, j) + (Correspondence().reducedRecords ? kShortFormatOffset : model::kSubjectFormatOffset);
}

// Overwrites two cells only. A former partner of either element would keep its half, so an old
// pair has to be removed first.
void SetCorrespondent(int kind, int current, int other) {
  CorrespondenceState& c = Correspondence();
  c.currentToOther[kind][current] = static_cast<std::int16_t>(other);
  c.otherToCurrent[kind][other] = static_cast<std::int16_t>(current);
}

void RemoveCurrentCorrespondent(int kind, int current) {
  CorrespondenceState& c = Correspondence();
  const int other = c.currentToOther[kind][current];
  if (other >= 0) c.otherToCurrent[kind][other] = -1;
  c.currentToOther[kind][current] = -1;
}

void ClearCorrespondences(int kind) {
  CorrespondenceState& c = Correspondence();
  std::fill(c.currentToOther[kind].begin(), c.currentToOther[kind].end(), -1);
  std::fill(c.otherToCurrent[kind].begin(), c.otherToCurrent[kind].end(), -1);
  if (NoneElementKind(kind) && CurrentCount(kind) > 0 && c.other[kind].count > 0) SetCorrespondent(kind, 0, 0);
}

int UnmatchedCurrentCount(int kind) {
  const auto& map = Correspondence().currentToOther[kind];
  // The map is longer than the element count, so only its leading part is counted; a map not
  // allocated gives 0.
  return static_cast<int>(std::count(map.begin(), map.begin() + std::min<std::size_t>(map.size(), CurrentCount(kind)), -1));
}

int UnmatchedOtherCount(int kind) {
  const auto& map = Correspondence().otherToCurrent[kind];
  const int count = Correspondence().other[kind].count;
  return static_cast<int>(std::count(map.begin(), map.begin() + std::min<std::size_t>(map.size(), count), -1));
}

int AutoMatchElements(int kind, bool ignoreLevel) {
  ClearCorrespondences(kind);
  const int current = CurrentCount(kind);
  const int other = Correspondence().other[kind].count;
  int result = current != other ? 1 : 0;
  int s = NoneElementKind(kind) ? 1 : 0;
  // Pairs the common start in order and stops at the first difference; the search below covers
  // only the rest.
  for (; s < current && s < other && SameKey(kind, CurrentKey(kind, s), OtherKey(kind, s), ignoreLevel); ++s) {
    SetCorrespondent(kind, s, s);
  }
  for (int j = s; j < current; ++j) {
    // A current element left over makes the result 1 even if it then finds its partner: A, B, C
    // against A, C, B pairs all three and still returns 1.
    result = 1;
    const Key key = CurrentKey(kind, j);
    bool twin = false;
    // An element with an equal among the remaining current ones stays unpaired, as the key cannot
    // tell them apart. This also keeps two elements from claiming the same partner.
    for (int i = s; i < current && !twin; ++i) twin = i != j && SameKey(kind, CurrentKey(kind, i), key, ignoreLevel);
    if (twin) continue;
    int found = -1;
    int matches = 0;
    for (int o = s; o < other; ++o) {
      if (SameKey(kind, key, OtherKey(kind, o), ignoreLevel)) {
        found = o;
        ++matches;
      }
    }
    if (matches == 1) SetCorrespondent(kind, j, found);
  }
  return result;
}

int ChooseCorrespondences(platform::WindowHandle owner, int mode) {
  AllocCorrespondenceMaps(mode);
  CorrespondenceState& c = Correspondence();
  for (int kind : KindsOf(mode)) {
    const int incomplete = AutoMatchElements(kind, false);
    if (incomplete == 0 && mode != kModeAllShown) continue;
    // Without a dialog registered, the automatic pairs stand.
    if (!Notifications().chooseCorrespondence) continue;
    c.dialogKind = kind;
    c.dialogMode = mode;
    if (Notifications().chooseCorrespondence(owner, mode) == 0) return 0;
  }
  return 1;
}

}  // namespace files
