// The viewer's start-up steps, widget-free: locator, copies, settings, lines.
#include "viewer/startup/viewer_startup.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <thread>

#include "viewer/startup/copy_location.h"
#include "viewer/startup/local_copy.h"
#include "viewer/view_state.h"
#include "formats/config.h"
#include "formats/config_keys.h"
#include "formats/error.h"
#include "formats/layout_records.h"
#include "platform/files.h"
#include "platform/network_path.h"
#include "platform/qt_text.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

// A path as the user wrote it, for messages: the setting itself, and the local path it
// came to when that differs (a mounted share, a path relative to the working folder).
QString Described(std::string_view setting, const QString &resolved) {
  // An empty setting has nothing to show as written, so only the absolute form of the resolved
  // path is given.
  const QString written = platform::ToQString(setting);
  if (written.isEmpty()) return QFileInfo(resolved).absoluteFilePath();
  const QString absolute = QFileInfo(resolved).absoluteFilePath();
  // A path still starting with "//" found no local mount, so the written setting is shown with
  // that note instead of a local path.
  if (resolved.startsWith(u"//"_s))
    return QCoreApplication::translate("murel::viewer::Startup", "%1 (share not mounted)")
        .arg(written);
  if (QDir::fromNativeSeparators(written) == absolute) return written;
  return written + u" ("_s + absolute + u')';
}

// GVFS's folder of a share just mounted may answer "Input/output error" for a moment:
// start-up waits for it (a little) rather than take the share for unreachable.
constexpr std::chrono::milliseconds kMountedFolderWait{5000};

