// SPDX-License-Identifier: GPL-3.0-or-later
// MELUSOR: the menu screen, its choices, the redraw on any other key and the farewell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/melusor.h"
#include "tests/construction/program_run.h"

namespace zorvan {
namespace {

using testing::Cells;
using testing::Cursor;
using testing::EventNames;
using testing::GlyphStandsAt;
using testing::RecordOf;
using testing::RunZorvan;
using testing::ScreenOf;
using testing::ScreensOf;
using testing::TrimmedRows;
using Strings = std::vector<std::string>;

// Types keys into the program MELUSOR and checks what it draws and where it goes next. Most tests
// go through RunZorvan and read the screens and hand-overs from its trace, while the farewell's
// ornaments are looked up on a Screen captured in this process. The rows below are the menu text
// that several tests compare with. Each test needs a fresh folder that holds the start fonts
// before the program runs.
const std::vector<std::string>& MenuRows() {
  static const std::vector<std::string> rows = ScreenOf({
      {2, "                     BIENVENUE AU ZORVAN DIVINATOIRE"},
      {3, "                     ───────────────────────────────"},
      {6, "                                   MENU :"},
      {7, "                                   ────"},
      {11, "                    ( 1 ) .....  Nouveau tirage"},
      {13, "                    ( 2 ) .....  Revoir le précédent"},
      {15, "                    ( 3 ) .....  Étudier un hexagramme particulier"},
      {17, "                    ( 4 ) .....  Quitter ce programme"},
      {22, "          ( Entrez au clavier le numéro correspondant à votre choix )"},
  });
  return rows;
}

// GoogleTest builds a new fixture for each test, so each gets its own folder; dir_ is set before
// SetUp writes the fonts into it.
class Menu : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteStartFonts(dir_); }
  std::filesystem::path dir_ = testing::FreshFolder();
};

TEST_F(Menu, EachChoiceHandsOverWithoutTheRecord) {
  const std::vector<std::pair<std::string, std::string>> choices = {
      {"1", "PALVIN1"}, {"2", "DAVRIN1"}, {"3", "BASTIK2"}};
  for (const auto& [key, program] : choices) {
    SCOPED_TRACE(key);
    const auto run = RunZorvan(dir_, key, "MELUSOR");
    const auto handovers = testing::EventsOf(run.trace, "handover");
    // Stops here unless there is exactly one hand-over, since the lines below index the first.
    ASSERT_EQ(handovers.size(), 1u) << run.result.err;
    EXPECT_EQ(handovers[0]["to"].String(), program);
    EXPECT_FALSE(handovers[0]["keep"].Bool());
    // Equality with a default-built record shows that the menu passes no values on.
    EXPECT_EQ(RecordOf(handovers[0]), HandoverRecord{});

    const auto screens = ScreensOf(run.trace, "MELUSOR");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0]["mode"].Number(), 0);
    EXPECT_EQ(TrimmedRows(screens[0]), MenuRows());
    // Row and column count from 1. The title starts at column 22, so 34 cells from column 20 are
    // two blanks, its 31 characters and one blank.
    EXPECT_EQ(Cells(screens[0], 2, 20, 34), "  BIENVENUE AU ZORVAN DIVINATOIRE ");
    EXPECT_EQ(Cells(screens[0], 7, 35, 6), " ──── ");
    EXPECT_EQ(Cursor(screens[0]), (std::vector<int>{23, 1}));
    std::string blue;
    for (int i = 0; i < 80; ++i) blue += "17";
    // One "17" for each of the 80 cells, on all 25 rows: a single cell of another attribute fails.
    for (int r = 0; r < 25; ++r) EXPECT_EQ(screens[0]["attrs"][r].String(), blue);
  }
}

