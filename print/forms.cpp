// The forms printed from templates: the template file chosen and read, each
// line's text found for the element (its own texts, its tutor, the period
// times, the classes of its timetable) and drawn in its rectangle, the
// questions of the template asked while the forms print, and the grid page.
#include "print/forms.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/choosers.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "print/command_tables.h"
#include "print/output_texts.h"
#include "print/units_listing_unit.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace print {
namespace {

using platform::WindowHandle;

// String resource numbers; the kind's number is added to the first kind name to get the name of
// each kind.
constexpr int kStrTemplateNotFound = 163;
constexpr int kStrTemplateLineTooLong = 265;
constexpr int kStrGridDocument = 580;
constexpr int kStrFormsTitle = 826;
constexpr int kStrFirstKindName = 529;
constexpr int kFormsReportKind = 0;
constexpr int kFormsChars = 80;
constexpr int kMostFormChars = 35;
constexpr int kAbbreviationChars = 5;
constexpr int kTimeChars = 5;
constexpr int kGridStepMm = 2;
constexpr int kGridMarkMm = 10;
constexpr int kGridTextInset = 2;
// A form draws everything its page shows: no centre name, no title.
constexpr int kNoHeader = -1;
constexpr int kAnswerEdit = 102;
constexpr int kAnswerLimit = 200;
constexpr int kStopQuestionsButton = 110;
constexpr int kNoPeriod = -1;
// The element selection of the forms: copies and "Impr. defecto".
constexpr int kFormsSelectionPurpose = 4;

// Millimetres to device units at a resolution.
int MmToDevice(int mm, int dpi) { return static_cast<int>(static_cast<long long>(mm) * dpi * 10 / 254); }

// Kept for the life of the program: the folder carries over from one print to the next, while the
// cancelled flag is reset before the pages of each.
struct FormsRun {
  std::filesystem::path lastFolder;  // of the template chosen last
  bool questionsCancelled = false;
};

FormsRun& Forms() {
  static FormsRun run;
  return run;
}

// The length picks the form of the name: up to 5 characters give the abbreviation, more give the
// name, cut at 35 however long the field is.
std::string ElementText(int kind, int element, int length) {
  const int chars = std::min(length, kMostFormChars);
  return chars <= kAbbreviationChars ? GetElementAbbrevLevelCut(kind, element, chars) : GetElementNameCut(kind, element, chars);
}

bool IsElement(int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); }

// What a line finds: an element of a kind, or a text.
struct FormValue {
  // A kind of 0 or more means the element counts and the text is ignored; the default value, with
  // neither, draws nothing.
  int kind = -1;
  int element = -1;
  std::string text;
};

// Finds and draws the lines of one page for one element. It keeps a reference to the canvas, which
// must outlive it, and reads the working timetable afresh for each line.
class TemplatePage {
 public:
  TemplatePage(platform::Canvas& canvas, int kind, int element) : canvas_(canvas), kind_(kind), element_(element) {}

  void Draw(const TemplateLine& line) {
    const int length = line.Length();
    // A length of 0 suppresses the line even when it has a text of its own.
    if (line.nothing || length <= 0) return;
    const platform::Size dpi = canvas_.Dpi();
    platform::Rect rect{MmToDevice(line.Field(kLeftMm), dpi.width), MmToDevice(line.Field(kTopMm), dpi.height),
                        MmToDevice(line.Field(kRightMm), dpi.width), MmToDevice(line.Field(kBottomMm), dpi.height)};
    std::string text;
    if (line.text) {
      // A text that comes with the line is drawn uncut; only values found for the element are
      // limited to the line's length.
      text = *line.text;
    } else {
      const FormValue value = Find(line);
      text = value.kind >= 0 ? ElementText(value.kind, value.element, length) : value.text.substr(0, static_cast<std::size_t>(length));
    }
    if (text.empty()) return;
    canvas_.DrawText(rect, platform::Utf8From1252(text), platform::kTextLeft | platform::kTextNoPrefix);
  }

