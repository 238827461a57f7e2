// The drop-down filter box: a light list model over the item views, built on a worker
// thread when first needed.
#include "viewer/filter_combo.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QThread>
#include <QWheelEvent>

#include "platform/qt_text.h"
#include "platform/thread_handoff.h"
#include "platform/widgets/wait_cursor.h"

namespace murel::viewer {

namespace {

// The items of a drop-down list; a value becomes text only when it is shown.
class DistinctItemModel : public QAbstractListModel {
 public:
  DistinctItemModel(const QStringList &choices, QObject *parent)
      : QAbstractListModel(parent), choices_(choices) {
    list_.items.emplace_back();
  }

  // The value of a row; empty for the empty item and the note on left-out values.
  QString Value(int row) const {
    if (row <= 0 || size_t(row) >= list_.items.size()) return {};
    return platform::ToQString(list_.items[size_t(row)]);
  }
  void ChoicesChanged() {
    if (rowCount() > 1) emit dataChanged(index(1), index(rowCount() - 1), {Qt::CheckStateRole});
  }

  void Reset(FilterCombo::Items items) {
    beginResetModel();
    list_ = std::move(items.list);
    owner_ = std::move(items.owner);
    endResetModel();
  }

  int rowCount(const QModelIndex &parent = {}) const override {
    if (parent.isValid()) return 0;
    return int(list_.items.size()) + (list_.complete ? 0 : 1);
  }

  // The list view takes every row's size from the first row; the empty item alone would
  // give rows of no height, so it gets the size of a row with text.
  void SetFirstRowSize(QSize size) { firstRowSize_ = size; }

