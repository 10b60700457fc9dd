// "Siguiente con TU resaltadas": the next element, after the cursor and
// round to the start, whose totals lines show something highlighted.
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kHighlightedBit = 1;

}  // namespace

void GoToNextHighlightedTotals() {
  const int kind = DataWindow().kind;
  const int count = ElementCount();
  if (count < 2) return;
  const int cursor = ListCursor(kind);
  for (int step = 1; step <= count; ++step) {
    const int position = (cursor + step) % count;
    if (position < DataWindow().firstMovable) continue;
    if ((DescribeElementUse(model::ElementAtOrderPosition(kind, position), 0) & kHighlightedBit) != 0) {
      SetListCursor(kind, position);
      RefreshDataWindow(true);
      return;
    }
  }
  services::ShowErrorById(kStrNotFound);
  RefreshDataWindow(true);
}

}  // namespace data
