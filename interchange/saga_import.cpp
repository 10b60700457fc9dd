// The import of a SAGA export: the file is read by sections (teachers,
// rooms, activities, groups) as its shape gives them. Every valid entry writes a 112-byte record into the ".cdg" table of its kind and, as
// the mode asks, creates an element whose code is the record's number.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/files.h"
#include "files/saga_export_shape.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"

namespace interchange {
namespace {

namespace saga = files::saga;

constexpr int kSagaKind = 106;
constexpr int kUndoSagaImport = 45;
constexpr int kStrNotSagaFile = 983;
constexpr int kStrSagaDone = 474;

// The code table of each element kind's entries.
constexpr int kSagaTables[] = {files::kActivityTable, files::kGroupTable, files::kRoomTable, files::kTeacherTable};

class SagaImport : public files::SagaExportShape {
 public:
  SagaImport(std::span<const std::uint8_t> text, const std::string& path) : SagaExportShape(text), path_(path) {
    run_.system = files::kSaga;
    run_.sagaCodeSet = true;
  }

  bool Begin() {
    return !RefuseCutExport(Text()) && !RefuseForeignFile(ScanSections(), kStrNotSagaFile) &&
           BeginAdministrationImport(run_, kUndoSagaImport, path_);
  }
  // 1 when the import was kept, 0 when the school was put back.
  int Run();

 private:
  bool BeginSection(int kind) override;
  bool StartEntry(int kind, std::string_view identifier) override;
  void TakeName(std::string_view name, bool abbreviationFromName) override;
  void TakeAlias(std::string_view alias) override;
  bool FinishEntry() override;
  void EndSection() override { table_.Close(); }
  void NumberThePeriods();
  bool End(files::SagaOutcome outcome);

  std::string path_;
  AdministrationImport run_;
  CodeTableWriter table_;
  CodeRecord record_{saga::kRecord, false};
  NewElement element_;
  int ordinal_ = 0;  // of the record in its table
};

int SagaImport::Run() {
  const services::WaitCursor wait;
  files::SagaOutcome outcome = ReadSections();
  if (outcome == files::SagaOutcome::Complete) NumberThePeriods();
  return End(outcome) ? 1 : 0;
}

bool SagaImport::BeginSection(int kind) {
  ordinal_ = 0;
  return table_.CreateCodeTableFile(kSagaTables[kind]);
}

// A record for a valid entry and, when the mode adds the kind and there is
// room, a new element numbered after the record.
bool SagaImport::StartEntry(int kind, std::string_view identifier) {
  element_.End();
  record_.Blank();
  ++ordinal_;
  record_.PutRaw(saga::kIdentifierLength, std::string(1, static_cast<char>(identifier.size())));
  record_.PutRaw(saga::kIdentifier, identifier);
  record_.PutRaw(saga::kNameLength, std::string(1, '\0'));
  if (!ModeAddsKind(run_.mode, kind) || !element_.Start(kind, ReserveNewElements(kind, 1))) return false;
  element_.Count();
  PutElementText(element_.Bytes(), model::kCodeOffset, model::kCodeLength, std::to_string(ordinal_));
  return element_.Active();
}

// The record's name (cut to 50, tabs as blanks) and the element's first 35
// characters of it; the abbreviation its first 5 where the kind takes it.
void SagaImport::TakeName(std::string_view value, bool abbreviationFromName) {
  std::string name(value.substr(0, saga::kNameWidth));
  std::replace(name.begin(), name.end(), '\t', ' ');
  record_.PutRaw(saga::kNameLength, std::string(1, static_cast<char>(name.size())));
  record_.PutRaw(saga::kName, name);
  if (!element_.Active()) return;
  std::uint8_t* r = element_.Bytes();
  PutElementText(r, model::kNameOffset, model::kNameLength, name.substr(0, model::kNameLength));
  if (abbreviationFromName) PutElementText(r, model::kAbbreviationOffset, model::kAbbreviationLength, name.substr(0, model::kAbbreviationLength));
}

// The alias, cut to 5 characters with tabs as blanks, is the abbreviation.
void SagaImport::TakeAlias(std::string_view alias) {
  std::string abbreviation(alias.substr(0, model::kAbbreviationLength));
  std::replace(abbreviation.begin(), abbreviation.end(), '\t', ' ');
  PutElementText(element_.Bytes(), model::kAbbreviationOffset, model::kAbbreviationLength, abbreviation);
}

bool SagaImport::FinishEntry() {
  element_.End();
  return table_.Write(record_.Bytes(), run_);
}

// SAGA names no periods: each period of the day is coded by its number.
void SagaImport::NumberThePeriods() {
  for (int p = 0; p < model::PeriodsPerDay() && p < model::kMaxPeriods; ++p) {
    PutElementText(model::Parameters() + model::kPeriodCodesOffset + 12 * p, 0, 12, std::to_string(p + 1));
  }
}

// A file not recognised, or a table that could not be written, puts the
// school back.
bool SagaImport::End(files::SagaOutcome outcome) {
  table_.Close();
  element_.End();
  const ImportEnd end = outcome == files::SagaOutcome::Complete        ? ImportEnd::Whole
                        : outcome == files::SagaOutcome::NotRecognised ? ImportEnd::NotExport
                                                                       : ImportEnd::Stopped;
  if (!KeepImportedSchool(run_, end, kStrNotSagaFile)) return false;
  const bool replacing = run_.mode == kImportReplacing;
  if (replacing) RebuildDaysAfterReplacing();
  if (replacing) services::ShowNoticeById(kStrSagaDone);
  MarkImportedData();
  KeepOrDropCodeSet(true);
  return true;
}

}  // namespace

void RegisterSagaImport() { RegisterAdministrationImport<SagaImport>(kSagaKind); }

}  // namespace interchange
