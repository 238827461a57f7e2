// Any bytes as a configuration file, down the editor's Open path and back out through
// Save: read and checked, the layout rebuilt (and mended) into the model, the document a
// save writes composed; that document opened and written again must come out the same,
// since a file the editor saved reopens to itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editor/project_file.h"
#include "editor/surface/layout_model.h"
#include "formats/error.h"

namespace {

using murel::editor::LayoutModel;
using murel::editor::ProjectData;

// Open then Save: the text of the document written. Throws murel::Error where Open
// refuses the file.
std::string OpenAndSave(std::string_view bytes, std::vector<std::string> &problems) {
  ProjectData project = murel::editor::ReadProjectText(bytes, "fuzz.cfg");
  const LayoutModel layout = LayoutModel::FromRecords(project.layout, &problems);
  project.layout = layout.Records();
  return murel::editor::ProjectDocument(project).ToText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  std::vector<std::string> problems;
  std::string first;
  try {
    first = OpenAndSave(bytes, problems);
  } catch (const murel::Error &) {
    return 0;  // refused with a message, as Open refuses it
  }
  (void)murel::editor::LayoutProblemsMessage(problems);
  std::vector<std::string> again;
  std::string second;
  try {
    second = OpenAndSave(first, again);
  } catch (const murel::Error &e) {
    std::fprintf(stderr, "a saved file does not open: %s\n", e.what());
    std::abort();
  }
  if (second != first || !again.empty()) {
    std::fprintf(stderr, "a saved file reopens differently (%zu problems)\n--- saved\n%s\n--- again\n%s\n",
                 again.size(), first.c_str(), second.c_str());
    std::abort();
  }
  return 0;
}
