/*
 * Writes deterministic synthetic exports. GeneratePeople builds each line from MakePerson, whose
 * generator is seeded only from the seed and the line index, so any single line can be rebuilt on
 * its own, which is how MailName works. AppendShapeFields adds each shape's extra fields and
 * GivenNames adds the Names shape's middle names, and each has its own seeded generator. As a
 * result, the eight base fields of line i are the same in every shape, except that Names puts
 * middle names after the first name. Every field goes through one lambda that quotes it and
 * appends a separator or CR LF, and the finished line is written at once. BenchmarkFile makes the
 * shared default export once, in the temporary folder.
 */
#include "bench/generator.h"

#include <array>
#include <cstdio>
#include <functional>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace murel::bench {

namespace {

// Windows-1252: \xE6 æ, \xF8 ø, \xE5 å, \xC6 Æ, \xD8 Ø, \xC5 Å.
constexpr std::array<std::string_view, 40> kFirst = {
    "Anna", "S\xF8ren", "Mette", "Lars", "Kirsten", "Jens", "Hanne", "Niels", "Susanne",
    "Peter", "Bodil", "J\xF8rgen", "Birgit", "Rasmus", "Lene", "Mads", "Karen", "Bj\xF8rn",
    "Ida", "Frederik", "Freja", "Ove", "Ase", "\xC5se", "Mikkel", "Louise", "Torben", "Signe",
    "Jakob", "Camilla", "Morten", "Pia", "S\xF8s", "Kasper", "Tove", "Henrik", "\xD8rjan",
    "Joanna", "Ann", "Bo"};
constexpr std::array<std::string_view, 40> kLast = {
    "Hansen", "Jensen", "Nielsen", "Pedersen", "Andersen", "Christensen", "Larsen",
    "S\xF8rensen", "Rasmussen", "J\xF8rgensen", "Petersen", "Madsen", "Kristensen", "Olsen",
    "Thomsen", "Christiansen", "Poulsen", "Johansen", "M\xF8ller", "Mortensen", "Berg",
    "Kj\xE6r", "Dahl", "L\xF8kke", "Bl\xE6hr", "\xC5gaard", "\xD8stergaard", "Holm", "Lund",
    "Bach", "Krogh", "Vestergaard", "Fogh", "N\xF8rgaard", "Str\xF8m", "Bruun", "Lauridsen",
    "Svendsen", "Friis", "Damgaard"};
constexpr std::array<std::string_view, 12> kDepartments = {
    "Salg og Marked", "Indk\xF8" "b og Logistik", "IT og Digitalisering", "\xD8konomi og Regnskab",
    "Personale og HR", "Lager og Forsendelse", "Marketing", "Jura og Compliance",
    "Kundeservice og Support", "Produktion", "Direktionen", "Forskning og Udvikling"};
constexpr std::array<std::string_view, 10> kTitles = {
    "Seniorkonsulent", "Afdelingschef", "Administrativ assistent", "Specialkonsulent",
    "Projektkoordinator", "Direkt\xF8r", "Elev", "Sekret\xE6r", "Softwareudvikler",
    "Forretningsanalytiker"};
constexpr std::array<std::string_view, 20> kStreets = {
    "N\xF8rregade", "Vestergade", "\xD8stergade", "S\xF8ndergade", "Algade", "Kongevejen",
    "Strandvejen", "Skovvej", "Bakkevej", "Engvej", "Havnegade", "Kirkevej", "M\xF8llevej",
    "Parkvej", "Ringvejen", "Sk\xE6rb\xE6ksvej", "\xC5" "boulevarden", "Hovedgaden", "Torvet",
    "Bredgade"};
constexpr std::array<std::string_view, 16> kCities = {
    "K\xF8" "benhavn", "Aarhus", "Odense", "Aalborg", "Esbjerg", "Randers", "Kolding",
    "Horsens", "Vejle", "Roskilde", "Herning", "Silkeborg", "N\xE6stved", "Fredericia",
    "Viborg", "K\xF8ge"};

// Middle names: one after most given names, a second after some.
constexpr std::array<std::string_view, 48> kMiddle = {
    "Marie", "Louise", "Kristine", "Sofie", "Margrethe", "Elisabeth", "Katrine", "Helene",
    "Johanne", "Cecilie", "Emilie", "Amalie", "Bergitte", "Dorthe", "Inger", "Lykke", "Maja",
    "Vibeke", "Astrid", "Ellen", "Gry", "Nanna", "Rikke", "Trine", "Christian", "Emil",
    "Frederik", "Johan", "Kristian", "Valdemar", "Aksel", "Bertel", "Carl", "Erik", "Gustav",
    "Holger", "Ib", "J\xF8rn", "Knud", "Malthe", "Nikolaj", "Oluf", "Poul", "S\xF8ren",
    "Teis", "Ulrik", "Vagn", "\xD8rnulf"};
constexpr std::array<std::string_view, 4> kSecondMiddle = {"Marie", "Louise", "Emil", "Christian"};
constexpr std::array<std::string_view, 64> kWords = {
    "m\xF8" "de", "kunde", "projekt", "aftale", "opf\xF8lgning", "leverand\xF8r", "budget",
    "kontrakt", "tilbud", "faktura", "ordre", "lager", "levering", "rapport", "status", "plan",
    "kvartal", "afdeling", "medarbejder", "kursus", "ferie", "orlov", "sygdom", "vagt",
    "telefon", "mail", "adresse", "n\xF8glekort", "adgang", "system", "server", "printer",
    "licens", "opgave", "deadline", "review", "godkendt", "afvist", "afventer", "bem\xE6rk",
    "vigtigt", "ring", "tilbage", "efter", "frokost", "mandag", "tirsdag", "onsdag", "torsdag",
    "fredag", "januar", "februar", "marts", "april", "maj", "juni", "og", "eller", "ikke",
    "med", "uden", "til", "fra", "hos"};
constexpr std::array<std::string_view, 3> kEmployment = {"Ansat", "Vikar", "Ekstern"};

// A small, fully specified generator so the same seed gives the same file everywhere.
struct Rng {
  uint64_t state;
  // The seed is multiplied and offset before use, so neighbouring seeds such as 1 and 2 start from
  // unrelated states, and seed 0 does not give a zero state, which the shifts in Next would never
  // leave.
  explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // Three xor-shifts stir the state, and the returned value is the state times a constant; the
  // stored state itself is never multiplied.
  uint64_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }
  // A value in [0, n) taken by remainder; n must not be 0. Every call advances the state, so the
  // order of the calls fixes every value drawn.
  uint64_t Below(uint64_t n) { return Next() % n; }
};

