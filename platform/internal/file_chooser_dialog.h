#pragma once
// Inside the window layer only: the dialog that chooses a file to open or
// save, or a folder. It lists folders with the system's own bytes, so a name
// that is not UTF-8 (an old Latin-1 "café.tod") is shown, read as code page
// 1252, and chosen with its bytes unchanged.
#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/internal/choosers_record.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace platform {

class FileChooserDialog : public QDialog {
 public:
  explicit FileChooserDialog(const ChooserRequest& request);

  // What the user chose; not accepted until the dialog was confirmed.
  ChooserReply Reply() const { return reply_; }

  // The rows of the list as shown, folders first.
  std::vector<std::string> ShownEntries() const;
  std::vector<std::string> ButtonTexts() const;
  // What a double click on the row with this shown name does: a folder is
  // entered, a file chosen. False when no row has the name.
  bool OpenEntry(const std::string& shownName);
  // The name typed into "Nombre:" and the confirming button pressed.
  void ConfirmTypedName(const std::string& typed);

 private:
  struct Entry {
    std::filesystem::path path;
    std::string shown;
    bool folder = false;
  };

  void BuildLayout(const ChooserRequest& request);
  void EnterFolder(const std::filesystem::path& folder);
  void ListFolder();
  std::vector<Entry> EntriesOfFolder() const;
  void OpenRow(int row);
  void Confirm();
  void ConfirmFolder();
  void ChooseFile(const std::filesystem::path& path);
  void FollowTypedFolder();
  void ShowRowName(int row);
  int RowOfShownName(const std::string& shown) const;

  bool foldersOnly_ = false;
  std::vector<std::string> masks_;  // per filter, ';'-separated
  std::filesystem::path folder_;
  std::vector<Entry> entries_;
  ChooserReply reply_;
  QLineEdit* folderEdit_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QComboBox* filterCombo_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

}  // namespace platform