 private:
  // The units at the cell: the element's class (groups, rooms, teachers), or
  // every valid unit placed there with the subject.
  std::vector<int> UnitsAt(int day, int period) const {
    std::vector<int> units;
    if (kind_ != model::kSubjects) {
      // A row holds the days one after another: with 8 periods a day, day 2 and period 3 (both
      // from 0) are at 19. Values outside 1 to the unit count mean no class.
      const int unit = model::GetElementTimetableRow(kind_, element_)[day * model::PeriodsPerDay() + period];
      if (unit > 0 && unit <= model::UnitCount()) units.push_back(unit);
      return units;
    }
    // For a subject the units themselves are searched, and several may share the cell. Invalid and
    // unplaced ones are skipped before their placement is decoded.
    for (int u = 1; u <= model::UnitCount(); ++u) {
      if (model::IsUnitInvalid(u) != 0 || !model::IsPlacedHeader(model::GetUnitPlacementWord(u))) continue;
      const int placement = model::PlacementOfHeader(model::GetUnitPlacementWord(u));
      if (model::DayOfPlacement(placement) != day || model::PeriodOfPlacement(placement) != period) continue;
      const ListedUnit unit = ReadListedUnit(u);
      if (std::any_of(unit.entries.begin(), unit.entries.end(), [&](const ListedEntry& e) { return e.subject == element_; })) {
        units.push_back(u);
      }
    }
    return units;
  }

