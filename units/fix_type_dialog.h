#pragma once
// "Elija tipo de fijación": the fix code the following placements of the
// timetable editor take.
#include "platform/types.h"

namespace units {

// Fix codes: f, F and J in bits 6-7.
constexpr int kFixLowerF = 64;
constexpr int kFixUpperF = 128;
constexpr int kFixJ = 192;

// Opens the dialog over the owner with "J" chosen. Returns the chosen code
// on "Aceptar", 0 on "No fijar" (or when the dialog is closed otherwise).
int AskFixType(platform::WindowHandle owner);

}  // namespace units
