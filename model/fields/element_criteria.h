#pragma once
// Which elements of a kind carry a condition or break a rule of the data:
// the criterion codes are the field codes of the element records (the
// condition letters and the other fields) and a few codes of the data
// checks (15105 and 15264: named by no unit; 15106, 15107 and 15265: groups
// and teachers that stand for one another without sharing a unit; 3074 and
// 3075 for rooms).
namespace model {

// Marks in the ElementMarkArray (1 marked, 0 not) the elements of the kind
// (0 subjects .. 3 teachers) that meet criterion `code` with its parameter,
// among every element or, with onlyUsed, those that a unit names; returns
// how many it marked. Element 0 of rooms and teachers is never a candidate.
// A code without a test counts the candidates and marks none.
int MarkElementsByCriterion(int kind, int code, int parameter, int onlyUsed);
// Marks the elements of the kind that a unit not marked invalid names.
void MarkElementsUsedByUnits(int kind);

}  // namespace model