// The views point into the constant tables above, so a Person stays valid however long it is kept;
// mailNumber is the line index.
struct Person {
  std::string_view first, last, department, title, street, city;
  uint64_t phone, houseNumber, mailNumber;
};

// The fields after the eighth for a shape, each followed by the separator but the last.
void AppendShapeFields(const GeneratorOptions &o, uint64_t index,
                       const std::function<void(std::string_view, bool)> &field) {
  // A generator of its own, so the eight fields stay those of the plain shape.
  Rng rng(o.seed * 7919ull + index * 31ull + 17ull);
  // Names: pick 0–81 gives Ansat (82 %), 82–93 Vikar (12 %) and 94–99 Ekstern (6 %); this ninth
  // field ends the line.
  if (o.shape == Shape::Names) {
    const uint64_t pick = rng.Below(100);
    field(kEmployment[pick < 82 ? 0 : pick < 94 ? 1 : 2], true);
  } else if (o.shape == Shape::Notes) {
    std::string note;
    // 8 plus a value below 17, so 8 to 24 words, joined by single spaces.
    const uint64_t words = 8 + rng.Below(17);
    for (uint64_t w = 0; w < words; ++w) {
      if (w) note += ' ';
      note += kWords[rng.Below(kWords.size())];
    }
    field(note, true);
  } else if (o.shape == Shape::Wide) {
    // Fields 9 to 30, 22 in all, cycle by k % 4: field 9 is a number below 1000, 10 a date, 11 Ja
    // or Nej, and 12 a code from K1000 to K9999. Only field 30 ends the line.
    for (int k = 9; k <= 30; ++k) {
      std::string value;
      switch (k % 4) {
        case 0:
          value = 'K';
          value += std::to_string(1000 + rng.Below(9000));
          break;
        case 1: value = std::to_string(rng.Below(1000)); break;
        case 2: {
          char date[16];
          // Years 2000–2024, months 1–12 and days 1–28, so every date exists; the 16-byte buffer
          // holds the 10 characters and the terminator.
          std::snprintf(date, sizeof date, "20%02u-%02u-%02u", unsigned(rng.Below(25)),
                        unsigned(1 + rng.Below(12)), unsigned(1 + rng.Below(28)));
          value = date;
          break;
        }
        default: value = rng.Below(2) ? "Ja" : "Nej";
      }
      field(value, k == 30);
    }
  }
}

