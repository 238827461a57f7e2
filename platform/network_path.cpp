// Universal (\\host\share\rest) form of paths inside mounted SMB/CIFS shares, and back.
#include "platform/network_path.h"

#include <dirent.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <unistd.h>

#include <string>

namespace murel::platform {

namespace {

// Undoes the octal escapes of the mount table (\040 for a blank, \134 for a backslash...).
QString Unescape(std::string_view field) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash followed by exactly three octal digits becomes one byte, so "\134" gives (1 <<
    // 6) | (3 << 3) | 4 = 92. The bound i + 3 < size keeps the three digits inside the field; any
    // other backslash is copied unchanged.
    if (field[i] == '\\' && i + 3 < field.size() &&
        octal(field[i + 1]) && octal(field[i + 2]) && octal(field[i + 3])) {
      out.push_back(char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                         (field[i + 3] - '0')));
      i += 3;
      continue;
    }
    out.push_back(field[i]);
  }
  // The bytes are decoded with the file-name encoding only after all escapes are undone, so a
  // character escaped as several bytes comes back whole.
  return QFile::decodeName(QByteArray::fromStdString(out));
}

// Splits at runs of blanks and tabs and never yields an empty field, so leading, trailing or
// doubled blanks do not shift the field numbers.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

bool IsShareFileSystem(std::string_view type) {
  return type == "cifs" || type == "smb3" || type == "smbfs";
}

// Removes every leading and closing slash, so "/" and "//" both become empty.
QString TrimSlashes(QString text) {
  while (text.startsWith(u'/')) text.remove(0, 1);
  while (text.endsWith(u'/')) text.chop(1);
  return text;
}

// "//host/share/rest" or "\\host\share\rest" split into host, share and rest ('/'-separated,
// no leading or closing slash). Nothing for other text.
struct NetworkName {
  QString host;
  QString share;
  QString rest;
};

// Backslashes are turned into slashes first, so both spellings are accepted. A third leading slash
// is refused so that a local path such as "///x" is not read as a host. Empty segments are
// skipped, so "\\srv\\data\a" gives host "srv", share "data", rest "a"; "//srv" alone gives
// nothing.
std::optional<NetworkName> SplitNetworkName(QString text) {
  text.replace(u'\\', u'/');
  if (!text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1String("///")))
    return std::nullopt;
  const QStringList parts = text.mid(2).split(u'/', Qt::SkipEmptyParts);
  if (parts.size() < 2) return std::nullopt;
  return NetworkName{parts[0], parts[1], parts.mid(2).join(u'/')};
}

// "smb-share:server=host,share=name,user=..." -> host and share; GVFS escapes special
// characters of the values as %XX.
std::optional<std::pair<QString, QString>> ParseGvfsShare(const QString &name) {
  static const QString kPrefix = QStringLiteral("smb-share:");
  if (!name.startsWith(kPrefix)) return std::nullopt;
  QString host, share;
  for (const QString &item : name.mid(kPrefix.size()).split(u',')) {
    const qsizetype eq = item.indexOf(u'=');
    // Items without '=' are ignored, and a key given twice keeps its last value.
    if (eq < 0) continue;
    const QString key = item.left(eq);
    const QString value = QUrl::fromPercentEncoding(item.mid(eq + 1).toUtf8());
    if (key == QLatin1String("server")) host = value;
    if (key == QLatin1String("share")) share = value;
  }
  if (host.isEmpty() || share.isEmpty()) return std::nullopt;
  return std::make_pair(host, share);
}

QString Backslashed(QString text) {
  text.replace(u'/', u'\\');
  return text;
}

// Host "srv", share "data", rest "a/b" give \\srv\data\a\b; an empty rest leaves no closing
// backslash.
QString Compose(const QString &host, const QString &share, const QString &rest) {
  QString out = QStringLiteral("\\\\") + host + u'\\' + share;
  if (!rest.isEmpty()) out += u'\\' + Backslashed(rest);
  return out;
}

// Matches whole folder names only: "/mnt/s" holds "/mnt/s" and "/mnt/s/x" but not "/mnt/sx". at()
// is in range because a longer path is the only case that reaches it.
bool StartsWithFolder(const QString &path, const QString &folder, Qt::CaseSensitivity cs) {
  if (folder.isEmpty()) return true;
  return path.compare(folder, cs) == 0 ||
         (path.startsWith(folder, cs) && path.at(folder.size()) == u'/');
}

// Without XDG_RUNTIME_DIR the folder is derived from the user's id under /run/user.
QString DefaultGvfsDir() {
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/") + QString::number(getuid());
  return runtime + QStringLiteral("/gvfs");
}

