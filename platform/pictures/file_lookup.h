#pragma once
// File-name lookups that ignore letter case, as on the file systems the configuration and
// the picture names were written for. Each directory is listed once and its listing reused
// while the directory's modification time is unchanged, so probing several names in a
// picture folder on a network share costs one status query per probe, not a scan. It takes
// no lock: a thread that looks up files has its own (the default one is the window's).
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace murel::platform {

class FileLookup {
 public:
  // The path of the regular file (not a directory) that `path` names, letter case ignored
  // in the file name and in directory names that do not exist as written; a relative path
  // counts from the current working directory. An exact-case hit wins over a case-
  // insensitive one; among several case-insensitive hits the first in code-point order is
  // taken. Empty when there is no such file.
  QString FindFile(const QString &path);

  // FindFile for `name` inside `directory` (the directory with or without a trailing
  // separator). `name` is taken as one file name: it is never split at separators.
  QString FindFileIn(const QString &directory, const QString &name);

  // The directory that `path` names, letter case ignored in every name that does not exist
  // as written, as FindFile looks up the directories of a file; a relative path counts from
  // the current working directory. Empty when there is no such directory.
  QString FindDirectory(const QString &path);

  // How many directory listings were read so far (benchmarks and tests look at it).
  int64_t ListingsRead() const;
  void Clear();

 private:
  struct Entry {
    QString name;
    bool isDir = false;
  };
  struct Listing {
    int64_t mtimeNs = 0;
    bool settled = false;                 // listed long enough after the last change to be trusted
    QHash<QString, bool> exact;           // name -> is a directory
    QHash<QString, QList<Entry>> folded;  // case-folded name -> entries, sorted by name
  };

  QString ResolveDirectory(const QString &dir, int depth);
  const Listing *ListingOf(const QString &dir);
  static const Entry *Match(const Listing &listing, const QString &name, bool wantDir, bool *exact);

  QHash<QString, Listing> listings_;
  int64_t listingsRead_ = 0;
};

// The lookup the programs share (pictures, default files).
FileLookup &DefaultFileLookup();

}  // namespace murel::platform
