/*
 * Builds the combo's items at most once. Fill moves the item source out and empties it before
 * calling it, so later calls and Filled() see it as done. Opening the popup, a key press and a
 * wheel turn each fill first, so the base class always acts on the full list.
 */
#include "Client/filter_combo.h"

#include <QSignalBlocker>

#include "platform/widgets/wait_cursor.h"

namespace murel::client {

FilterCombo::FilterCombo(std::function<QStringList()> items, QWidget *parent)
    : QComboBox(parent), items_(std::move(items)) {
  setEditable(false);
  addItem(QString());
  setCurrentIndex(-1);
}

void FilterCombo::Fill() {
  if (!items_) return;
  const std::function<QStringList()> items = std::move(items_);
  // Set to null explicitly, since a moved-from std::function is not guaranteed to be empty; a
  // nested Fill during the call then returns at once.
  items_ = nullptr;
  QStringList list;
  {
    platform::WaitCursor wait;
    list = items();
  }
  // Only the empty item could have been chosen so far.
  const int chosen = currentIndex();
  // Keeps clear() and the index restore from emitting selection changes the user never made.
  const QSignalBlocker quiet(this);
  clear();
  addItems(list);
  setCurrentIndex(chosen);
}

void FilterCombo::showPopup() {
  Fill();
  QComboBox::showPopup();
}

void FilterCombo::keyPressEvent(QKeyEvent *event) {
  Fill();
  QComboBox::keyPressEvent(event);
}

void FilterCombo::wheelEvent(QWheelEvent *event) {
  Fill();
  QComboBox::wheelEvent(event);
}

}  // namespace murel::client
