#pragma once
// Chief header of the blocks and class assignment: what the other windows
// use of them.
#include "blocks/teacher_questions.h"
#include "blocks/subject_weighted_hours.h"
