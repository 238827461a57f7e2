#pragma once
// A small detail-card world for tests: layout records written token by token, the
// attribute table, a few record lines and the scripted dialogs and link opener.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Client/card/card_window.h"
#include "Client/card/detail_card.h"
#include "formats/data_file.h"
#include "formats/layout_records.h"
#include "tests/common/scripted_dialogs.h"

namespace murel::test {

// t1§t2§...§tk§§
inline std::string Record(std::initializer_list<std::string_view> tokens) {
  std::string record;
  for (std::string_view token : tokens) {
    record += token;
    record += kSectionSign;
  }
  record += kSectionSign;
  return record;
}

// Head record: width, height, next object id, caption Value, DataField, Frame.
inline std::string Head(std::string_view width, std::string_view height,
                        std::string_view nextId = "50", std::string_view value = "Card",
                        std::string_view dataField = "FALSE", std::string_view frame = "FALSE") {
  return Record({"DETAILVIEW", "SELF", width, height, nextId, value, dataField, frame, ""});
}

// Object record: name, parent, kind, top, left, width, height, Value, DataField, Frame,
// PageIndex, DefaultImageName.
inline std::string Object(std::string_view name, std::string_view parent, std::string_view kind,
                          std::string_view top, std::string_view left, std::string_view width,
                          std::string_view height, std::string_view value = "",
                          std::string_view dataField = "FALSE", std::string_view frame = "FALSE",
                          std::string_view pageIndex = "0", std::string_view defaultImage = "") {
  return Record({name, parent, kind, top, left, width, height, value, dataField, frame,
                 pageIndex, defaultImage});
}

struct CardWorld {
  std::vector<std::string> layout;
  std::vector<FieldDef> attributes = std::vector<FieldDef>(51);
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
