// murel-copy SOURCE TARGET: one copy the way the viewer refreshes its local copies
// (platform::CopyFileKeepingTime), for timing it beside cp in scripts/bench-compare.
#include <QString>
#include <cstdio>

#include "platform/files.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: murel-copy SOURCE TARGET\n");
    return 2;
  }
  const auto outcome = murel::platform::CopyFileKeepingTime(QString::fromLocal8Bit(argv[1]),
                                                            QString::fromLocal8Bit(argv[2]));
  if (outcome == murel::platform::CopyOutcome::Copied) return 0;
  std::fprintf(stderr, "murel-copy: the copy failed or the source changed meanwhile\n");
  return 1;
}
