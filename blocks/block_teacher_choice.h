#pragma once
// ElijaProfBl: the teacher of one entry of a block chosen among all the
// teachers, each with how many classes of the entry's subject it has in the
// blocks and in the teacher class lists; the classes of the teacher under
// the cursor with the block of the one selected shown row by row, and the
// exchange of the teachers of two entries of the same subject.
#include "model/model.h"
#include "platform/types.h"

namespace blocks {

constexpr int kBlockTeachersSwapped = -1;
constexpr int kBlockTeacherNotChosen = -2;

// What the caller tells the dialog about the entry.
struct BlockTeacherChoice {
  model::TeacherCounts inBlocks{};  // per teacher, then the total
  model::TeacherCounts inLists{};
  int subject = 0;
  int teacherWord = 0;  // as stored
  int firstGroup = -1;  // of the group list that applies to the entry, -1 none
  int block = 0;
  int teacherWordOffset = 0;  // byte offset of the teacher word in the block list
};

// The first group of the group list that applies to the entry, -1 none.
int BlockEntryFirstGroup(model::ConstWords entry);
// Runs the dialog over the teachers the ElementMarkArray marks as choosable
// (the class lists built): the chosen teacher, kBlockTeachersSwapped after
// the dialog exchanged two entries' teachers, or kBlockTeacherNotChosen.
int RunBlockTeacherChoice(platform::WindowHandle owner, const BlockTeacherChoice& choice);

}  // namespace blocks
