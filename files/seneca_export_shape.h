#pragma once
// The shape of a Séneca or Rayuela export (one format): a group is a tag
// whose "seq" value names it and whose "registros" gives its record count;
// its records are tags whose "seq" value is the group's record prefix and a
// number; a field is a tag whose "nombre_dato" names it. The academic year
// group has no records: its fields follow its tag.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/tagged_export.h"

namespace files {

enum SenecaGroup : int {
  kSenecaYear = 0,
  kSenecaCourses,
  kSenecaMatters,
  kSenecaActivities,
  kSenecaRooms,
  kSenecaSchoolDays,
  kSenecaPeriods,
  kSenecaUnits,
  kSenecaEmployees,
  kSenecaGroupCount
};

// The most school days (and periods of the day) an import reads.
constexpr int kMaxSchoolDays = 7 * 48;

class SenecaExportShape : public TaggedExportReader {
 public:
  explicit SenecaExportShape(std::span<const std::uint8_t> text);

  // Whether the system's signature (the first six characters of its name)
  // stands anywhere in the text.
  bool SignatureFound(int system) const;
  std::string GroupName(int group) const { return Token(group, 0); }

 protected:
  std::string_view RootElement() const override { return "SERVICIO"; }
  std::size_t ReadGroupStart(std::size_t position, int& group, long long& count) const override;
  bool HasRecords(int group) const override { return group != kSenecaYear; }
  int MostRecords(int group) const override;
  ImportStop FindRecordStart(int group, std::size_t& position) override;
  int FieldCount(int group) const override;
  std::string_view SeqAttribute() const override { return seq_; }
  std::string RecordPrefix(int group) const override { return Token(group, 1); }
  ImportStop ReadField(int group, int field, std::size_t& position, std::string_view& value) const override;
  std::size_t PastRecord(std::size_t position) const override;
  std::size_t PastGroup(std::size_t position) const override { return PastRecord(position); }
  // A text that ends in the school days ends only that group.
  ImportStop GroupStop(int group, ImportStop stop) const override;

 private:
  std::string Token(int group, int index) const;

  std::string seq_;
  std::string fieldName_;
  std::string recordCount_;
};

}  // namespace files
