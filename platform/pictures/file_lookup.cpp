// Case-ignoring file-name lookups with a per-directory listing cache.
#include "platform/pictures/file_lookup.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace murel::platform {

namespace {

// A listing taken within this time of the directory's last change may miss an entry made
// in the same tick of a coarse file-system clock (network shares count in seconds), so it
// is read again on the next lookup instead of being trusted.
constexpr int64_t kSettleNs = 2'000'000'000;
// Listings kept at most; the programs look into a handful of folders.
constexpr qsizetype kMaxListings = 256;
// Deepest chain of directory names resolved ignoring case.
constexpr int kMaxDepth = 64;

const QChar kSep = QLatin1Char('/');

// True only for a directory, a symbolic link being followed; the modification time is folded into
// one count of nanoseconds.
bool StatDirectory(const QString &dir, int64_t *mtimeNs) {
  struct stat st {};
  if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (mtimeNs) *mtimeNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return true;
}

// The wall clock, because it is compared with file modification times.
int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// `dir` + `name` with one separator between them; an empty `dir` leaves `name` relative.
QString Join(const QString &dir, const QString &name) {
  if (dir.isEmpty()) return name;
  if (dir.endsWith(kSep)) return dir + name;
  return dir + kSep + name;
}

bool IsDotName(const QString &name) {
  return name == QLatin1String(".") || name == QLatin1String("..");
}

}  // namespace

// The directory part keeps its closing slash; a name without a slash is looked up in the current
// folder.
QString FileLookup::FindFile(const QString &path) {
  const qsizetype slash = path.lastIndexOf(kSep);
  if (slash < 0) return FindFileIn(QString(), path);
  return FindFileIn(path.left(slash + 1), path.mid(slash + 1));
}

QString FileLookup::FindFileIn(const QString &directory, const QString &name) {
  if (name.isEmpty() || IsDotName(name)) return QString();
  const QString dir = directory.isEmpty() ? QStringLiteral(".") : directory;
  const QString resolved = ResolveDirectory(dir, 0);
  if (resolved.isEmpty()) return QString();
  const Listing *listing = ListingOf(resolved);
  if (!listing) return QString();
  bool exact = false;
  const Entry *hit = Match(*listing, name, false, &exact);
  if (!hit) return QString();
  // On an exact hit the caller's own spelling is returned.
  if (exact) return Join(directory, name);
  // Otherwise the resolved folder plus the entry's real spelling, but a lookup in the current
  // folder stays relative.
  return Join(directory.isEmpty() ? QString() : resolved, hit->name);
}

QString FileLookup::FindDirectory(const QString &path) {
  if (path.isEmpty()) return QString();
  return ResolveDirectory(path, 0);
}

// Resolves each component from the outermost down, recursing on the parent first: "/Data/Pics/" is
// trimmed to "/Data/Pics", "/Data/" is resolved (say to "/data"), then "Pics" is matched in its
// listing, giving "/data/pics". The depth bound stops the recursion on very long chains.
QString FileLookup::ResolveDirectory(const QString &dir, int depth) {
  if (StatDirectory(dir, nullptr)) return dir;
  if (depth >= kMaxDepth) return QString();
  QString trimmed = dir;
  while (trimmed.size() > 1 && trimmed.endsWith(kSep)) trimmed.chop(1);
  if (trimmed == QLatin1String("/") || trimmed == QLatin1String(".")) return QString();

  const qsizetype slash = trimmed.lastIndexOf(kSep);
  const QString parent = slash < 0 ? QString() : trimmed.left(slash + 1);
  const QString component = trimmed.mid(slash + 1);
  if (component.isEmpty()) return QString();
  const QString parentResolved =
      ResolveDirectory(parent.isEmpty() ? QStringLiteral(".") : parent, depth + 1);
  if (parentResolved.isEmpty()) return QString();
  const QString prefix = parent.isEmpty() ? QString() : parentResolved;

  // Directory listings do not hold "." and "..", so these are tested directly.
  if (IsDotName(component)) {
    const QString candidate = Join(prefix.isEmpty() ? QStringLiteral(".") : prefix, component);
    return StatDirectory(candidate, nullptr) ? candidate : QString();
  }
  const Listing *listing = ListingOf(parentResolved);
  if (!listing) return QString();
  bool exact = false;
  const Entry *hit = Match(*listing, component, true, &exact);
  if (!hit) return QString();
  const QString resolved = Join(prefix, hit->name);
  return resolved.isEmpty() ? QStringLiteral(".") : resolved;
}

const FileLookup::Listing *FileLookup::ListingOf(const QString &dir) {
  int64_t mtimeNs = 0;
  if (!StatDirectory(dir, &mtimeNs)) return nullptr;
  const auto cached = listings_.constFind(dir);
  // A cached listing is reused only when it was settled when taken and the folder's modification
  // time is unchanged.
  if (cached != listings_.cend() && cached->settled && cached->mtimeNs == mtimeNs) return &*cached;

  Listing listing;
  listing.mtimeNs = mtimeNs;
  listing.settled = NowNs() - mtimeNs >= kSettleNs;
  std::error_code ec;
  const std::filesystem::path fsDir(QFile::encodeName(dir).toStdString());
  for (std::filesystem::directory_iterator it(fsDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    const bool isDir = it->is_directory(typeEc);
    const bool isFile = !isDir && it->is_regular_file(typeEc);
    if (!isDir && !isFile) continue;  // sockets, devices, pipes, dangling links
    const QString name =
        QFile::decodeName(QByteArray::fromStdString(it->path().filename().native()));
    // exact maps each name to whether it is a folder; folded groups names that differ only in
    // letter case.
    listing.exact.insert(name, isDir);
    listing.folded[name.toCaseFolded()].append(Entry{name, isDir});
  }
  // Sorted so the pick among case variants is repeatable: "A.bmp" comes before "a.BMP", code unit
  // 65 before 97.
  for (auto &entries : listing.folded)
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.name < b.name; });
  ++listingsRead_;
  // At the limit the whole cache is dropped rather than single listings; re-reading a cached
  // folder only replaces its entry.
  if (listings_.size() >= kMaxListings && !listings_.contains(dir)) listings_.clear();
  return &*listings_.insert(dir, std::move(listing));
}

const FileLookup::Entry *FileLookup::Match(const Listing &listing, const QString &name,
                                           bool wantDir, bool *exact) {
  const auto entries = listing.folded.constFind(name.toCaseFolded());
  if (entries == listing.folded.cend()) return nullptr;
  const auto exactHit = listing.exact.constFind(name);
  *exact = exactHit != listing.exact.cend() && exactHit.value() == wantDir;
  for (const Entry &entry : *entries) {
    if (entry.isDir != wantDir) continue;
    // With an exact hit only that spelling is returned; otherwise the first entry of the wanted
    // kind in sorted order.
    if (!*exact || entry.name == name) return &entry;
  }
  return nullptr;
}

// Counts listings read from disk, that is cache misses; Clear leaves the count as it is.
int64_t FileLookup::ListingsRead() const {
  return listingsRead_;
}

void FileLookup::Clear() {
  listings_.clear();
}

// One lookup shared by the whole process, created on first use.
FileLookup &DefaultFileLookup() {
  static FileLookup lookup;
  return lookup;
}

}  // namespace murel::platform
