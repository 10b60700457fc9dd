// The elements a cell of a free timetable lists.
#include "print/free_cell_list.h"

#include <string_view>

#include "model/model.h"
#include "model/working/gaps.h"
#include "print/print_state.h"

namespace print {
namespace {

// Indexed by the free kind plus 2, so -2 takes the first letter and 3 the last.
constexpr std::string_view kFreeCellCodes = "PBCHLK";
constexpr int kFirstFreeKind = -2;
constexpr int kFreeKindsBeyondLast = 2;  // 4 and 5 take the letters of 2 and 3

}  // namespace

char FreeCellCode(int freeKind) {
  int at = freeKind - kFirstFreeKind;
  // Kind 4 gives index 6, moved back to 4, the letter of kind 2; kind 6 is still past the end
  // after the shift and gives a blank, as do kinds below -2.
  if (at >= static_cast<int>(kFreeCellCodes.size())) at -= kFreeKindsBeyondLast;
  return at >= 0 && at < static_cast<int>(kFreeCellCodes.size()) ? kFreeCellCodes[static_cast<std::size_t>(at)] : ' ';
}

std::vector<FreeCellElement> ListFreeCellElements(int kind, int day, int period, bool codes) {
  std::vector<FreeCellElement> listed;
  if (model::IsNoClassCell(day, period)) return listed;
  const bool withoutElementZero = kind == model::kRooms || kind == model::kTeachers;
  const int count = model::ElementCountOfKind(kind);
  for (int position = 0; position < count; ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    // The bounds are checked before the element's mark is read. Number 0 of rooms and teachers
    // means none and is left out.
    if (element < 0 || element >= model::kElementMarkArraySize || (withoutElementZero && element == 0)) continue;
    if ((PrintMark(element) & kMarkOutput) == 0 || model::PassesLevel63Filter(kind, element) == 0) continue;
    const int freeKind = model::ClassifyFreeCell(day, period, kind, element, 1);
    // A result of 0 keeps the element off the list; without codes the letter is a NUL character.
    if (freeKind != 0) listed.push_back({element, codes ? FreeCellCode(freeKind) : '\0'});
  }
  return listed;
}

}  // namespace print
