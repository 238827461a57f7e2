#pragma once
// A sample project for the editor's tests: layout records of every container kind and a
// configuration written by hand with other section and key spellings, key order and line
// ends than the editor's own.
#include <string>
#include <vector>

namespace murel::test {

// A head record and layout records of many kinds; "§" stands for the section sign.
inline std::vector<std::string> Layout() {
  std::vector<std::string> records = {
      "DETAILVIEW§SELF§700§320§40§1,2§TRUE§TRUE§§§",
      "OBJECT3§OBJECT1§*IMAGE§16§8§99§128§1§TRUE§TRUE§0§nophoto.bmp§§",
      "OBJECT1§DETAILVIEW§*GROUP§4§4§300§200§Person§FALSE§FALSE§0§§§",
      "OBJECT5§OBJECT4§*TABSHEET§0§0§100§100§Side 1§FALSE§FALSE§0§§§",
      "OBJECT6§OBJECT4§*TABSHEET§0§0§100§100§3,1§TRUE§FALSE§1§§§",
      "OBJECT4§DETAILVIEW§*PAGE§4§310§200§150§§FALSE§TRUE§0§§§",
      "OBJECT7§OBJECT5§*SBUTTON§8§8§23§22§5§TRUE§FALSE§0§§§",
      "OBJECT9§OBJECT8§*EDIT§4§4§120§21§2§TRUE§FALSE§0§§§",
      "OBJECT8§OBJECT6§*PANEL§8§8§150§60§§FALSE§FALSE§0§§§",
      "OBJECT39§DETAILVIEW§*LABEL§290§4§80§13§K\xF8" "benhavn \x80 5§FALSE§FALSE§0§§§",
  };
  for (std::string &r : records) {
    for (size_t at; (at = r.find("§")) != std::string::npos;) r.replace(at, 2, "\xA7");
  }
  return records;
}

// The same project written by hand: other section and key spellings and order, LF line
// ends, blanks around names.
inline std::string HandWritten() {
  std::string text =
      "[field2]\ncaption=Efternavn\nINDEX=2\nalignment=center\nvisible=false\n"
      "width=\ndropdown=TRUE\n"
      "[GLOBAL]\nfullsearch=S\xF8g &her\nSTATUSBAR=%d of %d\nfieldcount=3\n"
      "[global]\n ignoreline = 1 \nminimize=7\nmaildomain=@firma.dk\npicturedir=\\\\fs\\pics\n"
      "datafile=\\\\fs\\Import\\data.txt\ndetailsseperator='\nseperator=;\n"
      "[Field1]\nIndex=1\nCaption=Fornavn\nWidth=90\nVisible=True\nDropDown=False\nAlignment=Left\n"
      "[Design]\n";
  for (const std::string &r : Layout()) text += r + "=\n";
  return text;
}

}  // namespace murel::test
