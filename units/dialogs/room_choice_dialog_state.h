#pragma once
// The room dialog's own state and the painters of its lists and week grid
// (room_choice_drawing.cpp), shared with its procedure.
#include <string>
#include <vector>

#include "model/lists/unit_entry.h"
#include "platform/message.h"
#include "platform/types.h"

namespace units {

// Controls of ElijaAulaUn.
namespace roomdlg {
constexpr int kRooms = 200;
constexpr int kRoomPosition = 102;
constexpr int kUnitNumber = 120;
constexpr int kUnitGrid = 121;
constexpr int kDescription = 123;
constexpr int kListedCaption = 599;
constexpr int kListed = 600;
constexpr int kRemoveAtCursor = 601;
constexpr int kRemoveAll = 602;
constexpr int kFormat = 610;
constexpr int kChainUnits = 611;
constexpr int kWeekTitle = 620;
constexpr int kWeekGrid = 621;
constexpr int kWeekScroll = 622;
constexpr int kWithoutRoomCaption = 699;
constexpr int kWithoutRoom = 700;
constexpr int kAccept = 109;
constexpr int kExchange = 110;
constexpr int kAssignClass = 420;     // 421 "Seguidas", 422 "Asignatura"
constexpr int kWidthClass = 800;      // 801, 802: what Return or a double click gives
constexpr int kHighlightSubjects = 900;
constexpr int kHighlightGroups = 901;
constexpr int kHighlightMixed = 902;
constexpr int kHighlightTeachers = 903;
constexpr int kFixRoom = 300;
constexpr int kOnlyNoRoom = 301;
constexpr int kGoToNoRoom = 302;
constexpr int kBackwards = 303;
constexpr int kEnter = 304;
constexpr int kSearch = 999;
constexpr int kSkip = 31500;
constexpr int kCancel = 2;
}  // namespace roomdlg

// A class of list 700: a valid unit at the unit's cell whose class has no
// room (or a multiple room).
struct WaitingClass {
  int unit = 0;
  model::Words entry = nullptr;
  int position = 0;  // of the entry in its unit, from 1
};

struct RoomChoiceDialog {
  int highlight = 0;            // bit 0 subjects, 1 groups, 2 mixed units, 3 teachers
  int cursorRoom = -1;          // the room at the cursor of the room list
  std::vector<WaitingClass> waiting;
  int firstPeriod = 0;          // of the week grid
  std::string listedCaption;    // the captions the counts follow
  std::string formatCaption;
  std::string chainCaption;
  bool hasPosition = false;     // where the dialog was left, for the run
  platform::Point position;
};
RoomChoiceDialog& RoomDialog();

// The room at the cursor of the room list, -1 when none.
int RoomAtCursor(platform::WindowHandle dialog);
// The extra width of the room rows: the counts, the asterisk and the letters.
int RoomRowExtraWidth();
constexpr int kRoomListLayout = 122;
// Rows of the room list, the listed units and the classes without room.
void DrawRoomRow(const platform::DrawItemInfo& item);
void DrawListedUnitRow(platform::WindowHandle dialog, const platform::DrawItemInfo& item);
void DrawWaitingClassRow(const platform::DrawItemInfo& item);
// The week of the room at the cursor with the listed units, and its title.
void PaintRoomWeek(platform::WindowHandle dialog, const platform::DrawItemInfo& item);
void ShowRoomWeekTitle(platform::WindowHandle dialog);
// The listed unit placed in the cell of the week grid under the point (the
// grid's client coordinates), -1 when none.
int ListedUnitAtWeekPoint(platform::WindowHandle dialog, platform::Point client);

}  // namespace units