TEST_F(Menu, AnyOtherKeyRedrawsTheMenuAndTheNextKeyIsReadAfter) {
  // A letter, a key of two characters, a digit out of range, a blank: each shows the menu
  // again; the choice typed ahead after them is taken.
  const auto run = RunZorvan(dir_, "a{F2}5 3", "MELUSOR");
  const auto screens = ScreensOf(run.trace, "MELUSOR");
  ASSERT_EQ(screens.size(), 6u) << run.result.err;  // five keys read, then the hand-over
  // The sixth screen, taken at the hand-over, is not compared.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TrimmedRows(screens[i]), MenuRows()) << i;
  const auto handovers = testing::EventsOf(run.trace, "handover");
  ASSERT_EQ(handovers.size(), 1u);
  EXPECT_EQ(handovers[0]["to"].String(), "BASTIK2");
}

TEST_F(Menu, FourShowsTheFarewellAndAnyKeyEndsTheSuite) {
  for (const std::string last_key : {"k", "{Esc}", "{F10}"}) {
    SCOPED_TRACE(last_key);
    const auto run = RunZorvan(dir_, "4" + last_key, "MELUSOR");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // Three screens for two keys: the menu when "4" is read, the farewell when the last key is
    // read, and one more at the end. The farewell is therefore screens[1].
    EXPECT_EQ(EventNames(run.trace), (Strings{"start MELUSOR", "screen MELUSOR", "screen MELUSOR",
                                              "screen MELUSOR", "end"}));
    const auto screens = ScreensOf(run.trace, "MELUSOR");
    const auto& farewell = screens[1];
    EXPECT_EQ(farewell["mode"].Number(), 9);
    EXPECT_EQ(TrimmedRows(farewell),
              ScreenOf({{23, std::string(49, ' ') + "FIN...Presser 1 Touche"}}));
    EXPECT_EQ(Cursor(farewell), (std::vector<int>{24, 1}));
  }
}

TEST(MenuFarewell, DrawsItsOrnamentsFromTheFirstFont) {
  const auto dir = testing::FreshFolder();
  testing::WriteStartFonts(dir);
  testing::SnapshotDevice device;
  // The device keeps a screen for each key read: at_keys[0] is the menu waiting for "4",
  // at_keys[1] the farewell waiting for "k".
  device.Type("4k");
  const auto end = testing::RunInProcess(RunMelusor, device, dir);
  EXPECT_FALSE(end.handover.has_value());
  ASSERT_EQ(device.at_keys.size(), 2u);
  const Screen& screen = device.at_keys[1];
  // Fourteen glyphs run down each side, 24 pixels apart, from y 0 to 312. The letters change sides
  // at i = 7, y 168: D on the left and E on the right above it, the reverse from there down.
  for (int i = 0; i < 14; ++i) {
    const char left = i < 7 ? 'D' : 'E';
    const char right = i < 7 ? 'E' : 'D';
    EXPECT_TRUE(GlyphStandsAt(screen, 1, left, 0, 24 * i)) << i;
    EXPECT_TRUE(GlyphStandsAt(screen, 1, right, 616, 24 * i)) << i;
  }
  // X, Y and Z stand side by side, also 24 pixels apart: 275, 299, 323.
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'X', 275, 310));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'Y', 299, 310));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'Z', 323, 310));
  EXPECT_TRUE(GlyphStandsAt(screen, 1, 'C', 300, 170));
}

TEST(MenuStart, AFontThatCannotBeLoadedEndsTheProgramBeforeTheMenu) {
  const auto dir = testing::FreshFolder();
  // The good fonts go in first, then one is overwritten; in the other order the spoiled file would
  // be replaced.
  testing::WriteStartFonts(dir);
  // A font that is there but not a memory image: the console names it and the run ends.
  std::ofstream(dir / "TF002.FNT", std::ios::binary) << "not a font";
  // With sound fonts "3" hands over to BASTIK2, so the lack of a hand-over below shows that the
  // choice was not acted on.
  const auto run = RunZorvan(dir, "3", "MELUSOR");
  EXPECT_EQ(run.result.status, 2);
  EXPECT_THAT(run.result.err, ::testing::HasSubstr("TF002.FNT"));
  EXPECT_TRUE(testing::EventsOf(run.trace, "handover").empty());
}

}  // namespace
}  // namespace zorvan
