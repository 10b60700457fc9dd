#include "model/lists/teacher_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/lists/block_days_needed.h"
#include "model/lists/block_lessons.h"
#include "model/lists/entry_lists.h"
#include "model/records/cell_grids.h"
#include "model/records/element_record.h"
#include "model/records/element_texts.h"
#include "model/records/list_words.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace model {
namespace {

constexpr int kStrTeachesMoreThanBlocks = 4321;
constexpr int kStrNoDistinctTeachers = 4553;
constexpr int kStrTeacherLacksBlocks = 4556;
constexpr int kStrSubjectLabel = 667;  // "Asig:"
constexpr int kStrTeacherLabel = 668;  // "Prof:"
constexpr int kStrBlockLabel = 577;    // "Bloque nº: "
constexpr int kInconsistentCountsCheck = 19180;
constexpr int kMostClasses = 255;
constexpr int kLinkBits = kEntryFollowsPrevious | kEntryJoinedToPrevious;
constexpr int kFitCellMaskBytes = 254;

using TeacherClassTally = std::array<int, kTeacherClassListCount>;

int CheckedTeacherLimit() { return std::min(ElementCountOfKind(kTeachers), kTeacherClassListCount); }

// The pairs of the subject in each teacher's list (at most 255 each).
struct SubjectTeacherClassTally {
  TeacherClassTally c{};
  int top = 0;      // the largest count
  int teacher = 0;  // the first teacher with it
  int total = 0;    // all the subject's pairs
};

SubjectTeacherClassTally CountTeacherClassesOfSubject(int subject) {
  SubjectTeacherClassTally s;
  for (int t = 0; t < kTeacherClassListCount; ++t) {
    for (ConstWords p = GetTeacherClassList(t); WordAt(p, 0) != kEndWord; p += 2 * kWordBytes) {
      if ((WordAt(p, 0) & kSubjectBits) != subject) continue;
      ++s.total;
      s.c[static_cast<std::size_t>(t)] = std::min(s.c[static_cast<std::size_t>(t)] + 1, kMostClasses);
    }
    if (s.c[static_cast<std::size_t>(t)] > s.top) {
      s.top = s.c[static_cast<std::size_t>(t)];
      s.teacher = t;
    }
  }
  return s;
}

// A block is special for the subject when the subject has no lesson among
// the block's common days or when one of its entries is linked (S or W).
bool IsSpecialBlockFor(int block, int subject) {
  const int commonDays = BlockCommonDays(WordAt(BlockRecordAt(block), 0));
  return FormatSessionMask(ElementRecordAt(kSubjects, subject), commonDays) == 0 || BlockHasLinkedEntry(block);
}

int EntriesWithoutTeacher(int block, int subject) {
  int n = 0;
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    n += EntrySubject(e) == subject && EntryTeacher(e) == 0;
  }
  return n;
}

// What the blocks leave open for the subject once the teachers' entries
// consumed their classes.
struct OpenSlots {
  int capacity = 0;  // a special block counts each open entry, an ordinary one once
  int most = 0;      // O: the most open entries of one ordinary block
  int firstMost = 0; // Bmax
  int withMost = 0;  // N
  int entries = 0;   // E
  bool mixed = false;
};

