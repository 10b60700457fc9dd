#pragma once
// The dialogs of "Poner horas": its options before the run, and the
// confirmation it asks before placing a unit or after failing one.
namespace runs {

// The stop-or-confirm choice of the options.
constexpr int kConfirmNone = 0;
constexpr int kStopOnFailure = 1;    // "Detenerse al no poner una unidad"
constexpr int kConfirmEachUnit = 2;  // "Confirmación al ir a poner una unidad"

struct PlaceHoursOptions {
  int confirm = kConfirmNone;
  bool clearNonFixed = false;  // "Borrar horas NO fijas"
};

// PidePonerhorasPon: true on "&Aceptar" with the choices; the run options
// "Poner complementarias simples con grupo" and "No considerar:" are
// written into the run parameter set.
bool AskPlaceHoursOptions(PlaceHoursOptions& options);

}  // namespace runs
