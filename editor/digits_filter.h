#pragma once
// The digits-only filter of the editor's number edits: a typed character passes when it
// is a digit, the locale's decimal separator, Backspace, Enter or Escape; any other typed
// character is dropped and reported (status message and beep). Shortcuts and keys that
// type nothing pass; pasted text is not judged.
#include <QChar>
#include <QObject>
#include <functional>

class QLineEdit;

namespace murel::editor {

// Whether a typed character passes the filter.
bool DigitsFilterAccepts(QChar typed, QChar decimalSeparator);

class DigitsOnlyFilter : public QObject {
  Q_OBJECT
 public:
  // rejected runs for every dropped character.
  DigitsOnlyFilter(std::function<void()> rejected, QObject *parent);
  void Install(QLineEdit *edit);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  std::function<void()> rejected_;
};

// "Error: Only numbers allowed in this field!"
QString OnlyNumbersMessage();

}  // namespace murel::editor
