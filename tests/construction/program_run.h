// SPDX-License-Identifier: GPL-3.0-or-later
// Running the construction, the menu and the intro as a user would, on small fonts of the
// tests' own making: through the `zorvan` command and its trace, or in this process on a
// device that records what the console asked of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/ega_font.h"
#include "console/glyph_font.h"
#include "console/memory_image.h"
#include "console/programs.h"
#include "tests/app/command_runner.h"
#include "tests/console/fake_device.h"
#include "tests/console/planar_image.h"
#include "tests/headless/headless_test_support.h"
#include "tests/support/cp437_text.h"

namespace zorvan::testing {

// --- fonts ---

// Glyph g of start-font slot n: a frame in the slot's colour, the letter in white inside it.
inline int FixtureGlyphColour(int slot, int glyph, int x, int y) {
  if (x == 0 || y == 0 || x == 23 || y == 23) return 8 + slot;
  const int lx = x - 8;
  const int ly = y - 5;
  if (lx < 0 || lx >= 8 || ly < 0 || ly >= 14) return 0;
  const auto& rows = EgaGlyph(static_cast<std::uint8_t>('A' + glyph));
  return rows[ly] & (0x80 >> lx) ? 15 : 0;
}

inline std::string FixtureFontFile(int slot) {
  std::vector<std::uint8_t> data;
  for (int g = 0; g < 26; ++g) {
    const auto image =
        PlanarBytes(24, 24, [&](int x, int y) { return FixtureGlyphColour(slot, g, x, y); });
    data.insert(data.end(), image.begin(), image.end());
  }
  return MemoryImageFile(data);
}

// The six fonts every program loads at start, written into dir.
inline void WriteStartFonts(const std::filesystem::path& dir) {
  for (int slot = 1; slot <= 6; ++slot) {
    std::ofstream(dir / std::string(kStartFonts[slot - 1]), std::ios::binary)
        << FixtureFontFile(slot);
  }
}

// Whether glyph `letter` of start-font slot n stands whole with its top-left corner at (x, y).
inline bool GlyphStandsAt(const Screen& screen, int slot, char letter, int x, int y) {
  for (int py = 0; py < 24; ++py) {
    for (int px = 0; px < 24; ++px) {
      if (screen.Pixel(x + px, y + py) != FixtureGlyphColour(slot, letter - 'A', px, py)) {
        return false;
      }
    }
  }
  return true;
}

// Whether the 24 x 24 square at (x, y) is all background.
inline bool SquareIsEmpty(const Screen& screen, int x, int y) {
  for (int py = 0; py < 24; ++py) {
    for (int px = 0; px < 24; ++px) {
      if (screen.Pixel(x + px, y + py) != 0) return false;
    }
  }
  return true;
}

// --- the command and its trace ---

struct ZorvanRun {
  CommandResult result;
  std::vector<Json> trace;
};

// Runs `zorvan` headless in dir (where the fonts are), with the trace and the shots there.
inline ZorvanRun RunZorvan(const std::filesystem::path& dir, const std::string& keys,
                           const std::string& program, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--console=headless", "--keys=" + keys, "--trace=t.jsonl",
                                   "--shots=shots", "--dir=."};
  args.insert(args.end(), more.begin(), more.end());
  args.push_back(program);
  ZorvanRun run;
  run.result = RunCommand(ZORVAN_BINARY, args, dir);
  run.trace = ReadTrace(dir / "t.jsonl");
  return run;
}

inline std::vector<Json> EventsOf(const std::vector<Json>& trace, const std::string& kind) {
  std::vector<Json> events;
  for (const Json& event : trace) {
    if (event["ev"].String() == kind) events.push_back(event);
  }
  return events;
}

inline std::vector<std::string> EventNames(const std::vector<Json>& trace) {
  std::vector<std::string> names;
  for (const Json& event : trace) {
    std::string name = event["ev"].String();
    if (event.Has("program")) name += " " + event["program"].String();
    if (event.Has("to")) name += " " + event["to"].String();
    names.push_back(name);
  }
  return names;
}

