#pragma once
// The level list (300), the type list (400), "Exclusivo" (499) and the mark
// boxes 490-494 that choose elements of a kind in the selection dialogs of
// the set-up: filling them and telling which elements they pick.
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

constexpr int kLevelList = 300;
constexpr int kTypeList = 400;
constexpr int kFirstMarkBox = 490;

void FillLevelsAndTypes(platform::WindowHandle dialog, int kind);
std::string LevelText(int kind, int level);
std::string TypeText(int kind, int type);
// The passes that "&Seleccionar" and "&Deseleccionar" make: the levels
// chosen (-1), the types chosen (-2) and each ticked mark box (0..4).
std::vector<int> ChoicePasses(platform::WindowHandle dialog);
bool AnyChoice(platform::WindowHandle dialog);
// Whether the element is picked by the pass.
bool PickedByPass(platform::WindowHandle dialog, int kind, int element, int pass);
// After the passes: the mark box of a pass is cleared, and so are the lists.
void ClearChoice(platform::WindowHandle dialog);

// Measures and draws the owner-drawn lists of such a dialog: the element
// list listId (rows measured by the layout, drawn by drawRow), the levels
// of the kind (code and name) and the types.
using ElementRowPainter = void (*)(const platform::DrawItemInfo& item);
std::intptr_t HandleChoiceListItems(const platform::Message& m, int kind, int listId, int layout, int extraWidth,
                                    ElementRowPainter drawRow);

}  // namespace setup
