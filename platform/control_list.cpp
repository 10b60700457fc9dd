// List boxes: single, multiple and extended selection; owner-drawn rows of
// fixed or variable height; multi-column lists; per-item data; type-ahead on
// the first character; selection-change and double-click notifications.
#include <algorithm>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Shows rows as QListWidgetItems that carry the program's value and, in variable lists, their own
// height in item roles. The functions at the end turn a handle into the list, check the row and
// work on it, answering an error value when either fails. Layout and painting go through the
// delegate, which for owner-drawn rows has the parent measure and draw. Text painted taller than
// its row feeds back into the row height and causes a later layout. Selection changes made by the
// program run under a Quiet guard, so that the parent is not told of them.
constexpr int kDataRole = Qt::UserRole;
// Set only on rows of a variable-height list. Where it is missing, sizeHint falls back to the
// height shared by all rows.
constexpr int kHeightRole = Qt::UserRole + 1;

class ListControl;

// Joins Qt's item view to the owner-drawing protocol: sizeHint supplies the stored or measured
// heights, and paint hands the row to the parent and reports back how tall its text came out.
class RowDelegate : public QStyledItemDelegate {
 public:
  explicit RowDelegate(ListControl* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  ListControl* list_;
};

class ListControl : public QListWidget {
 public:
  ListControl(QWidget* parent, std::uint32_t style) : QListWidget(parent), style_(style) {
    setItemDelegate(new RowDelegate(this));
    // The styles can be combined, so the order of the tests decides: no selection wins over
    // extended, and extended over multiple.
    setSelectionMode((style & kListNoSel) != 0          ? NoSelection
                     : (style & kListExtendedSel) != 0  ? ExtendedSelection
                     : (style & kListMultipleSel) != 0 ? MultiSelection
                                                        : SingleSelection);
    // Rows fill a column downwards and then wrap into the next one, so a multi-column list scrolls
    // sideways only. Adjust wraps the rows anew when the list is resized.
    if ((style & kListMultiColumn) != 0) {
      setFlow(TopToBottom);
      setWrapping(true);
      setResizeMode(Adjust);
      setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
      setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      setVerticalScrollBarPolicy((style & kListDisableNoScroll) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    }
    if ((style & kStyleBorder) == 0) setFrameShape(QFrame::NoFrame);
    // With uniform sizes Qt takes one row's size for all of them, which is quick but would give
    // every row of a variable list the same height.
    setUniformItemSizes((style & kListOwnerDrawVariable) == 0);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
      // Recorded even when no notification goes out, because mousePressEvent needs to know whether
      // the press changed the selection.
      selectionChanged_ = true;
      if (quiet_ == 0 && Notifies()) NotifyParent(this, notify::kListSelChange);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
      if (Notifies()) NotifyParent(this, notify::kListDoubleClick);
    });
  }

  bool OwnerDrawn() const { return (style_ & (kListOwnerDrawFixed | kListOwnerDrawVariable)) != 0; }
  bool Variable() const { return (style_ & kListOwnerDrawVariable) != 0; }
  bool Notifies() const { return (style_ & kListNotify) != 0; }
  bool Sorted() const { return (style_ & kListSort) != 0; }

  // Found on first use and then kept; 0 means not known yet. Measure never returns less than 1, so
  // the parent is not asked again. A plain list with a font 15 high gets rows of 17.
  int FixedHeight() {
    if (fixedHeight_ == 0) fixedHeight_ = OwnerDrawn() ? Measure(-1, 0) : fontMetrics().height() + 2;
    return fixedHeight_;
  }

  // Asks the parent for the height of an owner-drawn row.
  int Measure(int item, std::intptr_t data) {
    // The parent answers by writing into info through the message's pointer, so info has to live
    // until the send returns. The height starts as the font's, which is the result if the parent
    // leaves it alone. An item of -1, used for the shared height, is sent as 0.
    MeasureItemInfo info;
    info.controlId = ControlId(this);
    info.item = item < 0 ? 0 : item;
    info.itemData = data;
    info.width = viewport()->width();
    info.height = fontMetrics().height();
    Message m;
    m.id = Msg::MeasureItem;
    m.measureItem = &info;
    SendToParent(this, std::move(m));
    return std::max(info.height, 1);
  }

