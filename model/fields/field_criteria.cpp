// Counting the elements that use a field, as the field editor asks before
// it offers the field's general initial condition.
#include "model/fields/element_criteria.h"
#include "model/fields/field_codes.h"

namespace model {

int MarkElementsByCriterion(int kind, int code) { return MarkElementsByCriterion(kind, code, 0, 0); }

}  // namespace model
