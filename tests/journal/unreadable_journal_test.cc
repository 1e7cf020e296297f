// SPDX-License-Identifier: GPL-3.0-or-later
// A journal that cannot be read is never taken for no journal: whatever stands in carnet.dat's
// place (a folder, a pipe, a link, bytes of no journal, a line without end), the review and
// --export name the journal and say why, and nothing waits on it or reads through it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "tests/app/command_runner.h"
#include "tests/casting/road.h"

namespace zorvan {
namespace {

using road::Row;
using road::Rows;
using road::RunTrace;
using road::Scratch;
using road::ScreenText;

const std::string kGoodLine =
    "\"tirage\",\" Le 14-03-04, 9 heures 5'\",\"Partir ?\",\"I10O01\",0,\"I10O01\",\"010101\","
    "\"110001\",0,0,0,0,0\r\n";

std::string RandomBytes(std::size_t count) {
  std::mt19937 random(2027);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct Place {
  const char* what;
  void (*make)(const std::filesystem::path& journal);
  const char* screen_why;  // in the review's words
  const char* export_why;  // in the command's words, in English
  const char* french_why;  // and in French
  bool file_of_bytes;      // a file, which takes a cast at its end
};

const Place kPlaces[] = {
    {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
     "c'est un dossier, non un fichier", "it is a folder, not a file",
     "c'est un dossier, non un fichier", false},
    {"a pipe no process writes to", [](const auto& path) { ::mkfifo(path.c_str(), 0644); },
     "ce n'est pas un fichier ordinaire", "it is not a regular file",
     "ce n'est pas un fichier ordinaire", false},
    {"a link to a journal elsewhere",
     [](const auto& path) {
       const auto elsewhere = path.parent_path() / "elsewhere.dat";
       road::WriteWhole(elsewhere, kGoodLine);
       std::filesystem::create_symlink(elsewhere, path);
     },
     "un lien tient sa place", "a symbolic link stands in its place",
     "un lien symbolique tient sa place", false},
    {"a megabyte of random bytes",
     [](const auto& path) { road::WriteWhole(path, RandomBytes(1 << 20)); },
     "aucune de ses lignes n'est une consultation", "none of its lines is a consultation",
     "aucune de ses lignes n'est une consultation", true},
    {"a byte-order mark before its only line",
     [](const auto& path) { road::WriteWhole(path, "\xEF\xBB\xBF" + kGoodLine); },
     "une marque UTF-8 en tête", "une marque UTF-8 en tête", "une marque UTF-8 en tête", true},
    {"a line of ten megabytes",
     [](const auto& path) { road::WriteWhole(path, "\"tirage\",\"" + std::string(10 << 20, 'x')); },
     "une ligne trop longue", "une ligne trop longue", "une ligne trop longue", true},
};

TEST(UnreadableJournal, TheReviewNamesItAndSaysWhy) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.what);
    Scratch scratch;
    place.make(scratch / "carnet.dat");
    const RunTrace run = scratch.Zorvan("DAVRIN1", "k");
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_FALSE(screens.empty()) << run.output;
    const std::string text = ScreenText(screens.front());
    EXPECT_EQ(Row(screens.front(), 7), "      Il n'y a pas de tirage précédent à revoir.") << text;
    EXPECT_EQ(Row(screens.front(), 9),
              "      Le carnet carnet.dat, où le ZORVAN garde vos consultations,")
        << text;
    EXPECT_EQ(Row(screens.front(), 10).substr(0, 22), "      est illisible : ") << text;
    EXPECT_NE(text.find(place.screen_why), std::string::npos) << text;
    EXPECT_EQ(text.find("n'existe pas encore"), std::string::npos)
        << "a journal is there: the screen never says nothing was kept\n"
        << text;
    EXPECT_EQ(run.HandOvers().front()->operator[]("to").String(), "MELUSOR");
  }
}

// With a cast in session.dat the review shows it, and says why the journal could not be read.
TEST(UnreadableJournal, TheLastCastIsShownWithWhy) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.what);
    Scratch scratch;
    place.make(scratch / "carnet.dat");
    road::WriteWhole(scratch / "session.dat",
                     "\"I10O01\",\" Le 14-03-04, 9 heures 5'\",\"Q ?\"\r\n");
    const RunTrace run = scratch.Zorvan("DAVRIN1", "k");
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_FALSE(screens.empty()) << run.output;
    EXPECT_EQ(Row(screens.front(), 8), "    Q ?");
    EXPECT_EQ(Row(screens.front(), 10), "      Attention : le carnet carnet.dat est illisible.")
        << ScreenText(screens.front());
    EXPECT_NE(Row(screens.front(), 11).find(place.screen_why), std::string::npos)
        << ScreenText(screens.front());
  }
}

// At cast time: what is not a file in the journal's place is told before the question (C goes
// on without keeping the cast), and the review that follows the cast names the journal and why,
// under the cast.
TEST(UnreadableJournal, TheCastSaysIt) {
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.what);
    Scratch scratch;
    place.make(scratch / "carnet.dat");
    const RunTrace run = scratch.Zorvan(
        "PALVIN1", std::string(place.file_of_bytes ? "" : "c") + "nLa maison ?{Enter}abcdefz");
    const std::vector<Rows> screens = run.Screens("DAVRIN1");
    ASSERT_FALSE(screens.empty()) << run.output;
    EXPECT_EQ(Row(screens.front(), 8), "    La maison ?") << ScreenText(screens.front());
    if (place.file_of_bytes) {
      // A file of bytes takes the cast at its end: the journal reads, around what it held.
      EXPECT_EQ(Row(screens.front(), 10).substr(0, 20), "      Carnet : ligne")
          << ScreenText(screens.front());
      continue;
    }
    EXPECT_EQ(Row(screens.front(), 10), "      Attention : le carnet carnet.dat est illisible.")
        << ScreenText(screens.front());
    EXPECT_NE(Row(screens.front(), 11).find(place.screen_why), std::string::npos)
        << ScreenText(screens.front());
  }
}

// In the language of the messages: the reason is said in it too.
TEST(UnreadableJournal, TheExportNamesItAndSaysWhy) {
  for (const Place& place : kPlaces) {
    for (const bool french : {false, true}) {
      SCOPED_TRACE(std::string(place.what) + (french ? ", in French" : ", in English"));
      Scratch scratch;
      std::filesystem::create_directory(scratch / "run");
      place.make(scratch / "carnet.dat");
      const std::filesystem::path run = scratch / "run";
      const int status = testing::RunChild(
          {ZORVAN_BINARY, "--dir=" + scratch.dir().string(), "--export=reading.txt"},
          {.working_dir = run,
           .env = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=",
                   french ? "LANG=fr_FR.UTF-8" : "LANG=C.UTF-8"},
           .err = run / "err.txt"});
      const std::string err = testing::FileText(run / "err.txt");
      EXPECT_EQ(status, 2) << err;
      EXPECT_NE(err.find("carnet.dat"), std::string::npos) << err;
      EXPECT_NE(err.find(french ? place.french_why : place.export_why), std::string::npos) << err;
      EXPECT_EQ(err.find(french ? "ni carnet.dat ni session.dat" : "neither carnet.dat nor"),
                std::string::npos)
          << err;
      EXPECT_FALSE(std::filesystem::exists(run / "reading.txt"));
    }
  }
}

}  // namespace
}  // namespace zorvan
