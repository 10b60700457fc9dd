/*
 * Lets the user browse folders and choose a file to open or save, or a folder. The constructor
 * builds the widgets, then enters a start folder; from there each change of folder or filter goes
 * through ListFolder, which rebuilds entries_ and the visible list together, so a row number
 * indexes both. Rows carry two names: the shown text, used for display and matching, and the path
 * with the bytes found on disk, which is what gets chosen. Activated rows and typed names end in
 * EnterFolder, which keeps the dialog open, or in ChooseFile, which fills reply_ and closes it;
 * ConfirmFolder does the same for a folder.
 */
#include "platform/internal/file_chooser_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <string_view>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/window_registry.h"
#include "platform/os.h"
#include "platform/resources.h"
#include "platform/text1252.h"

namespace platform {
namespace {

constexpr int kStrOpenButton = 64100;
constexpr int kStrSaveButton = 64108;
constexpr int kStrCancelButton = 64109;
constexpr int kStrLookIn = 64110;
constexpr int kStrFileName = 64111;
constexpr int kStrFileType = 64112;
constexpr int kStrParentFolder = 64113;
constexpr int kStrSelectButton = 64114;

QString ResText(int id) { return QtString(LoadResString(id)); }

// Empty pieces are skipped, so "*.a;;*.b" gives "*.a" and "*.b". With no further ';', end becomes
// the text's size and start moves one past it, which ends the loop.
std::vector<std::string> SplitMasks(std::string_view patterns) {
  std::vector<std::string> masks;
  std::size_t start = 0;
  while (start <= patterns.size()) {
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    if (end > start) masks.emplace_back(patterns.substr(start, end - start));
    start = end + 1;
  }
  // A filter without any mask lists everything, not nothing.
  if (masks.empty()) masks.emplace_back("*");
  return masks;
}

}  // namespace

FileChooserDialog::FileChooserDialog(const ChooserRequest& request)
    : QDialog(WidgetOf(request.owner)), foldersOnly_(request.kind == ChooserKind::Folder) {
  setWindowTitle(QtString(request.title));
  // Filled in the order BuildLayout adds the descriptions to filterCombo_, so the combo's index
  // also picks the mask.
  for (const FileFilter& filter : request.file.filters) masks_.push_back(filter.patterns);
  // Must come before EnterFolder, which writes to folderEdit_ and list_ and reads filterCombo_.
  BuildLayout(request);
  std::filesystem::path start = foldersOnly_ ? request.startFolder : request.file.startFolder;
  std::error_code ec;
  if (start.empty() || !std::filesystem::is_directory(start, ec)) start = std::filesystem::current_path(ec);
  EnterFolder(start);
  if (!foldersOnly_) {
    // Put in the same shown form as the rows, so that Confirm can match a proposed name against a
    // listed file.
    nameEdit_->setText(QtString(ShownFileName(request.file.proposedName)));
    nameEdit_->selectAll();
    nameEdit_->setFocus();
  }
}

void FileChooserDialog::BuildLayout(const ChooserRequest& request) {
  auto* grid = new QGridLayout(this);
  folderEdit_ = new QLineEdit(this);
  auto* up = new QToolButton(this);
  up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  up->setToolTip(ResText(kStrParentFolder));
  grid->addWidget(new QLabel(ResText(kStrLookIn), this), 0, 0);
  grid->addWidget(folderEdit_, 0, 1);
  grid->addWidget(up, 0, 2);
  list_ = new QListWidget(this);
  grid->addWidget(list_, 1, 0, 1, 3);
  const bool saving = request.kind == ChooserKind::SaveFile;
  okButton_ = new QPushButton(ResText(foldersOnly_ ? kStrSelectButton : saving ? kStrSaveButton : kStrOpenButton), this);
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(ResText(kStrCancelButton), this);
  nameEdit_ = new QLineEdit(this);
  filterCombo_ = new QComboBox(this);
  for (const FileFilter& filter : request.file.filters) filterCombo_->addItem(QtString(filter.description));
  // An index outside the filters leaves the combo on its own default, the first filter if there is
  // one.
  if (request.file.filterIndex >= 0 && request.file.filterIndex < filterCombo_->count()) {
    filterCombo_->setCurrentIndex(request.file.filterIndex);
  }
  if (!foldersOnly_) {
    grid->addWidget(new QLabel(ResText(kStrFileName), this), 2, 0);
    grid->addWidget(nameEdit_, 2, 1);
    grid->addWidget(new QLabel(ResText(kStrFileType), this), 3, 0);
    grid->addWidget(filterCombo_, 3, 1);
  } else {
    // Both widgets exist in a folder chooser too, because EntriesOfFolder still asks the combo for
    // its index. They are in no grid cell, so they must be hidden.
    nameEdit_->hide();
    filterCombo_->hide();
  }
  grid->addWidget(okButton_, 2, 2);
  grid->addWidget(cancelButton_, 3, 2);
  resize(560, 400);

  // The signals are connected after the widgets have been filled, so preselecting a filter above
  // does not list a folder before one is entered. At the root, parent_path gives the root again
  // and the button just lists it anew.
  connect(up, &QToolButton::clicked, this, [this] { EnterFolder(folder_.parent_path()); });
  connect(folderEdit_, &QLineEdit::returnPressed, this, [this] { FollowTypedFolder(); });
  // The row number is passed on, not the item, since entering a folder clears the list and deletes
  // its items.
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { OpenRow(list_->row(item)); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowRowName(row); });
  connect(filterCombo_, &QComboBox::currentIndexChanged, this, [this] { ListFolder(); });
  connect(okButton_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// A path that is not a directory, or cannot be examined, changes nothing: folder_, the folder
// field and the list keep agreeing with each other.
void FileChooserDialog::EnterFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  folder_ = folder;
  folderEdit_->setText(QtString(ShownFileName(folder_.string())));
  ListFolder();
}

// Folders first, then the files the chosen filter lets through, each in
// name order; hidden entries (a leading dot) are left out.
std::vector<FileChooserDialog::Entry> FileChooserDialog::EntriesOfFolder() const {
  std::vector<Entry> folders;
  std::vector<Entry> files;
  // Folders are gathered with "*" in a pass of their own, so a filter such as "*.a" never hides
  // the folders needed for browsing.
  for (const FoundFile& found : FindFiles(folder_, "*")) {
    if (found.hidden) continue;
    if (found.isFolder) folders.push_back({folder_ / found.name, ShownFileName(found.name), true});
  }
  const int filter = filterCombo_->currentIndex();
  // Without a usable filter index every file is listed.
  const std::string patterns = !foldersOnly_ && filter >= 0 && filter < static_cast<int>(masks_.size()) ? masks_[filter] : "*";
  for (const std::string& mask : foldersOnly_ ? std::vector<std::string>{} : SplitMasks(patterns)) {
    for (const FoundFile& found : FindFiles(folder_, mask)) {
      if (found.hidden || found.isFolder) continue;
      // A file can match several masks of one filter: with "*.a;x*", "x.a" is found twice but
      // listed once.
      if (std::ranges::any_of(files, [&](const Entry& e) { return e.path.filename() == found.name; })) continue;
      files.push_back({folder_ / found.name, ShownFileName(found.name), false});
    }
  }
  const auto byName = [](const Entry& a, const Entry& b) { return CollateNoCase1252(Cp1252FromUtf8(a.shown), Cp1252FromUtf8(b.shown)) < 0; };
  std::ranges::sort(folders, byName);
  std::ranges::sort(files, byName);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
}

// entries_ and list_ are refilled in the same order; the row checks elsewhere rely on this match.
void FileChooserDialog::ListFolder() {
  entries_ = EntriesOfFolder();
  list_->clear();
  const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const Entry& entry : entries_) list_->addItem(new QListWidgetItem(entry.folder ? folderIcon : fileIcon, QtString(entry.shown)));
}

