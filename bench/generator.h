#pragma once
// Deterministic generator of synthetic directory exports: one person per line, eight
// ';'-separated fields, Windows-1252 bytes (Danish letters included), CR LF line ends.
// Fields: first name; last name; department; title; phone; mail name; address; city.
// Other shapes add fields after these (below).
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace murel::bench {

// Shapes of export beside the plain one, each keeping the eight fields above first:
// - Names: given names with middle names in the first field (some 9 000 distinct values),
//   and a ninth field, the employment, that most lines share ("Ansat" in 82 %);
// - Notes: a ninth field of free text (8 to 24 words);
// - Wide: 30 fields, the 22 after the eighth short codes, numbers, dates and flags.
enum class Shape { People, Names, Notes, Wide };

struct GeneratorOptions {
  uint64_t lines = 1000;
  uint64_t seed = 1;
  bool header = false;  // a first line with the field names
  bool quote = false;   // every field in double quotes
  char separator = ';';
  Shape shape = Shape::People;
};

// The shape named on the command line ("people", "names", "notes", "wide").
bool ParseShape(std::string_view name, Shape &shape);

// Writes the export to out.
void GeneratePeople(std::ostream &out, const GeneratorOptions &options);

// The generated 1 000 000-line export the benchmarks share: MUREL_BENCH_FILE when set,
// otherwise a file in the temporary folder, made on first use.
std::string BenchmarkFile();

// The mail name (field 6) of person i of a generated file; also names its photo.
std::string MailName(const GeneratorOptions &options, uint64_t index);

}  // namespace murel::bench
