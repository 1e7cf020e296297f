// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "console/console.h"
#include "console/programs.h"
#include "tests/console/fake_device.h"
#include "tests/console/temp_dir.h"

namespace zorvan {
namespace {

using testing::HasSubstr;

// Checks that a Console reads and writes text files by number, inside a temporary folder. Tests
// put a file in the folder, open it under a number, read or write items, close it, then compare
// items, error messages, the names left in the folder and the events the device recorded. Output
// reaches its target at the close, so several tests look at the folder before the close or make
// the close itself fail. Tests that must end the console early or give it another folder build
// their own instead of using the fixture.
class TextFilesTest : public ::testing::Test {
 protected:
  TempDir dir;
  FakeDevice device;
  Console console{device, {dir.path()}};

  // Returns the message of the ConsoleError the action throws, or an empty text if it throws
  // nothing. Other exception types are not caught and fail the test, so comparing the message also
  // checks the type.
  std::string ErrorOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const ConsoleError& error) {
      return error.what();
    }
    return "";
  }
};

// A text item, or a number item when the expectation is a float.
using Expected = std::variant<std::string, float>;

TEST_F(TextFilesTest, ReadItemFollowsTheItemRules) {
  struct Case {
    std::string data;
    std::vector<Expected> items;  // then the end of the file
  };
  // Blanks around an unquoted item go, those inside quotes stay, and text between a closing quote
  // and the comma is dropped. An empty line between items is an empty item, but blank lines at the
  // end give none: "one", an empty line and "two" make three items, while two blank lines make
  // zero. A 0x1A byte where an item would start ends the file.
  const std::vector<Case> cases = {
      {"\"a, b\",c\r\n", {"a, b", "c"}},
      {"  x  ,  y\r\n", {"x", "y"}},
      {"\"q\"dropped ,next", {"q", "next"}},
      {"a,,b\r\n", {"a", "", "b"}},
      {"one\r\n\r\ntwo\r\n", {"one", "", "two"}},
      {"lf\nonly\n", {"lf", "only"}},
      {"12, -3.5 ,\"t\"\r\n7", {12.0f, -3.5f, "t", 7.0f}},
      {"last\r\n\x1A", {"last"}},
      {"\x18 \x1A\r\n\x1A\x1A", {"\x18 \x1A"}},  // inside a text, the byte shows as its symbol
      {"\"open quote\r\nnext", {"open quote", "next"}},
      {"", {}},
      {"\r\n  \r\n", {}},
      {"word with blanks   \r\n", {"word with blanks"}},
      {"\"\",\"\"", {"", ""}},
  };
  for (const Case& c : cases) {
    dir.Write("items.dat", c.data);
    console.OpenTextFile("items.dat", 1, FileMode::kInput);
    for (const Expected& expected : c.items) {
      // ReadItem throws at the end of the file, so a file that ends too soon is caught here and
      // the failure names its data.
      ASSERT_FALSE(console.AtEndOfFile(1)) << c.data;
      if (const float* number = std::get_if<float>(&expected)) {
        // No case expects -1, so a read that leaves x untouched fails the comparison.
        float x = -1;
        console.ReadItem(1, x);
        EXPECT_EQ(x, *number) << c.data;
      } else {
        std::string text;
        console.ReadItem(1, text);
        EXPECT_EQ(text, std::get<std::string>(expected)) << c.data;
      }
    }
    EXPECT_TRUE(console.AtEndOfFile(1)) << c.data;
    // The next case opens number 1 again, which is refused while it is still open.
    console.CloseFile(1);
  }
}

TEST_F(TextFilesTest, ReadingPastTheEndOrATextForANumberNamesTheFile) {
  dir.Write("3330.Dat", "1,2\r\nabc\r\n");
  console.OpenTextFile("3330.dat", 3, FileMode::kInput);  // any letter case
  float x;
  console.ReadItem(3, x);
  console.ReadItem(3, x);
  EXPECT_EQ(ErrorOf([&] { console.ReadItem(3, x); }),
            "\"3330.dat\" (file 3), line 2: \"abc\" where a number belongs");
  // The refused item was used up all the same: nothing follows it, so this read meets the end.
  EXPECT_EQ(ErrorOf([&] { console.ReadItem(3, x); }), "read past the end of \"3330.dat\" (file 3)");
}