void FileChooserDialog::ShowRowName(int row) {
  // The row is -1 when nothing is current. Folder rows leave the name field alone, so a typed name
  // survives browsing.
  if (foldersOnly_ || row < 0 || row >= static_cast<int>(entries_.size()) || entries_[row].folder) return;
  nameEdit_->setText(QtString(entries_[row].shown));
}

// A row out of range does nothing, so confirming with an empty name and no current row leaves the
// dialog open.
void FileChooserDialog::OpenRow(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  // Copied because EnterFolder replaces entries_ through ListFolder, and a reference into it would
  // then dangle.
  const Entry entry = entries_[row];
  if (entry.folder) {
    EnterFolder(entry.path);
  } else {
    ChooseFile(entry.path);
  }
}

// Different bytes can be shown alike, as a Latin-1 and a UTF-8 "é" are; the first row wins, so a
// folder comes before a file.
int FileChooserDialog::RowOfShownName(const std::string& shown) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].shown == shown) return static_cast<int>(i);
  }
  return -1;
}

void FileChooserDialog::ChooseFile(const std::filesystem::path& path) {
  // The reply must be complete before accept() closes the dialog. Whether the file exists is not
  // checked here.
  reply_.accepted = true;
  reply_.path = path;
  reply_.filterIndex = filterCombo_->count() > 0 ? filterCombo_->currentIndex() : -1;
  accept();
}

