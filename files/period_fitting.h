#pragma once
// Days and periods per day that leave room for the data: the placed units
// and the substitution records keep their cells when the conditions change.

namespace files {

// Raises the days and the periods per day to what the placed units and the
// substitutions use (telling the user), keeping days x periods within 252;
// the substitution records and the session map follow the new week. (days,
// periods): the week the session map was laid out for.
void FitDaysAndPeriodsToData(int days, int periods);

// Gives every substitution record as many period words as the day has
// periods (zeroed words added at the end, or the last ones removed), after
// "Error en sustituciones" when there are records to correct.
void FitSubstitutionPeriods();

}  // namespace files
