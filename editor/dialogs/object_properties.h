#pragma once
// The object properties dialog TForm2 "Properties": edits the size, position and table
// entry of the current layout object. Created at program start; its controls come with
// the surface's object editing.
#include <QDialog>

namespace murel::editor {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget *parent);
};

}  // namespace murel::editor