// The name field names a listed entry (its bytes are used), a folder to
// enter, or a new file in the folder shown (typed text is UTF-8).
void FileChooserDialog::Confirm() {
  if (foldersOnly_) return ConfirmFolder();
  const std::string typed = nameEdit_->text().toStdString();
  if (typed.empty()) {
    OpenRow(list_->currentRow());
    return;
  }
  // Listed names are tried before a path is built from the text: a Latin-1 "café.tod" typed as
  // UTF-8 would otherwise name a different file.
  const int row = RowOfShownName(typed);
  if (row >= 0) return OpenRow(row);
  const std::filesystem::path path = std::filesystem::path(typed).is_absolute() ? std::filesystem::path(typed) : folder_ / typed;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    // Emptied so that the next press does not look for the same name inside the folder just
    // entered.
    nameEdit_->clear();
    return EnterFolder(path);
  }
  ChooseFile(path);
}

// A folder chooser takes the folder selected in the list, or else the one shown.
void FileChooserDialog::ConfirmFolder() {
  // A selected folder is taken as the answer here, not entered as a double click would do.
  const int row = list_->currentRow();
  reply_.accepted = true;
  reply_.path = row >= 0 && row < static_cast<int>(entries_.size()) ? entries_[row].path : folder_;
  accept();
}

void FileChooserDialog::FollowTypedFolder() {
  const std::filesystem::path typed(folderEdit_->text().toStdString());
  std::error_code ec;
  if (std::filesystem::is_directory(typed, ec)) {
    EnterFolder(typed);
  } else {
    // Text that names no directory is replaced by the folder still being listed.
    folderEdit_->setText(QtString(ShownFileName(folder_.string())));
  }
}

std::vector<std::string> FileChooserDialog::ShownEntries() const {
  std::vector<std::string> shown;
  for (const Entry& entry : entries_) shown.push_back(entry.shown);
  return shown;
}

std::vector<std::string> FileChooserDialog::ButtonTexts() const {
  return {okButton_->text().toStdString(), cancelButton_->text().toStdString()};
}

bool FileChooserDialog::OpenEntry(const std::string& shownName) {
  const int row = RowOfShownName(shownName);
  if (row < 0) return false;
  OpenRow(row);
  return true;
}

// Takes the same path as the button, so a folder's name enters it and leaves the dialog open.
void FileChooserDialog::ConfirmTypedName(const std::string& typed) {
  nameEdit_->setText(QtString(typed));
  Confirm();
}

}  // namespace platform
