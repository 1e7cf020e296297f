// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/help_card.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"
#include "console/screen_text.h"

namespace zorvan {
namespace {

// Draws the console's own cards, help and the quit question, over whatever a program has on the
// screen, and tells which keys call for them. DrawHelpCard asks ProgramKeyLines for the lines that
// suit the program, the kind of wait and the screen's mode, adds the keys that work everywhere and
// hands all to DrawCard, which DrawQuitQuestion uses too. Texts are UTF-8 in the source and become
// code page 437 before they are drawn, one byte to a cell. Nothing here keeps what lay under a
// card, so a caller that wants it back must save the screen first.
enum class Modes { kAny, kText, kGraphics };

// One set of key lines, shown when program, wait and mode all fit. A line has room for 63
// characters: the card is 66 wide inside its frame, and three blanks go before the text.
struct ProgramKeys {
  std::string_view program;
  WaitKind wait;
  std::array<const char*, 3> lines;  // UTF-8, nullptr past the last
  Modes modes = Modes::kAny;
};

// Every entry that fits adds its lines, in this order. Two entries for the same program and wait
// therefore need different modes, as MELUSOR's have, or both would show.
constexpr std::array kProgramKeys = {
    ProgramKeys{"VORANDE",
                WaitKind::kKey,
                {"Une touche abrège l'animation de l'écran de titre ;",
                 "trois touches à la suite mènent droit au menu.", nullptr}},
    ProgramKeys{"MELUSOR",
                WaitKind::kKey,
                {"1 : nouveau tirage      2 : revoir le précédent",
                 "3 : étudier un hexagramme particulier      4 : quitter", nullptr},
                Modes::kText},
    ProgramKeys{"MELUSOR",
                WaitKind::kKey,
                {"Une touche met fin au Zorvan : au revoir.", nullptr, nullptr},
                Modes::kGraphics},
    ProgramKeys{"PALVIN1",
                WaitKind::kKey,
                {"O : changer de méthode de tirage (0 à 3 pour la choisir) ;",
                 "pendant le tirage, une touche pour chacun des six traits ;",
                 "ailleurs, une touche poursuit."}},
    ProgramKeys{"PALVIN1",
                WaitKind::kTyping,
                {"Tapez votre question (70 caractères au plus), puis Entrée.",
                 "Retour arrière efface le dernier caractère, Échap la ligne.", nullptr}},
    ProgramKeys{"DAVRIN1",
                WaitKind::kKey,
                {"PgPréc / PgSuiv : feuilleter les tirages du carnet ;",
                 "O : la méthode du nombre du changement ;", "ailleurs, une touche poursuit."}},
    ProgramKeys{"BASTIK2",
                WaitKind::kTyping,
                {"Pour chaque trait, de bas en haut : 0 yin, 1 yang,",
                 "O yin muable, I yang muable ; puis Entrée.", nullptr}},
    ProgramKeys{
        "BASTIK2",
        WaitKind::kKey,
        {"O : la méthode du nombre du changement ;", "ailleurs, une touche poursuit.", nullptr}},
    ProgramKeys{"LUMERA1",
                WaitKind::kKey,
                {"Une touche passe à l'écran suivant de la lecture.", nullptr, nullptr}},
    ProgramKeys{"LUMERA2",
                WaitKind::kKey,
                {"Une touche passe à l'écran suivant de la lecture ;",
                 "après le dernier, le menu revient.", nullptr}},
};

// Rows and columns count from 1, so the card takes columns 7 to 74.
constexpr int kCardTop = 3;
constexpr int kCardLeft = 7;
constexpr int kCardWidth = 68;                              // with its frame
constexpr std::uint8_t kCardColours = AttributeOf(15, 1);   // bright white on blue
constexpr std::uint8_t kTitleColours = AttributeOf(14, 1);  // yellow on blue

struct CardLine {
  std::string cp437;
  std::uint8_t attr = kCardColours;
};

// Sets the screen's current colours from attr and leaves them so: 0x1E gives foreground 14 and
// background 1. The top bit of attr is dropped. Text that would pass the last column is cut there
// instead of going on to the next row.
void Put(Screen& screen, int row, int column, std::string_view cp437, std::uint8_t attr) {
  screen.foreground = attr & 15;
  screen.background = (attr >> 4) & 7;
  for (const char c : cp437) {
    if (column > kTextColumns) break;
    PutByteAt(screen, row, column++, static_cast<std::uint8_t>(c));
  }
}

// A framed box of lines from row top, its inside cleared; what was under it forgets its glyphs.
void DrawCard(Screen& screen, int top, const std::vector<CardLine>& lines) {
  const int inner = kCardWidth - 2;
  const int bottom = top + static_cast<int>(lines.size()) + 1;
  // Glyphs are placed in pixels and the card in cells counted from 1, so each glyph's edges are
  // turned into rows and columns first. The - 1 takes the last pixel it covers: with cells 16
  // pixels high, a glyph of height 24 at y 16 ends at pixel 39 and covers rows 2 and 3. A glyph
  // the card touches even in part is forgotten whole, since its text can no longer be read there.
  std::erase_if(screen.glyphs, [&](const GlyphText& g) {
    const int first_row = g.y / kCellHeight + 1;
    const int last_row = (g.y + g.height - 1) / kCellHeight + 1;
    const int first_column = g.x / kCellWidth + 1;
    const int last_column = (g.x + g.width - 1) / kCellWidth + 1;
    return last_row >= top && first_row <= bottom && last_column >= kCardLeft &&
           first_column < kCardLeft + kCardWidth;
  });
  const std::string rule(static_cast<std::size_t>(inner), '\xCD');       // ═
  Put(screen, top, kCardLeft, "\xC9" + rule + "\xBB", kCardColours);     // ╔ ╗
  Put(screen, bottom, kCardLeft, "\xC8" + rule + "\xBC", kCardColours);  // ╚ ╝
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string text = " " + lines[i].cp437;
    // Does two things: the blanks added clear the inside of the card up to the right frame, and a
    // text that is too long is cut before it could reach that frame.
    text.resize(static_cast<std::size_t>(inner), ' ');
    const int row = top + 1 + static_cast<int>(i);
    Put(screen, row, kCardLeft, "\xBA", kCardColours);  // ║
    Put(screen, row, kCardLeft + 1, text, lines[i].attr);
    Put(screen, row, kCardLeft + kCardWidth - 1, "\xBA", kCardColours);
  }
}

std::string Cp437(std::string_view utf8) { return Cp437FromUtf8(utf8); }

}  // namespace

