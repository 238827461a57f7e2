#pragma once
// A drop-down filter box whose items are built when they are first needed: when its list
// is opened, or when a key or the mouse wheel would choose another item. Until then it
// holds only the empty item, so a start-up with many drop-down columns or large columns
// costs nothing for the lists nobody opens. The items are built on a worker thread, so the
// window stays responsive while a large list builds (the box shows the busy cursor); the
// list opens, or the key or wheel step takes effect, once the items are there. The items
// stay views into the line list and become text only when the list shows them.
//
// Several values may be chosen: in the open list a click (or Space) ticks or unticks a
// value and the list stays open; the choice takes effect when the list closes. Choosing
// an item the usual way (Enter on an item when nothing was ticked, the arrow keys or the
// wheel on the closed box, setCurrentIndex) chooses that value alone; the empty item
// chooses none. The box shows the one value, or how many are chosen.
#include <QComboBox>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "viewer/search/search_engine.h"

class QThread;

namespace murel::viewer {

class FilterCombo : public QComboBox {
  Q_OBJECT
 public:
  // The list and what its item views point into, held as long as the list shows them.
  struct Items {
    DistinctList list;
    std::shared_ptr<const void> owner;
  };
  // A build gives the whole list, the empty item first; it runs on a worker thread and
  // should return early when its argument becomes true.
  using Build = std::function<Items(const std::atomic<bool> &cancel)>;
  // source gives the build, on the box's thread, each time the list is to be built.
  using Source = std::function<Build()>;
  FilterCombo(Source source, QWidget *parent = nullptr);
  ~FilterCombo() override;

  bool Filled() const { return filled_; }
  bool Building() const { return worker_ != nullptr; }
  // Builds the list now (with the wait cursor) unless it is built already, waiting for a
  // build that runs. The chosen item stays chosen and no selection change is signalled.
  void Fill();
  // Starts building on the worker thread unless the list is built or building.
  void StartFill();
  // Stops a running build and waits for the worker (the items stay unbuilt).
  void CancelFill();
  // Drops the items (the lines they came from were replaced): the list is built again
  // when next needed. The chosen values stay.
  void Reset();

  // The text shown for the last item when values were left out to bound the memory.
  static QString MoreValuesText();

  void showPopup() override;
  // Also drops an opening that waits for the items. Ticks made in the list take effect.
  void hidePopup() override;

  // The chosen values (none: the box does not filter).
  const QStringList &Choices() const { return choices_; }
  // Chooses values without building the list and without signalling a change.
  void SetChoices(const QStringList &values);
  // What the box shows: nothing, the one value, or "3 values".
  QString DisplayText() const;
  // Ticks or unticks the item in row `row` of the list while it is open (as a click does).
  void ToggleItem(int row);

 signals:
  // The items are in place.
  void filled();
  // The user changed the chosen values.
  void choicesChanged();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  // Leaving the box while its list builds drops the waiting opening or step.
  void focusOutEvent(QFocusEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void Finish();
  void IndexChosen(int index);
  void ShowChoices();

  Source source_;
  bool filled_ = false;
  QThread *worker_ = nullptr;
  std::atomic<bool> cancel_{false};
  std::shared_ptr<Items> result_;
  bool popupWanted_ = false;
  std::unique_ptr<QEvent> pending_;  // a key or wheel step that waits for the items
  QStringList choices_;
  bool ticked_ = false;  // the open list's ticks changed the choice
  bool quiet_ = false;   // the current index changes without a choice by the user
};

}  // namespace murel::viewer
