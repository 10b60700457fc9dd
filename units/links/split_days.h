#pragma once
// The split days of a split unit ("desdoble"): how the halves of the split
// may fall in the week, asked after a split link is made and by "Editar
// desdoble...".
namespace units {

// A preset outside 0-3 takes the unit's own value. Nothing for a unit that
// is not split. The chosen value goes to both sides of the unit's splits;
// when the selection is the split units alone (unnegated) and lists three
// units or more, "¿Poner a toda la selección el mismo valor?" offers it to
// every listed unit.
void AskSplitDays(int unit, int preset);

}  // namespace units
