// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/testapp/test_programs.h"

#include "console/lines.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

// A two-byte key that starts with a zero byte is shown by its second byte, so {0, 72} gives
// "0+72"; the cast keeps bytes above 127 from printing as negative where char is signed. Other
// keys, the empty one included, come back unchanged.
std::string KeyName(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0')
    return "0+" + std::to_string(static_cast<unsigned char>(key[1]));
  return key;
}

void FirstScreen(Console& console) {
  console.SetScreenMode(kTextMode);
  console.SetColor(7, 1);
  console.ClearScreen();
  console.Locate(2, 3);
  console.PrintText("Zorvan: écran d'essai"_dos, End::kNewline);
  console.SetColor(14, 1);
  console.Locate(4, 3);
  console.PrintText("╔════════╗"_dos, End::kNewline);
  console.Locate(5, 3);
  console.PrintText("║ boîte  ║"_dos, End::kNewline);
  console.Locate(6, 3);
  console.PrintText("╚════════╝"_dos, End::kNewline);
  console.SetColor(21, 1);
  console.Locate(8, 3);
  console.PrintText("clignote", End::kNewline);
  console.Locate(10, 3);
  for (int colour = 0; colour < 16; ++colour) {
    // Background 1 would hide colour 1, so that one block is drawn on 0.
    console.SetColor(colour, colour == 1 ? 0 : 1);
    console.PrintText("██"_dos, End::kStay);
  }
  console.Locate(11, 3);
  for (int background = 0; background < 8; ++background) {
    console.SetColor(15, background);
    console.PrintText(" " + std::to_string(background) + " ", End::kStay);
  }
  console.SetColor(7, 1);
  console.Locate(13, 3);
  console.PrintText("Une touche:", End::kStay);
  console.WaitKeys(1);
  std::string key;
  // An empty string means no key yet; the loop has no limit and spins until one arrives.
  while ((key = console.ReadKey()).empty()) {
  }
  console.Locate(13, 3);
  console.PrintText("Touche lue: " + KeyName(key), End::kNewline);
  console.Locate(15, 3);
  console.PrintText("Question? ", End::kStay);
  const std::string question = console.InputLine("");
  console.Locate(16, 3);
  console.PrintText("Lu: " + question, End::kNewline);

  console.OpenTextFile("essai.txt", 1, FileMode::kOutput);
  // SecondScreen reads these three items back in this order.
  console.WriteText(1, {question, console.DateText(), console.TimeText()});
  console.CloseFile(1);
  console.PlayTone(523, 0);
  console.PlayNotes("O0L2CP1");
  console.Pause(0.5);

  HandoverRecord& record = console.Record();
  // Set before the two digit fields, which are derived from it.
  record.LineCodes = "I10O01";
  record.PrimaryDigits = PrimaryDigitsOf(record.LineCodes);
  record.MutatedDigits = MutatedDigitsOf(record.LineCodes);
  record.MethodFlag = 1;
  record.ChangeNumber = 25;
  record.MutableCount = 2;
  // Without the kept record, LineCodes would be empty at the restart and the first screen would
  // repeat.
  console.HandOver("testprog", Keep::kYes);
}

void SecondScreen(Console& console) {
  console.SetScreenMode(kGraphicsMode);
  console.DrawLine(39, 0, 599, 349, 2, kSolidStyle, LineKind::kBox);
  console.DrawLine(100, 150, 300, 250, 4, kSolidStyle, LineKind::kFilledBox);
  // The pattern 0xF0F0 is four bits on, four off, twice over: a dashed line.
  console.DrawLine(320, 150, 560, 250, 14, 0xF0F0, LineKind::kLine);
  console.SetColor(15);
  console.Locate(2, 10);
  console.PrintText("Mode graphique: " + console.Record().LineCodes, End::kNewline);
  // FirstScreen wrote this as essai.txt, so the lookup has to ignore case.
  console.OpenTextFile("ESSAI.TXT", 2, FileMode::kInput);
  std::string question, date, time;
  console.ReadItem(2, question);
  console.ReadItem(2, date);
  console.ReadItem(2, time);
  console.CloseFile(2);
  console.Locate(4, 10);
  console.PrintText("Question: " + question + "  " + date + " " + time, End::kNewline);
  console.WaitKeys(1);
  console.EndProgram();
}

// An empty LineCodes marks a fresh start; after the hand-over it holds "I10O01" and FirstScreen is
// skipped.
void RunTestProgram(Console& console) {
  if (console.Record().LineCodes.empty()) FirstScreen(console);
  SecondScreen(console);
}

void RunFailingProgram(Console& console) {
  console.ClearScreen();
  console.PrintText("Avant l'erreur", End::kNewline);
  // Opening for input needs an existing file, where kOutput in FirstScreen creates one.
  console.OpenTextFile("absent.dat", 1, FileMode::kInput);
}

}  // namespace

void RegisterTestPrograms(ProgramRegistry& registry) {
  registry.Add("TESTPROG", RunTestProgram);
  registry.Add("FAILPROG", RunFailingProgram);
}

}  // namespace zorvan
