#pragma once
// The order of the substitutions list: five sort keys (entry, date, weekday,
// absent teacher or group, type), each byte of the SortSpec holding its
// key's priority (bits 0-2, 0 compared first) and direction (bit 7
// descending).
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace substitutions {

constexpr int kSubstitutionSortKeys = 5;
constexpr int kDescendingKey = 0x80;
constexpr int kKeyPriorityBits = 0x07;

// The five key bytes of the active state.
std::uint8_t* ActiveSortKeys();
// The first key whose priority is the given one; 5 when none.
int KeyOfPriority(const std::uint8_t* keys, int priority);
// -1 when record a sorts before record b, 1 after, 0 for one record or a
// number that is no record.
int CompareSubstitutions(int a, int b);
// The position of the record in the list, or where it belongs; 0 for an
// empty list. The clamped form stops at the last position.
int SubstitutionListPosition(int record);
int ClampedListPosition(int record);
// "Orden: " and the keys of priorities 0 and 1 ("A-Fecha/D-Profesor").
std::string SubstitutionSortText(const std::uint8_t* keys);

// "Elija tipo de ordenación de sustituciones" (OrdenarSustit) over the
// active keys: 1 Aceptar, -1 Cancelar.
int RunSortSubstitutionsDialog(platform::WindowHandle owner);
// Command "Ordenar...": the dialog; Cancelar puts the cursor and sort spec
// of the header back; Aceptar parks them in the header, marks the order
// changed and rebuilds the list. 1 when the order was taken.
int SortSubstitutionsCommand(platform::WindowHandle owner);

}  // namespace substitutions
