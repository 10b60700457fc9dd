/*
 * Turns what is selected in a set-up dialog into passes over the elements of a kind. ChoicePasses
 * gives one code for each criterion in use, and PickedByPass tests one element against one code.
 * The test reads the lists and "Exclusivo" afresh at each call, so the controls must stay
 * unchanged until the elements of a pass are done, and ClearChoice belongs at the end.
 */
#include "setup/level_type_choice.h"

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "ui/element_list.h"
#include "ui/level_rows.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

constexpr int kExclusive = 499;
constexpr int kMarkBoxes = 5;

// The length is passed along because the label functions return it, so the text is not cut at a
// terminator.
std::string Utf8OfRecord(const char* text, int length) { return platform::Utf8From1252(std::string(text, length)); }

}  // namespace

std::string LevelText(int kind, int level) {
  char text[64];
  return Utf8OfRecord(text, model::LevelLabelText(kind, level, text));
}

std::string TypeText(int kind, int type) {
  char text[64];
  return Utf8OfRecord(text, model::TypeLabelText(kind, type, text));
}

void FillLevelsAndTypes(platform::WindowHandle dialog, int kind) {
  ui::FillLevelAndTypeLists(platform::DialogItem(dialog, kLevelList), platform::DialogItem(dialog, kTypeList), kind,
                            ui::ElementLists().charWidth);
}

std::vector<int> ChoicePasses(platform::WindowHandle dialog) {
  std::vector<int> passes;
  if (platform::ListSelectedCount(platform::DialogItem(dialog, kLevelList)) > 0) passes.push_back(-1);
  if (platform::ListSelectedCount(platform::DialogItem(dialog, kTypeList)) > 0) passes.push_back(-2);
  for (int k = 0; k < kMarkBoxes; ++k) {
    if (services::IsItemChecked(dialog, kFirstMarkBox + k)) passes.push_back(k);
  }
  return passes;
}

bool AnyChoice(platform::WindowHandle dialog) { return !ChoicePasses(dialog).empty(); }

bool PickedByPass(platform::WindowHandle dialog, int kind, int element, int pass) {
  // From 0 up the pass is itself the number of the mark bit.
  if (pass >= 0) return model::TestElementMarkBit(pass, element, kind) != 0;
  if (pass == -1) {
    const platform::WindowHandle levels = platform::DialogItem(dialog, kLevelList);
    // An element may carry a second level, and selecting either row picks it. A negative value
    // means there is none and must not be used as a row.
    const int subLevel = model::ElementSubLevel(kind, element);
    return platform::ListSelected(levels, model::ElementLevel(kind, element)) ||
           (subLevel >= 0 && platform::ListSelected(levels, subLevel));
  }
  int mask = 0;
  // Rows 0 and 3 give mask 9. An element with bits 1 is picked because it shares one type, but
  // with "Exclusivo" ticked only bits equal to 9 will do.
  for (int type : platform::ListSelectedItems(platform::DialogItem(dialog, kTypeList))) mask |= 1 << type;
  const int bits = model::TypeBits(model::ElementRecordAt(kind, element));
  return services::IsItemChecked(dialog, kExclusive) ? bits == mask : (bits & mask) != 0;
}

void ClearChoice(platform::WindowHandle dialog) {
  for (int k = 0; k < kMarkBoxes; ++k) services::SetItemChecked(dialog, kFirstMarkBox + k, false);
  platform::SelectListRange(platform::DialogItem(dialog, kLevelList), 0, ui::kLevelRows - 1, false);
  platform::SelectListRange(platform::DialogItem(dialog, kTypeList), 0, ui::kTypeRows - 1, false);
}

std::intptr_t HandleChoiceListItems(const platform::Message& m, int kind, int listId, int layout, int extraWidth,
                                    ElementRowPainter drawRow) {
  if (m.measureItem != nullptr) {
    if (m.measureItem->controlId == listId) {
      ui::MeasureListItem(*m.measureItem, layout, extraWidth);
    } else {
      // Level and type rows are an eighth taller than the text: a text height of 16 gives 18.
      m.measureItem->height = ui::ElementLists().textHeight * 9 / 8;
    }
  }
  if (m.drawItem != nullptr) {
    if (m.drawItem->controlId == listId) drawRow(*m.drawItem);
    if (m.drawItem->controlId == kLevelList) ui::DrawLevelLabelRow(*m.drawItem, kind);
    if (m.drawItem->controlId == kTypeList) ui::DrawListItem(*m.drawItem, ui::kRowOnePiece | ui::kRowNoElement, ui::kColourBySelection);
  }
  return 1;
}

}  // namespace setup
