// The refresh of the viewer's data while it runs.
#include "viewer/core/data_refresh.h"

#include <QCoreApplication>
#include <QTime>

#include "formats/error.h"
#include "platform/files.h"
#include "platform/thread_handoff.h"
#include "platform/translations.h"

using namespace Qt::StringLiterals;

namespace murel::viewer {

namespace {

QString CannotReach(const QString &path) {
  return QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1 cannot be reached. The data shown stay as they were.").arg(path);
}

// Whether the local copy differs from the stamp the data set was read with.
bool CopyDiffers(const std::optional<platform::FileStamp> &now,
                 const std::optional<platform::FileStamp> &loaded) {
  return !now || now != loaded;
}

}  // namespace

DataSetSource SourceOf(const StartupConfig &config, const StartupData *data) {
  DataSetSource source;
  source.remoteConfig = config.remoteConfig;
  source.localConfig = config.localConfig;
  source.configStamp = platform::StampOf(config.localConfig);
  source.pictureDir = config.pictureDir;
  if (data) {
    source.remoteData = data->remoteData;
    source.localData = data->localData;
    // A decoded copy stands for the share's file by the stamp its record keeps.
    source.dataStamp = CopiedStamp(data->localData);
  }
  return source;
}

RefreshOutcome CheckAndBuild(const StartupPlaces &places, const DataSetSource &current,
                             bool force, const DataSetOptions &options) {
  RefreshOutcome outcome;
  // The share first: only its time stamps and sizes are read.
  const std::optional<platform::FileStamp> remoteConfig = platform::StampOf(current.remoteConfig);
  if (!remoteConfig) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = CannotReach(current.remoteConfig);
    return outcome;
  }
  const std::optional<platform::FileStamp> remoteData = platform::StampOf(current.remoteData);
  if (!remoteData) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = CannotReach(current.remoteData);
    return outcome;
  }
  // A copy carries the time of the file it was taken from.
  bool changed = remoteConfig != current.configStamp || remoteData != current.dataStamp;
  if (force && !changed)
    changed = CopyDiffers(platform::StampOf(current.localConfig), current.configStamp) ||
              CopyDiffers(CopiedStamp(current.localData), current.dataStamp);
  if (!changed) return outcome;

  // The start-up steps take the copies: never half a file, a file that changes while it
  // is copied is copied again.
  const StartupConfig config = ReadStartupConfig(places);
  if (config.shareStalled) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = CannotReach(config.remoteConfig);
    return outcome;
  }
  if (config.config.error) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1").arg(platform::TranslatedText(*config.config.error));
    return outcome;
  }
  if (!config.configFound || platform::StampOf(config.localConfig) != platform::StampOf(config.remoteConfig)) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1 could not be copied.").arg(config.remoteConfig);
    return outcome;
  }
  StartupData data = LoadStartupData(places, config);
  if (data.error) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1").arg(platform::TranslatedText(*data.error));
    return outcome;
  }
  if (!data.dataFound || CopiedStamp(data.localData) != platform::StampOf(data.remoteData)) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1 could not be copied.").arg(data.remoteData);
    return outcome;
  }
  DataSetSource source = SourceOf(config, &data);
  source.pictureDirExists = current.pictureDirExists;
  // The new lines are built while the old ones serve the user; their index and order come
  // once the old ones are freed (PrepareOnceFreed, when the caller takes the data set).
  DataSetOptions later = options;
  later.deferPreparing = true;
  try {
    outcome.data = MakeDataSet(config.config, std::move(data.lines), std::move(source), later);
  } catch (const std::exception &e) {
    outcome.kind = RefreshOutcome::Kind::Failed;
    outcome.text = QCoreApplication::translate("murel::viewer::Refresh","Not updated: %1").arg(platform::TranslatedText(StartupFailure(e)));
    return outcome;
  }
  outcome.kind = RefreshOutcome::Kind::Updated;
  return outcome;
}

DataRefresh::DataRefresh(StartupPlaces places, Current current, QObject *parent)
    : QObject(parent), places_(std::move(places)), current_(std::move(current)) {
  places_.cancel = cancel_;
  places_.waiting = nullptr;
  timer_.setInterval(kInterval);
  connect(&timer_, &QTimer::timeout, this, [this] { Check(false); });
}

DataRefresh::~DataRefresh() {
  cancel_->store(true);
  if (thread_) {
    thread_->wait();
    platform::TakeOver(outcome_.get());
    delete thread_;
  }
}

void DataRefresh::Start() { timer_.start(); }

void DataRefresh::SetInterval(std::chrono::milliseconds interval) { timer_.setInterval(interval); }

std::chrono::milliseconds DataRefresh::Interval() const { return timer_.intervalAsDuration(); }

void DataRefresh::Check(bool force) {
  if (thread_) {
    // One check at a time; one asked meanwhile runs once this one ends (the files may
    // have changed since it looked).
    checkNext_ = true;
    forceNext_ = forceNext_ || force;
    return;
  }
  auto [data, options] = current_();
  if (!data || data->Source().remoteConfig.isEmpty()) return;  // nothing read from a share
  auto outcome = std::make_shared<RefreshOutcome>();
  outcome_ = outcome;
  runningForced_ = force;
  // The options are captured by a name of their own: a structured binding cannot be
  // captured by every compiler the fuzz build uses.
  thread_ = QThread::create([places = places_, source = data->Source(), force,
                             options = options, outcome] {
    *outcome = CheckAndBuild(places, source, force, options);
    platform::HandOver(outcome.get());
  });
  thread_->setObjectName(u"MurelRefresh"_s);
  // The thread holds no data set: the one it builds goes to the window or with the outcome.
  data.reset();
  connect(thread_, &QThread::finished, this, &DataRefresh::Finished);
  thread_->start();
}

void DataRefresh::Finished() {
  if (!thread_) return;
  thread_->wait();
  platform::TakeOver(outcome_.get());
  delete thread_;
  thread_ = nullptr;
  std::shared_ptr<RefreshOutcome> outcome = std::move(outcome_);
  const bool forced = runningForced_;
  // The timer counts from the end of the last check.
  if (timer_.isActive()) timer_.start();
  emit checked(*outcome, forced);
  if (checkNext_) {
    const bool force = forceNext_;
    checkNext_ = forceNext_ = false;
    Check(force);
  }
}

void DataRefresh::WaitForCheck() {
  while (thread_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QString UpdatedText(const QTime &when, size_t entries) {
  // Thousands apart by a blank, whatever the language: "2 047".
  QString count = QString::number(entries);
  for (int i = int(count.size()) - 3; i > 0; i -= 3) count.insert(i, u' ');
  return QCoreApplication::translate("murel::viewer::Refresh","Updated %1: %2 entries").arg(when.toString(u"HH:mm"_s), count);
}

}  // namespace murel::viewer