ConsoleKey ConsoleKeyOf(std::string_view key) {
  if (key == kHelpKey) return ConsoleKey::kHelp;
  if (key == kQuitKey) return ConsoleKey::kQuit;
  return ConsoleKey::kNone;
}

std::vector<std::string> ProgramKeyLines(std::string_view program, WaitKind wait, int mode) {
  std::vector<std::string> lines;
  // Whatever is not the graphics mode counts as text.
  const Modes modes = mode == kGraphicsMode ? Modes::kGraphics : Modes::kText;
  for (const ProgramKeys& keys : kProgramKeys) {
    if (keys.program != program || keys.wait != wait) continue;
    if (keys.modes != Modes::kAny && keys.modes != modes) continue;
    for (const char* line : keys.lines) {
      if (line != nullptr) lines.push_back(Cp437(line));
    }
  }
  // So that the card has something to say for a program, or a kind of wait, that the table does
  // not list.
  if (lines.empty()) {
    lines.push_back(Cp437(wait == WaitKind::kTyping ? "Tapez votre réponse, puis Entrée."
                                                    : "Une touche poursuit."));
  }
  return lines;
}

void DrawHelpCard(Screen& screen, std::string_view program, WaitKind wait) {
  std::vector<CardLine> lines;
  lines.push_back({Cp437("AIDE DU ZORVAN"), kTitleColours});
  lines.push_back({""});
  lines.push_back({Cp437("Sur cet écran :"), kTitleColours});
  // With at most three lines from the table for one wait and mode, the card has 16 lines at most,
  // and its lower frame falls on row 3 + 16 + 1 = 20. A longer text here moves that frame down,
  // and DrawCard does not check that it stays on the screen.
  for (std::string& line : ProgramKeyLines(program, wait, screen.mode)) {
    lines.push_back({"  " + line});
  }
  lines.push_back({""});
  lines.push_back({Cp437("Les touches de la console, partout :"), kTitleColours});
  lines.push_back({Cp437("  F1           cette aide")});
  lines.push_back({Cp437("  Ctrl+Q       quitter le Zorvan (après confirmation)")});
  lines.push_back({Cp437("  Alt+Entrée   plein écran et retour (dans la fenêtre)")});
  lines.push_back({""});
  lines.push_back(
      {Cp437("Pour sortir : Ctrl+Q, ou 4 au menu ; fermer la fenêtre,"), kTitleColours});
  lines.push_back({Cp437("  ou Ctrl+C dans le terminal.")});
  lines.push_back({""});
  lines.push_back({Cp437("Une touche ferme cette aide ; le programme reprend où il était.")});
  DrawCard(screen, kCardTop, lines);
}

// Four lines from row 10 put the lower frame on row 15. The two blank ones are there for space
// around the question.
void DrawQuitQuestion(Screen& screen) {
  DrawCard(screen, 10,
           {{""},
            {Cp437("Quitter le Zorvan ? (O/N)"), kTitleColours},
            {Cp437("O quitte ; une autre touche revient où vous étiez.")},
            {""}});
}

// Any other key, an empty one included, counts as no, so that a stray key does not end the
// session.
bool IsYes(std::string_view key) { return key == "O" || key == "o"; }

}  // namespace zorvan
