// Marshalling of the desktop search structures.
#include "viewer/desktop_search/dbus_types.h"

#include <QDBusMetaType>

namespace murel::viewer {

// Converting to RGBA8888 makes the pixels match the struct's defaults (alpha on, 8 bits a sample,
// 4 channels), so only the size, stride and bytes are set here.
RemoteImage ToRemoteImage(const QImage &image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  RemoteImage out;
  out.width = rgba.width();
  out.height = rgba.height();
  out.rowStride = int(rgba.bytesPerLine());
  // The copy covers sizeInBytes, which is every scanline at rowStride bytes, so a reader must step
  // rows by rowStride and not by width times 4.
  out.data = QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes());
  return out;
}

// The list types marshal through their element types' operators below, so those element types must
// be registered alongside them.
void RegisterDesktopSearchTypes() {
  qDBusRegisterMetaType<RemoteImage>();
  qDBusRegisterMetaType<RemoteMatch>();
  qDBusRegisterMetaType<RemoteMatches>();
  qDBusRegisterMetaType<RemoteAction>();
  qDBusRegisterMetaType<RemoteActions>();
  qDBusRegisterMetaType<ResultMetas>();
}

// The order of the fields is the wire signature (iiibiiay); it must stay the same as in operator>>
// or the two ends read each other's fields shifted.
QDBusArgument &operator<<(QDBusArgument &arg, const RemoteImage &image) {
  arg.beginStructure();
  arg << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
      << image.channels << image.data;
  arg.endStructure();
  return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteImage &image) {
  arg.beginStructure();
  arg >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
      image.channels >> image.data;
  arg.endStructure();
  return arg;
}

// Field order gives KRunner's (sssida{sv}) and must match operator>>.
QDBusArgument &operator<<(QDBusArgument &arg, const RemoteMatch &match) {
  arg.beginStructure();
  arg << match.id << match.text << match.iconName << match.type << match.relevance
      << match.properties;
  arg.endStructure();
  return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteMatch &match) {
  arg.beginStructure();
  arg >> match.id >> match.text >> match.iconName >> match.type >> match.relevance >>
      match.properties;
  arg.endStructure();
  return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const RemoteAction &action) {
  arg.beginStructure();
  arg << action.id << action.text << action.iconName;
  arg.endStructure();
  return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteAction &action) {
  arg.beginStructure();
  arg >> action.id >> action.text >> action.iconName;
  arg.endStructure();
  return arg;
}

}  // namespace murel::viewer
