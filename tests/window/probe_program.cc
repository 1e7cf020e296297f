// SPDX-License-Identifier: GPL-3.0-or-later
// A program for the window's tests and benchmark: a text screen with French letters, a
// blinking line and the code of each key pressed, a typed line, then a graphics screen.
//   PROBE  keys are shown until "q"; then a line is typed; then any key shows the graphics
//          screen; then any key ends the run.
//   IDLE   one text screen with a blinking line, waiting for a key by polling.
//   WRITE  opens session.dat for writing, writes a line and waits for a key with the file
//          still open; a key closes it.
//   STRIPES  the graphics screen with columns one pixel wide, white and black in turn, from
//          x = 100 to 539 and y = 100 to 249; any key ends the run.
//   SOUND  the cue of a trigram: a tone of 523 Hz for 0 ticks, then "O0L2CP1"; then a
//          tone of 523 Hz for 18.2 ticks (one second); then the end.
#include <string>

#include "app/command.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

void WaitForPolledKey(Console& console, std::string& key) {
  do {
    key = console.ReadKey();
  } while (key.empty());
}

void TitleScreen(Console& console) {
  console.SetScreenMode(kTextMode);
  console.SetColor(std::nullopt, 1);
  console.ClearScreen();
  console.Locate(2, 20);
  console.PrintText("  BIENVENUE AU ZORVAN DIVINATOIRE "_dos, End::kNewline);
  console.Locate(3, 20);
  console.PrintText("  ───────────────────────────── "_dos, End::kNewline);
  console.Locate(5, 10);
  console.PrintText("Étudier un hexagramme particulier : à, è, ç, ù, ô, ï"_dos, End::kNewline);
  console.SetColor(21, std::nullopt);
  console.Locate(7, 30);
  console.PrintText("=> 1 TOUCHE", End::kNewline);
  console.SetColor(7, std::nullopt);
  console.Locate(9, 1);
}

void RunProbe(Console& console) {
  TitleScreen(console);
  std::string key;
  for (;;) {
    WaitForPolledKey(console, key);
    if (key == "q") break;
    console.PrintText(" Touche :", End::kStay);
    for (unsigned char c : key) console.PrintNumber(c, End::kStay);
    console.PrintText("", End::kNewline);
  }
  console.Locate(20, 5);
  console.PrintText("Question : ", End::kStay);
  const std::string line = console.InputLine("");
  console.Locate(22, 5);
  console.PrintText("[" + line + "]", End::kNewline);
  console.WaitKeys(1);

  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  console.DrawLine(39, 0, 599, 340, 1, kSolidStyle, LineKind::kFilledBox);
  console.DrawLine(60, 20, 580, 320, 14, kSolidStyle, LineKind::kBox);
  console.DrawLine(60, 20, 580, 320, 12, 0xF0F0, LineKind::kLine);
  console.DrawLine(60, 320, 580, 20, 10, kSolidStyle, LineKind::kLine);
  console.Locate(23, 30);
  console.PrintText("FIN...Presser 1 Touche", End::kNewline);
  console.WaitKeys(1);
}

void RunIdle(Console& console) {
  TitleScreen(console);
  std::string key;
  WaitForPolledKey(console, key);
}

void RunWrite(Console& console) {
  TitleScreen(console);
  console.OpenTextFile("session.dat", 1, FileMode::kOutput);
  console.WriteText(1, {"I10O01", "01-02-2000 12:00:00", "nouveau"});
  std::string key;
  WaitForPolledKey(console, key);
  console.CloseFile(1);
}

void RunStripes(Console& console) {
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  for (int x = 100; x < 540; x += 2) {
    console.DrawLine(x, 100, x, 249, 15, kSolidStyle, LineKind::kLine);
  }
  std::string key;
  WaitForPolledKey(console, key);
}

void RunSound(Console& console) {
  TitleScreen(console);
  console.PlayTone(523, 0);
  console.PlayNotes("O0L2CP1");
  console.PlayTone(523, 18.2f);
}

}  // namespace
}  // namespace zorvan

int main(int argc, char** argv) {
  zorvan::ProgramRegistry registry;
  registry.Add("PROBE", zorvan::RunProbe);
  registry.Add("IDLE", zorvan::RunIdle);
  registry.Add("WRITE", zorvan::RunWrite);
  registry.Add("SOUND", zorvan::RunSound);
  registry.Add("STRIPES", zorvan::RunStripes);
  return zorvan::RunZorvanCommand(argc, argv, registry);
}
