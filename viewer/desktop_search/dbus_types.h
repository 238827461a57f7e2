#pragma once
// The structures the desktops' search interfaces carry over the bus: KRunner's matches
// and actions, and the raw icon pixels both desktops accept ("icon-data").
#include <QByteArray>
#include <QDBusArgument>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace murel::viewer {

// (iiibiiay): width, height, row stride, alpha, bits per sample, channels, pixels.
struct RemoteImage {
  int width = 0;
  int height = 0;
  int rowStride = 0;
  bool hasAlpha = true;
  int bitsPerSample = 8;
  int channels = 4;
  QByteArray data;
};

// KRunner's (sssida{sv}): id, text, icon name, match type, relevance, properties.
struct RemoteMatch {
  QString id;
  QString text;
  QString iconName;
  int type = 0;
  double relevance = 0;
  QVariantMap properties;
};

// KRunner's (sss): id, text, icon name.
struct RemoteAction {
  QString id;
  QString text;
  QString iconName;
};

using RemoteMatches = QList<RemoteMatch>;
using RemoteActions = QList<RemoteAction>;
using ResultMetas = QList<QVariantMap>;

// RGBA pixels of an image, 8 bits a sample.
RemoteImage ToRemoteImage(const QImage &image);

// Makes the types known to Qt's bus layer; call before the providers are registered.
void RegisterDesktopSearchTypes();

QDBusArgument &operator<<(QDBusArgument &arg, const RemoteImage &image);
const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteImage &image);
QDBusArgument &operator<<(QDBusArgument &arg, const RemoteMatch &match);
const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteMatch &match);
QDBusArgument &operator<<(QDBusArgument &arg, const RemoteAction &action);
const QDBusArgument &operator>>(const QDBusArgument &arg, RemoteAction &action);

}  // namespace murel::viewer

Q_DECLARE_METATYPE(murel::viewer::RemoteImage)
Q_DECLARE_METATYPE(murel::viewer::RemoteMatch)
Q_DECLARE_METATYPE(murel::viewer::RemoteAction)
