// Captions as spoken by a screen reader.
#include "platform/accessible_text.h"

namespace murel::platform {

QString SpokenCaption(const QString &caption) {
  QString spoken;
  spoken.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // "&&" is one ampersand; a single "&" only marks the next letter.
      if (i + 1 < caption.size() && caption[i + 1] == u'&') {
        spoken += u'&';
        ++i;
      }
      continue;
    }
    spoken += caption[i];
  }
  return spoken;
}

QString CaptionName(const QString &caption) {
  QString name = SpokenCaption(caption).trimmed();
  // Group box titles framed as "[ Import Settings ]".
  if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2).trimmed();
  while (!name.isEmpty() && (name.back() == u':' || name.back().isSpace())) name.chop(1);
  return name;
}

}  // namespace murel::platform
