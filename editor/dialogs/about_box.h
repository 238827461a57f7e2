#pragma once
// The editor's About box TForm5: a fixed dialog "About" filled by a picture, with the
// application name and version. It closes by its close box.
#include <QDialog>
#include <QImage>

namespace murel::editor {

class TForm5 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm5(QWidget *parent);
};

// The picture that fills the About box (474 x 282), drawn for the editor.
QImage AboutPicture();

}  // namespace murel::editor
