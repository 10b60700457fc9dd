// The unit that "AnadeUnidad" builds, element by element, and its storing.
#include <algorithm>

#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "units/dialogs/add_unit_dialog.h"

namespace units {
namespace {

constexpr int kStrTeacherInUnit = 246;  // "El Profesor figura ya en la unidad"
constexpr int kUndoInsertUnit = 114;
constexpr int kWordsPerSubject = 3;      // 254 or 0xFFFF, the room word, the subject
constexpr int kClosingWords = 2;         // the end of the last group list and of the entries
constexpr int kEmptyRelationBytes = 4;

// The bytes the unit would take stored with `more` words added.
int StoredBytes(const UnitBuild& build, int more) {
  // The closing words are not in `build.words` until StoreBuiltUnit adds them, so they are counted
  // here; without them a unit could pass the check and still be too long once stored.
  return (static_cast<int>(build.words.size()) + more + kClosingWords) * model::kWordBytes + kEmptyRelationBytes;
}

bool TeacherAlreadyChosen(const UnitBuild& build, int teacher) {
  // Teacher 0 is exempt, so it may appear in several entries of one unit.
  return teacher != 0 && std::any_of(build.lines.begin(), build.lines.end(), [teacher](const UnitBuildLine& l) {
           return l.kind == model::kTeachers && l.element == teacher;
         });
}

}  // namespace

UnitBuild& CurrentUnitBuild() {
  static UnitBuild build;
  return build;
}

bool AddToUnitBuild(UnitBuild& build, int kind, int element) {
  if (kind != model::kSubjects && build.words.empty()) return false;
  if (kind == model::kTeachers && TeacherAlreadyChosen(build, element)) {
    services::ShowErrorById(kStrTeacherInUnit);
    return false;
  }
  const int more = kind == model::kSubjects ? kWordsPerSubject : 1;
  // Checked before anything is appended, so a refusal leaves words, lines and state as they were.
  if (!model::CheckUnitGrowth(0, StoredBytes(build, more))) return false;
  if (kind == model::kSubjects) {
    // Only the first entry opens with kNotPlaced; a later one opens with the end word that closes
    // the previous group list. Subject 5, teacher 2, group 7, subject 8 give kNotPlaced, 0, 5, 2,
    // 7, kEndWord, 0, 8.
    build.words.insert(build.words.end(), {build.words.empty() ? model::kNotPlaced : model::kEndWord, 0, element});
    build.state = kBuildNeedsTeacher;
  } else {
    build.words.push_back(element);
    build.state = kBuildHasTeacher;
  }
  build.lines.push_back({kind, element});
  return true;
}

void RemoveLastFromUnitBuild(UnitBuild& build) {
  if (build.lines.empty()) return;
  const UnitBuildLine last = build.lines.back();
  build.lines.pop_back();
  if (last.kind == model::kSubjects) {
    // Takes back exactly what choosing a subject appended, including the end word of the entry
    // before, which is then open for groups again.
    build.words.resize(build.words.size() - kWordsPerSubject);
    build.state = build.words.empty() ? kBuildEmpty : kBuildHasTeacher;
  } else {
    build.words.pop_back();
    build.state = last.kind == model::kTeachers ? kBuildNeedsTeacher : kBuildHasTeacher;
  }
}

int StoreBuiltUnit(const UnitBuild& build) {
  if (build.state != kBuildHasTeacher || build.words.empty()) return 0;
  std::vector<int> words = build.words;
  words.insert(words.end(), {model::kEndWord, model::kEndWord});
  // The snapshot must precede InsertUnit, or undoing would bring back the unit just inserted.
  model::TakeUndoSnapshot(kUndoInsertUnit, build.insertNumber);
  const int added = model::InsertUnit(words, build.insertNumber);
  if (added != 0) model::Model().modifiedFlags |= 0x3FB;
  return added;
}

}  // namespace units