// The names in a folder, read without asking anything of the entries: asking a GVFS
// share folder for its status goes to the server, which may hang.
QStringList FolderNames(const QString &folder) {
  QStringList names;
  DIR *dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return names;
  while (const dirent *entry = ::readdir(dir)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (name != u"." && name != u"..") names.append(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

std::vector<ShareMount> ParseShareMounts(std::string_view mountInfo) {
  std::vector<ShareMount> mounts;
  while (!mountInfo.empty()) {
    // The last line is read even without a closing newline.
    const size_t end = mountInfo.find('\n');
    const std::string_view line = mountInfo.substr(0, end);
    mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);

    const std::vector<std::string_view> fields = SplitBlanks(line);
    // In mountinfo the optional fields start at index 6 and end at a lone "-"; the file-system
    // type and the source follow it. Fields 3 and 4 are the root within the mounted file system
    // and the mount point.
    size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-") ++dash;
    // A line needs the six fixed fields plus the type and the source after the separator; with
    // fewer than six fields dash stays 6 and the second test fails too.
    if (fields.size() < 6 || dash + 2 >= fields.size()) continue;
    if (!IsShareFileSystem(fields[dash + 1])) continue;

    const auto name = SplitNetworkName(Unescape(fields[dash + 2]));
    if (!name) continue;
    QString mountPoint = QDir::cleanPath(Unescape(fields[4]));
    if (!mountPoint.startsWith(u'/')) continue;
    // The folder of the share seen at the mount point: the source's own folder plus the
    // root within it (a bind mount of a sub-folder).
    QString prefix = name->rest;
    const QString root = TrimSlashes(Unescape(fields[3]));
    // Source "//srv/data/team" with root "/docs" gives the prefix "team/docs".
    if (!root.isEmpty()) prefix = prefix.isEmpty() ? root : prefix + u'/' + root;
    mounts.push_back({mountPoint, name->host, name->share, prefix});
  }
  return mounts;
}

QString UniversalPath(const QString &path, const std::vector<ShareMount> &mounts) {
  if (path.isEmpty()) return path;
  // A path that is already universal only has its slashes turned into backslashes; it is not
  // cleaned.
  if (SplitNetworkName(path)) return Backslashed(path);  // already universal
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());

  // The innermost mount holding the path decides (a later mount over the same folder
  // hides an earlier one).
  const ShareMount *best = nullptr;
  for (const ShareMount &m : mounts) {
    // The root mount point counts as an empty folder, so it holds every path and nothing is cut
    // from it.
    const QString point = m.mountPoint == u'/' ? QString() : m.mountPoint;
    if (!StartsWithFolder(absolute, point, Qt::CaseSensitive)) continue;
    if (!best || m.mountPoint.size() >= best->mountPoint.size()) best = &m;
  }
  if (best) {
    const QString point = best->mountPoint == u'/' ? QString() : best->mountPoint;
    // Mount point "/mnt/s" with prefix "team" turns "/mnt/s/a/b" into rest "team/a/b" and then
    // \\host\share\team\a\b.
    QString rest = TrimSlashes(absolute.mid(point.size()));
    if (!best->prefix.isEmpty()) rest = rest.isEmpty() ? best->prefix : best->prefix + u'/' + rest;
    return Compose(best->host, best->share, rest);
  }

  // A GVFS folder: .../gvfs/smb-share:server=host,share=name/rest
  const QStringList parts = absolute.split(u'/');
  // Starts at 1 so that a folder before the share name exists; the first "gvfs" or ".gvfs" folder
  // whose next name parses as a share decides.
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (parts[i - 1] != QLatin1String("gvfs") && parts[i - 1] != QLatin1String(".gvfs")) continue;
    if (const auto share = ParseGvfsShare(parts[i]))
      return Compose(share->first, share->second, parts.mid(i + 1).join(u'/'));
  }
  return absolute;
}

std::optional<QString> LocalPathOfUniversal(const QString &path,
                                            const std::vector<ShareMount> &mounts,
                                            const QString &gvfsDir) {
  const auto name = SplitNetworkName(path);
  if (!name) return std::nullopt;

  // The mount of that share whose folder holds the rest, the deepest folder first.
  const ShareMount *best = nullptr;
  for (const ShareMount &m : mounts) {
    // Only mounts of the named share count, host and share compared ignoring case.
    if (m.host.compare(name->host, Qt::CaseInsensitive) != 0 ||
        m.share.compare(name->share, Qt::CaseInsensitive) != 0)
      continue;
    if (!StartsWithFolder(name->rest, m.prefix, Qt::CaseInsensitive)) continue;
    // The strict comparison keeps the first listed mount among those with prefixes of equal
    // length.
    if (!best || m.prefix.size() > best->prefix.size()) best = &m;
  }
  if (best) {
    const QString rest = TrimSlashes(name->rest.mid(best->prefix.size()));
    const QString point = best->mountPoint == u'/' ? QString() : best->mountPoint;
    // An empty rest gives the mount point itself, so a root mount stays "/".
    return rest.isEmpty() ? best->mountPoint : point + u'/' + rest;
  }

  if (!gvfsDir.isEmpty()) {
    // The first matching entry in the folder's listing order is taken; the rest is appended with
    // slashes, and whether the file exists there is not checked.
    for (const QString &entry : FolderNames(gvfsDir)) {
      const auto share = ParseGvfsShare(entry);
      if (!share || share->first.compare(name->host, Qt::CaseInsensitive) != 0 ||
          share->second.compare(name->share, Qt::CaseInsensitive) != 0)
        continue;
      QString local = QDir(gvfsDir).filePath(entry);
      if (!name->rest.isEmpty()) local += u'/' + name->rest;
      return local;
    }
  }
  return std::nullopt;
}

std::vector<ShareMount> SystemShareMounts() {
  QFile file(QStringLiteral("/proc/self/mountinfo"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The file reports a size of 0: read until the end.
  const QByteArray text = file.readAll();
  return ParseShareMounts(std::string_view(text.constData(), size_t(text.size())));
}

// Each call reads the mount table again, so mounts made since the last call are seen.
QString UniversalPath(const QString &path) { return UniversalPath(path, SystemShareMounts()); }

std::optional<QString> LocalPathOfUniversal(const QString &path) {
  return LocalPathOfUniversal(path, SystemShareMounts(), DefaultGvfsDir());
}

}  // namespace murel::platform
