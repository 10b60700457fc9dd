// Deleting an element: every place that names an element by number follows
// the records down, the deleted element's own references are dropped, and an
// element still in use is never deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/element_deletion.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"
#include "tests/model/teacher_class_lists.h"

namespace {

using model::kGroups;
using model::kRooms;
using model::kSubjects;
using model::kTeachers;
using model_test::ClassLists;
using model_test::TableWord;

// The number goes into the new school, the substitution header and the record width of periods + 3
// words. The tests find the second record's absent word at 9 + 2, so all uses have to change
// together.
constexpr int kDeletionPeriods = 6;

// Four elements of each kind after the ones a new school has; D is deleted,
// A stands above it and B below it.
struct Elements {
  int b = 0;
  int d = 0;
  int a = 0;
  int last = 0;
};

// The array index is the kind: subjects, groups, rooms, teachers. The builder's return value is
// taken as the last number added: 7 gives B 4, D 5, A 6 and last 7, the numbers used in the
// examples below. Once D is deleted, the former A answers to D's number and the former last to
// A's.
std::array<Elements, 4> NewSchoolWithFourOfEach() {
  fixtures::NewSchool(5, kDeletionPeriods, 7);
  std::array<Elements, 4> e{};
  for (int kind = 0; kind < 4; ++kind) {
    const int last = fixtures::AddNumbered(kind, 4, "E", "Elemento");
    e[kind] = {last - 3, last - 2, last - 1, last};
  }
  return e;
}

std::uint8_t& Byte(int kind, int element, int offset) { return model::ElementRecordAt(kind, element)[offset]; }
int ElementWord(int kind, int element, int offset) {
  return services::ReadU16(model::ElementRecordAt(kind, element) + offset);
}
void SetElementWord(int kind, int element, int offset, int value) {
  services::WriteU16(model::ElementRecordAt(kind, element) + offset, value);
}
std::uint8_t* Header() { return model::Model().header.data(); }

// The record count is derived from the words, so recordWords must hold whole records: 18 words
// with 6 periods give 18 / 9 = 2. An empty list sets its count to 0 and leaves its table
// unwritten.
void SetSubstitutions(const std::vector<int>& recordWords, const std::vector<int>& pairWords) {
  auto& header = model::Model().substitutionHeader;
  services::WriteI32(header.data() + model::kSubstitutionPeriodsOffset, kDeletionPeriods);
  services::WriteI32(header.data() + model::kSubstitutionRecordCountOffset,
                     static_cast<int>(recordWords.size()) / (kDeletionPeriods + 3));
  services::WriteI32(header.data() + model::kSubstitutionWordCountOffset, static_cast<int>(pairWords.size()));
  if (!recordWords.empty()) fixtures::WriteWords(model::kSubstitutionRecordTable, recordWords);
  if (!pairWords.empty()) fixtures::WriteWords(model::kSubstitutionWordTable, pairWords);
}

// A substitution record: the absent word and one substitute per period.
std::vector<int> SubstitutionRecord(int absent, int firstSubstitute) {
  std::vector<int> words = {1, 2, absent, firstSubstitute};
  words.resize(kDeletionPeriods + 3, 0);
  return words;
}

// The bytes of a note table: each note its length, then its bytes.
void WriteNotes(int slot, const std::vector<std::vector<int>>& notes) {
  std::vector<std::uint8_t> bytes;
  for (const auto& note : notes) {
    // The length byte counts itself: a note of 5 bytes is stored with 6, and the next note starts
    // 6 bytes further on. A note can therefore hold at most 254 bytes.
    bytes.push_back(static_cast<std::uint8_t>(note.size() + 1));
    for (const int b : note) bytes.push_back(static_cast<std::uint8_t>(b));
  }
  // A zero length ends the table and is part of the size asked for: two notes of 5 bytes take 6 +
  // 6 + 1 = 13 bytes.
  bytes.push_back(0);
  std::uint8_t* at = model::GrowTable(slot, static_cast<int>(bytes.size()), 0);
  std::memcpy(at, bytes.data(), bytes.size());
}

// One referring place: the kind deleted, what the school is given, and what
// must hold after element D of that kind was deleted.
struct PlaceCase {
  // Has to match the name in model::ElementReferencePlaces() exactly, since the coverage check at
  // the end of the test looks cases up by it.
  std::string place;
  int kind;
  std::function<void(const std::array<Elements, 4>&)> give;
  std::function<void(const std::array<Elements, 4>&)> expect;
};

std::vector<int> recordedRooms;
std::vector<int> recordedKinds;

std::vector<PlaceCase> PlaceCases() {
  using E = std::array<Elements, 4>;
  return {
      {"display order", kSubjects,
       [](const E& e) {
         // Display order A, D, last, B: D stands at its own position.
         model::SetOrderSlotAt(kSubjects, e[0].b, e[0].a);
         model::SetOrderSlotAt(kSubjects, e[0].d, e[0].d);
         model::SetOrderSlotAt(kSubjects, e[0].a, e[0].last);
         model::SetOrderSlotAt(kSubjects, e[0].last, e[0].b);
       },
       [](const E& e) {
         // Both positions and numbers close up. With B, D, A, last as 4 to 7, positions 4 to 7
         // hold 6, 5, 7, 4 before; afterwards positions 4 to 6 hold 5, 6, 4.
         EXPECT_EQ(model::ElementAtOrderPosition(kSubjects, e[0].b), e[0].d);
         EXPECT_EQ(model::ElementAtOrderPosition(kSubjects, e[0].d), e[0].a);
         EXPECT_EQ(model::ElementAtOrderPosition(kSubjects, e[0].a), e[0].b);
       }},
      {"teacher same-timetable ring", kTeachers, [](const E& e) { SetElementWord(kTeachers, e[3].last, 162, e[3].a); },
       [](const E& e) { EXPECT_EQ(ElementWord(kTeachers, e[3].a, 162), e[3].d); }},
      {"teacher accumulated ring", kTeachers, [](const E& e) { SetElementWord(kTeachers, e[3].last, 186, e[3].a); },
       [](const E& e) { EXPECT_EQ(ElementWord(kTeachers, e[3].a, 186), e[3].d); }},
      {"group complementary ring", kGroups,
       [](const E& e) {
         // A and last point at each other, while D and B name themselves as rings of one. The pair
         // 6 and 7 becomes 5 and 6.
         Byte(kGroups, e[1].a, 177) = static_cast<std::uint8_t>(e[1].last);
         Byte(kGroups, e[1].last, 177) = static_cast<std::uint8_t>(e[1].a);
         Byte(kGroups, e[1].d, 177) = static_cast<std::uint8_t>(e[1].d);
         Byte(kGroups, e[1].b, 177) = static_cast<std::uint8_t>(e[1].b);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kGroups, e[1].d, 177), e[1].a);
         EXPECT_EQ(Byte(kGroups, e[1].a, 177), e[1].d);
         EXPECT_EQ(Byte(kGroups, e[1].b, 177), e[1].b);
       }},
      {"group partner", kGroups,
       [](const E& e) {
         // Partners are stored one higher, leaving 0 for none. B's byte goes from 7 to 6 as A
         // moves from 6 to 5. The byte naming D must become 0: lowered like the others it would
         // name B.
         Byte(kGroups, e[1].b, 150) = static_cast<std::uint8_t>(e[1].a + 1);
         Byte(kGroups, e[1].last, 150) = static_cast<std::uint8_t>(e[1].d + 1);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kGroups, e[1].b, 150), e[1].d + 1);
         EXPECT_EQ(Byte(kGroups, e[1].a, 150), 0);
       }},
      {"group joined groups", kGroups,
       [](const E& e) {
         std::uint8_t* joined = &Byte(kGroups, e[1].b, 152);
         joined[0] = static_cast<std::uint8_t>(e[1].a + 1);
         joined[1] = static_cast<std::uint8_t>(e[1].d + 1);
         joined[2] = static_cast<std::uint8_t>(e[1].b + 1);
       },
       [](const E& e) {
         const std::uint8_t* joined = &Byte(kGroups, e[1].b, 152);
         // The entry for D is zeroed where it stands and the entries behind it keep their slots,
         // unlike the counted lists in the header, which close up.
         EXPECT_EQ(joined[0], e[1].d + 1);
         EXPECT_EQ(joined[1], 0);
         EXPECT_EQ(joined[2], e[1].b + 1);
         EXPECT_EQ(joined[3], 0);
       }},
      {"group subgroups", kGroups,
       [](const E& e) {
         // The third and fifth elements' numbers 1-based around the deleted one.
         Byte(kGroups, e[1].b, 156) = static_cast<std::uint8_t>(e[1].d + 1);
         Byte(kGroups, e[1].b, 163) = static_cast<std::uint8_t>(e[1].last + 1);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kGroups, e[1].b, 156), 0);
         EXPECT_EQ(Byte(kGroups, e[1].b, 163), e[1].a + 1);
       }},
      {"teacher tutor group", kGroups,
       [](const E& e) {
         // The group number is stored without the added one, and the teacher who tutored D gets
         // 255 instead of 0. Teacher records stay in place because a group is deleted.
         Byte(kTeachers, e[3].b, 146) = static_cast<std::uint8_t>(e[1].a);
         Byte(kTeachers, e[3].d, 146) = static_cast<std::uint8_t>(e[1].d);
         Byte(kTeachers, e[3].a, 146) = model::kNotATutor;
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kTeachers, e[3].b, 146), e[1].d);
         EXPECT_EQ(Byte(kTeachers, e[3].d, 146), 255);
         EXPECT_EQ(Byte(kTeachers, e[3].a, 146), model::kNotATutor);
       }},
      {"teacher co-tutored groups", kGroups,
       [](const E& e) {
         Byte(kTeachers, e[3].b, 202) = static_cast<std::uint8_t>(e[1].a + 1);
         Byte(kTeachers, e[3].b, 203) = static_cast<std::uint8_t>(e[1].d + 1);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kTeachers, e[3].b, 202), e[1].d + 1);
         EXPECT_EQ(Byte(kTeachers, e[3].b, 203), 0);
       }},
      {"groups searched for a room", kGroups,
       [](const E& e) {
         // Byte 638 counts the entries that start at 640. Dropping D moves the later entry forward
         // and zeroes the freed byte: 6, 5, 4 with count 3 becomes 5, 4, 0 with count 2.
         Header()[638] = 3;
         Header()[640] = static_cast<std::uint8_t>(e[1].a);
         Header()[641] = static_cast<std::uint8_t>(e[1].d);
         Header()[642] = static_cast<std::uint8_t>(e[1].b);
       },
       [](const E& e) {
         EXPECT_EQ(Header()[638], 2);
         EXPECT_EQ(Header()[640], e[1].d);
         EXPECT_EQ(Header()[641], e[1].b);
         EXPECT_EQ(Header()[642], 0);
       }},
      {"subject posterior subject", kSubjects,
       [](const E& e) {
         // The two top bits of the word are not part of the one-based subject number and have to
         // survive: 0x4007 becomes 0x4006, while 0xC005 stays the same and only moves along with
         // A's record.
         SetElementWord(kSubjects, e[0].b, 158, 0x4000 | (e[0].a + 1));
         SetElementWord(kSubjects, e[0].a, 158, 0xC000 | (e[0].b + 1));
       },
       [](const E& e) {
         EXPECT_EQ(ElementWord(kSubjects, e[0].b, 158), 0x4000 | (e[0].d + 1));
         EXPECT_EQ(ElementWord(kSubjects, e[0].d, 158), 0xC000 | (e[0].b + 1));
       }},
      {"group room", kRooms,
       [](const E& e) {
         model::SetGroupRoom(model::GroupRecord(e[1].b), e[2].a);
         model::SetGroupRoom(model::GroupRecord(e[1].d), e[2].d);
         model::SetGroupRoom(model::GroupRecord(e[1].a), 255);
       },
       [](const E& e) {
         EXPECT_EQ(model::GroupRoom(model::GroupRecord(e[1].b)), e[2].d);
         EXPECT_EQ(model::GroupRoom(model::GroupRecord(e[1].d)), 0);
         EXPECT_EQ(model::GroupRoom(model::GroupRecord(e[1].a)), 255);
       }},
      {"room set of the room assignment", kRooms, [](const E&) {},
       [](const E& e) { EXPECT_EQ(recordedRooms, std::vector<int>{e[2].d}); }},
      {"room next larger multiple room", kRooms,
       [](const E& e) {
         // Both bytes name rooms by their plain number. The reference to D ends as 0, and it is
         // read back through A because the last room's record has moved there.
         Byte(kRooms, e[2].b, 151) = static_cast<std::uint8_t>(e[2].a);
         Byte(kRooms, e[2].last, 151) = static_cast<std::uint8_t>(e[2].d);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kRooms, e[2].b, 151), e[2].d);
         EXPECT_EQ(Byte(kRooms, e[2].a, 151), 0);
       }},
      {"room associated multiple room", kRooms,
       [](const E& e) {
         Byte(kRooms, e[2].b, 147) = static_cast<std::uint8_t>(e[2].a);
         Byte(kRooms, e[2].last, 147) = static_cast<std::uint8_t>(e[2].d);
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kRooms, e[2].b, 147), e[2].d);
         EXPECT_EQ(Byte(kRooms, e[2].a, 147), 0);
       }},
      {"rooms taken as without room", kRooms,
       [](const E& e) {
         // Byte 639 counts the entries from 648 on. The entry behind the removed one moves forward
         // and is lowered in the same deletion, so 5, 7 becomes 6, 0.
         Header()[639] = 2;
         Header()[648] = static_cast<std::uint8_t>(e[2].d);
         Header()[649] = static_cast<std::uint8_t>(e[2].last);
       },
       [](const E& e) {
         EXPECT_EQ(Header()[639], 1);
         EXPECT_EQ(Header()[648], e[2].a);
         EXPECT_EQ(Header()[649], 0);
       }},
      {"group linked group", kGroups,
       [](const E& e) {
         // Unlike the partner byte 150, this one holds the plain group number and uses 255 for
         // none. An existing 255 must come through without being lowered to 254.
         Byte(kGroups, e[1].b, 146) = static_cast<std::uint8_t>(e[1].a);
         Byte(kGroups, e[1].a, 146) = static_cast<std::uint8_t>(e[1].d);
         Byte(kGroups, e[1].last, 146) = 255;
       },
       [](const E& e) {
         EXPECT_EQ(Byte(kGroups, e[1].b, 146), e[1].d);
         EXPECT_EQ(Byte(kGroups, e[1].d, 146), 255);
         EXPECT_EQ(Byte(kGroups, e[1].a, 146), 255);
       }},
      {"room equivalent ring", kRooms,
       [](const E& e) {
         // A ring of three rooms loses its middle room: a ring of two is left.
         Byte(kRooms, e[2].b, 146) = static_cast<std::uint8_t>(e[2].d);
         Byte(kRooms, e[2].d, 146) = static_cast<std::uint8_t>(e[2].a);
         Byte(kRooms, e[2].a, 146) = static_cast<std::uint8_t>(e[2].b);
       },
       [](const E& e) {
         // B takes over D's successor: 4 to 5 to 6 to 4 becomes 4 to 5 to 4. B's byte keeps the
         // value 5, which now names the former A, so clearing it would break the ring.
         EXPECT_EQ(Byte(kRooms, e[2].b, 146), e[2].d);
         EXPECT_EQ(Byte(kRooms, e[2].d, 146), e[2].b);
       }},
      {"saved selections", kTeachers,
       [](const E& e) {
         // The list cursor stands on B; the first criterion names A, then D to
         // the last; the third names D alone.
         services::WriteI32(Header() + model::kCursorsOffset + 4 * kTeachers, e[3].b);
         for (const int offset : {model::kBlockSelectionOffset, model::kUnitSelection3Offset}) {
           std::uint8_t* state = Header() + offset;
           // Each selection has five kind bytes from 40 on, with the matching values 4 bytes apart
           // from 20. Filling all kinds with 255 first leaves the second and fifth criteria with a
           // kind that no case deletes.
           std::memset(state + 40, 255, 5);
           state[40] = kTeachers;
           state[42] = kTeachers;
           state[43] = kGroups;
           // The value packs two numbers: the low half is an element as it is, the high half an
           // element plus one. Here 8 << 16 | 6 becomes 7 << 16 | 5.
           services::WriteI32(state + 20, (e[3].last + 1) << 16 | e[3].a);
           services::WriteI32(state + 28, e[3].d);
           // The criterion of kind kGroups holds the same number as teacher A and must not change
           // when a teacher is deleted.
           services::WriteI32(state + 32, e[3].a);
         }
       },
       [](const E& e) {
         for (const int offset : {model::kBlockSelectionOffset, model::kUnitSelection3Offset}) {
           const std::uint8_t* state = Header() + offset;
           EXPECT_EQ(services::ReadI32(state + 20), (e[3].a + 1) << 16 | e[3].d);
           EXPECT_EQ(services::ReadI32(state + 28), e[3].b);
           EXPECT_EQ(services::ReadI32(state + 32), e[3].a);
         }
       }},
      {"element dialog", kRooms, [](const E&) {}, [](const E&) { EXPECT_EQ(recordedKinds, std::vector<int>{kRooms}); }},
      {"block entries", kGroups,
       [](const E& e) {
         fixtures::SetBlocks({{0, {{e[2].a, e[0].a, e[3].a, {e[1].a, e[1].b}}}}});
       },
       [](const E& e) {
         const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 4));
         ASSERT_EQ(entries.size(), 1u);
         EXPECT_EQ(entries[0].groups, (std::vector<int>{e[1].d, e[1].b}));
         EXPECT_EQ(entries[0].room, e[2].a);
         EXPECT_EQ(entries[0].subject, e[0].a);
         EXPECT_EQ(entries[0].teacher, e[3].a);
       }},
      {"unit entries", kRooms,
       [](const E& e) {
         // The teacher word carries an extra 0x200 beside the number. Deleting a room must leave
         // that word whole, and must lower the first entry's room without touching the second,
         // which names B.
         fixtures::SetUnits({{0x0FE, {{e[2].a, e[0].a, e[3].a | 0x200, {e[1].a}}, {e[2].b, e[0].b, e[3].b, {e[1].b}}}}});
       },
       [](const E& e) {
         const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 6));
         ASSERT_EQ(entries.size(), 2u);
         EXPECT_EQ(entries[0].room, e[2].d);
         EXPECT_EQ(entries[1].room, e[2].b);
         EXPECT_EQ(entries[0].teacher, e[3].a | 0x200);
         EXPECT_EQ(entries[0].groups, std::vector<int>{e[1].a});
       }},
      {"teacher class lists", kTeachers,
       [](const E& e) {
         // Lists are indexed by teacher number. D's list stays empty because a teacher with a
         // class list cannot be deleted.
         std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(e[3].last + 1));
         lists[static_cast<std::size_t>(e[3].b)] = {{e[0].b, 1}};
         lists[static_cast<std::size_t>(e[3].a)] = {{e[0].a, 2}, {e[0].last, 3}};
         fixtures::SetTeacherClassLists(lists);
       },
       [](const E& e) {
         const auto lists = ClassLists(model::kTeacherClassListCount);
         EXPECT_EQ(lists[static_cast<std::size_t>(e[3].b)], (std::vector<int>{e[0].b, 1}));
         EXPECT_EQ(lists[static_cast<std::size_t>(e[3].d)], (std::vector<int>{e[0].a, 2, e[0].last, 3}));
         EXPECT_TRUE(lists[static_cast<std::size_t>(e[3].a)].empty());
         EXPECT_TRUE(lists.back().empty());
       }},
      {"substitution records", kTeachers,
       [](const E& e) {
         // The teacher record comes first, so the group record begins at word 9 and its absent
         // word lies at 11. That word names a group and must stay when a teacher goes.
         auto words = SubstitutionRecord(e[3].a, e[3].last);
         const auto group = SubstitutionRecord(10240 | e[1].a, 0);
         words.insert(words.end(), group.begin(), group.end());
         SetSubstitutions(words, {});
       },
       [](const E& e) {
         EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 2), e[3].d);
         EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 3), e[3].a);
         EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, 4), 0);
         EXPECT_EQ(TableWord(model::kSubstitutionRecordTable, kDeletionPeriods + 3 + 2), 10240 | e[1].a);
       }},
      {"substitution word pairs", kSubjects, [](const E& e) { SetSubstitutions({}, {e[0].a, 7, 4092, 9}); },
       [](const E& e) {
         // Only the first word of a pair names a subject. The 7 behind it is left alone, and so is
         // 4092, which stands in a subject's place but is not renumbered.
         EXPECT_EQ(TableWord(model::kSubstitutionWordTable, 0), e[0].d);
         EXPECT_EQ(TableWord(model::kSubstitutionWordTable, 1), 7);
         EXPECT_EQ(TableWord(model::kSubstitutionWordTable, 2), 4092);
       }},
      {"timetable notes", kGroups,
       [](const E& e) {
         // After the length byte come the kind, the element number in two bytes with the low one
         // first, and the text. The second note names a subject and must keep its number when a
         // group goes.
         WriteNotes(model::kTimetableNoteTable, {{kGroups, e[1].a, 0, 'a', 'a'}, {kSubjects, e[0].a, 0, 'b', 'b'}});
       },
       [](const E& e) {
         const std::uint8_t* notes = model::TableData(model::kTimetableNoteTable);
         EXPECT_EQ(services::ReadU16(notes + 2), e[1].d);
         EXPECT_EQ(services::ReadU16(notes + 6 + 2), e[0].a);
       }},
      {"distribution pairs", kTeachers,
       [](const E& e) { fixtures::WriteWords(model::kDistributionPairTable, {5 << 9 | e[3].a, e[0].a, 0xFFFF}); },
       [](const E& e) {
         // The teacher fills the low nine bits and the 5 above them has to survive: with A as 6,
         // 2566 becomes 2565.
         EXPECT_EQ(TableWord(model::kDistributionPairTable, 0), 5 << 9 | e[3].d);
         EXPECT_EQ(TableWord(model::kDistributionPairTable, 1), e[0].a);
       }},
      {"distribution notes", kSubjects,
       [](const E& e) { WriteNotes(model::kDistributionNoteTable, {{e[3].a, 0, e[0].a, 0, 'x'}}); },
       [](const E& e) {
         const std::uint8_t* notes = model::TableData(model::kDistributionNoteTable);
         EXPECT_EQ(services::ReadU16(notes + 1), e[3].a);
         EXPECT_EQ(services::ReadU16(notes + 3), e[0].d);
       }},
  };
}

class ElementDeletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recordedRooms.clear();
    recordedKinds.clear();
    model::DeletionHooks().roomDeleted = [](int room) { recordedRooms.push_back(room); };
    model::DeletionHooks().closeElementDialogOfKind = [](int kind) { recordedKinds.push_back(kind); };
  }
  // The hooks are shared state outside the fixture and would otherwise go on recording in tests
  // that run later.
  void TearDown() override { model::DeletionHooks() = {}; }
};

TEST_F(ElementDeletionTest, EveryReferringPlaceFollowsTheRecordsDown) {
  const std::vector<PlaceCase> cases = PlaceCases();
  std::map<std::string, int> covered;
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.place);
    // The test framework calls SetUp once per test, not per loop pass. Without this call the rooms
    // and kinds recorded by earlier cases would still be in the lists.
    SetUp();
    const auto e = NewSchoolWithFourOfEach();
    c.give(e);
    const int count = model::ElementCountOfKind(c.kind);
    ASSERT_EQ(model::DeleteElement(c.kind, e[c.kind].d), 1);
    EXPECT_EQ(model::ElementCountOfKind(c.kind), count - 1);
    // At least one flag of the mask has to be set; bit 0x004 is left out of 0x3FB, so that flag
    // alone does not pass.
    EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
    c.expect(e);
    covered[c.place] |= 1 << c.kind;
  }
  for (const model::ReferencePlace& place : model::ElementReferencePlaces()) {
    // A place the model lists without a matching case fails here, because the lookup of an unknown
    // name yields 0. One of the place's kinds is enough to pass.
    EXPECT_NE(covered[place.name] & place.kinds, 0) << place.name;
  }
}

