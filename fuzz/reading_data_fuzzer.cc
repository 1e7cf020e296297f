// SPDX-License-Identifier: GPL-3.0-or-later
// A whole reading with one of its data files replaced by any bytes: the lookups read on as
// they are written to, or the run ends with a console error naming that file.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/lines.h"
#include "fuzz/suite_run.h"

namespace {

// The files the reading looks its texts up in.
const char* const kDataFiles[] = {
    "3330.Dat",  "3490.Dat",    "4950.dat",     "4960.Dat",     "4970.Dat",     "4980.Dat",
    "4990.Dat",  "5000.Dat",    "6200.dat",     "IMAGE.Dat",    "JUGMENT1.Dat", "JUGMENT2.Dat",
    "TORMA.Dat", "etymhex.Dat", "etymtrig.Dat", "etynomen.Dat", "nomentri.Dat"};

// Casts that reach every screen: no mutable line, one, several, all six.
const char* const kRecords[] = {
    R"("I10O01","010101","110001",0,0,0,0,0)", R"("111111","111111","111111",0,0,0,0,0)",
    R"("OOOOOO","111111","000000",0,0,0,0,0)", R"("10I010","100010","101010",0,0,0,0,0)",
    R"("I1O0I1","011001","111001",1,3,3,2,0)"};

// The two readings, and a menu that ends the run: what follows the reading is not tried here.
const zorvan::ProgramRegistry& ReadingRegistry() {
  static const zorvan::ProgramRegistry registry = [] {
    zorvan::ProgramRegistry programs;
    for (const char* name : {"LUMERA1", "LUMERA2"}) {
      programs.Add(name, zorvan::SuiteRegistry().Find(name));
    }
    programs.Add("MELUSOR", [](zorvan::Console& console) { console.EndProgram(); });
    return programs;
  }();
  return registry;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  const std::uint8_t choice = input.Byte();
  const std::string name = kDataFiles[choice % (sizeof kDataFiles / sizeof kDataFiles[0])];
  const char* program = (choice & 0x80) ? "LUMERA2" : "LUMERA1";
  const std::uint8_t cast = input.Byte();
  const auto record =
      zorvan::ParseRecordText(kRecords[cast % (sizeof kRecords / sizeof kRecords[0])]);
  if (!record) std::abort();
  zorvan::ClearFuzzFolder();
  zorvan::WriteFuzzFile(name, input.Rest());
  // A key for every screen and some to spare.
  std::vector<zorvan::ScriptedKey> keys(40, zorvan::ScriptedKey{"\r"});
  const auto run =
      zorvan::RunWholeSuite(program, *record, keys, zorvan::FuzzFolder(), ReadingRegistry());
  switch (run.outcome.exit_status) {
    case 0:
    case 3:
      break;
    case 2:
      if (Lower(run.outcome.error_message).find(Lower(name)) == std::string::npos) std::abort();
      break;
    default:
      std::abort();
  }
  return 0;
}
