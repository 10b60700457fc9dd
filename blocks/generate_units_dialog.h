#pragma once
// GeneraUnidades: what the blocks of the selection hold before their units
// are generated, and what happens to the units already there; and the
// generation of the units of every block (main menu).
#include <vector>

namespace blocks {

constexpr int kGenerationCancelled = 0xFFFF;
// Answers of GeneraUnidades.
constexpr int kGenerateEveryBlock = 0;
constexpr int kGenerateBlocksWithoutUnits = 1;

// -1 on "Cancelar"; 0 when every block concerned is to be generated (units
// of the selected blocks or all units deleted first, as chosen); 1 when the
// blocks with generated units are to be left alone. `preselected` (0-2) is
// the option shown first.
int RunGeneraUnidades(int preselected);
// Generates the blocks in the order given, skipping those with generated
// units when `answer` is 1 and stopping at the first block that fails (the
// units of the blocks before it stay), under the wait cursor.
void GenerateBlocksInTurn(int answer, const std::vector<int>& blocks);
// The units of all blocks: the blocks are checked, GeneraUnidades asked,
// and the blocks generated in order. The number of units before the
// generation (the first new unit is that + 1), or 0xFFFF when a check
// failed or the dialog was cancelled.
int GenerateAllBlockUnits();

}  // namespace blocks