TEST_F(TextFilesTest, ANumberTooLargeForARealNamesTheFileAndALongItemIsCut) {
  // A float ends near 3.4E+38, so 1E+39 does not fit, and neither do 500 nines. Messages quote at
  // most 40 characters of an item, then three dots.
  dir.Write("3330.Dat",
            "1E+39,7\r\n" + std::string(500, '9') + "\r\n" + std::string(60, 'x') + "\r\n");
  console.OpenTextFile("3330.Dat", 2, FileMode::kInput);
  float x;
  EXPECT_EQ(ErrorOf([&] { console.ReadItem(2, x); }),
            "\"3330.Dat\" (file 2), line 1: \"1E+39\" is too large for a number");
  // Reading goes on after the refused item, with the 7 on the same line.
  console.ReadItem(2, x);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(ErrorOf([&] { console.ReadItem(2, x); }), "\"3330.Dat\" (file 2), line 2: \"" +
                                                          std::string(40, '9') +
                                                          "...\" is too large for a number");
  EXPECT_EQ(
      ErrorOf([&] { console.ReadItem(2, x); }),
      "\"3330.Dat\" (file 2), line 3: \"" + std::string(40, 'x') + "...\" where a number belongs");
}

TEST_F(TextFilesTest, OpeningErrors) {
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile("missing.dat", 1, FileMode::kInput); }),
              HasSubstr("\"missing.dat\" (file 1): no such file"));
  dir.Write("a.dat", "x");
  console.OpenTextFile("a.dat", 2, FileMode::kInput);
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile("a.dat", 2, FileMode::kInput); }),
              HasSubstr("already open"));
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile("a.dat", 256, FileMode::kInput); }),
              HasSubstr("file number 256"));
  // A name with a folder part counts as missing when read, but gets a message of its own when
  // written.
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile("../a.dat", 4, FileMode::kInput); }),
              HasSubstr("no such file"));
  EXPECT_EQ(ErrorOf([&] { console.OpenTextFile("../session.dat", 4, FileMode::kOutput); }),
            "cannot write \"../session.dat\": a file name without a folder");
  // The name must be refused before a temporary file is created, so none may appear in the parent
  // folder.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "session.dat.part"));
  // A name holding a NUL byte names no file: not the one its part before the NUL names.
  const std::string with_nul("a.dat\0x", 7);
  // The length of 7 keeps the zero byte and the x in the name; a plain literal would stop at
  // "a.dat" and open the real file.
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile(with_nul, 5, FileMode::kInput); }),
              ::testing::StartsWith("cannot open"));
  EXPECT_THAT(ErrorOf([&] { console.OpenTextFile(with_nul, 5, FileMode::kOutput); }),
              ::testing::StartsWith("cannot write"));
  // The refused write neither emptied a.dat nor left a second file beside it.
  EXPECT_EQ(dir.Read("a.dat"), "x");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.dat"});
  std::string text;
  EXPECT_EQ(ErrorOf([&] { console.ReadItem(9, text); }), "file 9 is not open");
}

