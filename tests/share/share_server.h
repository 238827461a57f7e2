#pragma once
// The real share of the share tests: tests/share/share-server started once for the test
// program (Samba on 127.0.0.1, a session D-Bus, gvfsd, gvfsd-fuse, the shares mounted with
// gio mount) and stopped at its end. Where it cannot start (no FUSE, no Samba, port 445
// taken) every test skips with the reason, which the program prints once.
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

namespace murel::test {

class ShareServer : public ::testing::Environment {
 public:
  static ShareServer &Get();

  void SetUp() override;
  void TearDown() override;

  bool Running() const { return running_; }
  const std::string &SkipReason() const { return skipReason_; }

  // The writable share Import: its folder on the server, its GVFS folder.
  std::string serverDir;
  std::string mount;
  // The share ReadOnly (Samba "read only = yes").
  std::string readOnlyServerDir;
  std::string readOnlyMount;

  // The server hangs (SIGSTOP) and answers again (SIGCONT); Samba stops.
  void Pause();
  void Resume();
  void StopSamba();
  // Everything stopped and started afresh, for the tests after one that stopped the server.
  void Restart();
  // The share Import unmounted the desktop's way, its GVFS folder gone; and mounted again
  // (unless it is) until its folder can be listed. False, with the reason as a test
  // failure, when that did not happen.
  bool Unmount();
  bool Mount();

 private:
  bool Start();
  bool StartWithRetry();
  void Stop();
  int Command(const char *command, const QStringList &more = {});

  std::string stateDir_;
  bool running_ = false;
  std::string skipReason_;
};

}  // namespace murel::test

// Skips the current test with the reason when there is no share.
#define SKIP_WITHOUT_SHARE()                                          \
  do {                                                                \
    if (!::murel::test::ShareServer::Get().Running())                 \
      GTEST_SKIP() << ::murel::test::ShareServer::Get().SkipReason(); \
  } while (false)
