// The layout commands of element lists: column width, row height, names or
// abbreviations, refilling with the selection kept, and the layout controls.
#include <string>
#include <vector>

#include "services/check_boxes.h"
#include "ui/element_list.h"
#include "ui/list_layout_limits.h"
#include "services/message_boxes.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace ui {
namespace {

// The one list id whose layout changes also reach a second list box in the same dialog, found
// under the control id below.
constexpr int kSecondListId = 37;        // the teachers of the chosen subject follow it
constexpr int kSecondListControl = 210;
constexpr std::size_t kKindNameLength = 35;

// One list a command works on.
struct ListTarget {
  platform::WindowHandle dialog;
  int listId;
  bool multiple;
  int kind;
  int controlId;
  int extraWidth;
  bool wide;   // refilled with the given extra width
};

// A dialog without the button or check box still accepts the command, so the keyboard works there.
// Only a control that exists and is disabled refuses it, which is how the states set by
// InitLayoutControls also govern the keys.
bool ControlAllows(platform::WindowHandle dialog, int id) {
  return platform::DialogItem(dialog, id) == platform::kNoWindow || platform::ItemEnabled(dialog, id);
}

void EnableIfPresent(platform::WindowHandle dialog, int id, bool enabled) {
  if (platform::DialogItem(dialog, id) != platform::kNoWindow) platform::EnableItem(dialog, id, enabled);
}

// The check box "Nombre", where the dialog has one, follows the list's layout.
void ShowNamesCheck(platform::WindowHandle dialog, int listId) {
  if (platform::DialogItem(dialog, kCmdToggleNames) != platform::kNoWindow) {
    services::SetItemChecked(dialog, kCmdToggleNames, ListShowsNames(listId));
  }
}

// The comparisons are strict, so a step of one pixel can reach a bound but not pass it. With a
// character width of 8 the narrowest column is 36: a width of 37 may still shrink to 36, and 36
// may not.
bool CanNarrow(int width) { return width > MinListColumnWidth(); }
bool CanWiden(int width) { return width < MaxListColumnWidth(); }
bool CanHeighten(int height) { return height < MaxListRowHeight(); }
bool CanLower(int height) { return height > MinListRowHeight(); }

// Selection and caret are kept as row positions, not as elements, so they must be read before the
// reset empties the list. They fit again because the rows come back in the same display order.
void Refill(const ListTarget& t) {
  const platform::WindowHandle list = platform::DialogItem(t.dialog, t.controlId);
  if (list == platform::kNoWindow) return;
  const int before = platform::ListCount(list);
  const std::vector<int> selected = t.multiple ? platform::ListSelectedItems(list) : std::vector<int>();
  const int caret = platform::ListCaret(list);
  const int current = t.multiple ? -1 : platform::ListCurrent(list);
  platform::ListReset(list);
  const int count = t.wide ? FillElementListWide(list, t.kind, t.listId, t.extraWidth)
                           : FillElementList(list, t.kind, t.listId);
  // The fill adds element rows only. If the list held 13 rows and the fill brought 12, it had the
  // extra row, which goes back at the end so that the saved positions stay valid.
  if (before == count + 1) platform::ListAddItem(list, std::string(1, ExtraRowLetter(t.kind, t.listId)));
  if (t.multiple) {
    for (int item : selected) platform::SetListSelected(list, item, true);
    if (caret >= 0) platform::SetListCaret(list, caret);
  } else if (current >= 0) {
    platform::SetListCurrent(list, current);
  }
  ShowNamesCheck(t.dialog, t.listId);
}

// The lists whose width or height a command changes.
std::vector<platform::WindowHandle> FollowingLists(const ListTarget& t) {
  std::vector<platform::WindowHandle> lists{platform::DialogItem(t.dialog, t.controlId)};
  if (t.listId == kSecondListId) lists.push_back(platform::DialogItem(t.dialog, kSecondListControl));
  return lists;
}

// Step is -1 or +1 and picks both the button and the bound to check. The table keeps the bare
// width; extraWidth is added only when the list box is set, otherwise it would pile up with each
// step.
bool ChangeWidth(const ListTarget& t, int step) {
  int w = ListColumnWidth(t.listId);
  const int own = step < 0 ? kCmdNarrower : kCmdWider;
  const auto room = [step](int width) { return step < 0 ? CanNarrow(width) : CanWiden(width); };
  if (!ControlAllows(t.dialog, own) || !room(w)) return false;
  w += step;
  SetListLayout(t.listId, w, ListRowWord(t.listId));
  const auto lists = FollowingLists(t);
  platform::SetListColumnWidth(lists[0], w + t.extraWidth);
  if (lists.size() > 1) platform::SetListColumnWidth(lists[1], w);
  EnableIfPresent(t.dialog, own, room(w));
  // After a step there is room for at least one step back, so the opposite button can be enabled
  // without a test. Going from 36 to 37, for instance, makes narrowing possible again.
  EnableIfPresent(t.dialog, step < 0 ? kCmdWider : kCmdNarrower, true);
  return true;
}

// The row word carries height and names bit together, so the bit is taken off for the arithmetic
// and put back when stored. A word of 0x8018 means names with height 24; one step taller stores
// 0x8019.
bool ChangeHeight(const ListTarget& t, int step) {
  const int row = ListRowWord(t.listId);
  int h = row & ~kNamesBit;
  const int own = step > 0 ? kCmdTaller : kCmdLower;
  const auto room = [step](int height) { return step > 0 ? CanHeighten(height) : CanLower(height); };
  if (!ControlAllows(t.dialog, own) || !room(h)) return false;
  h += step;
  SetListLayout(t.listId, ListColumnWidth(t.listId), (row & kNamesBit) | h);
  for (platform::WindowHandle list : FollowingLists(t)) platform::SetListItemHeight(list, h);
  EnableIfPresent(t.dialog, own, room(h));
  EnableIfPresent(t.dialog, step > 0 ? kCmdLower : kCmdTaller, true);
  return true;
}

// Refilling and toggling return early: a refill changes no layout, and ToggleListNames marks the
// environment itself. Only width and height changes reach the common marking and redrawing at the
// end.
int RunLayoutCommand(const ListTarget& t, int commandId) {
  bool changed = false;
  switch (commandId) {
    case kCmdRefillList:
      Refill(t);
      return 1;
    case kCmdToggleNames:
      if (ToggleListNames(t.dialog, commandId, t.listId) == 0) return 0;
      Refill(t);
      return 1;
    case kCmdNarrower: changed = ChangeWidth(t, -1); break;
    case kCmdWider: changed = ChangeWidth(t, 1); break;
    case kCmdTaller: changed = ChangeHeight(t, 1); break;
    case kCmdLower: changed = ChangeHeight(t, -1); break;
    default: return 0;
  }
  if (!changed) return 0;
  MarkEnvironmentModified();
  for (platform::WindowHandle list : FollowingLists(t)) platform::RedrawList(list);
  return 1;
}

}  // namespace