TEST_F(TextFilesTest, WriteTextReadsBackAndReplacesTheFileOnlyWhenClosed) {
  dir.Write("SESSION.DAT", "old\r\n");
  console.OpenTextFile("session.dat", 1, FileMode::kOutput);
  console.WriteText(1, {"I10O01", "01-02-2000 12:00:00", "Une question, longue ?"});
  EXPECT_EQ(dir.Read("SESSION.DAT"), "old\r\n");  // not replaced before the close
  console.CloseFile(1);
  // The file was opened in small letters, but the existing one is replaced under its own spelling
  // and no second file appears.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"SESSION.DAT"});
  // Quotes around each text keep the comma inside the question from splitting it when it is read
  // back.
  EXPECT_EQ(dir.Read("SESSION.DAT"),
            "\"I10O01\",\"01-02-2000 12:00:00\",\"Une question, longue ?\"\r\n");

  console.OpenTextFile("session.dat", 2, FileMode::kInput);
  std::string a, b, c;
  console.ReadItem(2, a);
  console.ReadItem(2, b);
  console.ReadItem(2, c);
  EXPECT_EQ(c, "Une question, longue ?");
  EXPECT_TRUE(console.AtEndOfFile(2));
  // Without a number, CloseFile closes what is still open, here file 2, as the last event
  // confirms.
  console.CloseFile();

  // Opening and closing file 1, then file 2; reading and writing items adds no events.
  ASSERT_EQ(device.events.size(), 4u);
  EXPECT_EQ(device.events[0].kind, TraceEvent::Kind::kOpen);
  EXPECT_EQ(device.events[0].name, "session.dat");
  EXPECT_EQ(device.events[0].mode, FileMode::kOutput);
  EXPECT_EQ(device.events[1].kind, TraceEvent::Kind::kClose);
  EXPECT_EQ(device.events[3].number, 2);
}

TEST(TextFilesStopTest, ARunStoppedWhileWritingKeepsThePreviousFile) {
  TempDir dir;
  dir.Write("session.dat", "old\r\n");
  {
    // The inner block destroys the console while file 1 is still open and CloseFile was not
    // called. The unfinished output must vanish and the old contents stay.
    FakeDevice device;
    Console console(device, {dir.path()});
    console.OpenTextFile("session.dat", 1, FileMode::kOutput);
    console.WriteText(1, {"new"});
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"session.dat"});
  EXPECT_EQ(dir.Read("session.dat"), "old\r\n");
}

TEST(TextFilesStopTest, AFileThatCannotBeWrittenIsAConsoleError) {
  TempDir dir;
  FakeDevice device;
  Console console(device, {dir.path() / "no such directory"});
  // The missing folder is noticed at the open, before any text is written.
  EXPECT_THROW(console.OpenTextFile("session.dat", 1, FileMode::kOutput), ConsoleError);
}

TEST(TextFilesStopTest, AFileThatCannotReplaceItsTargetIsAConsoleErrorAndLeavesNoTemporary) {
  TempDir dir;
  // A file cannot replace a folder that is not empty, so opening and writing succeed and the
  // failure comes at the close.
  std::filesystem::create_directories(dir.path() / "session.dat" / "inside");
  FakeDevice device;
  Console console(device, {dir.path()});
  console.OpenTextFile("session.dat", 1, FileMode::kOutput);
  console.WriteText(1, {"x"});
  try {
    console.CloseFile();
    FAIL();
  } catch (const ConsoleError& error) {
    EXPECT_THAT(error.what(), HasSubstr("cannot write \"session.dat\""));
  }
  // The one name left is the folder itself; the temporary file is gone.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"session.dat"});
}

TEST(TextFilesStopTest, AProgramEndingWithAFileThatCannotBeWrittenEndsWithTheConsoleError) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "session.dat" / "inside");
  FakeDevice device;
  Console console(device, {dir.path()});
  ProgramRegistry registry;
  // The program returns with its file open, so the failing close happens after its last statement.
  // RunSuite must report it in the outcome rather than let the exception out.
  registry.Add("WRITER", [](Console& c) {
    c.OpenTextFile("session.dat", 1, FileMode::kOutput);
    c.WriteText(1, {"x"});
  });
  SuiteOutcome outcome = RunSuite(console, registry, "WRITER", {});
  EXPECT_EQ(outcome.exit_status, 2);
  EXPECT_THAT(outcome.error_message, HasSubstr("cannot write \"session.dat\""));
}

}  // namespace
}  // namespace zorvan
