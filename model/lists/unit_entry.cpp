/*
 * Writes a block's incompatibility kinds as two letters, where a split number replaces N and a
 * double split lowers the second letter: header 0x0AE0 gives 2a, 0x00E0 gives NA.
 */
#include "model/lists/unit_entry.h"

namespace model {

void BlockIncompatibilityLetters(int header, char letters[2]) {
  const int kinds = BlockIncompatibilityKinds(header);
  if (kinds == 0) {
    letters[0] = letters[1] = ' ';
    return;
  }
  const int split = BlockSplitNumber(header);
  if ((kinds & 4) != 0) {
    letters[0] = split == 0 ? 'N' : static_cast<char>('0' + split);
  } else {
    letters[0] = (kinds & 1) != 0 ? 'A' : 'T';
  }
  letters[1] = (kinds & 2) != 0 ? 'A' : 'T';
  if ((kinds & 4) != 0 && split != 0 && BlockDoubleSplit(header)) letters[1] = static_cast<char>(letters[1] + ('a' - 'A'));
}

}  // namespace model
