// murel-query: the viewer's search from the command line, on the same search code.
//
//   murel-query --config FILE [--data FILE] [--search TEXT | --batch] [--filter K=TEXT]...
//               [--sort K] [--distinct K]
//   murel-query --help | --version
//
// K is the number k of the visible column (FILTERk, SORTORDERk). Arguments and standard
// input are UTF-8; output is UTF-8.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "viewer/core/data_set.h"
#include "viewer/search/search_engine.h"
#include "viewer/search/status_format.h"
#include "viewer/startup/viewer_config.h"
#include "viewer/startup/viewer_startup.h"
#include "formats/config.h"
#include "formats/error.h"
#include "formats/text.h"
#include "platform/large_buffers.h"
#include "platform/network_path.h"
#include "platform/qt_text.h"

namespace {

using murel::viewer::SearchEngine;

constexpr const char *kUsage =
    "usage: murel-query --config FILE [--data FILE] [--search TEXT | --batch]\n"
    "                   [--filter K=TEXT]... [--sort K] [--distinct K]\n"
    "       murel-query --help | --version\n";

constexpr const char *kHelp =
    "Runs the Murel viewer's search on a configuration file and its data file, without\n"
    "copying anything.\n"
    "\n"
    "Options:\n"
    "  --config FILE     the configuration file the editor saved (required)\n"
    "  --data FILE       the data file; default: [Global] DataFile of the configuration,\n"
    "                    relative to the working folder; a \\\\host\\share\\path is opened\n"
    "                    through the local mount point of that share\n"
    "  --search TEXT     free-text search: a line matches when it holds every word\n"
    "  --batch           read one search text per line from standard input and print a\n"
    "                    block per search, each followed by an empty line\n"
    "  --filter K=TEXT   keep the lines whose value in visible column K holds TEXT\n"
    "                    (may be repeated)\n"
    "  --sort K          sort the rows by visible column K (default 0)\n"
    "  --distinct K      print the drop-down items of visible column K instead\n"
    "  --help            print this help and end\n"
    "  --version         print the version and end\n"
    "\n"
    "K counts the visible columns from 0, as the viewer's filter boxes do.\n"
    "\n"
    "Output: one line per result row (record number, a tab, the row's cells separated by\n"
    "tabs), then the status text of the configuration (\"Found N matches in M entries.\").\n"
    "Arguments and standard input are UTF-8; output is UTF-8.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or the status format is\n"
    "invalid (the message names the path that failed, as resolved), 2 for a usage error.\n";

struct Options {
  std::string config;
  std::optional<std::string> data;
  std::optional<std::string> search;
  bool batch = false;
  std::map<int, std::string> filters;  // visible column -> text (UTF-8)
  int sort = 0;
  std::optional<int> distinct;
};

[[noreturn]] void UsageError(const std::string &message) {
  std::cerr << "murel-query: " << message << "\n" << kUsage;
  std::exit(2);
}

int ColumnNumber(const std::string &text, const char *what) {
  const auto value = murel::ParseInteger(text);
  if (!value || *value < 0 || text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    UsageError(std::string(what) + " needs a column number, not '" + text + "'");
  return *value;
}

Options ParseArguments(int argc, char **argv) {
  Options o;
  bool haveConfig = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--config") {
      o.config = value();
      haveConfig = true;
    } else if (arg == "--data") {
      o.data = value();
    } else if (arg == "--search") {
      o.search = value();
    } else if (arg == "--batch") {
      o.batch = true;
    } else if (arg == "--filter") {
      const std::string f = value();
      const size_t eq = f.find('=');
      if (eq == std::string::npos) UsageError("--filter needs K=TEXT");
      o.filters[ColumnNumber(f.substr(0, eq), "--filter")] = f.substr(eq + 1);
    } else if (arg == "--sort") {
      o.sort = ColumnNumber(value(), "--sort");
    } else if (arg == "--distinct") {
      o.distinct = ColumnNumber(value(), "--distinct");
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << "\n" << kHelp;
      std::exit(0);
    } else if (arg == "--version") {
      std::cout << "murel-query " MUREL_VERSION "\n";
      std::exit(0);
    } else {
      UsageError("unknown argument '" + arg + "'");
    }
  }
  if (!haveConfig) UsageError("--config is required");
  if (o.batch && o.search) UsageError("--search and --batch exclude each other");
  return o;
}

