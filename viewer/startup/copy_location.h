#pragma once
// Where the viewer keeps its local copies and where it looks for its locator file. The
// copies stay next to the program when its folder is writable (a folder of its own, as an
// administrator sets it up); in a packaged install the program folder belongs to the
// system and the copies go to the user's cache folder instead. How a copy is made is the
// business of local_copy; this file only decides the places.
#include <QString>
#include <QStringList>

namespace murel::viewer {

// The folder for the local copies Murel.cfg and Murel.Dat: programDir when the user can
// write to it, otherwise cacheDir (created when missing). Both absolute, without a
// closing slash.
QString LocalCopyFolder(const QString &programDir, const QString &cacheDir);

// The places of the locator file Murel.ini, in the order they are tried: next to the
// program, then each configuration folder in the order given (the user's folder first,
// then the system's, as the desktop lists them: ~/.config, /etc/xdg).
QStringList LocatorCandidates(const QString &programDir, const QStringList &configDirs);

// The first candidate that exists as a file, or an empty text when none does.
QString FindLocator(const QStringList &candidates);

// The desktop's own folders: the user's cache folder for this program and the
// configuration folders (user first, then system).
QString DesktopCacheFolder();
QStringList DesktopConfigFolders();

}  // namespace murel::viewer
