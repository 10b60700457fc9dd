// The block number shown while blocks are processed: the model keeps the
// current one and asks the window side to draw the label and the number.
#include "model/lists/block_lessons.h"
#include "model/notifications.h"

namespace model {
namespace {

struct BlockNumberState {
  int current = 0;
};

BlockNumberState& NumberState() {
  static BlockNumberState state;
  return state;
}

}  // namespace

void DrawBlockNumberLabel() {
  if (Notifications().drawBlockNumberLabel) Notifications().drawBlockNumberLabel();
}

void DrawBlockNumber(int block) {
  NumberState().current = block;
  if (Notifications().drawBlockNumber) Notifications().drawBlockNumber(block);
}

int CurrentBlockNumber() { return NumberState().current; }

}  // namespace model