// Answers from the stored layout and the font's bounds alone; the state of a dialog's controls
// plays no part. Commands other than the four size steps give false.
bool ListLayoutCanChange(int listId, int commandId) {
  const int width = ListColumnWidth(listId);
  const int height = ListRowWord(listId) & ~kNamesBit;
  switch (commandId) {
    case kCmdWider: return CanWiden(width);
    case kCmdNarrower: return CanNarrow(width);
    case kCmdTaller: return CanHeighten(height);
    case kCmdLower: return CanLower(height);
    default: return false;
  }
}

namespace {

// Lists 159 to 162 get no extra width, and list 64 takes that of kind 1 whatever its own kind. The
// mask keeps the index inside the four entries.
int KindExtraWidth(int kind, int listId) {
  if (listId >= 159 && listId <= 162) return 0;
  return ElementLists().extraWidth[(listId == 64 ? 1 : kind) & 3];
}

// The digit some lists add to the kind's name in their caption.
std::string CaptionDigit(int listId, bool explicitKind) {
  if (listId == 64 || listId == 153 || (explicitKind && listId == 70)) return "2";
  if (listId == 65 || listId == 69 || listId == 150) return "1";
  if (listId >= 82 && listId <= 85) return std::to_string(listId - 81);
  return {};
}

// The "narrower" button stands for the whole set: without it the caption, check box and other
// buttons are left untouched.
void InitLayoutControls(platform::WindowHandle dialog, int listId, bool fixed, int kind, bool explicitKind) {
  if (platform::DialogItem(dialog, kCmdNarrower) == platform::kNoWindow) return;
  if (platform::DialogItem(dialog, kListKindCaption) != platform::kNoWindow) {
    std::string name = ElementKindName(kind);
    if (name.size() > kKindNameLength) name.resize(kKindNameLength);
    platform::SetItemText(dialog, kListKindCaption, name + CaptionDigit(listId, explicitKind) + ": ");
  }
  ShowNamesCheck(dialog, listId);
  // A fixed list locks names and width, but its row height can still be changed within the bounds.
  EnableIfPresent(dialog, kCmdToggleNames, !fixed);
  const int w = ListColumnWidth(listId);
  const int h = ListRowHeight(listId);
  EnableIfPresent(dialog, kCmdNarrower, !fixed && CanNarrow(w));
  EnableIfPresent(dialog, kCmdWider, !fixed && CanWiden(w));
  EnableIfPresent(dialog, kCmdTaller, CanHeighten(h));
  EnableIfPresent(dialog, kCmdLower, CanLower(h));
}

}  // namespace

// Kind and control come from the shared dialog context, which the dialog must have set before.
// With `wide` false a refill works out its own column width, and the extra width passed here
// serves only the width steps.
int HandleListLayoutCommand(platform::WindowHandle dialog, int commandId, int listId, bool multiple) {
  const DialogListContext& c = ElementLists().context;
  return RunLayoutCommand({dialog, listId, multiple, c.kind, c.controlId, KindExtraWidth(c.kind, listId), false},
                          commandId);
}

// Independent of the shared context: the caller's extra width is used for the width steps and for
// a refill alike.
int HandleListLayoutCommandFor(platform::WindowHandle dialog, int commandId, int listId, bool multiple, int kind,
                               int listControlId, int extraWidth) {
  return RunLayoutCommand({dialog, listId, multiple, kind, listControlId, extraWidth, true}, commandId);
}

// The exclusive or flips the names bit and leaves the height alone: 0x0018 becomes 0x8018 and
// back. The rows are not rewritten here, so a direct caller has to refill the list after a result
// of 1, as RunLayoutCommand does.
int ToggleListNames(platform::WindowHandle dialog, int commandId, int listId) {
  if (commandId != kCmdToggleNames || !ControlAllows(dialog, kCmdToggleNames)) return 0;
  SetListLayout(listId, ListColumnWidth(listId), ListRowWord(listId) ^ kNamesBit);
  ShowNamesCheck(dialog, listId);
  MarkEnvironmentModified();
  return 1;
}

// Takes the kind from the shared dialog context, so the context must be set first.
void ShowListCountCaption(platform::WindowHandle dialog, int listId, bool fixed) {
  InitLayoutControls(dialog, listId, fixed, ElementLists().context.kind, false);
}

void ShowListCountCaptionFor(platform::WindowHandle dialog, int listId, bool fixed, int kind) {
  InitLayoutControls(dialog, listId, fixed, kind, true);
}

}  // namespace ui