  // A row is never shorter than the font its text was painted in: the row
  // (all rows when they share one height) grows to it, laid out again once
  // the paint is over.
  void FitRowToText(int row, int rowHeight, int textHeight) {
    // Recorded before the early return, so that ListRowTextHeight also knows of texts that fit.
    tallestText = std::max(tallestText, textHeight);
    if (textHeight <= rowHeight) return;
    if (!Variable()) {
      // With rows of 16 and text of 20 the shared height becomes 20 at once. After the queued
      // layout the row is 20 high, the test above returns early, and the repainting comes to rest.
      fixedHeight_ = std::max(fixedHeight_, textHeight);
      QMetaObject::invokeMethod(this, [this] { doItemsLayout(); }, Qt::QueuedConnection);
      return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, row, textHeight] {
          // Checked again when the call runs, since rows may have been deleted or made taller in
          // the meantime. When several calls are queued for one row, the tallest text wins.
          if (row < count() && item(row)->data(kHeightRole).toInt() < textHeight) item(row)->setData(kHeightRole, textHeight);
        },
        Qt::QueuedConnection);
  }

  // Changes made by the program itself send no selection-change notification.
  struct Quiet {
    // A counter and not a flag, so that guards can nest: the inner one ending brings 2 back to 1,
    // and the list stays quiet until the outer one ends.
    explicit Quiet(ListControl* l) : list(l) { ++list->quiet_; }
    ~Quiet() { --list->quiet_; }
    ListControl* list;
  };

  // 0 means no width was set, and sizeHint then chooses one by the kind of list.
  int columnWidth = 0;
  int fixedHeight_ = 0;
  int tallestText = 0;  // the tallest font a row's text was painted in

 protected:
  void keyboardSearch(const QString& search) override {
    if (search.isEmpty() || count() == 0) return;
    // Qt collects quick key presses into a growing string. Taking just the last character makes a
    // repeated key step from match to match.
    const QString first = search.right(1);
    const int start = currentRow();
    // The search begins below the current row, wraps around and tries the current row last: with 5
    // rows and row 3 current it looks at 4, 0, 1, 2, 3. With no current row (-1) it begins at 0.
    for (int step = 1; step <= count(); ++step) {
      const int row = (start + step) % count();
      if (!item(row)->text().startsWith(first, Qt::CaseInsensitive)) continue;
      // In a multiple-selection list typing moves the caret only, so the rows already chosen stay
      // chosen.
      if (selectionMode() == MultiSelection) {
        setCurrentRow(row, QItemSelectionModel::NoUpdate);
      } else {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
      }
      scrollToItem(item(row));
      return;
    }
  }
  // A click on the row a single-selection list has selected already tells
  // the parent all the same, as every click on a row does: a list drawn as
  // one row (a grid of cells) learns where the click went.
  void mousePressEvent(QMouseEvent* event) override {
    // Cleared before the base class handles the press, which may change the selection and notify
    // through the connected signal. If it did, the flag is set again and the parent is not told
    // twice.
    selectionChanged_ = false;
    QListWidget::mousePressEvent(event);
    const bool onRow = itemAt(event->position().toPoint()) != nullptr;
    if (selectionMode() == SingleSelection && onRow && !selectionChanged_ && quiet_ == 0 && Notifies()) {
      NotifyParent(this, notify::kListSelChange);
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    // Focus changes are reported whether or not the list has the kListNotify style, unlike
    // selection changes and double clicks.
    NotifyParent(this, notify::kListSetFocus);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QListWidget::focusOutEvent(event);
    NotifyParent(this, notify::kListKillFocus);
  }

 private:
  std::uint32_t style_;
  int quiet_ = 0;
  bool selectionChanged_ = false;  // during a mouse press
};

// Defined after ListControl because passing the list on as the QObject parent needs the complete
// class. That parent also owns the delegate and deletes it.
RowDelegate::RowDelegate(ListControl* list) : QStyledItemDelegate(list), list_(list) {}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!list_->OwnerDrawn()) return QStyledItemDelegate::paint(painter, option, index);
  DrawItemInfo info;
  info.kind = OwnerDrawKind::ListBox;
  info.item = index.row();
  info.itemData = static_cast<std::intptr_t>(index.data(kDataRole).toLongLong());
  info.action = itemaction::kDrawEntire;
  info.state = ((option.state & QStyle::State_Selected) ? itemstate::kSelected : 0u) |
               ((option.state & QStyle::State_HasFocus) ? itemstate::kFocus : 0u) |
               (list_->isEnabled() ? 0u : itemstate::kDisabled);
  info.rect = OurRect(option.rect);
  painter->save();
  // Keeps the parent's drawing inside this row. The save and restore around it stop pens, fonts
  // and the clip from leaking into the next row.
  painter->setClipRect(option.rect);
  const int textHeight = DrawOwnerItem(list_, *painter, info);
  painter->restore();
  list_->FitRowToText(index.row(), option.rect.height(), textHeight);
}