// The whole configuration file; an error when it cannot be opened or read (no access, a
// read error), where the viewer's own reading would fall back to defaults.
std::string ReadConfigFile(const std::string &path) {
  const auto cannotOpen = [&] { return murel::Error("Cannot open file " + murel::Utf8ToCp1252(path)); };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw cannotOpen();
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw cannotOpen();
    }
    if (n == 0) break;
    text.append(buffer, size_t(n));
  }
  ::close(fd);
  return text;
}

// Output collected in one buffer and written in large pieces. A write that fails (a full
// disk, /dev/full, a closed pipe) ends the run with an error: the output is incomplete.
// Rows are appended through a write pointer with room made once per piece (printing a
// large result byte by byte through the string's own growth checks cost more than the
// search).
class Output {
 public:
  Output() : buffer_(kFlushBytes + (size_t(1) << 16), '\0') {}
  ~Output() {
    if (!error_) Write();
  }
  void Text(std::string_view cp1252) {
    // Windows-1252 takes at most three bytes of UTF-8 a character.
    char *out = Room(cp1252.size() * 3);
    const auto *in = reinterpret_cast<const unsigned char *>(cp1252.data());
    const auto *end = in + cp1252.size();
    while (in < end) {
      // Runs of ASCII (nearly everything in an export) are copied eight bytes at a time.
      while (end - in >= 8) {
        uint64_t word;
        std::memcpy(&word, in, 8);
        if (word & 0x8080808080808080ull) break;
        std::memcpy(out, &word, 8);
        in += 8;
        out += 8;
      }
      if (in == end) break;
      const unsigned char b = *in++;
      if (b < 0x80) {
        *out++ = char(b);
        continue;
      }
      const char32_t c = murel::Cp1252ToUnicode(b);
      if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
      } else {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
      }
      *out++ = char(0x80 | (c & 0x3F));
    }
    used_ = size_t(out - buffer_.data());
  }
  void Raw(std::string_view ascii) {
    std::memcpy(Room(ascii.size()), ascii.data(), ascii.size());
    used_ += ascii.size();
  }
  void Char(char c) { *Room(1) = c, ++used_; }
  void Number(uint32_t n) {
    char *out = Room(16);
    used_ = size_t(std::to_chars(out, out + 16, n).ptr - buffer_.data());
  }
  void MaybeFlush() {
    if (used_ >= kFlushBytes) Flush();
  }
  // Writes what is collected; throws when the output cannot take it.
  void Flush() {
    Write();
    if (error_) {
      throw murel::Error("Cannot write the output: " + std::string(std::strerror(error_)));
    }
  }

 private:
  static constexpr size_t kFlushBytes = size_t(1) << 20;

  // Where `bytes` more bytes may be written (the buffer grows for a very long piece).
  char *Room(size_t bytes) {
    if (buffer_.size() - used_ < bytes) buffer_.resize(std::max(buffer_.size() * 2, used_ + bytes));
    return buffer_.data() + used_;
  }

  void Write() {
    size_t done = 0;
    while (!error_ && done < used_) {
      const ssize_t n = write(STDOUT_FILENO, buffer_.data() + done, used_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) error_ = n < 0 ? errno : EIO;
      else done += size_t(n);
    }
    used_ = 0;
  }

  std::string buffer_;
  size_t used_ = 0;
  int error_ = 0;
};

// Runs one search as the viewer does and prints its block; false when the status format
// failed (the rows are printed, then the message).
bool RunOne(const SearchEngine &engine, const murel::viewer::ViewerConfig &config,
            std::string_view searchText, const std::vector<std::string> &filterTexts, int sortEntry,
            Output &out) {
  auto rows = engine.Search(searchText, filterTexts);
  if (!rows) return true;
  engine.Sort(*rows, sortEntry);
  std::vector<std::string_view> cells;
  const murel::LineList &lines = engine.Lines();
  for (size_t i = 0; i < rows->size(); ++i) {
    // Sorted rows lie far apart in the buffer: fetch the line arrays' entries of a row
    // sixteen ahead, and the line of a row eight ahead (its start is fetched by then).
    if (i + 16 < rows->size()) {
      __builtin_prefetch(&lines.Starts()[(*rows)[i + 16]]);
      __builtin_prefetch(&lines.Lengths()[(*rows)[i + 16]]);
    }
    if (i + 8 < rows->size()) __builtin_prefetch(lines.Data() + lines.Start((*rows)[i + 8]));
    const uint32_t record = (*rows)[i];
    out.Number(record);
    engine.RowCells(record, config.visibleEntries, cells);
    for (std::string_view cell : cells) {
      out.Char('\t');
      out.Text(cell);
    }
    out.Char('\n');
    out.MaybeFlush();
  }
  try {
    out.Text(murel::viewer::FormatStatus(config.statusFormat, int32_t(rows->size()),
                                         int32_t(engine.Lines().size())));
    out.Char('\n');
  } catch (const murel::Error &e) {
    out.Flush();
    std::cerr << murel::Cp1252ToUtf8(e.what()) << "\n";
    return false;
  }
  return true;
}

