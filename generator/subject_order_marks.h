#pragma once
// The evaluation's marks for the order of two subjects in a group's week
// (subject word 158): the classes of the anterior come before those of the
// posterior, class by class per day ("Clases día"), hour by hour ("Hora a
// hora", bit 14) or all before all ("Toda", bit 13).
#include "generator/week_marks.h"

namespace generator {

// CountChainSubjectUnits: walking the chain from the evaluated unit, 0 when a
// unit before the entry's unit has a class of the subject with the group
// (that unit marks for the chain); else the chain's units with such a class.
int CountChainSubjectUnits(const Evaluation& e, const WeekEntry& entry, int group);
// SubjectOrderCodes: marks 0x40 where the entry's class of the subject
// (the anterior when `anteriorPlaced`, else the posterior) would break the
// pair's order for the group; `count` the chain's units with the subject.
void SubjectOrderCodes(Evaluation& e, const WeekEntry& entry, int group, int anterior, int posterior, bool anteriorPlaced,
                       int count);

}  // namespace generator
