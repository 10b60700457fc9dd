#include "ui/correspondence_dialog.h"

#include <string>

#include "files/correspondence.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kCurrentList = 200;
constexpr int kOtherList = 201;
constexpr int kCurrentCount = 400;
constexpr int kOtherCount = 401;
constexpr int kNextCurrent = 300;
constexpr int kNextOther = 301;
constexpr int kIgnoreLevel = 299;
constexpr int kMatchAgain = 302;
constexpr int kClearAll = 303;
constexpr int kSearchCurrent = 998;
constexpr int kSearchOther = 999;
constexpr int kAccept = 110;
constexpr int kEnter = 1;
constexpr int kCancel = 2;
constexpr int kHelpButton = 1161;
constexpr int kHelpTopic = 31136;
constexpr int kSearchKey = 31113;
constexpr int kNotesKey = 31123;
constexpr int kStrKindPlural = 529;
constexpr int kStrAddedSuffix = 4365;
constexpr int kStrUnmatched = 4360;
constexpr int kStrNeedFree = 4361;
constexpr int kStrNoneElements = 4366;
constexpr int kStrNotFound = 181;
constexpr int kSearchedBytes = 40;  // abbreviation and name

int Kind() { return files::Correspondence().dialogKind; }
int CurrentCount() { return model::ElementCountOfKind(Kind()); }
int OtherCount() { return files::Correspondence().other[Kind()].count; }
int ToOther(int i) { return files::Correspondence().currentToOther[Kind()][i]; }
int ToCurrent(int j) { return files::Correspondence().otherToCurrent[Kind()][j]; }
WindowHandle List(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
bool NoneKind() { return Kind() == model::kRooms || Kind() == model::kTeachers; }

void ShowUnmatchedCounts(WindowHandle dialog) {
  const std::string text = services::LoadResString(kStrUnmatched);
  platform::SetItemText(dialog, kCurrentCount, text + std::to_string(files::UnmatchedCurrentCount(Kind())));
  platform::SetItemText(dialog, kOtherCount, text + std::to_string(files::UnmatchedOtherCount(Kind())));
}

void Refresh(WindowHandle dialog) {
  ShowUnmatchedCounts(dialog);
  platform::InvalidateWindow(List(dialog, kCurrentList));
  platform::InvalidateWindow(List(dialog, kOtherList));
}

std::string_view RecordText(const std::uint8_t* record) {
  return {reinterpret_cast<const char*>(record), kSearchedBytes};
}

// The record (abbreviation and name) behind a row of either list.
const std::uint8_t* RowRecord(int listId, int row) {
  return listId == kCurrentList ? model::ElementRecordAt(Kind(), row) : files::OtherRecord(Kind(), row);
}

void DrawRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const int c = ElementLists().charWidth;
  const bool current = item.controlId == kCurrentList;
  const int own = item.item;
  const int pair = current ? ToOther(own) : ToCurrent(own);
  const int currentElement = current ? own : pair;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const platform::Rect r = item.rect;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                            : platform::SysColour::Window)));
  const auto number = [&](int column, int value) {
    if (value >= 0) DrawNumberCentred(canvas, {r.left + column * c, r.top, r.left + (column + 5) * c, r.bottom}, value + 1);
  };
  canvas.SetBackMode(platform::BackMode::Transparent);
  number(0, current ? own : pair);
  canvas.TextOut(r.left + 4 * c, r.top, "-");
  number(5, current ? pair : own);
  platform::Rect rest{r.left + 10 * c, r.top, r.right, r.bottom};
  if (!selected && currentElement >= 0) {
    const int background = SetElementColours(canvas, Kind(), model::OrderPositionOf(Kind(), currentElement), kViewDialogs);
    if (background >= 0) canvas.FillRect(rest, platform::SolidBrush(static_cast<platform::ColourRef>(background)));
  }
  const std::uint8_t* record = RowRecord(item.controlId, own);
  const int level = current ? model::Level(record) : files::OtherLevel(Kind(), own);
  char levelText[8] = "     ";
  model::CopyCountedString(model::LabelAt(Kind(), level), levelText, 5);
  std::string text = std::string(reinterpret_cast<const char*>(record), 5) + " " + std::string(levelText, 5) + " ";
  if (Kind() == model::kSubjects) {
    char format[64] = {};
    std::uint8_t formatRecord[model::kSubjectFormatOffset + 8] = {};
    const std::uint8_t* bytes = current ? record + model::kSubjectFormatOffset : files::OtherSubjectFormat(Kind(), own);
    std::copy_n(bytes, 8, formatRecord + model::kSubjectFormatOffset);
    model::FormatSubjectFormatText(formatRecord, format);
    text += std::string(format) + " ";
  }
  text += std::string(reinterpret_cast<const char*>(record) + model::kNameOffset, model::kNameLength);
  canvas.TextOut(rest.left, r.top, platform::Utf8From1252(text));
  canvas.SetBackMode(platform::BackMode::Opaque);
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(r);
}

void FollowCurrent(WindowHandle dialog) {
  const int row = platform::ListCurrent(List(dialog, kCurrentList));
  if (row >= 0 && ToOther(row) >= 0) platform::SetListCurrent(List(dialog, kOtherList), ToOther(row));
}

bool NoneElementInvolved(int current, int other) { return NoneKind() && (current == 0 || other == 0); }

void RemovePair(WindowHandle dialog) {
  const int row = platform::ListCurrent(List(dialog, kCurrentList));
  if (row < 0 || ToOther(row) < 0) return;
  if (NoneElementInvolved(row, ToOther(row))) {
    services::ShowErrorById(kStrNoneElements);
    return;
  }
  files::RemoveCurrentCorrespondent(Kind(), row);
  Refresh(dialog);
}

