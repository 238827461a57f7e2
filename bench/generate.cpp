// murel-gen: writes a synthetic directory export to standard output or a file.
//   murel-gen [--lines N] [--seed S] [--header] [--quote] [--shape SHAPE] [--out FILE]
// SHAPE: people (the default), names (given names with middle names, and a field most
// lines share), notes (a field of free text), wide (30 fields); see generator.h.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/generator.h"

int main(int argc, char **argv) {
  murel::bench::GeneratorOptions options;
  std::string outPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "murel-gen: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--lines") options.lines = std::stoull(value());
    else if (arg == "--seed") options.seed = std::stoull(value());
    else if (arg == "--header") options.header = true;
    else if (arg == "--quote") options.quote = true;
    else if (arg == "--out") outPath = value();
    else if (arg == "--shape" && murel::bench::ParseShape(value(), options.shape)) continue;
    else {
      std::cerr << "usage: murel-gen [--lines N] [--seed S] [--header] [--quote] "
                   "[--shape people|names|notes|wide] [--out FILE]\n";
      return 2;
    }
  }
  if (outPath.empty()) {
    murel::bench::GeneratePeople(std::cout, options);
    return std::cout ? 0 : 1;
  }
  std::ofstream out(outPath, std::ios::binary);
  murel::bench::GeneratePeople(out, options);
  return out ? 0 : 1;
}
