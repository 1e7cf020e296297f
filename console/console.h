// SPDX-License-Identifier: GPL-3.0-or-later
// Console: the run time every program of the suite uses for its screen, keyboard, sound,
// clock, random numbers, text files, memory images and the hand-over to another program.
// Programs speak only to it; it speaks to the machine through a Device.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices/device.h"
#include "console/ends.h"
#include "console/file_trouble.h"
#include "console/lines.h"
#include "console/screen.h"

namespace zorvan {

// How PrintText and PrintNumber leave the cursor.
enum class End {
  kNewline,  // start of the next row
  kStay,     // right after the text
  kZone,     // the next 14-column print zone: columns 1, 15, 29 ...
};

enum class LineKind { kLine, kBox, kFilledBox };

inline constexpr std::uint16_t kSolidStyle = 0xFFFF;

// Whose folder the console's files are in.
enum class FolderKind {
  kGiven,  // a folder the user named: used as it is
  kUser,   // the user's data folder: made, with its missing parents, at the first write
};

struct ConsoleOptions {
  // Where file names are looked up and where files are written. Data files not found there
  // come from the data set built into the program. Empty: no folder (the user's data folder
  // when the system names none); files then come from the data set only, and none is written.
  std::filesystem::path dir = ".";
  FolderKind folder = FolderKind::kGiven;
  // Blink::kSteady shows blinking text steady and bright on every device (--no-blink).
  Blink blink = Blink::kBlinking;
};

// Why a file written now could not be kept in the console's folder.
struct WriteFault {
  FileFault fault;              // kNoFolder, kFolderNotMade, or what the folder or file answered
  std::filesystem::path where;  // the folder, or the file in it
};

// Where the files the programs write are kept.
enum class FileKeeping {
  kInFolder,  // the console's folder, as always
  kInMemory,  // memory, for the rest of the run: read back from there, never in the folder
};

class DataFiles;         // console/data_files.h
struct OwnFileOpening;   // console/own_file.h
struct KeptFile;         // console/data_files.h
class TextFiles;         // console/text_files.h
class MusicPlayer;       // console/music.h
class RandomSource;      // console/random.h
struct GlyphTableEntry;  // console/glyph_table.h

class Console {
 public:
  Console(Device& device, ConsoleOptions options);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- screen ---
  void SetScreenMode(int mode);  // 0 text 80x25, 9 graphics 640x350; colours back to 7 on 0
  void SetColor(std::optional<int> foreground, std::optional<int> background = std::nullopt);
  void ClearScreen();
  void Locate(std::optional<int> row, std::optional<int> column = std::nullopt);
  void PrintText(std::string_view text, End end);
  void PrintNumber(float x, End end);
  int CursorColumn() const;
  int CursorRow() const;

  // --- keyboard ---
  std::string ReadKey();  // empty when no key waits
  void WaitKeys(int n);
  // Echoes typing at the cursor until Enter (Backspace takes back a byte, Esc the whole line)
  // and returns the line; the cursor then stands at the start of the next row.
  std::string InputLine(std::string_view prompt);
  // The typed line read as one item (blanks around an unquoted entry dropped, a quoted one
  // unquoted); a line of more than one item is returned whole, the blanks around it dropped.
  std::string InputItem(std::string_view prompt);
  // Keys pressed before now, while the screen was still being drawn or its sound played, are
  // forgotten: the next key taken is one pressed after the screen was complete.
  void ForgetTypedKeys();

  // --- sound ---
  void PlayTone(float freq_hz, float ticks);
  void PlayNotes(std::string_view text);

  // --- clock and random numbers ---
  std::string DateText();  // MM-DD-YYYY
  std::string TimeText();  // HH:MM:SS
  float TimerSeconds();    // since midnight, to the tick
  void SeedRandom(double seed);
  float RandomNumber(float x);  // uniform in [0, 1); the argument is not used

  // --- graphics ---
  void DrawLine(int x1, int y1, int x2, int y2, int colour, std::uint16_t style, LineKind kind);
  // Draws the 16-colour planar image stored in block from word first on, its top-left corner
  // at (x, y), replacing the pixels beneath; parts off the screen are clipped.
  void PutBlock(int x, int y, std::span<const std::uint16_t> block, int first);
  // A pause of a fixed length that paces drawing (the intro's animation).
  void Pause(double seconds);

  // --- files ---
  void OpenTextFile(std::string_view name, int number, FileMode mode);
  // True when OpenTextFile can open the file for reading: in the directory (in any letter case)
  // or in the data set built into the program. A program that may find a file missing asks
  // first, as opening a missing file ends the run.
  bool FileExists(std::string_view name);
  void ReadItem(int number, float& x);
  void ReadItem(int number, std::string& text);
  bool AtEndOfFile(int number);
  void CloseFile(int number);
  void CloseFile();  // every open file
  void WriteText(int number, std::initializer_list<std::string_view> texts);
  // Copies the data bytes of the memory-image file into block, from its first word on.
  void LoadMemoryImage(std::string_view name, std::span<std::uint16_t> block);
  // After a glyph font was loaded into block from font_file: its table of glyph texts, when
  // the data has one, so that each glyph PutBlock draws from block is also known as text.
  void LoadGlyphTable(std::string_view font_file, std::span<const std::uint16_t> block);

