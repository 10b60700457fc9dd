#pragma once
// Splitting the subjects whose classes reach groups of several levels (or
// courses) into one subject per level (course). The marks live in the
// ElementMarkArray, one byte per subject, between the steps.
namespace model {

// The level where the level split leaves the subjects it splits.
constexpr int kOldSubjectsLevel = 61;

// Marks the subjects to split: the classes of the blocks and the valid
// units mark their subjects (a class of mixed levels or courses adds
// nothing) and only bit 7 stays. Returns how many subjects have it.
int MarkSubjectsToSplit(bool courses);

// Adds bit 0 to every marked subject that a block class gives without
// teacher; true when a teacher class list names such a subject.
bool MarkSplitSubjectsWithoutTeacher();

// Levels: every subject that existed (but those of level 62) goes to level
// 61 first. Then each marked subject gets one new copy per level (course)
// of its classes, its posterior link cleared, and the classes of that level
// (course) move to it; a subject not marked takes the level (course) of its
// first class. Classes of mixed levels stay. At the maximum number of
// subjects error 172 ends the splitting (what was done stays). Returns bit
// 0 when levels (courses) were set, bit 1 when subjects were created.
int SplitMarkedSubjects(bool courses);

// The names of the group levels 0..61 become those of the subject levels.
void CopyGroupLevelNames();

}  // namespace model
