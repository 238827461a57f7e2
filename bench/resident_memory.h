#pragma once
// The process's resident memory, for the benchmarks that report what data takes.
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace murel::bench {

inline size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

}  // namespace murel::bench
