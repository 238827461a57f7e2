#pragma once
// The design surface's panel MainPanel: stands for the detail card; the layout objects
// are placed on it. It shows its caption in the middle, behind the objects.
#include <QFrame>
#include <QString>

namespace murel::editor {

class MainPanelWidget : public QFrame {
  Q_OBJECT
 public:
  explicit MainPanelWidget(QWidget *parent);
  const QString &Caption() const { return caption_; }
  void SetCaption(const QString &caption);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QString caption_;
};

}  // namespace murel::editor