// Polls every 100 ms until stat succeeds or five seconds pass; it returns either way, and the
// caller goes on with the path regardless.
void WaitUntilFolderAnswers(const QString &folder) {
  const QByteArray name = QFile::encodeName(folder);
  const auto deadline = std::chrono::steady_clock::now() + kMountedFolderWait;
  struct stat st {};
  while (::stat(name.constData(), &st) != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// What a refresh of the file named by setting reports while it waits.
CopyWatch WatchFor(const StartupPlaces &places, std::string_view setting) {
  CopyWatch watch;
  watch.stallLimit = places.copyStallLimit;
  watch.cancel = places.cancel;
  // The callback is set only when the places have one; it captures the setting and limit by value,
  // so it does not depend on places outliving it.
  if (places.waiting)
    watch.waiting = [waiting = places.waiting, name = std::string(setting),
                     limit = places.copyStallLimit](std::chrono::seconds waited) {
      waiting(WaitingText(name, waited, limit));
    };
  return watch;
}

}  // namespace

QString WaitingText(std::string_view setting, std::chrono::seconds waited,
                    std::chrono::milliseconds stallLimit) {
  // The limit is shown in whole seconds: 30000 ms gives 30.
  const auto limit = std::chrono::duration_cast<std::chrono::seconds>(stallLimit).count();
  return QCoreApplication::translate("murel::viewer::Startup",
                                     "Waiting for %1: no answer for %2 s, old copies after %3 s…")
      .arg(platform::ToQString(setting), QString::number(waited.count()), QString::number(limit));
}

StartupPlaces DesktopStartupPlaces(const QString &programDir) {
  StartupPlaces places;
  // Made absolute first, because the copy folder and the locator candidates are derived from it.
  places.programDir = QDir(programDir).absolutePath();
  places.copyDir = LocalCopyFolder(places.programDir, DesktopCacheFolder());
  places.locatorCandidates = LocatorCandidates(places.programDir, DesktopConfigFolders());
  places.shares = [](const QString &path) { return platform::LocalPathOfUniversal(path); };
  places.mountShare = [](const platform::ShareAddress &share,
                         const std::optional<platform::ShareCredentials> &login) {
    return platform::MountShare(share, login, kShareMountTimeout);
  };
  places.stateFile = QString::fromStdString(DefaultViewStatePath());
  return places;
}

QString ResolveMountingShare(std::string_view cp1252Path, const StartupPlaces &places,
                             std::vector<MissingShare> &missing) {
  const QString path = ResolveSettingPath(cp1252Path, places.shares);
  // Only a path still universal after resolution, with a mount function present, is worth
  // mounting; a local path returns at once.
  if (!places.mountShare || !path.startsWith(u"//"_s)) return path;
  const std::optional<platform::ShareAddress> share = platform::ShareOfPath(path);
  if (!share) return path;
  // A share recorded as missing failed already during this start, so it is not mounted again; it
  // also keeps one entry per share in missing.
  for (const MissingShare &m : missing)
    if (m.share == *share) return path;  // tried already during this start
  // The first try goes without a login; the loop below asks for one only while the server answers
  // NeedsPassword, up to kLoginAttempts times, and a declined prompt ends it.
  platform::MountOutcome outcome = places.mountShare(*share, std::nullopt);
  // A login only when the server wants one; a refused login is asked for again.
  for (int attempt = 0;
       attempt < kLoginAttempts && outcome.status == platform::MountStatus::NeedsPassword &&
       places.askLogin;
       ++attempt) {
    const std::optional<platform::ShareCredentials> login = places.askLogin(*share, outcome.detail);
    if (!login) break;
    outcome = places.mountShare(*share, login);
  }
  if (outcome.status == platform::MountStatus::Mounted) {
    // Resolved afresh, since the mount should now give the share a local folder.
    const QString mounted = ResolveSettingPath(cp1252Path, places.shares);
    if (!mounted.startsWith(u"//"_s)) {
      // Waits on the share's root folder, not the file itself, so a folder that briefly answers
      // with errors is not taken as unreachable.
      if (places.shares)
        if (const std::optional<QString> folder =
                places.shares(u"//"_s + share->host + u'/' + share->share))
          WaitUntilFolderAnswers(*folder);
      return mounted;
    }
    // A mount reported as done whose folder the resolver cannot find becomes a failure with this
    // detail, so it is listed like any other missing share.
    outcome = {platform::MountStatus::Failed,
               QCoreApplication::translate("murel::viewer::Startup",
                                           "the share was mounted, but its folder did not "
                                           "appear (is gvfsd-fuse running?)")};
  }
  // Every outcome other than a usable mount lands here, and the universal path is returned, which
  // the copy refresh then cannot read.
  missing.push_back({*share, outcome});
  return path;
}

QString MissingSharesText(const std::vector<MissingShare> &missing) {
  QStringList parts;
  for (const MissingShare &m : missing) {
    QString text = QCoreApplication::translate(
                       "murel::viewer::Startup",
                       "The share %1 is not mounted, so Murel shows the copies of its last "
                       "start (if there are any).")
                       .arg(m.share.Universal());
    // A password request gets its own sentence; otherwise the mount's detail, when there is one,
    // is added.
    if (m.outcome.status == platform::MountStatus::NeedsPassword)
      text += u' ' + QCoreApplication::translate("murel::viewer::Startup",
                                                 "The server wants a user name and password.");
    else if (!m.outcome.detail.isEmpty())
      text += u' ' + QCoreApplication::translate("murel::viewer::Startup",
                                                 "Mounting it failed (%1).")
                         .arg(m.outcome.detail);
    text += u' ' + QCoreApplication::translate(
                       "murel::viewer::Startup",
                       "Open %1 in the file manager to mount it (sign in if asked), then start "
                       "Murel again.")
                       .arg(m.share.Url());
    parts << text;
  }
  return parts.join(u'\n');
}

QString ResolveSettingPath(std::string_view cp1252Path, const ShareResolver &shares) {
  const QString path = platform::PathFromSetting(cp1252Path);
  // Only universal paths go to the resolver; when it has no local folder the path stays universal.
  if (shares && path.startsWith(u"//"_s))
    if (std::optional<QString> local = shares(path)) return *local;
  return path;
}

bool MinimizeSettingOfCopy(const StartupPlaces &places) {
  const QString copy = QDir(places.copyDir).absoluteFilePath(u"Murel.cfg"_s);
  // This reads the copy from an earlier start, before any refresh; with no copy the answer is
  // false, and the default here is 0, not the viewer default.
  if (!platform::FileExists(copy)) return false;
  const IniFile config(platform::LocalFilePath(copy));
  return config.ReadInteger(config_keys::kMinimize.section, config_keys::kMinimize.name, 0) != 0;
}

Message StartupFailure(const std::exception &e) {
  // Out of memory is checked first, then the program's own errors with their translated text; any
  // other exception gives its what() text.
  if (dynamic_cast<const std::bad_alloc *>(&e))
    return Message(MUREL_TEXT("murel::viewer::Startup", "Out of memory."));
  if (const auto *error = dynamic_cast<const Error *>(&e)) return error->Text();
  return Message(e.what());
}

StartupConfig ReadStartupConfig(const StartupPlaces &places) {
  StartupConfig result;
  const QString copyDir = QDir(places.copyDir).absolutePath() + u'/';
  result.locatorPath = FindLocator(places.locatorCandidates);
  std::string &layoutSetting = result.layoutSetting;
  layoutSetting = std::string(config_keys::kLocatorLayout.viewerDefault);
  // Without a locator file the layout setting's viewer default names the configuration file.
  if (!result.locatorPath.isEmpty()) {
    const IniFile locator(platform::LocalFilePath(result.locatorPath));
    layoutSetting = locator.ReadString(config_keys::kLocatorLayout.section,
                                       config_keys::kLocatorLayout.name,
                                       config_keys::kLocatorLayout.viewerDefault);
  }
  result.remoteConfig = ResolveMountingShare(layoutSetting, places, result.missingShares);
  result.localConfig = copyDir + u"Murel.cfg"_s;
  result.configDir = QFileInfo(result.remoteConfig).absolutePath();
  // No encoding is passed, so the configuration copy is kept byte for byte (Windows-1252). A false
  // return means the share stalled, and data loading then skips its own refresh.
  result.shareStalled = !RefreshLocalCopy(result.remoteConfig, result.localConfig, {},
                                          kCopyRetryPause, WatchFor(places, layoutSetting));
  // Checked after the refresh: a failed or stalled refresh still counts the copy left from an
  // earlier start.
  result.configFound = platform::FileExists(result.localConfig);

  try {
    const IniFile config(platform::LocalFilePath(result.localConfig));
    result.config = ReadViewerConfig(
        config, platform::FromQString(QDir(places.programDir).absolutePath() + u'/'));
  } catch (const std::exception &e) {
    // Any failure reading the configuration leaves the default settings with the failure's
    // message.
    result.config = ViewerConfig();
    result.config.error = StartupFailure(e);
  }
  // The picture folder comes from the settings just read, so it is resolved, and its share
  // mounted, only now.
  result.pictureDir =
      ResolveMountingShare(result.config.pictureDir, places, result.missingShares);
  if (!result.pictureDir.endsWith(u'/')) result.pictureDir += u'/';
  return result;
}

StartupData LoadStartupData(const StartupPlaces &places, const StartupConfig &config) {
  StartupData data;
  const ViewerConfig &vc = config.config;
  // The configuration's shares were tried already: each is mounted at most once.
  std::vector<MissingShare> tried = config.missingShares;
  data.remoteData = ResolveMountingShare(vc.dataFile, places, tried);
  data.missingShares.assign(tried.begin() + ptrdiff_t(config.missingShares.size()), tried.end());
  data.localData = QDir(places.copyDir).absolutePath() + u"/Murel.Dat"_s;
  // After a stall on the configuration the share is taken as unanswering, so the existing data
  // copy is used without a second wait of the stall limit.
  if (!config.shareStalled)
    RefreshLocalCopy(data.remoteData, data.localData, {}, kCopyRetryPause,
                     WatchFor(places, vc.dataFile), vc.encoding);
  data.dataFound = platform::FileExists(data.localData);
  try {
    // The local copy is the viewer's own file, only ever replaced by renaming: mapped. A
    // UTF-8 export's copy is kept decoded, and read as the Windows-1252 text it then is.
    data.lines = LoadViewerLines(platform::LocalFilePath(data.localData), vc,
                                 LineList::Access::MapOwnFile,
                                 CopyEncoding(data.localData, vc.encoding));
  } catch (const std::exception &e) {
    data.lines = LineList();
    data.error = StartupFailure(e);
  }
  return data;
}

QString NothingToShowText(const StartupPlaces &places, const StartupConfig &config,
                          const StartupData *data) {
  if (!config.configFound) {
    QString text =
        QCoreApplication::translate("murel::viewer::Startup",
                                    "Nothing to show: no configuration file. Tried %1 and the copy "
                                    "%2.")
            .arg(Described(config.layoutSetting, config.remoteConfig), config.localConfig);
    text += u' ';
    if (config.locatorPath.isEmpty())
      text += QCoreApplication::translate("murel::viewer::Startup",
                                          "No locator file Murel.ini in %1.")
                  .arg(places.locatorCandidates.join(u", "_s));
    else
      text += QCoreApplication::translate("murel::viewer::Startup", "Locator: %1.")
                  .arg(config.locatorPath);
    return text;
  }
  // Without loaded data, or with a data copy present, there is nothing to report and the text is
  // empty.
  if (!data || data->dataFound) return {};
  // An empty DataFile setting gets its own message, since there is no remote path to name.
  if (config.config.dataFile.empty())
    return QCoreApplication::translate("murel::viewer::Startup",
                                       "Nothing to show: the configuration %1 names no data file "
                                       "and there is no copy %2.")
        .arg(config.localConfig, data->localData);
  return QCoreApplication::translate("murel::viewer::Startup",
                                     "Nothing to show: no data file. Tried %1 and the copy %2.")
      .arg(Described(config.config.dataFile, data->remoteData), data->localData);
}

}  // namespace murel::viewer
