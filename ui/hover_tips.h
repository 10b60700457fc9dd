#pragma once
// Hover tips: the borderless popup ProgHorToolVista that shows a multi-line
// text next to the pointer, and the tips of elements, units and blocks that
// the windows ask for when the mouse rests on an item (their texts are those
// of hover_tip_texts.h).
#include <cstdint>
#include <string>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr const char* kHoverTipClass = "ProgHorToolVista";
constexpr int kTipWidthLimit = 1000;

// Item kinds of ShowInfoTip beside the element kinds 0..3.
constexpr int kTipUnitFirst = 5;
constexpr int kTipUnitLast = 7;
constexpr int kTipDate = 20;
constexpr int kTipAbsentTeacher = 21;
constexpr int kTipSubstitutionType = 22;
constexpr int kTipTeacherTypes = 23;
constexpr int kTipTeacherAssignment = 30;

// Registers the popup's class and creates it hidden, owned by the main window.
bool RegisterHoverTipWindow();
platform::WindowHandle CreateHoverTipWindow(platform::WindowHandle owner);
std::intptr_t ProgHorToolVistaWndProc(const platform::Message& message);

void ShowInfoTip(platform::WindowHandle owner, int itemKind, int index, int x, int y, int extra);
void ShowUnitCommonTip(int elementKind, int listKind, int number, platform::WindowHandle owner,
                       const std::uint8_t* record, int pointedWord, int x, int y);
void ShowBlockCommonDaysTip(platform::WindowHandle owner, const std::uint8_t* blockRecord, int x, int y);

// Shows a multi-line text (lines ended by line feeds) in the popup, centred
// above a point of the owner's client area (below it near the top of the
// screen), at most maxChars average characters and the owner's width wide.
// Shown by the hover timer it stays until HideHoverTip; asked for with the
// secondary button or Insert it stays while that is held, then hides; asked
// for otherwise it stays until HideHoverTip. Nothing while the hover
// information window is visible.
void ShowTextTip(platform::WindowHandle owner, platform::Point client, int maxChars, const std::string& text);
void HideHoverTip();
// What the popup shows now ("" when hidden), and the popup.
std::string HoverTipShown();
// How long the popup has shown its text, in milliseconds (0 when hidden).
std::uint32_t HoverTipAge();
platform::WindowHandle HoverTipWindow();

// Whether this right click shows a tip in place of the context menu: with Ctrl
// held, or with the window's context menus off. It is written into the flag
// the window's context-menu message reads; each click writes it afresh, since a
// tip held with the button takes that button's release, and with it the menu
// message that would have cleared the flag.
bool RightClickShowsTip(const platform::Message& click, bool contextMenus, bool& suppressContextMenu);

// (-1, -1) becomes the point one third into the work window; others stay.
platform::Point DefaultPopupPosition(platform::Point point);

}  // namespace ui