// Because person i depends only on seed and index, it is the same whatever lines came before it.
// The draws below, in this order, fix the fields, so an extra draw inserted early would change
// every later field.
Person MakePerson(const GeneratorOptions &o, uint64_t index) {
  Rng rng(o.seed * 1000003ull + index);
  Person p;
  p.first = kFirst[rng.Below(kFirst.size())];
  p.last = kLast[rng.Below(kLast.size())];
  p.department = kDepartments[rng.Below(kDepartments.size())];
  p.title = kTitles[rng.Below(kTitles.size())];
  p.street = kStreets[rng.Below(kStreets.size())];
  p.city = kCities[rng.Below(kCities.size())];
  // Always eight digits, from 20000000 to 99999999, which GeneratePeople splits into pairs.
  p.phone = 20000000 + rng.Below(80000000);
  p.houseNumber = 1 + rng.Below(15000);  // 20 streets x 15 000 numbers: 300 000 addresses
  p.mailNumber = index;
  return p;
}

// Lower-case ASCII letters of a name (Danish letters spelled out), at most n.
std::string Ascii(std::string_view name, size_t n) {
  // Works byte by byte on Windows-1252 text: æ/Æ, ø/Ø and å/Å become ae, oe and aa, other ASCII
  // letters are lower-cased, and any other byte is dropped. The limit n counts output letters, so
  // Ascii("Søren", 2) gives "so", because the e of oe falls past it.
  std::string out;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    std::string_view piece;
    char single[2] = {0, 0};
    if (c == 0xE6 || c == 0xC6) piece = "ae";
    else if (c == 0xF8 || c == 0xD8) piece = "oe";
    else if (c == 0xE5 || c == 0xC5) piece = "aa";
    else if (c < 0x80) {
      single[0] = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      piece = single;
    }
    for (char x : piece) {
      if (out.size() < n) out.push_back(x);
    }
  }
  return out;
}

std::string MailNameOf(const Person &p) {
  return Ascii(p.first, 2) + Ascii(p.last, 2) + std::to_string(p.mailNumber);
}

// The given names of a person in the Names shape: the first name and up to two middle names.
std::string GivenNames(const GeneratorOptions &o, uint64_t index, std::string_view first) {
  // pick 0–24 keeps the first name alone (25 %), 25–84 adds one middle name (60 %), and 85–99 adds
  // a second one as well (15 %).
  Rng rng(o.seed * 104729ull + index * 13ull + 5ull);
  std::string names(first);
  const uint64_t pick = rng.Below(100);
  if (pick >= 25) {
    names += ' ';
    names += kMiddle[rng.Below(kMiddle.size())];
  }
  if (pick >= 85) {
    names += ' ';
    names += kSecondMiddle[rng.Below(kSecondMiddle.size())];
  }
  return names;
}

}  // namespace