// Pass 0 consumes; pass 1 also gives back the classes consumed in the
// mixed ordinary blocks, so that their entries count as open.
OpenSlots CountOpenSlotsOfSubject(int subject, int pass, TeacherClassTally& c) {
  OpenSlots o;
  for (int b = 1; b <= BlockCount(); ++b) {
    int open = 0;
    bool consumed = false;
    for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
      if (EntrySubject(e) != subject) continue;
      ++o.entries;
      const int t = EntryTeacher(e);
      if (t == 0) {
        ++open;
      } else if (t < kTeacherClassListCount && c[static_cast<std::size_t>(t)] > 0) {
        --c[static_cast<std::size_t>(t)];
        consumed = true;
      }
    }
    const bool mixed = consumed && open > 0;
    o.mixed = o.mixed || mixed;
    const bool special = IsSpecialBlockFor(b, subject);
    if (pass == 1 && mixed && !special) {
      for (ConstWords e = EntriesOfUnitOrBlock(b, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
        const int t = EntryTeacher(e);
        if (EntrySubject(e) != subject || t == 0 || t >= kTeacherClassListCount || c[static_cast<std::size_t>(t)] == 0) continue;
        ++c[static_cast<std::size_t>(t)];
        ++open;
      }
    }
    if (open == 0) continue;
    if (special) {
      o.capacity += open;
      continue;
    }
    ++o.capacity;
    if (open > o.most) {
      o.most = open;
      o.firstMost = b;
      o.withMost = 0;
    }
    o.withMost += open == o.most;
  }
  return o;
}

TeacherCheckProblem TeacherProblem(int id, int subject) {
  TeacherCheckProblem p;
  p.stringId = id;
  p.subject = subject;
  return p;
}

// The blocks against the teachers when the subject has several entries open
// in one block: 4321 when a teacher has more classes than the blocks can
// take, 4553 when there are not teachers enough to teach them at once.
// Sets `stop` at an internal inconsistency.
std::optional<TeacherCheckProblem> CheckSimultaneousClasses(int subject, const SubjectTeacherClassTally& s, const OpenSlots& o,
                                                            const TeacherClassTally& c, bool& stop) {
  if (o.most <= 1) return std::nullopt;
  int most = 0;
  int spread = 0;
  for (int t = 1; t < CheckedTeacherLimit(); ++t) {
    const int n = c[static_cast<std::size_t>(t)];
    most = std::max(most, n);
    if (n > 0) spread += std::min(n, o.withMost);
  }
  if (o.capacity < most) {
    if (s.teacher < 1 || o.capacity < 1) {
      services::Checkpoint(kInconsistentCountsCheck);
      stop = true;
      return std::nullopt;
    }
    TeacherCheckProblem p = TeacherProblem(kStrTeachesMoreThanBlocks, subject);
    p.teacher = s.teacher;
    return p;
  }
  if (o.entries > s.total) spread += o.entries - s.total;
  if (spread <= 0 || spread >= o.most * o.withMost) return std::nullopt;
  TeacherCheckProblem p = TeacherProblem(kStrNoDistinctTeachers, subject);
  p.count = o.most;
  p.blocks = o.withMost;
  p.block = o.firstMost;
  return p;
}

// Each teacher's unassigned classes against the blocks that can still take
// one of them.
std::optional<TeacherCheckProblem> CheckTeacherSlots(int subject, const TeacherClassTally& c) {
  for (int k = 1; k < CheckedTeacherLimit(); ++k) {
    const int wanted = c[static_cast<std::size_t>(k)];
    if (wanted == 0) continue;
    int slots = 0;
    for (int l = 1; l <= BlockCount() && slots < wanted; ++l) {
      const int open = EntriesWithoutTeacher(l, subject);
      if (open == 0) continue;
      if (IsSpecialBlockFor(l, subject)) {
        slots += open;
      } else if (BlockFitsWithTeachers(l, {{subject, k}})) {
        ++slots;
      }
    }
    if (slots >= wanted) continue;
    TeacherCheckProblem p = TeacherProblem(kStrTeacherLacksBlocks, subject);
    p.teacher = k;
    p.count = wanted;
    p.blocks = slots;
    return p;
  }
  return std::nullopt;
}

std::optional<TeacherCheckProblem> CheckSubject(int subject, bool& stop) {
  const SubjectTeacherClassTally s = CountTeacherClassesOfSubject(subject);
  if (s.top == 0) return std::nullopt;
  TeacherClassTally c = s.c;
  const OpenSlots first = CountOpenSlotsOfSubject(subject, 0, c);
  if (auto p = CheckSimultaneousClasses(subject, s, first, c, stop); p || stop) return p;
  if (auto p = CheckTeacherSlots(subject, c)) return p;
  if (!first.mixed) return std::nullopt;
  c = CountTeacherClassesOfSubject(subject).c;
  const OpenSlots second = CountOpenSlotsOfSubject(subject, 1, c);
  return CheckSimultaneousClasses(subject, s, second, c, stop);
}