// Deletes B, the lowest of the four, so that D, A and last all move. The groups A and last must
// then read as D and A.
TEST_F(ElementDeletionTest, TheRecordsAfterTheDeletedOneMoveDownAndTheOtherKindsKeepTheirNumbers) {
  const auto e = NewSchoolWithFourOfEach();
  fixtures::SetUnits({{0x0FE, {{e[2].a, e[0].a, e[3].a, {e[1].a, e[1].last}}}}});
  ASSERT_EQ(model::DeleteElement(kGroups, e[1].b), 1);
  const auto entries = fixtures::ReadEntries(model::EntriesOfUnitOrBlock(1, 6));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].groups, (std::vector<int>{e[1].d, e[1].a}));
  EXPECT_EQ(entries[0].room, e[2].a);
  EXPECT_EQ(entries[0].subject, e[0].a);
  EXPECT_EQ(entries[0].teacher, e[3].a);
  // Checks the record itself and not only the references: the former D, numbered E1 by the
  // builder, now stands at B's number.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::GroupRecord(e[1].b)), 2), "E1");
}

// A reference equal to the element deleted would be lowered onto the
// element after it: such an element is refused and nothing changes.
TEST_F(ElementDeletionTest, AnElementStillInUseIsNeverDeleted) {
  using E = std::array<Elements, 4>;
  struct UseCase {
    const char* what;
    int kind;
    // The exact bits RenumberElementReferences returns, one for each table: 1 blocks, 2 class
    // lists, 4 units, 8 substitutions, 16 timetable notes, 32 distribution pairs.
    int mask;
    std::function<void(const E&)> use;
  };
  const std::vector<UseCase> uses = {
      {"subject in a class list", kSubjects, 2,
       [](const E& e) { fixtures::SetTeacherClassLists({{}, {{e[0].d, 1}}}); }},
      {"teacher with a class list", kTeachers, 2,
       [](const E& e) {
         std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(e[3].d + 1));
         lists.back() = {{e[0].b, 1}};
         fixtures::SetTeacherClassLists(lists);
       }},
      {"group in a block", kGroups, 1,
       [](const E& e) { fixtures::SetBlocks({{0, {{e[2].b, e[0].b, e[3].b, {e[1].d}}}}}); }},
      {"room in a unit", kRooms, 4,
       [](const E& e) { fixtures::SetUnits({{0x0FE, {{e[2].d, e[0].b, e[3].b, {e[1].b}}}}}); }},
      {"absent teacher", kTeachers, 8, [](const E& e) { SetSubstitutions(SubstitutionRecord(e[3].d, 0), {}); }},
      {"absent group", kGroups, 8, [](const E& e) { SetSubstitutions(SubstitutionRecord(10240 | e[1].d, 0), {}); }},
      {"subject of a substitution pair", kSubjects, 8, [](const E& e) { SetSubstitutions({}, {e[0].d, 0}); }},
      {"room of a timetable note", kRooms, 16,
       [](const E& e) { WriteNotes(model::kTimetableNoteTable, {{kRooms, e[2].d, 0, 'n', 'n'}}); }},
      {"teacher of a distribution pair", kTeachers, 32,
       [](const E& e) { fixtures::WriteWords(model::kDistributionPairTable, {e[3].d, e[0].b, 0xFFFF}); }},
  };
  for (const UseCase& u : uses) {
    SCOPED_TRACE(u.what);
    const auto e = NewSchoolWithFourOfEach();
    u.use(e);
    // Must report the planted use and nothing else. The call comes before the records are copied,
    // so the comparison below covers DeleteElement alone.
    EXPECT_EQ(model::RenumberElementReferences(u.kind, e[u.kind].d, 0), u.mask);
    const int count = model::ElementCountOfKind(u.kind);
    const std::vector<std::uint8_t> records(model::TableData(u.kind),
                                            model::TableData(u.kind) + count * model::RecordSize(u.kind));
    model::Model().modifiedFlags = 0;
    EXPECT_EQ(model::DeleteElement(u.kind, e[u.kind].d), 0);
    EXPECT_EQ(model::ElementCountOfKind(u.kind), count);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), model::TableData(u.kind)));
    EXPECT_EQ(model::Model().modifiedFlags, 0);
  }
}

