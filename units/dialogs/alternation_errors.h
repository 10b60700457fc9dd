#pragma once
// The review of the subjects and units whose alternation, staggering or
// distance by subject cannot be met as the units stand: the subjects that
// recur with one teacher in related units of a level where such conditions
// are common, and the units whose chain and incompatible units do not share
// their subject-teacher pairs.
#include <cstdint>
#include <string>
#include <vector>

namespace units {

// UnitErrorCodes values: 0 not examined, 1 "Alguna distinta", 2 "Sin as-pr
// común", 3 "Sin abrev-pr común", 4 examined without error; with bit 3 the
// unit is covered by another unit's group.
constexpr int kErrorCodeClean = 4;
constexpr int kErrorCodeCovered = 8;

// Which parts of the review are listed (check boxes 399 to 402 and 405).
struct AlternationChoice {
  bool subjects = true;
  bool types[3] = {true, true, true};
  bool all = true;
};

// A line of the list: a unit line (digit -1) or a subject line with its
// digit 0..9 and its subject.
struct ErrorLine {
  int unit = 0;
  int digit = -1;
  int subject = -1;
  std::string text;  // the list's text of the line
};

struct AlternationReview {
  std::vector<std::uint8_t> codes;          // UnitErrorCodes, units + 1
  std::vector<std::uint16_t> subjectUnits;  // SubjectCheckUnits
  std::vector<ErrorLine> lines;
};

// The unit's chain from the unit on, then every unit of the chains reached
// through the plain relation words of its members, each once.
std::vector<int> ChainAndPlainRelatives(int unit);
// Rebuilds the codes, the subjects' bytes of the mark array, the recorded
// units and the lines.
void FillAlternationReview(AlternationReview& review, const AlternationChoice& choice);
// Whether the line heads a group: a unit line whose code is below 8, a
// subject line with digit 0.
bool IsHeadLine(const AlternationReview& review, const ErrorLine& line);
// "Al:" (string 5335), the mode ("No", "al", "se", "Al"), "-E:" and the
// staggering kinds set (1 to 8).
std::string FormatSubjectAltEsc(int subject);
// "Al:" and the name of an alternation mode ("No", "al", "se", "Al").
std::string AlternationText(int mode);
// The numbers 1 to 8 of the staggering kinds set.
std::string StaggeringNumbers(int kinds);

}  // namespace units