  // The (-c)-th period in which the element has a class on some day.
  int NthBusyPeriod(int n) const {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      bool busy = false;
      for (int day = 0; day < model::DayCount() && !busy; ++day) busy = !UnitsAt(day, period).empty();
      // Counts only periods with a class, so the columns close up over empty ones: if periods 0, 2
      // and 3 are busy, n = 2 returns 2. With fewer busy periods than n the line stays blank.
      if (busy && --n == 0) return period;
    }
    return kNoPeriod;
  }

  // Column and row choose the source: column 0 the element's own data, row 0 the period times,
  // other rows the days from 1. Column 3 with row 2 is thus period 2 of day 1, counted from 0. A
  // negative column counts busy periods instead.
  FormValue Find(const TemplateLine& line) const {
    const int column = line.Field(kColumn);
    if (column == 0) return OwnValue(line);
    const int period = column > 0 ? column - 1 : NthBusyPeriod(-column);
    if (period == kNoPeriod || period >= model::PeriodsPerDay()) return {};
    const int row = line.Field(kRow);
    // At row 0 the subject number serves as a switch: 0 gives the start of the period, another
    // value its end.
    if (row == 0) return PeriodTime(period, line.Field(kSubjectNumber) != 0);
    if (row < 1 || row > model::DayCount()) return {};
    return CellValue(line, row - 1, period);
  }

  // With column 0 the row selects the value: the element itself, its tutor link, or one of a
  // group's teachers, which needs a teacher number.
  FormValue OwnValue(const TemplateLine& line) const {
    switch (line.Field(kRow)) {
      case 0: return {kind_, element_, {}};
      case 1: return Tutor();
      case 2: return kind_ == model::kGroups && line.Field(kTeacherNumber) > 0 ? GroupTeacher(line) : FormValue{};
      default: return {};
    }
  }

  // The link is read both ways: a group shows its teacher and a teacher the group. Teacher 0
  // stands for none and gives nothing, while group 0 is accepted.
  FormValue Tutor() const {
    if (kind_ != model::kGroups && kind_ != model::kTeachers) return {};
    const int other = kind_ == model::kGroups ? model::kTeachers : model::kGroups;
    const int linked = model::TutorLinkOf(element_, kind_);
    if (!IsElement(other, linked) || (other == model::kTeachers && linked == 0)) return {};
    return {other, linked, {}};
  }

  // The n-th distinct teacher of the group's classes, cell by cell; with a
  // subject number m, the m-th distinct subject that teacher teaches the
  // group in the entries that follow.
  FormValue GroupTeacher(const TemplateLine& line) const {
    int teachersLeft = line.Field(kTeacherNumber);
    int subjectsLeft = line.Field(kSubjectNumber);
    int teacher = -1;
    std::vector<int> seenTeachers;
    std::vector<int> seenSubjects;
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) {
        for (const int unit : UnitsAt(day, period)) {
          for (const ListedEntry& e : ReadListedUnit(unit).entries) {
            // The list words of an entry are its groups; an entry of the same unit that is for
            // other groups does not count.
            if (e.teacher == 0 || std::find(e.listWords.begin(), e.listWords.end(), element_) == e.listWords.end()) continue;
            if (teacher < 0) {
              // Until the teacher is found, each one counts once: with teachers 7, 7, 4 in cell
              // order, number 2 skips the second 7 and chooses 4.
              if (std::find(seenTeachers.begin(), seenTeachers.end(), e.teacher) != seenTeachers.end()) continue;
              seenTeachers.push_back(e.teacher);
              if (--teachersLeft > 0) continue;
              teacher = e.teacher;
              if (subjectsLeft <= 0) return {model::kTeachers, teacher, {}};
            }
            // The entry that settled the teacher falls through to here, so its own subject is the
            // first one counted. Later entries count only with the same teacher and a new subject.
            if (e.teacher != teacher || std::find(seenSubjects.begin(), seenSubjects.end(), e.subject) != seenSubjects.end()) continue;
            seenSubjects.push_back(e.subject);
            if (--subjectsLeft == 0) return {model::kSubjects, e.subject, {}};
          }
        }
      }
    }
    return {};
  }

  static FormValue PeriodTime(int period, bool end) {
    // Times are 16-bit words, hence two bytes per period. A time of 0 means none is set, and the
    // period's one-character label is shown in its place.
    const int minutes = model::ParameterWord((end ? model::kPeriodEndOffset : model::kPeriodStartOffset) + 2 * period);
    if (minutes == 0) {
      const int labels = end ? model::kPeriodLabel2Offset : model::kPeriodLabelOffset;
      return {-1, -1, std::string(1, static_cast<char>(model::Parameters()[labels + period]))};
    }
    char text[16] = {};
    model::FormatMinutesBlank(minutes, text);
    return {-1, -1, std::string(text).substr(0, kTimeChars)};
  }

  // The first of subject, group, room and teacher asked for (never the
  // element's own kind) and its number.
  static std::pair<int, int> PrintedKind(const TemplateLine& line, int ownKind) {
    const std::pair<int, TemplateField> order[] = {
        {model::kSubjects, kSubjectNumber}, {model::kGroups, kGroupNumber}, {model::kRooms, kRoomNumber}, {model::kTeachers, kTeacherNumber}};
    for (const auto& [kind, field] : order) {
      if (line.Field(field) > 0 && kind != ownKind) return {kind, line.Field(field)};
    }
    return {-1, 0};
  }

  // Groups are not handled here, as an entry may have several; CellValue walks them itself.
  static int EntryElement(const ListedEntry& e, int kind) {
    switch (kind) {
      case model::kSubjects: return e.subject;
      case model::kRooms: return e.room;
      default: return e.teacher;
    }
  }

  // A unit can have entries for other elements, so being in the cell is not enough; each entry is
  // checked against the element of the page.
  bool HoldsElement(const ListedEntry& e) const {
    switch (kind_) {
      case model::kSubjects: return e.subject == element_;
      case model::kGroups: return std::find(e.listWords.begin(), e.listWords.end(), element_) != e.listWords.end();
      case model::kRooms: return e.room == element_;
      default: return e.teacher == element_;
    }
  }

  FormValue CellValue(const TemplateLine& line, int day, int period) const {
    const auto [printed, number] = PrintedKind(line, kind_);
    if (printed < 0) return {};
    // The count runs on through the entries of all units in the cell, so number 2 may be reached
    // in the second unit.
    int left = number;
    for (const int unit : UnitsAt(day, period)) {
      for (const ListedEntry& e : ReadListedUnit(unit).entries) {
        // Entries without the room or teacher asked for are skipped before counting, so they use
        // up no number.
        if ((printed == model::kRooms && e.room == 0) || (printed == model::kTeachers && e.teacher == 0) || !HoldsElement(e)) continue;
        if (printed == model::kGroups) {
          for (const int g : e.listWords) {
            // Each group of each entry counts, and one that appears in two entries counts twice.
            if (--left == 0) return {model::kGroups, g, {}};
          }
          continue;
        }
        // A room or teacher element shows the first entry it holds.
        if (kind_ == model::kRooms || kind_ == model::kTeachers || --left == 0) return {printed, EntryElement(e, printed), {}};
      }
    }
    return {};
  }

  platform::Canvas& canvas_;
  int kind_;
  int element_;
};

