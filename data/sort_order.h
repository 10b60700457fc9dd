#pragma once
// The sort order of an element kind as the user sets it: the dialog
// OrdenarDatosAGA that chooses up to eight keys, the two orders saved per
// kind in the settings file, and the texts that name an order.
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace data {

// A saved order: the eight keys, the cell set of the mark keys and the
// descending bits.
using SavedSortOrder = std::array<std::uint8_t, 10>;
constexpr int kSavedOrderCellSet = 8;
constexpr int kSavedOrderDescending = 9;

// The buttons that end the dialog with a new order.
constexpr int kSortSaveFirst = 97;   // "Orden 1"
constexpr int kSortSaveSecond = 98;  // "Orden 2"
constexpr int kSortAccept = 99;      // "Aceptar"


// Saved order `slot` (0 or 1) of the kind; false after the read's message.
bool ReadSavedSortOrder(int kind, int slot, SavedSortOrder& order);
bool WriteSavedSortOrder(int kind, int slot, const SavedSortOrder& order);

// One key as the order texts show it: "A-" or "D-" and the field's name
// ("Introd" for a code the kind's list lacks), cut to `cut` characters when
// cut > 0; a mark key over a search cell set ends in its number ("Pref1").
std::string SortKeyText(int kind, int code, bool descending, int cut, int cellSet);
// "Orden 1: " (slot 0) or "Orden 2: " and up to keyCount keys of the order,
// joined by "/", their names cut to 6 characters when keyCount is 2.
std::string FormatSortOrderText(int kind, const SavedSortOrder& order, int keyCount, int slot);

// The data window's sort label: "Orden: " and the first two keys of its kind
// (none while the order is cancelled).
void ShowElementSortText();
// The data window's menu items of the two saved orders name them.
void ShowSortOrder();
// "Orden guardado 1" and "2" of the data window (commands 2623, 2624): the
// saved order becomes the kind's and the elements are sorted by it.
void ApplySavedSortOrder(int slot);

}  // namespace data
