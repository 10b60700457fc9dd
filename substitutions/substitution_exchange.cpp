// The exchange of two substitutes of one date ("Intercambiar sustituto...",
// F9, or a substitute dragged onto another cell) and the fixed mark of a
// substitute ("Cambiar fijo profesor (p)", F5).
#include <string>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/element_texts.h"
#include "model/undo/undo.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

constexpr int kStrNoSubstituteSubject = 4251;
constexpr int kUndoExchange = 245;

// Cells of the same period pass at once. Two different periods pass when IsInNonSimultaneousSet
// accepts the pair.
bool PeriodsMayExchange(int sourcePeriod, int targetPeriod) {
  return sourcePeriod == targetPeriod || model::IsInNonSimultaneousSet(targetPeriod, sourcePeriod) != 0;
}

// A teacher moved to another period is asked about when nothing frees him
// there; false when the user stops.
bool TeacherFreeAt(int teacher, std::uint32_t date, int period) {
  // A number of 0 or less is an empty substitute cell, so there is nobody to ask about. A value of
  // 0 or more from SubstituteValueAt also passes without a question.
  if (teacher <= 0 || SubstituteValueAt(teacher, date, period) >= 0) return true;
  char description[256] = {};
  model::DescribeElement(teacher, model::kTeachers, description);
  return services::AskYesNoByIdWithText(kStrNoSubstituteSubject, services::kStyleQuestion | services::kStyleSecondDefault,
                                        "\n" + platform::Utf8From1252(description)) == platform::kAnswerYes;
}

}  // namespace

// Record numbers start at 1, so 0 in exchangeRecord can stand for no exchange in progress.
bool InExchange() { return SubstitutionsWindow().exchangeRecord != 0; }

// Remembers the source cell and writes no substitution data. ApplyExchange later compares the
// target with these values.
void StartExchange(const SubstitutionCell& cell, int record) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  w.exchangeRecord = record;
  w.exchangePeriod = cell.period;
  w.exchangeTeacher = cell.teacher;
  RepaintStatusPanes();
}

// Returns 1 when both words were written, else 0. Accepted or refused, the exchange mode ends here
// through CancelExchange.
int ApplyExchange(int targetRecord, int targetColumn) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const int sourceRecord = w.exchangeRecord;
  const int sourcePeriod = w.exchangePeriod;
  const int sourceTeacher = w.exchangeTeacher;
  const SubstitutionCell target = SubstitutionCellAt(targetRecord, targetColumn);
  const model::Words source = model::GetSubstitutionRecord(sourceRecord);
  int changed = 0;
  // The null test comes first because RecordDate reads the record. The target must be a substitute
  // cell of the same date, with another teacher, and not the source cell itself.
  if (source != nullptr && target.kind == kCellSubstitute && target.date == model::RecordDate(source) &&
      target.teacher != sourceTeacher && !(targetRecord == sourceRecord && target.period == sourcePeriod) &&
      PeriodsMayExchange(sourcePeriod, target.period)) {
    const bool periodsDiffer = target.period != sourcePeriod;
    // Within one period both teachers keep their hour, so no question is needed. Otherwise the
    // second teacher is checked once the first has passed.
    if (!periodsDiffer ||
        (TeacherFreeAt(sourceTeacher, target.date, target.period) && TeacherFreeAt(target.teacher, target.date, sourcePeriod))) {
      // Taken after the questions, so a refusal leaves no undo step, and before the writes, so it
      // holds the old words.
      model::TakeUndoSnapshot(kUndoExchange, targetRecord);
      // Both words get the fixed bit, whatever they had before. With teacher 12 at the source and
      // 7 at the target, the target receives 12 and the source 7.
      model::SetWordAt(target.word, 0, sourceTeacher | model::kFixedSubstituteBit);
      model::SetPeriodWord(source, sourcePeriod, target.teacher | model::kFixedSubstituteBit);
      model::MarkDataModified();
      changed = 1;
    }
  }
  CancelExchange();
  return changed;
}

// A drop reaches this twice, from ApplyExchange and from the button handler, so it must bear
// repeating. The teacher becomes -1 because 0 already means an empty cell.
void CancelExchange() {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  w.exchangeRecord = 0;
  w.exchangeTeacher = -1;
  w.dragging = false;
  w.buttonDown = false;
  w.drag.active = false;
  if (w.dragWindow != platform::kNoWindow) platform::ShowWindowAs(w.dragWindow, platform::ShowMode::Hide);
  RepaintStatusPanes();
}

// One command does both steps: the first call marks the source, the next one applies the exchange
// at the cursor. The target column is absolute, so the scrolled columns are added.
void ExchangeSubstitute(int) {
  const SubstitutionCell cell = CursorCell();
  if (cell.kind != kCellSubstitute) return;
  if (InExchange()) {
    ApplyExchange(CursorRecord(), SubstitutionsWindow().view.firstColumn + SubstitutionsWindow().view.cursorColumn);
    RepaintSubstitutionList();
  } else if (!SubstitutionsWindow().dragging) {
    StartExchange(cell, CursorRecord());
  }
}

void CancelPreviousMode(int) {
  if (!InExchange()) return;
  CancelExchange();
  RepaintSubstitutionCursorRow();
}

void ToggleFixedSubstitute(int) {
  const SubstitutionCell cell = CursorCell();
  if (cell.kind != kCellSubstitute || cell.teacher == 0) return;
  // The exclusive or flips the fixed bit and leaves the teacher number in the word as it was.
  model::SetWordAt(cell.word, 0, cell.periodWord ^ model::kFixedSubstituteBit);
  model::MarkDataModified();
  RepaintSubstitutionCursorRow();
}

}  // namespace substitutions