// "Preguntaimpresion": the question over the print's progress dialog.
struct QuestionDialog {
  std::string element;
  std::string question;
  std::string answer;
};

// The dialog procedure receives only the message, so the question and its answer pass through this
// single shared object, which holds one question at a time.
QuestionDialog& Question() {
  static QuestionDialog q;
  return q;
}

std::intptr_t PreguntaImpresionDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      platform::SetItemText(m.window, 100, platform::Utf8From1252(Question().element));
      platform::SetItemText(m.window, 101, platform::Utf8From1252(Question().question));
      platform::SetEditLimit(platform::DialogItem(m.window, kAnswerEdit), kAnswerLimit);
      platform::FocusItem(m.window, kAnswerEdit);
      return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1:
          // The answer is read while the edit field still exists and stored as 1252, the encoding
          // of the template's texts.
          Question().answer = platform::Cp1252FromUtf8(platform::ItemText(m.window, kAnswerEdit));
          platform::EndDialog(m.window, 1);
          return 1;
        case 2: platform::EndDialog(m.window, 0); return 1;
        // Result -1 silences the remaining questions too, whereas 0 leaves only this one
        // unanswered.
        case kStopQuestionsButton: platform::EndDialog(m.window, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// The returned function keeps kind and element by value and can outlive this call. It gives no
// value when the question is dismissed, or without showing the dialog once the questions were
// stopped.
TemplateQuestion AskWhilePrinting(int kind, int element) {
  return [kind, element](const std::string& question) -> std::optional<std::string> {
    if (Forms().questionsCancelled) return std::nullopt;
    char text[160] = {};
    model::DescribeElement(element, kind, text);
    Question() = {text, question, {}};
    // The progress dialog, while it exists, is the window in front and must own the question.
    const WindowHandle owner = services::PrintEngine().progress != platform::kNoWindow ? services::PrintEngine().progress
                                                                                        : services::ShellState().mainWindow;
    const std::intptr_t result = services::RunDialogInModalLevel("Preguntaimpresion", owner, PreguntaImpresionDlgProc);
    if (result == -1) Forms().questionsCancelled = true;
    if (result != 1) return std::nullopt;
    return Question().answer;
  };
}

// The template chosen (the folder of the last one first, the program's
// folder at the start): its bytes, or nothing when cancelled.
std::optional<std::string> OpenTemplateFile(WindowHandle owner) {
  // Repeats until a file is read or the chooser is cancelled, so an unreadable choice leads back
  // to the chooser after its message.
  for (;;) {
    platform::FileChooserSpec spec;
    spec.owner = owner;
    spec.filters = {{"Impresos (*.imp)", "*.imp"}};
    spec.defaultExtension = "imp";
    spec.startFolder = Forms().lastFolder.empty() ? platform::ProgramFolder() : Forms().lastFolder;
    spec.fileMustExist = true;
    const std::optional<platform::FileChoice> choice = platform::ChooseFileToOpen(spec);
    if (!choice) return std::nullopt;
    std::filesystem::path path = choice->path;
    // Any other extension is replaced, so the path read may differ from the one chosen and may not
    // exist; the message therefore names the changed path.
    path.replace_extension(".imp");
    const std::optional<std::vector<std::uint8_t>> bytes = files::ReadWholeFile(path.string());
    if (bytes) {
      // Remembered only after a successful read, so a failed choice does not move the starting
      // folder.
      Forms().lastFolder = path.parent_path();
      return std::string(bytes->begin(), bytes->end());
    }
    services::ShowErrorByIdWithText(kStrTemplateNotFound, platform::Utf8From1252(path.string()), '\n');
  }
}

// The elements whose forms print, with the number of copies: of the rooms
// only the ordinary ones are offered; room 0 and teacher 0 never print.
bool ChooseFormElements(WindowHandle owner, int kind) {
  const bool withoutNone = kind == model::kRooms || kind == model::kTeachers;
  // Two string numbers in one value: 826 in the low 16 bits and the kind's name above them, 531
  // for kind 2.
  const int titles = kStrFormsTitle | ((kStrFirstKindName + kind) << 16);
  int offer = withoutNone ? ui::kOfferAllButNone : ui::kOfferAll;
  if (kind == model::kRooms) {
    // The marks are set first and the selection told to keep them, otherwise it would offer its
    // own choice of rooms.
    model::MarkOrdinaryRooms();
    offer = ui::kKeepMarks;
  }
  services::ShellState().dialogPurposeCode = kFormsSelectionPurpose;
  const int chosen = ui::RunHazSelImpresion1(owner, offer, kind, titles);
  // A negative result ends the command; otherwise the low 16 bits must be at least 1 to go on.
  if (chosen < 0 || (chosen & 0xFFFF) < 1) return false;
  // Element 0 of these kinds means "none", so its mark is cleared whatever the selection left
  // there.
  if (withoutNone) model::ElementMarkArray()[0] &= static_cast<std::uint8_t>(~ui::kMarkChosen);
  return true;
}

// The printer of the forms: the default one without asking when the
// selection was closed with "Impr. defecto".
bool SetUpFormsPrinter(WindowHandle owner, bool defaults) {
  // The request goes through the shared print job, so both fields must be filled in before
  // SetUpPrinter is called.
  services::PrintEngine().requiredCharsPerLine = kFormsChars;
  services::PrintEngine().requestFlags = defaults ? services::kRequestDefaults : 0;
  return services::SetUpPrinter(owner, kFormsReportKind, 1) != 0;
}

// The pages of the chosen elements, copy after copy.
void PrintFormPages(WindowHandle owner, int kind, const std::string& file) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(kStrFirstKindName + kind), kNoHeader)) return;
  // A count of 0 or less still prints one copy.
  const int copies = std::max(ui::ElementSelection().copies, 1);
  bool stop = false;
  for (int copy = 0; copy < copies && !stop; ++copy) {
    // Each copy starts its page count again, as a complete set of all the chosen elements.
    job.pageCounter = 0;
    for (int position = 0; position < model::ElementCountOfKind(kind) && !stop; ++position) {
      const int element = model::ElementAtOrderPosition(kind, position);
      if ((model::ElementMarkArray()[element] & ui::kMarkChosen) == 0) continue;
      if (!services::StartPrintPage(kNoHeader)) break;
      // Set again for each page, so that texts do not blot out what lies under their rectangles.
      job.page->SetBackMode(platform::BackMode::Transparent);
      job.page->SelectFont(job.bodyFont);
      stop = !PrintTemplatePage(*job.page, file, kind, element, AskWhilePrinting(kind, element));
      // The page is ended even when the template stopped it, and a failure here stops the
      // remaining copies too.
      if (services::EndPrintPage(services::kFooterNoDate) != 0) stop = true;
    }
  }
  services::EndPrintJob(owner);
}

