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

// The texts of the confirmation.
constexpr int kStrNextUnit = 565;     // "La unidad siguiente es la próxima unidad"
constexpr int kStrUnitNotPlaced = 566;  // "La unidad siguiente no se ha podido poner"
constexpr int kAnswerContinue = 6;

// AskConfirmUnit: PideConfUnidad with the unit and the text: 6 for
// "&Continuar", 2 for "Cancelar".
int AskConfirmUnit(int unit, int textId);

}  // namespace runs