// A row's own height comes before the shared one. A set column width comes before the viewport
// width of owner-drawn rows, and plain rows are as wide as Qt finds their content.
QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant own = index.data(kHeightRole);
  const int height = own.isValid() ? own.toInt() : list_->FixedHeight();
  const int width = list_->columnWidth > 0 ? list_->columnWidth
                    : list_->OwnerDrawn() ? list_->viewport()->width()
                                          : QStyledItemDelegate::sizeHint(option, index).width();
  return QSize(width, height);
}

ListControl* ListOf(WindowHandle handle) { return ControlAs<ListControl>(handle); }

// Tests for null first, so a caller may use the list without a further check once this is true.
bool ValidRow(ListControl* list, int position) { return list != nullptr && position >= 0 && position < list->count(); }

}  // namespace

QWidget* MakeListWidget(QWidget* parent, std::uint32_t style) { return new ListControl(parent, style); }

// Asks for the shared row height now instead of at the first layout. Variable lists are left out
// because their rows are measured one by one as they are inserted; other widgets are ignored.
void MeasureFixedRows(QWidget* widget) {
  auto* list = dynamic_cast<ListControl*>(widget);
  if (list != nullptr && list->OwnerDrawn() && !list->Variable()) list->FixedHeight();
}

int ListInsertItem(WindowHandle handle, int position, std::string_view text, std::intptr_t data) {
  ListControl* list = ListOf(handle);
  if (list == nullptr || position > list->count()) return kListError;
  // A negative position appends. A position equal to the count is allowed too and does the same.
  if (position < 0) position = list->count();
  auto* item = new QListWidgetItem(QtString(text));
  item->setData(kDataRole, static_cast<qlonglong>(data));
  ListControl::Quiet quiet(list);
  list->insertItem(position, item);
  // Measured after the insertion, so the row is already in the list when the parent is asked about
  // it.
  if (list->Variable()) item->setData(kHeightRole, list->Measure(position, data));
  return position;
}

int ListAddItem(WindowHandle handle, std::string_view text, std::intptr_t data) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return kListError;
  int position = list->count();
  // Passes every text that is less or equal, ignoring case, so equal texts keep the order they
  // were added in: "Bee" added to "Ant", "bee", "cat" goes to position 2. ListInsertItem itself
  // does not sort.
  if (list->Sorted()) {
    const QString t = QtString(text);
    position = 0;
    while (position < list->count() && list->item(position)->text().compare(t, Qt::CaseInsensitive) <= 0) ++position;
  }
  return ListInsertItem(handle, position, text, data);
}

int ListDeleteItem(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (!ValidRow(list, position)) return kListError;
  ListControl::Quiet quiet(list);
  // takeItem gives up ownership of the item, so it must be deleted here. The result is the number
  // of rows left.
  delete list->takeItem(position);
  return list->count();
}

void ListReset(WindowHandle handle) {
  if (ListControl* list = ListOf(handle)) {
    ListControl::Quiet quiet(list);
    list->clear();
  }
}

int ListCount(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  return list != nullptr ? list->count() : kListError;
}

std::string ListItemText(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  return ValidRow(list, position) ? list->item(position)->text().toStdString() : std::string{};
}

bool SetListItemData(WindowHandle handle, int position, std::intptr_t data) {
  ListControl* list = ListOf(handle);
  if (!ValidRow(list, position)) return false;
  list->item(position)->setData(kDataRole, static_cast<qlonglong>(data));
  return true;
}

std::intptr_t ListItemData(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  // 0 is also the answer for a bad row, so a caller that stores 0 cannot tell the two apart.
  return ValidRow(list, position) ? static_cast<std::intptr_t>(list->item(position)->data(kDataRole).toLongLong()) : 0;
}

int ListCurrent(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return kListError;
  const auto selected = list->selectedItems();
  // Lists of the other modes answer with the caret row. A single-selection list answers with its
  // selected row, or -1 if none is selected even though a caret may remain.
  if (list->selectionMode() != QAbstractItemView::SingleSelection) return list->currentRow();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

bool SetListCurrent(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return false;
  ListControl::Quiet quiet(list);
  // Any position outside the list clears the selection, but only -1 counts as success.
  if (position < 0 || position >= list->count()) {
    list->clearSelection();
    return position == -1;
  }
  list->setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(position));
  return true;
}

