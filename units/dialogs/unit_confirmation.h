#pragma once
// PideConfUnidad: the dialog that shows one unit in the record grid and
// asks whether to go on, which the generation runs ask before placing a
// unit or after failing one.
namespace units {

// The texts of PideConfUnidad.
constexpr int kStrNextUnit = 565;       // "La unidad siguiente es la próxima unidad"
constexpr int kStrUnitNotPlaced = 566;  // "La unidad siguiente no se ha podido poner"
constexpr int kAnswerContinue = 6;
constexpr int kAnswerCancel = 2;
// PideConfUnidad over the main window with the unit and the text (none for
// 0): kAnswerContinue for "&Continuar", kAnswerCancel for "Cancelar".
int AskConfirmUnit(int unit, int textId);

}  // namespace units
