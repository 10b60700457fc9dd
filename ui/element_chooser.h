#pragma once
// The element chooser: one modal dialog (ElijaDato, or its larger layout
// ElijaDato1) that lists the elements of a kind in display order and returns
// the one the user picks; a context number set by the caller adds the
// controls of its command. Also the small helpers that keep a cursor
// visible in a scrolled list.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace ui {

// Bits of the kind argument beside the kind (bits 0-1).
constexpr int kChooseWithNoGroupRow = 4;      // groups: an extra row "Sin grupo"
constexpr int kChooseExceptBlockElements = 8; // mark mode 4: not those already in the block

// Mark modes.
constexpr int kChooseAny = 0;
constexpr int kChooseAnyButNone = 1;
constexpr int kChooseNotInBlock = 4;

// Results.
constexpr int kChooseSkipped = -1;    // "Saltar" in context 144
constexpr int kChooseCancelled = -2;

// Contexts with controls of their own.
constexpr int kContextRoomOfClasses = 8;
constexpr int kContextTimes = 20;
constexpr int kContextSubstitute = 23;
constexpr int kContextAbsent = 29;
constexpr int kContextExcursion = 30;
constexpr int kContextRoomChoice = 144;
constexpr int kContextSearchBackwards = 177;
constexpr int kContextPlacement = 193;

constexpr int kMaxChoosable = 4092;

struct ElementChooserState {
  bool busy = false;
  int context = 0;                 // set by the caller before ChooseElement
  int kind = 0;
  int options = 0;
  std::array<std::uint8_t, kMaxChoosable> choosable{};   // ChoosableMarks
  // Choices of the context controls, kept while the program runs.
  bool roomWithoutTeacher = false;
  bool roomDoubleGroups = false;
  bool roomMixedGroups = false;
  bool goToNoRoom = false;
  bool roomBackwards = false;
  bool enterRoom = false;
  bool searchBackwardsSubjects = false;
  bool searchBackwardsOthers = false;
  int placementChoice = 0;         // 0 "Clase", 1 "Seguidas", 2 "Asignatura"
  // Where the larger layout and the room choice were left.
  bool hasRememberedPosition = false;
  platform::Point rememberedPosition;
  bool hasRoomChoicePosition = false;
  platform::Point roomChoicePosition;
};

ElementChooserState& ElementChooser();

// Runs the chooser: the chosen element (in context 20 with the number of
// times in bits 16 and up), kChooseSkipped, or kChooseCancelled also for an
// element that may not be chosen and when a chooser is already open.
int ChooseElement(platform::WindowHandle owner, int initialElement, int markMode, int kindAndOptions, int block,
                  int keepElement);

// ---- The choice of the element of a search (ElijaBusqueda, ElijaBusqueda1).
constexpr int kSearchNothing = 8;        // item: 0-3 an element kind, 4-7 the marks 0-3
constexpr int kSearchHidesBackwards = 200;
constexpr int kSearchShowsBackwards = 300;
constexpr int kSearchLayoutPreference = 399;   // bit 0: ElijaBusqueda1

struct SearchChoice {
  int item = kSearchNothing;
  int element = -1;
  bool backwards = false;
};
SearchChoice& ElementSearch();

// Runs the dialog in a modal level: 0 when an item was chosen (kept in
// ElementSearch()), kChooseCancelled on Cancel.
int ChooseSearchItem(platform::WindowHandle owner, int mode);
// Deselects the current choice of an open search dialog.
void ClearSearchChoice(platform::WindowHandle dialog);

// The preferences byte whose bits 0-3 choose ElijaDato1 for kinds 0-3.
constexpr int kChooserLayoutPreference = 401;

// Keeps a cursor visible in a scrolled list: first visible position and
// cursor offset from it, for a target position (negative: none).
void ClampScrollWindow(int& firstVisible, int& cursorOffset, int span, int target, int lastFirst);

}  // namespace ui
