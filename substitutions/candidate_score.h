#pragma once
// How well a teacher fits as substitute of an absent teacher at one date and
// period: six bytes, one per criterion, compared by the ranks the user gives
// the criteria in "Opciones de sustituciones"; the substitution options
// themselves (six bytes of the substitution header).
#include <array>
#include <cstdint>

#include "model/model.h"
#include "platform/types.h"

namespace substitutions {

// Bits of the option byte.
constexpr int kOptionChooseOnAdd = 0x01;
constexpr int kOptionSplitPartnerFirst = 0x02;
constexpr int kOptionTypeOfGroup = 0x04;
constexpr int kOptionClearTypeBits = 0x08;
// The criteria and their ranks: 0 ignored, 1..5 compared in that order, 6
// required.
constexpr int kCriterionCount = 5;
constexpr int kCriterionSubject = 0;
constexpr int kCriterionLevel = 1;
constexpr int kCriterionType = 2;
constexpr int kCriterionGroup = 3;
constexpr int kCriterionPeriod = 4;
constexpr int kScoreSplitPartner = 5;
constexpr int kRequiredOrder = 6;

// subject value (1 + order, smaller better), equal level, type coincidence,
// groups taught, same period, split partner.
using CandidateScore = std::array<std::uint8_t, 6>;

std::uint8_t* SubstitutionOptionBytes();
int SubstitutionOptionByte();
int CriterionOrder(int criterion);

// 0: not a candidate (score untouched); 1: candidate through his class at
// the period; 2: through his classes at its totally incompatible periods.
// The date carries its weekday.
int ScoreCandidate(int candidate, int absent, std::uint32_t date, int period, CandidateScore& score,
                   int countClearBits);
// 1 when left is better, -1 when right is, 0 when no ranked criterion
// tells them apart.
int CompareCandidateScores(const CandidateScore& left, const CandidateScore& right);

// For an entry of a substitute subject: the teacher of the first other entry
// of its split class whose teacher is not 0 and whose subject is not
// complementary; 0 otherwise.
int SplitPartnerTeacher(int unit, model::ConstWords entry);
// SplitPartnerTeacher for the teacher's own entry of his unit at the cell
// of the week; 0 when he has none there.
int SplitPartnerAt(int teacher, int cell);

// "Opciones de sustituciones..." (OpcionesSustit): 1 Aceptar, -1 Cancelar.
// The command keeps the six option bytes and gives them back on Cancelar.
int RunSubstitutionOptionsDialog(platform::WindowHandle owner);
int EditSubstitutionOptions(platform::WindowHandle owner);
// "Asignaturas sustitutas..." (ElijaAsiSus): rewrites the substitute
// subject list; 1 Aceptar, -1 Cancelar (the list unchanged).
int RunSubstituteSubjectsDialog(platform::WindowHandle owner);

}  // namespace substitutions