void GridLine(platform::Canvas& canvas, platform::Point from, platform::Point to) {
  canvas.MoveTo(from);
  canvas.LineTo(to);
}

}  // namespace

// The lines are parsed again for each page, so a question in the template is asked for every
// element and every copy. A line that is too long ends the page, but what was drawn before it
// stays.
bool PrintTemplatePage(platform::Canvas& canvas, std::string_view file, int kind, int element, const TemplateQuestion& ask) {
  TemplatePage page(canvas, kind, element);
  const std::vector<std::optional<std::string>> lines = SplitTemplateLines(file);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i]) {
      services::ShowErrorById(kStrTemplateLineTooLong);
      return false;
    }
    // Tells the parser that the last line has no line break after it; testing for an empty file
    // first keeps back() from being called on one.
    const bool lastOfFile = i + 1 == lines.size() && (file.empty() || file.back() != '\n');
    page.Draw(ParseTemplateLine(*lines[i], lastOfFile, ask));
  }
  return true;
}

// Each position is computed from the millimetres rather than added up, so rounding does not build
// up: at 300 dpi 2 mm is 23 units, yet 10 mm is 118 and not 115. The resolution must be above 0
// for the loops to end.
void DrawFormGrid(platform::Canvas& canvas, platform::Size page) {
  const platform::Size dpi = canvas.Dpi();
  const platform::Pen before = canvas.SelectPen(platform::SolidPen(0));
  for (int mm = 0; MmToDevice(mm, dpi.width) < page.width; mm += kGridStepMm) {
    const int x = MmToDevice(mm, dpi.width);
    GridLine(canvas, {x, 0}, {x, page.height});
    if (mm % kGridMarkMm != 0) continue;
    GridLine(canvas, {x + 1, 0}, {x + 1, page.height});
    char number[16] = {};
    std::snprintf(number, sizeof number, "%3d", mm);
    platform::Rect r{x + kGridTextInset, 0, x + page.width, page.height};
    canvas.DrawText(r, number, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  for (int mm = 0; MmToDevice(mm, dpi.height) < page.height; mm += kGridStepMm) {
    const int y = MmToDevice(mm, dpi.height);
    GridLine(canvas, {0, y}, {page.width, y});
    if (mm == 0 || mm % kGridMarkMm != 0) continue;
    GridLine(canvas, {0, y + 1}, {page.width, y + 1});
    char number[16] = {};
    std::snprintf(number, sizeof number, "%3d", mm);
    platform::Rect r{0, y + kGridTextInset, page.width, page.height};
    canvas.DrawText(r, number, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  // The canvas belongs to the caller, so its former pen is put back.
  canvas.SelectPen(before);
}

void PrintFormTemplates(WindowHandle owner, int kind) {
  services::PrintJob& job = services::PrintEngine();
  job.preview = 0;
  // The grid needs neither timetable tables nor a template, so it is printed and the printer
  // released before any of them is touched.
  if (kind < 0) {
    if (!SetUpFormsPrinter(owner, false)) return;
    if (services::StartPrintJob(owner, services::LoadResString(kStrGridDocument), kNoHeader) && services::StartPrintPage(kNoHeader)) {
      job.page->SetBackMode(platform::BackMode::Transparent);
      DrawFormGrid(*job.page, {job.pageWidth, job.pageHeight});
      services::EndPrintPage(services::kFooterNoDate);
    }
    services::EndPrintJob(owner);
    services::ReleasePrinter();
    return;
  }
  LastCommandKind() = kFormsPrintCommand;
  if (model::BuildBaseTables(true, 0) == 0) {
    const std::optional<std::string> file = OpenTemplateFile(owner);
    // The order matters: each step runs only if the one before succeeded, and the printer is
    // released only where its setup did.
    if (file && ChooseFormElements(owner, kind) && SetUpFormsPrinter(owner, ui::ElementSelection().defaultPrinter)) {
      // Stopping the questions holds for one print only; the next one asks again.
      Forms().questionsCancelled = false;
      PrintFormPages(owner, kind, *file);
      services::ReleasePrinter();
    }
  }
  job.preview = 0;
  // Reached after a cancelled choice or a failed build as well, so the tables do not outlive the
  // command.
  ReleaseCommandTables();
}

}  // namespace print