// The next row without correspondent after the selected one, cyclically.
void SelectNextUnmatched(WindowHandle dialog, int listId) {
  const WindowHandle list = List(dialog, listId);
  const int count = listId == kCurrentList ? CurrentCount() : OtherCount();
  const int start = platform::ListCurrent(list);
  for (int step = 1; step <= count; ++step) {
    const int row = ((start < 0 ? -1 : start) + step) % count;
    if ((listId == kCurrentList ? ToOther(row) : ToCurrent(row)) < 0) {
      platform::SetListCurrent(list, row);
      if (listId == kCurrentList) FollowCurrent(dialog);
      return;
    }
  }
  services::ShowErrorById(kStrNotFound);
}

void AssignPair(WindowHandle dialog) {
  const int current = platform::ListCurrent(List(dialog, kCurrentList));
  const int other = platform::ListCurrent(List(dialog, kOtherList));
  if (current < 0 || other < 0) return;
  if (ToOther(current) < 0 && ToCurrent(other) < 0) {
    files::SetCorrespondent(Kind(), current, other);
    SelectNextUnmatched(dialog, kCurrentList);
    Refresh(dialog);
  } else if (NoneElementInvolved(current, other)) {
    services::ShowErrorById(kStrNoneElements);
  } else {
    services::ShowNoticeById(kStrNeedFree);
  }
}

void Search(WindowHandle dialog, int listId) {
  const WindowHandle list = List(dialog, listId);
  const int count = listId == kCurrentList ? CurrentCount() : OtherCount();
  const int start = std::max(platform::ListCurrent(list), 0);
  const int found = FindInRows(dialog, Kind(), start, count, [listId](int row) { return RecordText(RowRecord(listId, row)); });
  if (found >= 0) {
    platform::SetListCurrent(list, found);
    if (listId == kCurrentList) FollowCurrent(dialog);
    platform::GiveFocus(list);
  }
  services::ShellState().activeDialog = dialog;
}

std::intptr_t OnCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  std::string caption = platform::DialogCaption(dialog) + services::LoadResString(kStrKindPlural + Kind());
  if (files::Correspondence().dialogMode == files::kModeAllShown) caption += services::LoadResString(kStrAddedSuffix);
  platform::SetDialogCaption(dialog, caption);
  for (int id : {kCurrentList, kOtherList}) {
    const WindowHandle list = List(dialog, id);
    platform::SetListItemHeight(list, ElementLists().textHeight);
    const int count = id == kCurrentList ? CurrentCount() : OtherCount();
    for (int row = 0; row < count; ++row) {
      platform::ListInsertItem(list, -1, platform::Utf8From1252(std::string(1, static_cast<char>(RowRecord(id, row)[0]))));
    }
  }
  int first = -1;
  for (int i = 0; i < CurrentCount(); ++i) {
    if (first < 0 && ToOther(i) != i) first = i;
    if (first >= 0 && ToOther(first) >= 0 && ToOther(i) < 0) {
      first = i;
      break;
    }
  }
  if (first >= 0) {
    platform::SetListCurrent(List(dialog, kCurrentList), first);
    FollowCurrent(dialog);
  }
  ShowUnmatchedCounts(dialog);
  services::ShellState().helpContextId = kHelpTopic;
  services::ShellState().activeDialog = dialog;
  return 1;
}

std::intptr_t OnCommand(WindowHandle dialog, const platform::Message& m) {
  const bool doubleClick = m.notifyCode == platform::notify::kListDoubleClick;
  switch (m.commandId) {
    case kCurrentList:
      if (m.notifyCode == platform::notify::kListSelChange) FollowCurrent(dialog);
      if (doubleClick) {
        FollowCurrent(dialog);
        RemovePair(dialog);
      }
      return 1;
    case kOtherList:
      if (doubleClick) AssignPair(dialog);
      return 1;
    case kNextCurrent: SelectNextUnmatched(dialog, kCurrentList); return 1;
    case kNextOther: SelectNextUnmatched(dialog, kOtherList); return 1;
    case kMatchAgain:
      files::AutoMatchElements(Kind(), platform::ItemCheck(dialog, kIgnoreLevel) == platform::CheckState::Checked);
      Refresh(dialog);
      return 1;
    case kClearAll:
      files::ClearCorrespondences(Kind());
      Refresh(dialog);
      return 1;
    case kSearchCurrent: Search(dialog, kCurrentList); return 1;
    case kSearchOther: Search(dialog, kOtherList); return 1;
    case kSearchKey:
      Search(dialog, platform::FocusedWindow() == List(dialog, kOtherList) ? kOtherList : kCurrentList);
      return 1;
    case kNotesKey:
      if (Notifications().toggleNotesEditor) Notifications().toggleNotesEditor();
      return 1;
    case kHelpButton: services::ShowContextHelp(dialog); return 1;
    case kEnter: {
      const WindowHandle focus = platform::FocusedWindow();
      if (focus == List(dialog, kCurrentList)) {
        RemovePair(dialog);
      } else if (focus == List(dialog, kOtherList)) {
        AssignPair(dialog);
      } else if (focus == platform::kNoWindow || focus == platform::DialogItem(dialog, kAccept)) {
        platform::EndDialog(dialog, 1);
      }
      return 1;
    }
    case kAccept: platform::EndDialog(dialog, 1); return 1;
    case kCancel: platform::EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}

std::intptr_t CorrespondenceProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunCorrespondenceDialog(WindowHandle owner, int) {
  const int result = services::RunDialogInModalLevel("ElijaCorrespondencia", owner, CorrespondenceProcedure);
  return result == 1 ? 1 : 0;
}

}  // namespace ui
