// Filling an element list in display order, its column width and row size,
// and the extra row that stands for "none" or "any".
#include "ui/element_list.h"

#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "ui/element_row_texts.h"
#include "ui/notifications.h"

namespace ui {
namespace {

constexpr int kExtraLabelLength = 9;
constexpr int kStrKindName = 512;

bool IsCrossTotalsList(int listId) { return listId >= 111 && listId <= 114; }
bool IsWidenedList(int listId) { return listId >= 174 && listId <= 177; }
bool IsPlainWidthList(int listId) { return listId >= 159 && listId <= 162; }

// Adds four character widths, or seven for list 177. With a character width of 8, a stored width
// of 88 becomes 120, or 144 for list 177.
int WidenedColumn(int listId) {
  return ListColumnWidth(listId) + (listId == 177 ? 7 : 4) * ElementLists().charWidth;
}

// The registered row order is asked only for lists 111 to 114. Without one, or when it answers
// with a negative number, the normal display order decides.
int ElementOfRow(int kind, int listId, int position) {
  const auto& rowOrder = Notifications().crossTotalsRowOrder;
  const int element = IsCrossTotalsList(listId) && rowOrder ? rowOrder(listId, position) : -1;
  return element >= 0 ? element : model::ElementAtOrderPosition(kind, position);
}

// The item stores just the first character of the row's first text, enough for type-ahead in an
// owner-drawn list. Conversion to UTF-8 comes before the cut, so an accented letter stays whole.
std::string ElementListRowText(int kind, int listId, int position) {
  const std::string first = ElementRowTexts(kind, ElementOfRow(kind, listId, position), ListShowsNames(listId)).first;
  return services::FirstCodePoints(platform::Utf8From1252(first), 1);
}

// The count returned leaves out the extra row; Refill compares it with the old row count to tell
// whether there was one.
int AddElementRows(platform::WindowHandle list, int kind, int listId) {
  const int count = model::ElementCountOfKind(kind);
  for (int position = 0; position < count; ++position) platform::ListAddItem(list, ElementListRowText(kind, listId, position));
  return count;
}

}  // namespace

void SetElementListColumn(platform::WindowHandle list, int kind, int listId) {
  int width = ListColumnWidth(listId);
  if (IsWidenedList(listId)) {
    width = WidenedColumn(listId);
  } else if (!IsPlainWidthList(listId)) {
    width += ElementLists().extraWidth[kind & 3];
  }
  platform::SetListColumnWidth(list, width);
}

// Widened lists ignore the given extra width and use their own. Lists 159 to 162, which get no
// extra in SetElementListColumn, do receive it here.
void SetElementListColumnWide(platform::WindowHandle list, int listId, int extraWidth) {
  platform::SetListColumnWidth(list, IsWidenedList(listId) ? WidenedColumn(listId) : ListColumnWidth(listId) + extraWidth);
}

int FillElementList(platform::WindowHandle list, int kind, int listId) {
  SetElementListColumn(list, kind, listId);
  return AddElementRows(list, kind, listId);
}

int FillElementListWide(platform::WindowHandle list, int kind, int listId, int extraWidth) {
  SetElementListColumnWide(list, listId, extraWidth);
  return AddElementRows(list, kind, listId);
}

// A position outside the list changes nothing. The row is deleted and inserted at the same place
// because its stored letter may have changed with the element's record, and it is selected again
// afterwards.
void RefreshElementRow(platform::WindowHandle list, int kind, int listId, int position) {
  if (position < 0 || position >= platform::ListCount(list)) return;
  platform::ListDeleteItem(list, position);
  platform::ListInsertItem(list, position, ElementListRowText(kind, listId, position));
  platform::SetListCurrent(list, position);
}

void MeasureListItem(platform::MeasureItemInfo& measure, int listId, int extraWidth) {
  measure.width = extraWidth + ListColumnWidth(listId);
  measure.height = ListRowHeight(listId);
}

std::string ElementKindName(int kind) { return services::LoadResString(kStrKindName + (kind & 3)); }

// Kind 1 has its own pair of texts and the other kinds share another, each with one list that
// differs. ExtraRowLetter chooses by the same cases, so a new exception belongs in both.
std::string ExtraRowLabel(int kind, int listId) {
  int id;
  if (kind == 1) {
    id = listId == 49 ? 5202 : kStrNoGroup;
  } else {
    id = listId == 115 ? 4245 : 535;
  }
  return services::FirstCodePoints(services::LoadResString(id), kExtraLabelLength);
}

char ExtraRowLetter(int kind, int listId) {
  if (kind == 1) return listId == 49 ? 'N' : 'S';
  return listId == 115 ? 'E' : 'C';
}

}  // namespace ui
