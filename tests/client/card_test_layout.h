#pragma once
// A small detail-card world for tests: the layout records, the attribute table, a few
// record lines and the scripted dialogs and link opener.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/card/card_builder.h"
#include "Client/card/detail_card.h"
#include "formats/data_file.h"
#include "formats/layout_records.h"
#include "tests/common/layout_builders.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::test {

struct CardWorld {
  std::vector<std::string> layout;
  client::AttributeTable attributes = {{0, FieldDef{}}};
  LineList lines = LineList::FromText("Ann;Berg;Sales;ann\nBo;Holm;R&D;bo@else.dk\nCy;;;\n");
  ScriptedDialogs dialogs;
  RecordingUrlOpener opener;

  client::CardEnvironment Environment() {
    client::CardEnvironment env;
    env.layout = &layout;
    env.attributes = &attributes;
    env.lines = &lines;
    env.separator = ";";
    env.mailDomain = "@example.dk";
    env.dialogs = &dialogs;
    env.urlOpener = &opener;
    return env;
  }

  std::unique_ptr<client::CardWindow> Build(int32_t record = 0) {
    return client::BuildCard(nullptr, Environment(), record);
  }
};

}  // namespace murel::test
