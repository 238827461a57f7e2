// Digits-only key filter of the editor's number edits.
#include "editor/digits_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace murel::editor {

// Compares UTF-16 code units, so only ASCII digits pass and digits of other scripts are refused.
bool DigitsFilterAccepts(QChar typed, QChar decimalSeparator) {
  const char16_t c = typed.unicode();
  return c == 8 || c == 13 || c == 27 || (c >= u'0' && c <= u'9') || typed == decimalSeparator;
}

DigitsOnlyFilter::DigitsOnlyFilter(std::function<void()> rejected, QObject *parent)
    : QObject(parent), rejected_(std::move(rejected)) {}

void DigitsOnlyFilter::Install(QLineEdit *edit) { edit->installEventFilter(this); }

// Returning true swallows the key press. A key press whose text holds any refused character is
// dropped whole, and rejected_ runs once for it. The locale is read on each press, and '.' stands
// in when it gives no decimal point.
bool DigitsOnlyFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto *key = static_cast<QKeyEvent *>(event);
  // Shortcuts (copy, paste, select all) and keys that type nothing are no typed text.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = key->text();
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  const QString separator = QLocale().decimalPoint();
  const QChar decimal = separator.isEmpty() ? QChar(u'.') : separator.at(0);
  for (QChar c : text) {
    if (!DigitsFilterAccepts(c, decimal)) {
      if (rejected_) rejected_();
      return true;
    }
  }
  return false;
}

QString OnlyNumbersMessage() {
  return DigitsOnlyFilter::tr("Error: Only numbers allowed in this field!");
}

}  // namespace murel::editor
