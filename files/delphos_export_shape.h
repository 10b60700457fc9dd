#pragma once
// The shape of a Delphos export (output model I): a group is a "listasal"
// tag whose "seq" value names it, followed by a "salida" tag whose text is
// the number of its records; a record is the next tag (for the groups of
// pupils, the next tag whose "seq" value is the record prefix); a field is a
// "salida" tag whose "dato" names it; a record and a group end at the next
// "/listasal>".
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/tagged_export.h"

namespace files {

enum DelphosGroup : int {
  kDelphosGroups = 0,
  kDelphosSubjects,
  kDelphosTeachers,
  kDelphosRooms,
  kDelphosTasks,
  kDelphosIntervals,
  kDelphosGroupCount
};

class DelphosExportShape : public TaggedExportReader {
 public:
  explicit DelphosExportShape(std::span<const std::uint8_t> text);

  std::string GroupName(int group) const { return Token(group, 0); }

 protected:
  std::string_view RootElement() const override { return "salidas"; }
  std::size_t ReadGroupStart(std::size_t position, int& group, long long& count) const override;
  // No more records than the text could hold.
  int MostRecords(int group) const override;
  // Past the element of the count.
  std::size_t RecordsStart(std::size_t position) const override;
  // A group of pupils without its next record ends the import whole.
  ImportStop FindRecordStart(int group, std::size_t& position) override;
  int FieldCount(int group) const override;
  std::string_view SeqAttribute() const override { return seq_; }
  std::string RecordPrefix(int group) const override { return Token(group, 1); }
  ImportStop ReadField(int group, int field, std::size_t& position, std::string_view& value) const override;
  std::size_t PastRecord(std::size_t position) const override;
  std::size_t PastGroup(std::size_t position) const override { return PastRecord(position); }

 private:
  std::string Token(int group, int index) const;

  std::string seq_;
  std::string fieldName_;
  std::string recordCount_;
  std::string listEnd_;
};

}  // namespace files
