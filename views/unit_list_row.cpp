// The row of a unit in the editor's unit lists: the two elements that tell
// the unit apart in the current element's list, its number and fix letter.
#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/unit_list.h"

namespace views {
namespace {

// Builds a fixed-column row: two five-character abbreviation fields at 0 and 5, then the unit
// number at 10 and its code letter. The fields come from the first entry that belongs to the
// editor's current element, and the current kind decides which two are shown.
constexpr std::size_t kRowLength = 20;
constexpr int kNoGroup = -1;

// Absence is tested as -1 for the group but as 0 or less for the teacher, so group 0 still counts
// as a real group.
struct ClassFields {
  int subject = -1;
  int teacher = 0;
  int room = 0;
  int group = kNoGroup;
};

// An element out of range leaves its field blank, which is how a missing teacher or group shows as
// spaces. The text must already reach past at + 4.
void Put(std::string& text, std::size_t at, int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return;
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  for (std::size_t i = 0; i < 5 && a[i] != 0; ++i) text[at + i] = static_cast<char>(a[i]);
}

}  // namespace

int FormatUnitListRow(int unit, std::string& text) {
  text.assign(kRowLength, ' ');
  if (!model::IsValidUnit(unit)) return -1;
  const EditorState& e = Editor();
  const int kind = e.currentKind;
  const int element = e.currentElement;
  ClassFields chosen;
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    // The walk goes on after a match, so later entries are skipped here and the first match wins.
    if (found) return;
    bool belongs = false;
    int firstGroup = kNoGroup;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (firstGroup == kNoGroup) firstGroup = g;
      if (kind == model::kGroups && g == element) belongs = true;
    });
    if (kind == model::kSubjects) belongs = u.subject == element;
    if (kind == model::kRooms) belongs = ClassRoomBelongsTo(u.room, element);
    if (kind == model::kTeachers) belongs = u.teacher == element;
    if (!belongs) return;
    found = true;
    chosen = {u.subject, u.teacher, u.room, firstGroup};
  });
  // The text stays as 20 blanks on this return.
  if (!found) return -1;
  int a = chosen.subject;
  int aKind = model::kSubjects;
  int b = chosen.group;
  int bKind = model::kGroups;
  switch (kind) {
    case model::kSubjects:
      if (chosen.teacher > 0) {
        a = chosen.teacher;
        aKind = model::kTeachers;
      }
      if (b == kNoGroup) {
        b = chosen.room;
        bKind = model::kRooms;
      }
      break;
    case model::kGroups:
      b = chosen.teacher;
      bKind = model::kTeachers;
      if (b <= 0) {
        b = chosen.room;
        bKind = model::kRooms;
      }
      break;
    case model::kRooms:
      if (b == kNoGroup) {
        b = chosen.teacher;
        bKind = model::kTeachers;
      }
      break;
    default:
      if (b == kNoGroup) {
        b = chosen.room;
        bKind = model::kRooms;
      }
      break;
  }
  Put(text, 0, aKind, a);
  Put(text, 5, bKind, b);
  const std::string number = std::to_string(unit);
  // Unit 37 fills 10 and 11, a space goes to 12 and the letter to 13, and the row is cut to 16. A
  // five-digit number puts the letter at 16, giving 17 characters.
  text.replace(10, number.size(), number);
  text[10 + number.size()] = ' ';
  text[11 + number.size()] = model::GetUnitCodeLetter(unit);
  text.resize(std::max<std::size_t>(16, 12 + number.size()));
  return chosen.subject;
}

}  // namespace views
