#pragma once
// The About box: the program's name, version and web address over a picture of its own.
#include <QDialog>

class QLabel;

namespace murel::platform {
class UrlOpener;
}

namespace murel::viewer {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 475;
  static constexpr int kClientHeight = 281;

  explicit TForm2(platform::UrlOpener &urlOpener, QWidget *parent = nullptr);

  // Shows the box modally, centred on the screen.
  void Execute();

  // Opens the web address in the browser and closes the box, whatever the browser did.
  void WebAddressClick();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QLabel *AddLabel(const char *name, const QString &text, const QColor &colour, int left,
                   int top);

  platform::UrlOpener &urlOpener_;
  QLabel *webAddress_ = nullptr;
};

}  // namespace murel::viewer
