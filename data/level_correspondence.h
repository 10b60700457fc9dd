#pragma once
// The correspondence between the levels (or types) of the levels and types
// dialogs and those read from a ".niv" (".tip") file: paired automatically by
// abbreviation (types: by name) whatever the letter case, then checked and
// corrected by the user in "Correspondencia de niveles" ("... de tipos").
#include <vector>

#include "files/label_files.h"
#include "platform/types.h"

namespace data {

// Per row the paired row of the other side, -1 for none; the last row (the
// fictitious level, the last type) is always paired with itself.
struct LevelPairs {
  std::vector<int> toFile;
  std::vector<int> toCurrent;
};

// The rows of equal abbreviations (levels) or names (types), compared
// without regard to case or trailing blanks: each current row in turn takes
// the first free file row that is equal.
LevelPairs PairLevelsAutomatically(bool levels, const files::LabelRecords& current, const files::LabelRecords& file);

// The dialog: 1 with `fileSlotOf` holding, for every current slot, the file
// slot that takes its place; 0 when cancelled.
int ChooseLevelCorrespondence(platform::WindowHandle owner, bool levels, const files::LabelRecords& current,
                              const files::LabelRecords& file, std::vector<int>& fileSlotOf);

}  // namespace data
