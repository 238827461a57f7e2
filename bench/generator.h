#pragma once
// Deterministic generator of synthetic directory exports: one person per line, eight
// ';'-separated fields, Windows-1252 bytes (Danish letters included), CR LF line ends.
// Fields: first name; last name; department; title; phone; mail name; address; city.
#include <cstdint>
#include <ostream>
#include <string>

namespace murel::bench {

struct GeneratorOptions {
  uint64_t lines = 1000;
  uint64_t seed = 1;
  bool header = false;  // a first line with the field names
  bool quote = false;   // every field in double quotes
  char separator = ';';
};

// Writes the export to out.
void GeneratePeople(std::ostream &out, const GeneratorOptions &options);

// The generated 1 000 000-line export the benchmarks share: MUREL_BENCH_FILE when set,
// otherwise a file in the temporary folder, made on first use.
std::string BenchmarkFile();

// The mail name (field 6) of person i of a generated file; also names its photo.
std::string MailName(const GeneratorOptions &options, uint64_t index);

}  // namespace murel::bench