TEST_F(ElementDeletionTest, AMultipleGroupTakesItsExtraRecordAlongAndTheOthersStayReachable) {
  const auto e = NewSchoolWithFourOfEach();
  const int first = fixtures::MakeMultipleGroup(e[1].d, 2);
  const int second = fixtures::MakeMultipleGroup(e[1].last, 3);
  model::ElementRecordAt(kGroups, second)[0] = 'X';
  ASSERT_EQ(model::ElementCount(model::kCountExtraGroups), 2);
  ASSERT_GT(second, first);
  ASSERT_EQ(model::DeleteElement(kGroups, e[1].d), 1);
  EXPECT_EQ(model::ElementCount(model::kCountExtraGroups), 1);
  const int moved = e[1].a;  // the last group, one lower
  // The extra record is found through its owner, since its number in second is out of date once
  // records below it are gone. A negative result means none and is ruled out before the record is
  // read.
  const int extra = model::ExtraRecordOfMultipleGroup(kGroups, moved);
  ASSERT_GE(extra, 0);
  EXPECT_EQ(model::ElementRecordAt(kGroups, extra)[0], 'X');
  EXPECT_EQ(model::GroupMultiple(model::GroupRecord(moved)), 3);
}

// The cursor goes from 1 to 0 to -1. Reaching -1 needs the two added subjects to be the only ones,
// so last is 1 here, and a further deletion with no subject left returns 0.
TEST_F(ElementDeletionTest, DeletingTheLastElementLeavesTheCursorOnTheNewLastAndNoneWhenNoneIsLeft) {
  fixtures::NewSchool(5, kDeletionPeriods, 7);
  const int last = fixtures::AddNumbered(kSubjects, 2, "S", "Asignatura");
  services::WriteI32(Header() + model::kCursorsOffset + 4 * kSubjects, last);
  ASSERT_EQ(model::DeleteElement(kSubjects, last), 1);
  EXPECT_EQ(services::ReadI32(Header() + model::kCursorsOffset + 4 * kSubjects), last - 1);
  ASSERT_EQ(model::DeleteElement(kSubjects, 0), 1);
  EXPECT_EQ(services::ReadI32(Header() + model::kCursorsOffset + 4 * kSubjects), -1);
  EXPECT_EQ(model::DeleteElement(kSubjects, 0), 0);
}

}  // namespace