bool SelectListRange(WindowHandle handle, int first, int last, bool selected) {
  ListControl* list = ListOf(handle);
  if (list == nullptr || list->count() == 0) return false;
  if (first > last) std::swap(first, last);
  if (!ValidRow(list, first)) return false;
  // The upper end is cut to the last row while a negative lower end is refused. In a list of 5
  // rows, 7 to 2 is swapped to 2 to 7 and then selects rows 2 to 4.
  last = std::min(last, list->count() - 1);
  ListControl::Quiet quiet(list);
  for (int row = first; row <= last; ++row) list->item(row)->setSelected(selected);
  return true;
}

bool SetListSelected(WindowHandle handle, int position, bool selected) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return false;
  // -1 stands for all rows. The empty list is answered here because SelectListRange reports
  // failure for it.
  if (position == -1) return list->count() == 0 || SelectListRange(handle, 0, list->count() - 1, selected);
  return ValidRow(list, position) && SelectListRange(handle, position, position, selected);
}

bool ListSelected(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  return ValidRow(list, position) && list->item(position)->isSelected();
}

int ListSelectedCount(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  return list != nullptr ? static_cast<int>(list->selectedItems().size()) : kListError;
}

std::vector<int> ListSelectedItems(WindowHandle handle) {
  std::vector<int> rows;
  ListControl* list = ListOf(handle);
  if (list == nullptr) return rows;
  for (int row = 0; row < list->count(); ++row) {
    if (list->item(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

int ListCaret(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  return list != nullptr ? list->currentRow() : kListError;
}

bool SetListCaret(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (!ValidRow(list, position)) return false;
  ListControl::Quiet quiet(list);
  // NoUpdate moves the caret and leaves the selection as it is.
  list->setCurrentRow(position, QItemSelectionModel::NoUpdate);
  list->scrollToItem(list->item(position));
  return true;
}

int ListTopIndex(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  if (list == nullptr || list->count() == 0) return list != nullptr ? 0 : kListError;
  const QModelIndex top = list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

bool SetListTopIndex(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (!ValidRow(list, position)) return false;
  list->scrollToItem(list->item(position), QAbstractItemView::PositionAtTop);
  return true;
}

int ListItemFromPoint(WindowHandle handle, Point client) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return -1;
  const QModelIndex index = list->indexAt(QPoint(client.x, client.y));
  return index.isValid() ? index.row() : -1;
}

Rect ListItemRect(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (!ValidRow(list, position)) return {};
  return OurRect(list->visualItemRect(list->item(position)));
}

int ListItemHeight(WindowHandle handle, int position) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return kListError;
  if (list->Variable()) return ValidRow(list, position) ? list->item(position)->data(kHeightRole).toInt() : kListError;
  return list->FixedHeight();
}

void SetListItemHeight(WindowHandle handle, int height, int position) {
  ListControl* list = ListOf(handle);
  // A height of 0 must not be stored, as FixedHeight would read it as not yet measured.
  if (list == nullptr || height <= 0) return;
  if (list->Variable()) {
    if (ValidRow(list, position)) list->item(position)->setData(kHeightRole, height);
  } else {
    list->fixedHeight_ = height;
  }
  list->doItemsLayout();
}

void SetListColumnWidth(WindowHandle handle, int width) {
  if (ListControl* list = ListOf(handle)) {
    list->columnWidth = std::max(width, 1);
    list->doItemsLayout();
  }
}

// Includes the start row and does not wrap around, unlike the type-ahead search. A negative start
// searches from the top.
int ListFindPrefix(WindowHandle handle, int start, std::string_view prefix) {
  ListControl* list = ListOf(handle);
  if (list == nullptr) return -1;
  const QString p = QtString(prefix);
  for (int row = std::max(start, 0); row < list->count(); ++row) {
    if (list->item(row)->text().startsWith(p, Qt::CaseInsensitive)) return row;
  }
  return -1;
}

int ListRowTextHeight(WindowHandle handle) {
  ListControl* list = ListOf(handle);
  // Only the painting of owner-drawn rows raises this, so it is 0 for a plain list and before the
  // first paint.
  return list != nullptr ? list->tallestText : 0;
}

void RedrawList(WindowHandle handle) {
  if (ListControl* list = ListOf(handle)) list->viewport()->update();
}

}  // namespace platform
