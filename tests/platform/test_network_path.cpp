// Universal form of paths inside SMB/CIFS shares and the way back, with mount tables
// given as text.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/network_path.h"
#include "tests/common/test_support.h"

using namespace Qt::StringLiterals;

namespace {

using murel::platform::LocalPathOfUniversal;
using murel::platform::ParseShareMounts;
using murel::platform::UniversalPath;

// A mount table as /proc/self/mountinfo shows it: local file systems, a CIFS share, an
// SMB3 share mounted with a sub-folder, a bind mount of a share's sub-folder, a mount
// point with a blank (\040) and an NFS export that is no SMB share.
constexpr std::string_view kMountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "35 22 0:30 / /proc rw,nosuid - proc proc rw\n"
    "41 22 0:40 / /mnt/import rw,relatime shared:20 - cifs //fileserver/Import rw,vers=3.1.1\n"
    "42 22 0:41 / /home/ann/Staff\\040Photos rw - smb3 //nas01/Staff/photos rw\n"
    "43 22 0:40 /pictures /srv/pics rw - cifs //fileserver/Import rw\n"
    "44 22 0:50 / /mnt/nfs rw - nfs4 server:/export rw\n"
    "garbage line\n"
    "45 22 0:51 / /mnt/broken rw - cifs not-a-share rw\n";

// Of the eight table lines, only the two cifs mounts and the smb3 mount are expected back, in
// table order. The proc, ext4 and nfs4 lines, the garbage line, and the cifs line whose source is
// not //host/share yield nothing.
TEST(NetworkPath, ReadsShareMountsFromTheMountTable) {
  const auto mounts = ParseShareMounts(kMountInfo);
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0].mountPoint, u"/mnt/import"_s);
  EXPECT_EQ(mounts[0].host, u"fileserver"_s);
  EXPECT_EQ(mounts[0].share, u"Import"_s);
  EXPECT_EQ(mounts[0].prefix, QString());
  // The \040 escape in the mount-point field comes back as a blank.
  EXPECT_EQ(mounts[1].mountPoint, u"/home/ann/Staff Photos"_s);
  // The source //nas01/Staff/photos has a part after the share, and that part becomes the prefix.
  EXPECT_EQ(mounts[1].prefix, u"photos"_s);
  // The bind mount's source is plain //fileserver/Import, so its prefix pictures comes from the
  // root field /pictures.
  EXPECT_EQ(mounts[2].prefix, u"pictures"_s);
  EXPECT_TRUE(ParseShareMounts("").empty());
}

TEST(NetworkPath, UniversalFormOfLocalPaths) {
  const auto mounts = ParseShareMounts(kMountInfo);
  // Mounted paths turn into backslash UNC paths, with .. and a trailing slash resolved.
  // /mnt/importer only shares a text prefix with /mnt/import, so it must stay local. A GVFS
  // smb-share folder gives server and share, with %2c decoded to a comma. Non-SMB paths and paths
  // that are already UNC come back unchanged.
  const struct {
    const char16_t *path;
    const char16_t *expected;
  } cases[] = {
      {u"/mnt/import/archive.txt", uR"(\\fileserver\Import\archive.txt)"},
      {u"/mnt/import", uR"(\\fileserver\Import)"},
      {u"/mnt/import/sub/../pictures/", uR"(\\fileserver\Import\pictures)"},
      {u"/home/ann/Staff Photos/a b.jpg", uR"(\\nas01\Staff\photos\a b.jpg)"},
      {u"/srv/pics/x.bmp", uR"(\\fileserver\Import\pictures\x.bmp)"},
      {u"/mnt/importer/file.txt", u"/mnt/importer/file.txt"},  // a sibling, not inside
      {u"/mnt/nfs/data.txt", u"/mnt/nfs/data.txt"},
      {u"/home/ann/data.txt", u"/home/ann/data.txt"},
      {u"/run/user/1000/gvfs/smb-share:server=fs2,share=public,user=ann/dir/f.txt",
       uR"(\\fs2\public\dir\f.txt)"},
      {u"/run/user/1000/gvfs/smb-share:server=fs2,share=my%2cshare", uR"(\\fs2\my,share)"},
      {u"/run/user/1000/gvfs/sftp:host=fs2/f.txt", u"/run/user/1000/gvfs/sftp:host=fs2/f.txt"},
      {uR"(\\server\share\file.txt)", uR"(\\server\share\file.txt)"},
  };
  for (const auto &c : cases) {
    const QString path = QString::fromUtf16(c.path);
    // The input path is streamed so that a failing case shows which row broke.
    EXPECT_EQ(UniversalPath(path, mounts), QString::fromUtf16(c.expected)) << path.toStdString();
  }
}