// On an unknown name it returns false and leaves shape as it was.
bool ParseShape(std::string_view name, Shape &shape) {
  static constexpr std::pair<std::string_view, Shape> kNames[] = {
      {"people", Shape::People}, {"names", Shape::Names}, {"notes", Shape::Notes}, {"wide", Shape::Wide}};
  for (const auto &[text, value] : kNames) {
    if (name == text) {
      shape = value;
      return true;
    }
  }
  return false;
}

std::string BenchmarkFile() {
  // The variable's path is returned as given; nothing is generated or checked for it.
  if (const char *path = std::getenv("MUREL_BENCH_FILE")) return path;
  const std::string path =
      (std::filesystem::temp_directory_path() / "murel-bench-1m-8fields.dat").string();
  if (!std::filesystem::exists(path)) {
    GeneratorOptions options;
    options.lines = 1000000;
    // The file is written under a .part name and renamed only when complete, so an interrupted run
    // never leaves a short file under the final name. The inner scope closes the stream, flushing
    // it, before the rename.
    const std::string partial = path + ".part";
    {
      std::ofstream out(partial, std::ios::binary);
      GeneratePeople(out, options);
    }
    std::filesystem::rename(partial, path);
  }
  return path;
}

// Rebuilds only person index, so the result matches field 6 of that line for the same options
// without generating the file.
std::string MailName(const GeneratorOptions &options, uint64_t index) {
  return MailNameOf(MakePerson(options, index));
}

void GeneratePeople(std::ostream &out, const GeneratorOptions &o) {
  std::string line;
  // Appends one field to line: in quotes when asked, then either the separator or, for the line's
  // last field, CR LF. Values are appended exactly as they are.
  auto field = [&](std::string_view value, bool last) {
    if (o.quote) line += '"';
    line += value;
    if (o.quote) line += '"';
    line += last ? std::string_view("\r\n") : std::string_view(&o.separator, 1);
  };
  // In the plain shape the city ends the line; in the other shapes AppendShapeFields ends it.
  const bool plain = o.shape == Shape::People;
  if (o.header) {
    line.clear();
    const std::array<std::string_view, 8> names = {"Fornavn", "Efternavn", "Afdeling", "Titel",
                                                   "Telefon", "Mail", "Adresse", "By"};
    for (size_t i = 0; i < names.size(); ++i) field(names[i], plain && i + 1 == names.size());
    // The shape's extra fields are counted by running AppendShapeFields for index 0 and naming
    // them Felt9, Felt10 and so on. Only the count and the last flag are used, so the header has
    // as many fields as the lines and ends where they end.
    int extra = 9;
    AppendShapeFields(o, 0, [&](std::string_view, bool last) {
      field("Felt" + std::to_string(extra++), last);
    });
    out << line;
  }
  for (uint64_t i = 0; i < o.lines; ++i) {
    const Person p = MakePerson(o, i);
    line.clear();
    if (o.shape == Shape::Names) field(GivenNames(o, i, p.first), false);
    else field(p.first, false);
    field(p.last, false);
    field(p.department, false);
    field(p.title, false);
    const std::string digits = std::to_string(p.phone);
    // For example, 23456789 becomes +45 23 45 67 89.
    field("+45 " + digits.substr(0, 2) + " " + digits.substr(2, 2) + " " + digits.substr(4, 2) +
              " " + digits.substr(6, 2),
          false);
    field(MailNameOf(p), false);
    field(std::string(p.street) + " " + std::to_string(p.houseNumber), false);
    field(p.city, plain);
    AppendShapeFields(o, i, field);
    out << line;
  }
}

}  // namespace murel::bench
