#pragma once
// A drop-down filter box whose items are built when they are first needed: when its list
// is opened, or when a key or the mouse wheel would choose another item. Until then it
// holds only the empty item, so a start-up with many drop-down columns or large columns
// costs nothing for the lists nobody opens.
#include <QComboBox>
#include <QStringList>
#include <functional>

namespace murel::client {

class FilterCombo : public QComboBox {
  Q_OBJECT
 public:
  // items gives the whole list, the empty item first; it is called at most once.
  FilterCombo(std::function<QStringList()> items, QWidget *parent = nullptr);

  bool Filled() const { return !items_; }
  // Builds the list now (with the wait cursor) unless it is built already. The chosen
  // item stays chosen and no selection change is signalled.
  void Fill();

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

 private:
  std::function<QStringList()> items_;
};

}  // namespace murel::client
