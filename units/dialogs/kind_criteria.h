#pragma once
// What the active selection's criteria say about elements: whether one
// names an element, or the elements of a kind, and whether an element meets
// them.
namespace units {

// The criteria on the elements of a kind: the element pair (code = kind)
// and the marked elements (code = kind + 80).
constexpr int kMarkedElementsCode = 80;

// The slot (0-4) of the first criterion that names an existing element
// (rooms and teachers other than 0), -1 when none does.
int FirstElementCriterion();
// Whether a criterion is on the elements of any kind.
bool HasElementCriterion();
// Whether a criterion is on the elements of the kind.
bool HasCriterionOfKind(int kind);
// Whether the element is the element A or B of a criterion on its kind, or
// carries the mark bit of a criterion on its kind's marked elements.
bool ElementMeetsKindCriterion(int kind, int element);

}  // namespace units
