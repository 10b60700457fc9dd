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
constexpr int kContextUnitEntry = 152;
constexpr int kContextSearchBackwards = 177;
constexpr int kContextPlacement = 193;

constexpr int kMaxChoosable = 4092;

struct ElementChooserState {
  bool busy = false;
  int context = 0;                 // set by the caller before ChooseElement
  int kind = 0;
  int options = 0;
  std::array<std::uint8_t, kMaxChoosable> choosable{};   // ChoosableMarks
  // What the caller gives the caption of its context: the unit whose first
  // entry context 152 names, the packed date of the substitution day that
  // context 30 names.
  int captionUnit = 0;
  std::uint32_t captionDate = 0;
  // "Atrás (f8)" of the room choice, kept while the program runs; the other
  // choices of the contexts are preference bits (below).
  bool roomBackwards = false;
  // Where the room choice was accepted with "Ir a Sin aula" and "Entrar" on.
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
constexpr int kChooserLayoutPreference = 402;

// Preference bits that keep the choices of the contexts' controls; the
// commands that set the context read them after the chooser.
struct ChooserPreferenceBit {
  int offset;
  std::uint8_t mask;
};
// Context 8, "Poner aula a clases:".
constexpr ChooserPreferenceBit kRoomsWithoutTeacher{403, 0x04};   // "sin profesor"
constexpr ChooserPreferenceBit kRoomsDoubleGroups{403, 0x08};     // "dobles grupo"
constexpr ChooserPreferenceBit kRoomsMixedGroups{403, 0x10};      // "mixtas grupo"
// Context 144, shared with the room choice of the units window.
constexpr ChooserPreferenceBit kGoToNoRoom{119, 0x08};            // "Ir a Sin aula (f7)"
constexpr ChooserPreferenceBit kEnterRoom{119, 0x10};             // "Entrar (f9)"
// Context 177, "Búsqueda atrás" when subjects or other kinds are chosen.
constexpr ChooserPreferenceBit kBackwardsSubjects{74, 0x02};
constexpr ChooserPreferenceBit kBackwardsOthers{74, 0x04};
// Context 193: bits 0-1 of this byte, 0 "Clase", 1 "Seguidas", 2 "Asignatura".
constexpr int kPlacementChoicePreference = 119;
bool ChooserPreference(ChooserPreferenceBit bit);

// Keeps a cursor visible in a scrolled list: first visible position and
// cursor offset from it, for a target position (negative: none).
void ClampScrollWindow(int& firstVisible, int& cursorOffset, int span, int target, int lastFirst);

}  // namespace ui
