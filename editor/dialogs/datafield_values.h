#pragma once
// The datafield values dialog TForm4 "Datafield.value(s)": composes an object's
// field-number list from the field rows. Created at program start; its controls come
// with the object properties.
#include <QDialog>

namespace murel::editor {

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget *parent);
};

}  // namespace murel::editor
