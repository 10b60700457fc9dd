#pragma once
// The value questions that the "Seleccionar" commands of the blocks and
// units windows share: elements chosen one, two or many at a time (many
// become a data selection, a bit of the elements' selection byte), the
// common groups, a pair of subjects, a level, a course, a teacher post, an
// element's number of occurrences and a number between bounds. Each gives
// the criterion's stored code and value; the caller then asks how it joins
// the current criteria and adds it to its own list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace units {

// A criterion as the value question leaves it: its stored code and value,
// and the element marks to write once the combination is known (they may
// ask which selection to use, so they can cancel).
struct CriterionAnswer {
  CriterionAnswer(int c, std::int32_t v) : code(c), value(v) {}
  int code = 0;
  std::int32_t value = 0;
  std::function<bool(int mode, std::int32_t& value)> afterKind;
};
using MaybeAnswer = std::optional<CriterionAnswer>;

constexpr int kDataSelectionCode = 80;  // + element kind
constexpr int kNewSelectionAnswer = 5;  // "Nueva" of AskSelectionNumber

// The element selection dialog over the kind with the marks `preset` gives:
// the chosen elements in display order, or nothing on Cancel.
std::optional<std::vector<int>> ChooseCriterionElements(platform::WindowHandle owner, int kind, int purpose, const std::string& title,
                                                        const std::function<bool(int element)>& preset);
// Every element of the kind gets selection bit `mark` when chosen and loses
// it else.
void StoreSelectionMark(int mark, int kind, const std::vector<int>& chosen);
// The chosen elements become the data selection of the kind (code 80 +
// kind): selection `firstMark`, unless the criterion joins the current ones
// ("y" or "o") and one of the same code already uses it; then the user
// picks another, told which are in use.
CriterionAnswer DataSelectionAnswer(platform::WindowHandle owner, int kind, std::vector<int> chosen, int firstMark);

// "Elija uno o varios elementos": one or two elements give code = kind with
// the first element and the second + 1 in the high half; three or more a
// data selection.
MaybeAnswer AskElementsCriterion(platform::WindowHandle owner, int kind, int firstMark);
// A saved selection of the kind (code 80 + kind), or for "Nueva" the
// elements chosen with selection `firstMark`'s elements preset.
MaybeAnswer AskSelectionOfKindCriterion(platform::WindowHandle owner, int kind, int firstMark);
// The subjects `subjects` lists, computed once the combination is known
// (nothing: the command ends), become the data selection the user picks
// first ("Nueva" cancels).
using SubjectFinder = std::function<std::optional<std::vector<int>>()>;
MaybeAnswer AskSubjectSelectionFilledBy(platform::WindowHandle owner, SubjectFinder subjects);
// The subjects taught to joined groups of different levels (or courses)
// in the blocks (forBlocks) or in the valid units.
std::optional<std::vector<int>> SubjectsOfSeveralGroupLevels(bool courses, bool forBlocks);
// "Elija hasta 3 grupos o selección 0": up to three groups packed from the
// lowest in byte 0 (the unused bytes 255); more become selection 0 and the
// value -1.
MaybeAnswer AskCommonGroupsCriterion(platform::WindowHandle owner, int code);
// "Elija 2 asignaturas": exactly two, the lower in the low half.
MaybeAnswer AskSubjectPairCriterion(platform::WindowHandle owner, int code);
// An element of the kind with the count 0 (code 76 + kind).
MaybeAnswer AskElementTimesCriterion(platform::WindowHandle owner, int kind);
// A level of the kind (code 124 + kind).
MaybeAnswer AskLevelCriterion(platform::WindowHandle owner, int kind);
// A course, or -1 for none.
MaybeAnswer AskCourseCriterion(platform::WindowHandle owner, int code);
// A teachers' post.
MaybeAnswer AskPostCriterion(platform::WindowHandle owner, int code);
// A number low..high starting at `initial`, prompt string `question`.
MaybeAnswer AskNumberCriterion(platform::WindowHandle owner, int code, int low, int high, int initial, int question);
// A dialog's answer as the value of the code; nothing when negative.
MaybeAnswer NumberCriterion(int code, int value);

// The combination asked with `askKind`, then the marks written: the
// combination, or -1 when cancelled.
int ResolveCriterionAnswer(CriterionAnswer& answer, const std::function<int()>& askKind);

}  // namespace units
