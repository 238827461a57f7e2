#pragma once
// Texts as a screen reader says them: captions without the marks of their access keys,
// and captions of input controls without the colon that ends them on screen.
#include <QString>

namespace murel::platform {

// A caption whose "&" marks the access key, as spoken: "&Telefon" -> "Telefon",
// "R&&D" -> "R&D".
QString SpokenCaption(const QString &caption);

// The name a caption gives the control it labels: the spoken caption without blanks
// around it, without a frame of brackets and without the colon that ends it:
// "&Navn: " -> "Navn", "[ Field Value(s) ]" -> "Field Value(s)".
QString CaptionName(const QString &caption);

}  // namespace murel::platform