std::string DescribedElement(int kind, int element) {
  char text[300] = {};
  DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

bool IsPlaceholderAt(const std::string& text, std::size_t i) {
  const auto apart = [&](std::size_t j) { return j >= text.size() || text[j] == ' ' || text[j] == '\n'; };
  return (text[i] == 'x' || text[i] == 'X') && (i == 0 || apart(i - 1)) && apart(i + 1);
}

}  // namespace

std::optional<TeacherCheckProblem> FindSubjectTeacherProblem(int from) {
  for (int position = std::max(from, 0); position < ElementCountOfKind(kSubjects); ++position) {
    bool stop = false;
    std::optional<TeacherCheckProblem> p = CheckSubject(ElementAtOrderPosition(kSubjects, position), stop);
    if (stop) return std::nullopt;
    if (p) {
      p->position = position;
      return p;
    }
  }
  return std::nullopt;
}

// The number and one blank take the place of the placeholder and of the
// blanks after it ("x  veces": "3  veces", "12 veces"); a longer number
// keeps one blank rather than writing over the next word.
std::string ReplaceCountPlaceholders(const std::string& text, int count, int blocks) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsPlaceholderAt(text, i)) {
      out += text[i];
      continue;
    }
    const std::string number = std::to_string(text[i] == 'x' ? count : blocks);
    std::size_t blanks = 0;
    while (i + 1 + blanks < text.size() && text[i + 1 + blanks] == ' ') ++blanks;
    const std::size_t field = 1 + blanks;
    out += number;
    if (blanks > 0) out.append(number.size() + 1 < field ? field - number.size() : 1, ' ');
    i += blanks;
  }
  return out;
}

std::string DescribeTeacherCheckProblem(const TeacherCheckProblem& p) {
  std::string text = ReplaceCountPlaceholders(services::LoadResString(p.stringId), p.count, p.blocks) + "\n\n";
  const std::string subject = services::LoadResString(kStrSubjectLabel) + " " + DescribedElement(kSubjects, p.subject);
  const std::string teacher = services::LoadResString(kStrTeacherLabel) + " " + DescribedElement(kTeachers, p.teacher);
  switch (p.stringId) {
    case kStrTeachesMoreThanBlocks: return text + teacher + "\n" + subject;
    case kStrNoDistinctTeachers:
      return text + subject + "\n" + services::LoadResString(kStrBlockLabel) + " " + std::to_string(p.block);
    default: return text + subject + "\n" + teacher;
  }
}

bool BlockHasLinkedEntry(int block) {
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if ((WordAt(e, 2) & kLinkBits) != 0) return true;
  }
  return false;
}

bool BlockFitsWithTeachers(int block, const std::vector<std::pair<int, int>>& pairs) {
  std::array<std::uint8_t, kFitCellMaskBytes> mask{};
  for (ConstWords e = EntriesOfUnitOrBlock(block, kBlockTable); WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    if (EntryTeacher(e) != 0) AddElementToCellMask(mask.data(), EntryTeacher(e), kTeachers);
    if (EntryRoom(e) != 0) AddElementToCellMask(mask.data(), EntryRoom(e), kRooms);
    for (ConstWords g = EntryGroups(e); WordAt(g, 0) != kEndWord; g += kWordBytes) {
      AddElementToCellMask(mask.data(), WordAt(g, 0), kGroups);
    }
  }
  for (const auto& pair : pairs) {
    if (pair.second != 0) AddElementToCellMask(mask.data(), pair.second, kTeachers);
  }
  return HasFreeCells(0, CountBlockDaysNeeded(BlockRecordAt(block)), mask.data()) != 0;
}

}  // namespace model
