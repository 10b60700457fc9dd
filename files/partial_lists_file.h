#pragma once
// The partial blocks file (".bld") and the partial units file (".und"): the
// selected blocks or units with the data they use, to be added to another
// timetable. Both are framed as a timetable (version byte, kind byte 6) up to
// marker 4, with the ModelHeader counting only the selected blocks (units 0)
// or only the selected units (blocks 0); after the marker comes one block or
// unit section holding the selected records in selection order.
#include <cstdint>
#include <span>
#include <vector>

namespace files {

// The body after the version and kind bytes of a partial file of kind 9
// (blocks) or 10 (units). False after "Error de datos" when the model's
// lists cannot be walked.
bool AppendPartialListsBody(std::vector<std::uint8_t>& out, int kind);

// Adds the blocks or units of a partial file image (version and kind bytes
// included) at the end of their list: the file's elements are matched with
// the current ones as for the data file, the records renumbered into the
// current elements, and units come unplaced. 1 when they were added; 0 after
// a message or a cancel, with the lists as they were.
int LoadPartialListsFile(std::span<const std::uint8_t> image, int kind);

// Registers the reader and the writer of kinds 9 and 10.
void RegisterPartialListKinds();

}  // namespace files
