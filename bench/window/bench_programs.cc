// SPDX-License-Identifier: GPL-3.0-or-later
// The programs the benchmark runs through the `zorvan` command's own code in the window,
// beside the suite's menu:
//   BLINK   a menu-like text screen with a blinking line, waiting for a key by polling
//   TYPING  the same, typing a line (the cursor blinks)
#include "app/command.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

void Menu(Console& console, bool blinking) {
  console.SetScreenMode(kTextMode);
  console.SetColor(std::nullopt, 1);
  console.ClearScreen();
  console.Locate(2, 20);
  console.PrintText("  BIENVENUE AU ZORVAN DIVINATOIRE "_dos, End::kNewline);
  for (int choice = 1; choice <= 4; ++choice) {
    console.Locate(9 + 2 * choice, 20);
    console.PrintText(" ( " + std::to_string(choice) + " ) .....  Choix", End::kNewline);
  }
  if (blinking) {
    console.SetColor(21, std::nullopt);
    console.Locate(23, 60);
    console.PrintText("=> 1 TOUCHE", End::kNewline);
    console.SetColor(7, std::nullopt);
  }
}

void RunBlink(Console& console) {
  Menu(console, true);
  while (console.ReadKey().empty()) {
  }
}

void RunTyping(Console& console) {
  Menu(console, false);
  console.Locate(22, 10);
  console.InputLine("");
}

}  // namespace
}  // namespace zorvan

int main(int argc, char** argv) {
  zorvan::ProgramRegistry registry;
  registry.Add("BLINK", zorvan::RunBlink);
  registry.Add("TYPING", zorvan::RunTyping);
  return zorvan::RunZorvanCommand(argc, argv, registry);
}