TEST(NetworkPath, RelativePathsAreMadeAbsolute) {
  // A relative path is resolved against the current directory, while an empty path stays empty
  // rather than becoming the current directory.
  EXPECT_EQ(UniversalPath(u"some/file.txt"_s, {}), QDir::current().filePath(u"some/file.txt"_s));
  EXPECT_EQ(UniversalPath(QString(), {}), QString());
}

TEST(NetworkPath, WayBackToTheLocalMount) {
  const auto mounts = ParseShareMounts(kMountInfo);
  murel::test::TempDir gvfs;
  // The GVFS share folder must exist on disk, and \\fs2\Public below finds it despite the case
  // difference (public).
  QDir(gvfs.QPath()).mkpath(u"smb-share:server=fs2,share=public,user=ann"_s);
  const QString gvfsShare = gvfs.QPath() + u"/smb-share:server=fs2,share=public,user=ann"_s;
  // \\fileserver\Import\Pictures matches both /mnt/import (no prefix) and /srv/pics (prefix
  // pictures). The test expects the longer prefix to win and the case of host, share and prefix to
  // be ignored.
  const struct {
    const char16_t *path;
    QString expected;  // empty: no local path
  } cases[] = {
      {uR"(\\fileserver\Import\archive.txt)", u"/mnt/import/archive.txt"_s},
      {uR"(\\FILESERVER\import\archive.txt)", u"/mnt/import/archive.txt"_s},
      {u"//fileserver/Import/sub/a.txt", u"/mnt/import/sub/a.txt"_s},
      {uR"(\\fileserver\Import)", u"/mnt/import"_s},
      {uR"(\\fileserver\Import\Pictures\x.bmp)", u"/srv/pics/x.bmp"_s},  // deepest mount
      {uR"(\\nas01\Staff\photos\a.jpg)", u"/home/ann/Staff Photos/a.jpg"_s},
      {uR"(\\nas01\Staff\other\a.jpg)", QString()},  // that folder is not mounted
      {uR"(\\fs2\Public\dir\f.txt)", gvfsShare + u"/dir/f.txt"_s},
      {uR"(\\unknown\share\f.txt)", QString()},
      {u"/mnt/import/archive.txt", QString()},  // no network path
      {uR"(\\hostonly)", QString()},
  };
  for (const auto &c : cases) {
    const QString path = QString::fromUtf16(c.path);
    // The third argument is the folder searched for GVFS share folders, here the temporary one.
    const auto local = LocalPathOfUniversal(path, mounts, gvfs.QPath());
    EXPECT_EQ(local.value_or(QString()), c.expected) << path.toStdString();
  }
}

TEST(NetworkPath, RoundTripThroughBothDirections) {
  const auto mounts = ParseShareMounts(kMountInfo);
  // Both a plain share mount and a mount with a prefix and a blank in its path must map back to
  // the same local path.
  for (const QString &local : {u"/mnt/import/a/b.txt"_s, u"/home/ann/Staff Photos/p.gif"_s}) {
    EXPECT_EQ(LocalPathOfUniversal(UniversalPath(local, mounts), mounts), local);
  }
}

}  // namespace
