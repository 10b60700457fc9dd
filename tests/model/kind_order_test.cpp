// A kind's display order kept around a dialog that may re-sort it.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "tests/fixtures/school_builder.h"

namespace {

using namespace model;

class KindOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { fixtures::BuildSchool(fixtures::SmallSchool()); }

  static std::vector<int> Order(int kind) {
    std::vector<int> order;
    for (int p = 0; p < ElementCountOfKind(kind); ++p) order.push_back(ElementAtOrderPosition(kind, p));
    return order;
  }
  static std::vector<std::uint8_t> HeaderBytes(int offset, int size) {
    const auto& header = Model().header;
    return {header.begin() + offset, header.begin() + offset + size};
  }
};

TEST_F(KindOrderTest, RestoreUndoesAReSortOfTheKindOnly) {
  const std::vector<int> teachers = Order(kTeachers);
  const std::vector<int> rooms = Order(kRooms);
  const std::vector<std::uint8_t> header = HeaderBytes(0, kModelHeaderSize);
  // Kind 7 is the teachers (the kind is taken modulo 4).
  const KindOrder saved = SaveKindOrder(7);
  // A sort of the teachers in reverse order by hand, descending by key 3,
  // and one of the rooms, which the copy leaves alone.
  const int count = ElementCountOfKind(kTeachers);
  for (int p = 0; p < count; ++p) SetOrderSlotAt(kTeachers, p, count - 1 - p);
  Model().header[kHandOrderOffset + kTeachers] = 0x80;
  Model().header[kSortDescendingOffset + kTeachers] = 1;
  Model().header[kSortKeysOffset + 8 * kTeachers] = 3;
  SetOrderSlotAt(kRooms, 0, 1);
  SetOrderSlotAt(kRooms, 1, 0);
  RestoreKindOrder(saved);
  EXPECT_EQ(Order(kTeachers), teachers);
  EXPECT_NE(Order(kRooms), rooms);
  SetOrderSlotAt(kRooms, 0, 0);
  SetOrderSlotAt(kRooms, 1, 1);
  EXPECT_EQ(HeaderBytes(0, kModelHeaderSize), header);
}

TEST_F(KindOrderTest, ElementsAddedSinceTheCopyKeepTheirOrder) {
  const KindOrder saved = SaveKindOrder(kSubjects);
  const int count = ElementCountOfKind(kSubjects);
  GrowTable(kSubjects, RecordSize(kSubjects), 1);
  SetElementCount(kSubjects, count + 1);
  SetOrderSlotAt(kSubjects, count, count);
  SetOrderSlotAt(kSubjects, 0, count);
  RestoreKindOrder(saved);
  EXPECT_EQ(ElementAtOrderPosition(kSubjects, 0), 0);
  EXPECT_EQ(ElementAtOrderPosition(kSubjects, count), count);
}

}  // namespace
