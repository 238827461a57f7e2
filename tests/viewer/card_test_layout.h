#pragma once
// A small detail-card world for tests: the layout records, the attribute table, a few
// record lines and the scripted dialogs and link opener.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/card/card_builder.h"
#include "viewer/card/detail_card.h"
#include "formats/data_file.h"
#include "formats/layout_records.h"
#include "tests/common/layout_builders.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::test {

struct CardWorld {
  std::vector<std::string> layout;
  viewer::AttributeTable attributes = {{0, FieldDef{}}};
  LineList lines = LineList::FromText("Ann;Berg;Sales;ann\nBo;Holm;R&D;bo@else.dk\nCy;;;\n");
  ScriptedDialogs dialogs;
  RecordingUrlOpener opener;

  viewer::CardEnvironment Environment() {
    viewer::CardEnvironment env;
    env.layout = &layout;
    env.attributes = &attributes;
    env.lines = &lines;
    env.separator = ";";
    env.mailDomain = "@example.dk";
    env.dialogs = &dialogs;
    env.urlOpener = &opener;
    return env;
  }

  std::unique_ptr<viewer::CardWindow> Build(int32_t record = 0) {
    return viewer::BuildCard(nullptr, Environment(), record);
  }
};

}  // namespace murel::test
