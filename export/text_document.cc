// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/appendix.h"
#include "export/screen_notes.h"
#include "export/text_wrap.h"

namespace zorvan {

namespace {

// The title is set between its bars without wrapping, so it has to be short.
std::string Banner(const std::string& title) { return "════ " + title + " ════\n"; }

// Only the line ends are control bytes in the document: any other (none is expected) becomes a
// blank.
std::string WithoutControls(std::string text) {
  for (char& c : text) {
    // The byte is compared unsigned: where char is signed, the bytes of accented letters and bars
    // are negative and would pass for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) c = ' ';
  }
  return text;
}

}  // namespace

std::string AppendixText(const std::vector<Screen>& screens, const std::vector<BookPage>& pages) {
  std::string text = "\n" + Banner("Les écrans de la lecture");
  const std::size_t count = screens.size();
  const std::vector<std::vector<CharacterNote>> characters = CharactersOfScreens(screens);
  // characters runs parallel to screens, so the same index serves both.
  for (std::size_t i = 0; i < count; ++i) {
    const Screen& screen = screens[i];
    const bool graphics = screen.mode == kGraphicsMode;
    text += "\n" + Banner("Écran " + std::to_string(i + 1) + " sur " + std::to_string(count) +
                          (graphics ? " (graphique)" : ""));
    // Rows go in unwrapped, since wrapping would squeeze the runs of blanks that keep the screen's
    // layout.
    for (const std::string& row : TrimmedRowsOf(screen)) text += row + "\n";
    for (const CharacterNote& note : characters[i]) {
      // A note's later lines are indented further than its first, so each note stands out in the
      // list.
      text += "\n" + WrapColumns(note.character + "  " + note.words, 78, "  ", "      ");
      for (const std::string& row : FigureRows(note.lines)) text += "     " + row + "\n";
    }
  }
  for (const BookPage& page : pages) {
    text += "\n" + Banner("Le Livre, page " + std::to_string(page.number));
    for (const std::string& row : page.rows) text += row + "\n";
  }
  // Done once over the finished text, so that rows, notes and book pages are all covered.
  return WithoutControls(std::move(text));
}

}  // namespace zorvan