int Run(const Options &o) {
  std::error_code ec;
  // Errors name the path as it was resolved: absolute, through the share's mount point.
  const std::string configPath = std::filesystem::absolute(o.config, ec).lexically_normal().string();
  if (!std::filesystem::is_regular_file(configPath, ec))
    throw murel::Error("Cannot open file " + murel::Utf8ToCp1252(configPath));
  const murel::IniFile ini = murel::IniFile::FromText(ReadConfigFile(configPath), configPath);
  std::string programDir = std::filesystem::absolute(o.config, ec).parent_path().string() + "/";
  const murel::viewer::ViewerConfig config =
      murel::viewer::ReadViewerConfig(ini, murel::Utf8ToCp1252(programDir));
  if (config.error) throw murel::Error(*config.error);

  const auto visibleCount = int(config.visibleEntries.size());
  auto entryOf = [&](int k, const char *what) {
    if (k >= visibleCount)
      UsageError(std::string(what) + " " + std::to_string(k) + ": there are " +
                 std::to_string(visibleCount) + " visible columns");
    return config.visibleEntries[size_t(k)];
  };
  std::vector<std::string> filterTexts(config.columns.size());
  for (const auto &[k, text] : o.filters)
    filterTexts[size_t(entryOf(k, "--filter"))] = murel::UpperCase(murel::Utf8ToCp1252(text));
  const int sortEntry = visibleCount == 0 ? -1 : entryOf(o.sort, "--sort");
  const int distinctEntry = o.distinct ? entryOf(*o.distinct, "--distinct") : -1;

  if (!o.data && config.dataFile.empty())
    throw murel::Error("No data file: [Global] DataFile is empty and --data is not given");
  const std::string dataPath = std::filesystem::absolute(
      o.data ? *o.data
             : murel::platform::LocalFilePath(murel::viewer::ResolveSettingPath(
                   config.dataFile,
                   [](const QString &path) { return murel::platform::LocalPathOfUniversal(path); })),
      ec).lexically_normal().string();
  if (!std::filesystem::is_regular_file(dataPath, ec))
    throw murel::Error("Cannot open file " + murel::Utf8ToCp1252(dataPath));
  // The viewer's data set over the file, without the search index (a query or a few run
  // once; the index pays only for a directory searched for long).
  murel::viewer::DataSetOptions options;
  options.indexedLines = std::numeric_limits<size_t>::max();
  const murel::viewer::DataSetPtr data = murel::viewer::MakeDataSet(
      config, murel::viewer::LoadViewerLines(dataPath, config), {}, options);
  const SearchEngine &engine = data->Engine();

  Output out;
  if (o.distinct) {
    const murel::viewer::DistinctList list =
        engine.DistinctItems(config.columns[size_t(distinctEntry)].Index);
    for (const std::string_view item : list.items) {
      out.Text(item);
      out.Char('\n');
      out.MaybeFlush();
    }
    out.Flush();
    return 0;
  }
  if (!o.batch) {
    const std::string text = o.search ? murel::Utf8ToCp1252(*o.search) : std::string();
    const bool ok = RunOne(engine, config, text, filterTexts, sortEntry, out);
    out.Flush();
    return ok ? 0 : 1;
  }
  bool ok = true;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ok = RunOne(engine, config, murel::Utf8ToCp1252(line), filterTexts, sortEntry, out) && ok;
    out.Char('\n');
    out.Flush();
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  std::ios::sync_with_stdio(false);
  murel::platform::GiveLargeBuffersBack();
  const Options options = ParseArguments(argc, argv);
  try {
    return Run(options);
  } catch (const murel::Error &e) {
    std::cerr << "murel-query: " << murel::Cp1252ToUtf8(e.what()) << "\n";
    return 1;
  } catch (const std::exception &e) {
    std::cerr << "murel-query: " << e.what() << "\n";
    return 1;
  }
}
