#pragma once
// The viewer's start-up work without any widget, in two steps that may run on a worker
// thread: first the locator file, the configuration copy and the settings; then the data
// copy and the line list. The main window shows itself first and
// applies each step when it is done. Paths written in the files may be network paths
// (\\host\share\rest); they are opened through the local mount point of the share.
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/startup/local_copy.h"
#include "viewer/startup/viewer_config.h"
#include "formats/data_file.h"
#include "platform/share_mount.h"

namespace murel::viewer {

// Turns a network path (//host/share/rest, already with forward slashes) into the local
// path of a mounted share; nothing when the path is no network path or not mounted.
using ShareResolver = std::function<std::optional<QString>(const QString &)>;

// How long mounting one share may take, and how often a refused login is asked again.
inline constexpr std::chrono::milliseconds kShareMountTimeout{30000};
inline constexpr int kLoginAttempts = 3;

// Mounts a share (with the user's answers when the server wants a login).
using ShareMounter = std::function<platform::MountOutcome(
    const platform::ShareAddress &, const std::optional<platform::ShareCredentials> &)>;
// Asks the user for a login to a share; the last answer GIO gave comes along. Nothing:
// the user declined.
using CredentialsPrompt = std::function<std::optional<platform::ShareCredentials>(
    const platform::ShareAddress &, const QString &detail)>;

// A share that a path needs and that could not be mounted.
struct MissingShare {
  platform::ShareAddress share;
  platform::MountOutcome outcome;
  bool operator==(const MissingShare &other) const { return share == other.share; }
};

// Where start-up looks and writes.
struct StartupPlaces {
  QString programDir;              // the program's folder: default picture directory
  QString copyDir;                 // where Murel.cfg and Murel.Dat are kept
  QStringList locatorCandidates;   // Murel.ini, in the order tried
  ShareResolver shares;            // empty: network paths are used as written
  // Mounts a share that a network path needs and no mount serves; empty: nothing is
  // mounted. A login is asked for through askLogin (empty: never asked).
  ShareMounter mountShare;
  CredentialsPrompt askLogin;
  QString stateFile;               // what the window remembers between runs; empty: nothing
  // A share that gives no answer for this long is given up: start-up goes on with the
  // copies of the last start.
  std::chrono::milliseconds copyStallLimit = kCopyStallLimit;
  // Told, on the start-up thread, what the refresh waits for, about once a second while
  // the share gives no answer (the text for the status bar).
  std::function<void(const QString &text)> waiting;
  // Set when the program closes: a refresh waiting for a share gives up at once.
  std::shared_ptr<const std::atomic<bool>> cancel;
};

// The places on this desktop for a program in programDir: copies next to the program when
// that folder is writable, else in the user's cache folder; the locator next to the
// program, then in the user's and the system's configuration folders; shares from this
// process's mount table and the user's GVFS folder.
StartupPlaces DesktopStartupPlaces(const QString &programDir);

// A path from the configuration or locator file as a local path: backslashes become
// slashes, and \\host\share\rest becomes the path below the share's mount point when the
// share is mounted.
QString ResolveSettingPath(std::string_view cp1252Path, const ShareResolver &shares);

// The Minimize setting of the configuration copy that is there before the refresh (the
// copy of the last start): the window decides whether to show before start-up ends.
bool MinimizeSettingOfCopy(const StartupPlaces &places);

// What the configuration step found.
struct StartupConfig {
  ViewerConfig config;
  QString locatorPath;       // the locator file used; empty when none was found
  std::string layoutSetting; // [Data] Layout as written (or its default)
  QString remoteConfig;      // the configuration path, resolved
  QString localConfig;       // the configuration copy
  bool configFound = false;  // the copy exists after the refresh
  QString pictureDir;        // resolved, ends with '/'
  QString configDir;         // the folder of the configuration file, resolved
  // The share gave no answer until the stall limit: the copy of the last start is used,
  // and nothing more is asked of that share during start-up.
  bool shareStalled = false;
  // Shares of the locator's and the configuration's paths that could not be mounted.
  std::vector<MissingShare> missingShares;
};

// What the data step found.
struct StartupData {
  LineList lines;
  QString remoteData;       // the data path, resolved
  QString localData;        // the data copy
  bool dataFound = false;   // the copy exists after the refresh
  std::optional<Message> error;  // a failure to show in a message box
  std::vector<MissingShare> missingShares;  // the data file's share, when it is missing
};

// A path from the configuration or locator file as a local path, as ResolveSettingPath
// gives it; a network path whose share no mount serves is first mounted through
// places.mountShare. A share that cannot be mounted is added to missing (once) and the
// path is given as written.
QString ResolveMountingShare(std::string_view cp1252Path, const StartupPlaces &places,
                             std::vector<MissingShare> &missing);

// The message for shares that could not be mounted: which share, that the copies of the
// last start are shown, and what the user can do. Empty when none is missing.
QString MissingSharesText(const std::vector<MissingShare> &missing);

// The message of a failed start-up step: the error's own text, "Out of memory." for a
// size no memory holds.
Message StartupFailure(const std::exception &e);

// Locator file, configuration copy refresh, settings. Never throws: a failing step leaves
// its message in config.error.
StartupConfig ReadStartupConfig(const StartupPlaces &places);

// The status text while a refresh waits for a share: the file as written, how long it has
// given no answer, and when the copies of the last start ("old copies") take over.
QString WaitingText(std::string_view setting, std::chrono::seconds waited,
                    std::chrono::milliseconds stallLimit);

// Data copy refresh (skipped when the configuration's share stalled), line list. Never throws: a failure leaves its
// message in error and an empty line list.
StartupData LoadStartupData(const StartupPlaces &places, const StartupConfig &config);

// The status text when there is nothing to show: no configuration, or a configuration but
// no data copy. It names the paths tried. Empty when there is something to show.
QString NothingToShowText(const StartupPlaces &places, const StartupConfig &config,
                          const StartupData *data);

}  // namespace murel::viewer
