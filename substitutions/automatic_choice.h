#pragma once
// The automatic choice of substitutes: for the needs of one absence record,
// or for every need of one day over the records of the list, by the
// candidate score and the substitution options; and the removal of the
// substitutes of a day that are not fixed. A need is a period whose word
// names no teacher where the absent teacher's class needs a substitute.
// The choice writes bare teacher numbers and never changes a fixed word or
// a word naming the absent teacher. Both long commands show the progress
// box, count the assignments and stop on Escape or "Cancelar", keeping what
// they wrote.
#include <cstdint>

#include "platform/types.h"

namespace substitutions {

// "Asignar profesores sustitución...": refuses a teacher with two absences
// on the record's date; asks "¿Asignar profesores a la sustitución del
// cursor?"; 1 when the assignment ran.
int AssignSubstitutesWithQuestion(int record);
void AssignSubstitutes(int record);
// "Asignar profesores sustituciones día...": after the question, removes
// the day's substitutes that are not fixed and fills the day's needs
// period by period. 1 when it ran over a weekday of the timetable.
int AssignDaySubstitutes(int record);
// Clears the substitutes that are not fixed of the records of the list
// with the record's date.
void RemoveDaySubstitutes(int record);
// 1 after "El siguiente profesor tiene 2 sustituciones con la misma
// fecha." when another absence record has the record's date and absent
// teacher.
int HasDuplicateAbsence(int record);
// Chooses and writes the substitute of one period: the best scored
// candidate (ties drawn at random); with splitOnly only the first split
// partner. The teacher written, or 0.
int ChooseSubstitute(int record, int period, int splitOnly);

// Per teacher: 0 when he cannot cover the period, else 1 + the order of
// choice of what frees him.
int CandidateValue(int teacher, std::uint32_t date, int period);
// The candidate values of every teacher into the scratch values; how many
// are not 0.
int CountAvailableSubstitutes(std::uint32_t date, int period);
// The needs of the list's records of the date along the period's chain.
int CountNeededSubstitutions(std::uint32_t date, int period);

}  // namespace substitutions