// Row r (from 1) of a screen event as code page 437 bytes, so that columns count bytes.
inline std::string RowBytes(const Json& screen, int r) {
  return zorvan::testing::Cp437Of(screen["rows"][static_cast<std::size_t>(r - 1)].String());
}

// The n cells from row r, column c, as the UTF-8 text they show.
inline std::string Cells(const Json& screen, int r, int c, int n) {
  return zorvan::testing::Utf8Of(RowBytes(screen, r).substr(c - 1, n));
}

// The text of a row with its trailing blanks dropped.
inline std::string Trimmed(const Json& screen, int r) {
  std::string row = screen["rows"][static_cast<std::size_t>(r - 1)].String();
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Row r as it must read: text from column c, blanks elsewhere.
inline std::string RowWith(int c, const std::string& text) {
  std::string row(c - 1, ' ');
  row += text;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

inline std::vector<int> Cursor(const Json& screen) {
  return {static_cast<int>(screen["cursor"][0].Number()),
          static_cast<int>(screen["cursor"][1].Number())};
}

inline HandoverRecord RecordOf(const Json& event) {
  const Json& r = event["record"];
  HandoverRecord record;
  record.LineCodes = r["LineCodes"].String();
  record.MutatedDigits = r["MutatedDigits"].String();
  record.PrimaryDigits = r["PrimaryDigits"].String();
  record.MethodFlag = static_cast<float>(r["MethodFlag"].Number());
  record.ChangeNumber = static_cast<float>(r["ChangeNumber"].Number());
  record.MutableCount = static_cast<float>(r["MutableCount"].Number());
  record.EffectiveLine = static_cast<float>(r["EffectiveLine"].Number());
  record.SoleLineFlag = static_cast<float>(r["SoleLineFlag"].Number());
  return record;
}

// The keys that type each code of codes as one line.
inline std::string TypedLines(const std::vector<std::string>& entries) {
  std::string keys;
  for (const std::string& entry : entries) keys += entry + "{Enter}";
  return keys;
}
inline std::string TypedCodes(const std::string& codes) {
  std::vector<std::string> entries;
  for (char c : codes) entries.emplace_back(1, c);
  return TypedLines(entries);
}

// The screen events of one program, in order.
inline std::vector<Json> ScreensOf(const std::vector<Json>& trace, const std::string& program) {
  std::vector<Json> screens;
  for (const Json& event : trace) {
    if (event["ev"].String() == "screen" && event["program"].String() == program) {
      screens.push_back(event);
    }
  }
  return screens;
}

// The 25 rows of a screen event, trailing blanks dropped.
inline std::vector<std::string> TrimmedRows(const Json& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back(Trimmed(screen, r));
  return rows;
}

// 25 rows, blank but for the given ones (row number, text from column 1).
inline std::vector<std::string> ScreenOf(const std::map<int, std::string>& rows) {
  std::vector<std::string> screen(25);
  for (const auto& [r, text] : rows) screen[r - 1] = text;
  return screen;
}

// --- in this process ---

// A device that keeps a copy of the screen at every key it gives.
class SnapshotDevice : public FakeDevice {
 public:
  std::vector<Screen> at_keys;
  std::optional<std::string> NextKey(const Screen& screen, KeyWait wait, KeyUse use) override {
    std::optional<std::string> key = FakeDevice::NextKey(screen, wait, use);
    if (key) at_keys.push_back(screen);
    return key;
  }
};

// How a program run in this process ended, with the screen and the record as they stood.
struct ProgramEnd {
  std::optional<HandOverSignal> handover;  // nothing when it ended the suite
  Screen screen;
  HandoverRecord record;
};

inline ProgramEnd RunInProcess(ProgramEntry entry, FakeDevice& device,
                               const std::filesystem::path& dir) {
  Console console(device, ConsoleOptions{dir});
  ProgramEnd end;
  try {
    entry(console);
    ADD_FAILURE() << "the program returned";
  } catch (const HandOverSignal& signal) {
    end.handover = signal;
  } catch (const EndSignal&) {
  }
  end.screen = console.CurrentScreen();
  end.record = console.Record();
  return end;
}

}  // namespace zorvan::testing