  // --- files that only grow (the journal) ---
  // How long AppendLine waits for another program's lock on the file.
  enum class LockWaiting {
    kAFewSeconds,  // the device answering the end of the run meanwhile
    kNone,         // one try: a file held now is left for later
  };
  // Adds line and CR LF to the end of the file in the console's folder, in one locked, synced
  // write; a failure (the file held past the wait included) leaves the file as it was and
  // throws ConsoleError.
  void AppendLine(std::string_view name, std::string_view line,
                  LockWaiting waiting = LockWaiting::kAFewSeconds);
  // The bytes of a file of the console's folder (never the built-in data set); nothing when it
  // is not there. Throws ConsoleError when it cannot be read or passes kLargestOwnFile.
  std::optional<std::string> ReadOwnFile(std::string_view name);
  static constexpr std::size_t kLargestOwnFile = 64 * 1024 * 1024;
  // A file of the console's folder opened to be read a piece at a time (console/own_file.h):
  // never through a link, never anything but a file; nothing when it is not there.
  OwnFileOpening OpenOwnFile(std::string_view name);
  // Writes bytes as the whole new content of a file of the console's folder, whole or not at
  // all; synced false for a file that can be made again (an index). Throws ConsoleError.
  void ReplaceOwnFile(std::string_view name, std::string_view bytes, bool synced);

  // --- whether the files can be kept ---
  // Why a file written now could not be kept in the console's folder; nothing when it can. The
  // folder is tried with a file of its own, made and removed at once (the user's data folder is
  // made first when it is missing); each file of in_place (one that is added to where it lies,
  // as the journal is), when it is there, must be a file, not a link, that may be written.
  std::optional<WriteFault> CheckWriting(std::initializer_list<std::string_view> in_place);
  // With kInMemory, the text files the programs write from now on stay in memory to the end of
  // the run, and are read back from there before the folder's (AppendLine still tries the
  // folder: a program that keeps nothing does not call it). kInFolder forgets them and writes
  // the text files into the folder again.
  void SetFileKeeping(FileKeeping keeping);
  FileKeeping file_keeping() const { return file_keeping_; }

  // --- programs ---
  // The record the running program received, and that it fills for the next one.
  HandoverRecord& Record() { return record_; }
  [[noreturn]] void HandOver(std::string_view name, Keep keep);
  [[noreturn]] void EndProgram();

  // For the hand-over loop and the devices.
  void SetProgramName(std::string name) { program_ = std::move(name); }
  const std::string& ProgramName() const { return program_; }
  const Screen& CurrentScreen() const { return screen_; }
  // A change made through it moves the screen's version on, as every drawing does.
  Screen& MutableScreen() { return screen_; }
  Device& device() { return device_; }
  const ConsoleOptions& options() const { return options_; }

 private:
  // The next key of the device for the program. The console's own keys (F1 for the help
  // card, Ctrl+Q for the quit question) are taken here, shown over the screen and answered
  // with the next key, and never reach a program.
  std::optional<std::string> TakeKey(KeyWait wait, KeyUse use);
  enum class ConsoleCard { kHelp, kQuit };
  void ShowConsoleCard(ConsoleCard card);

  // The pixels of an image (its width and height words, then its rows) at x, y, clipped to the
  // screen; false when none of it is on the screen.
  bool DrawBlock(int x, int y, int width, int height, std::span<const std::uint16_t> image);

  Device& device_;
  ConsoleOptions options_;
  Screen screen_;
  HandoverRecord record_;
  std::string program_;
  FileKeeping file_keeping_ = FileKeeping::kInFolder;
  std::unique_ptr<DataFiles> data_files_;
  std::unique_ptr<TextFiles> files_;
  std::unique_ptr<MusicPlayer> music_;
  std::unique_ptr<RandomSource> random_;
  // The memory image last loaded into each block, so that an image that cannot be drawn is
  // told by the name of its file.
  struct ImageFile {
    std::string name;
    bool in_folder = false;  // from the console's folder, not the built-in data set
  };
  std::map<const std::uint16_t*, ImageFile> image_files_;
  // The image last put, and the screen's version right after: the same image put again at the
  // same place, with nothing drawn in between, leaves the screen as it is (the title's signs
  // are drawn ten times over).
  struct LastPut {
    const std::uint16_t* block = nullptr;
    int x = 0, y = 0, first = 0;
    // Held, so that another table cannot take its place at the same address.
    std::shared_ptr<const std::array<std::optional<GlyphTableEntry>, 26>> glyph_table;
    std::uint64_t version = 0;
    std::vector<std::uint16_t> words;  // the image as it was put
  };
  LastPut last_put_;
  // The glyph texts of each block that holds a font with a table.
  std::map<const std::uint16_t*,
           std::shared_ptr<const std::array<std::optional<GlyphTableEntry>, 26>>>
      glyph_tables_;
  // Each glyph table as parsed, with the file it was parsed from: parsed again only when the
  // file is another (changed on the disk).
  std::map<std::string,
           std::pair<std::shared_ptr<const KeptFile>,
                     std::shared_ptr<const std::array<std::optional<GlyphTableEntry>, 26>>>>
      parsed_glyph_tables_;
};

}  // namespace zorvan