  QVariant data(const QModelIndex &index, int role) const override {
    if (index.isValid() && index.row() == 0 && role == Qt::SizeHintRole && firstRowSize_.isValid())
      return firstRowSize_;
    if (!index.isValid()) return {};
    const size_t row = size_t(index.row());
    if (role == Qt::CheckStateRole) {
      if (row == 0 || row >= list_.items.size()) return {};
      return choices_.contains(platform::ToQString(list_.items[row])) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (row >= list_.items.size()) return FilterCombo::MoreValuesText();
    return platform::ToQString(list_.items[row]);
  }

  Qt::ItemFlags flags(const QModelIndex &index) const override {
    // The note on left-out values cannot be chosen.
    if (index.isValid() && size_t(index.row()) >= list_.items.size()) return Qt::NoItemFlags;
    if (index.isValid() && index.row() > 0)
      return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
    return QAbstractListModel::flags(index);
  }

 private:
  const QStringList &choices_;
  DistinctList list_;
  std::shared_ptr<const void> owner_;  // keeps the lines the items point into
  QSize firstRowSize_;
};

// Some styles open a combo box's list as a menu around the chosen item, sized to fit every
// item's width and height; with a long list that measures every item each time it opens.
// The filter box's list drops down below the box instead, as tall as its visible items.
class DropDownStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

FilterCombo::FilterCombo(Source source, QWidget *parent)
    : QComboBox(parent), source_(std::move(source)) {
  setEditable(false);
  // The box has its own width; measuring every item for a size hint would read them all.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto *style = new DropDownStyle;
  style->setParent(this);
  setStyle(style);
  if (auto *list = qobject_cast<QListView *>(view())) list->setUniformItemSizes(true);
  setModel(new DistinctItemModel(choices_, this));
  setCurrentIndex(-1);
  view()->viewport()->installEventFilter(this);
  view()->installEventFilter(this);
  connect(this, &QComboBox::currentIndexChanged, this, &FilterCombo::IndexChosen);
}

void FilterCombo::IndexChosen(int index) {
  if (quiet_) return;
  // A value chosen the usual way is chosen alone.
  const QString value = static_cast<DistinctItemModel *>(model())->Value(index);
  choices_ = value.isEmpty() ? QStringList() : QStringList{value};
  static_cast<DistinctItemModel *>(model())->ChoicesChanged();
  ShowChoices();
  emit choicesChanged();
}

void FilterCombo::SetChoices(const QStringList &values) {
  choices_ = values;
  choices_.removeAll(QString());
  choices_.removeDuplicates();
  {
    quiet_ = true;
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
    quiet_ = false;
  }
  static_cast<DistinctItemModel *>(model())->ChoicesChanged();
  ShowChoices();
}

void FilterCombo::ShowChoices() {
  // A screen reader reads the box's own text, which holds one item at most: the chosen
  // values are told as the description.
  setAccessibleDescription(DisplayText());
  update();
}

QString FilterCombo::DisplayText() const {
  if (choices_.isEmpty()) return {};
  if (choices_.size() == 1) return choices_.front();
  return tr("%n values", nullptr, int(choices_.size()));
}

void FilterCombo::ToggleItem(int row) {
  const QString value = static_cast<DistinctItemModel *>(model())->Value(row);
  if (value.isEmpty()) return;
  if (!choices_.removeOne(value)) choices_.append(value);
  ticked_ = true;
  static_cast<DistinctItemModel *>(model())->ChoicesChanged();
  ShowChoices();
}

bool FilterCombo::eventFilter(QObject *watched, QEvent *event) {
  const bool inList = watched == view() || watched == view()->viewport();
  if (!inList) return QComboBox::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      if (watched != view()->viewport()) break;
      const QModelIndex index = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
      // A click on a value ticks it and keeps the list open; the empty item closes it
      // with nothing chosen.
      if (index.isValid() && index.row() > 0 && (index.flags() & Qt::ItemIsUserCheckable)) {
        ToggleItem(index.row());
        return true;
      }
      if (index.isValid() && index.row() == 0) {
        choices_.clear();
        ticked_ = true;
        hidePopup();
        return true;
      }
      break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      // The open list takes Enter as a shortcut: after ticks it closes the list and keeps
      // them, rather than choosing the item under the focus mark alone.
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Space && event->type() == QEvent::KeyPress) {
        ToggleItem(view()->currentIndex().row());
        return true;
      }
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ticked_) {
        hidePopup();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QComboBox::eventFilter(watched, event);
}

void FilterCombo::paintEvent(QPaintEvent *event) {
  Q_UNUSED(event);
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = DisplayText();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

FilterCombo::~FilterCombo() { CancelFill(); }

QString FilterCombo::MoreValuesText() {
  return tr("(more values than the list can hold; the first lines' values are shown)");
}

void FilterCombo::StartFill() {
  if (filled_ || worker_) return;
  cancel_ = false;
  auto result = std::make_shared<Items>();
  result_ = result;
  worker_ = QThread::create([build = source_(), result, this] {
    *result = build(cancel_);
    platform::HandOver(result.get());
  });
  connect(worker_, &QThread::finished, this, &FilterCombo::Finish);
  setCursor(Qt::BusyCursor);
  worker_->start();
}

void FilterCombo::CancelFill() {
  if (!worker_) return;
  cancel_ = true;
  worker_->wait();
  platform::TakeOver(result_.get());
  delete worker_;
  worker_ = nullptr;
  result_.reset();
  unsetCursor();
}

void FilterCombo::Reset() {
  CancelFill();
  popupWanted_ = false;
  pending_.reset();
  if (!filled_) return;
  filled_ = false;
  if (view()->isVisible()) QComboBox::hidePopup();
  const QSignalBlocker quiet(this);
  quiet_ = true;
  static_cast<DistinctItemModel *>(model())->Reset(Items{DistinctList{{std::string_view()}, true}, {}});
  setCurrentIndex(-1);
  quiet_ = false;
  ShowChoices();
}

void FilterCombo::Finish() {
  // A stale signal from a build that was waited for already finds nothing to do.
  if (!worker_ || !result_) return;
  worker_->wait();
  platform::TakeOver(result_.get());
  delete worker_;
  worker_ = nullptr;
  unsetCursor();
  // Only the empty item could have been chosen so far.
  const int chosen = currentIndex();
  {
    const QSignalBlocker quiet(this);
    auto *items = static_cast<DistinctItemModel *>(model());
    items->Reset(std::move(*result_));
    if (items->rowCount() > 1) items->SetFirstRowSize(view()->sizeHintForIndex(items->index(1)));
    quiet_ = true;
    setCurrentIndex(chosen);
    quiet_ = false;
  }
  result_.reset();
  filled_ = true;
  emit filled();
  if (std::unique_ptr<QEvent> event = std::move(pending_)) {
    if (event->type() == QEvent::Wheel) QComboBox::wheelEvent(static_cast<QWheelEvent *>(event.get()));
    else QComboBox::keyPressEvent(static_cast<QKeyEvent *>(event.get()));
  }
  if (popupWanted_) {
    popupWanted_ = false;
    if (isVisible()) showPopup();
  }
}

void FilterCombo::Fill() {
  if (filled_) return;
  const platform::WaitCursor wait;
  StartFill();
  popupWanted_ = false;
  pending_.reset();
  Finish();
}

void FilterCombo::showPopup() {
  ticked_ = false;
  // The list's clicks and keys come here before the combo box's own handling of them.
  for (QObject *target : {static_cast<QObject *>(view()), static_cast<QObject *>(view()->viewport())}) {
    target->removeEventFilter(this);
    target->installEventFilter(this);
  }
  if (filled_) {
    QComboBox::showPopup();
    return;
  }
  popupWanted_ = true;
  StartFill();
}

void FilterCombo::hidePopup() {
  popupWanted_ = false;
  QComboBox::hidePopup();
  if (ticked_) {
    ticked_ = false;
    {
      quiet_ = true;
      const QSignalBlocker quiet(this);
      setCurrentIndex(-1);
      quiet_ = false;
    }
    ShowChoices();
    emit choicesChanged();
  }
}

void FilterCombo::keyPressEvent(QKeyEvent *event) {
  if (filled_) {
    QComboBox::keyPressEvent(event);
    return;
  }
  // Keys that would choose another item wait for the items; the rest act now.
  switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End:
      pending_.reset(event->clone());
      StartFill();
      return;
    default:
      if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        pending_.reset(event->clone());
        StartFill();
        return;
      }
      QComboBox::keyPressEvent(event);
  }
}

void FilterCombo::wheelEvent(QWheelEvent *event) {
  if (filled_) {
    QComboBox::wheelEvent(event);
    return;
  }
  pending_.reset(event->clone());
  StartFill();
  event->accept();
}

void FilterCombo::focusOutEvent(QFocusEvent *event) {
  popupWanted_ = false;
  pending_.reset();
  QComboBox::focusOutEvent(event);
}

}  // namespace murel::viewer
