#pragma once
// Windows metafiles (WMF, EMF) played onto a QPainter.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace murel::platform {

// Decodes a metafile into a 24-bit image of the metafile's size in pixels, drawn at 0,0.
// Throws murel::Error("Metafile is not valid") when the bytes are not a metafile or a
// header or record fails the safety checks.
QImage PlayMetafile(const QByteArray &bytes);
QImage LoadMetafile(const QString &path);

}  // namespace murel::platform
