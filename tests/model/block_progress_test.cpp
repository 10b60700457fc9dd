// The block number of the block processing: the model keeps it and the
// window side draws it.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"

namespace {

TEST(BlockProgress, TheNumberIsKeptAndDrawnByTheWindowSide) {
  auto& n = model::Notifications();
  int labels = 0;
  std::vector<int> numbers;
  n.drawBlockNumberLabel = [&] { ++labels; };
  n.drawBlockNumber = [&](int block) { numbers.push_back(block); };
  model::DrawBlockNumberLabel();
  model::DrawBlockNumber(7);
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(numbers, std::vector<int>{7});
  EXPECT_EQ(model::CurrentBlockNumber(), 7);
  // With nothing registered nothing is drawn, but the number is kept.
  n.drawBlockNumberLabel = nullptr;
  n.drawBlockNumber = nullptr;
  model::DrawBlockNumber(9);
  EXPECT_EQ(model::CurrentBlockNumber(), 9);
}

}  // namespace
