// SPDX-License-Identifier: GPL-3.0-or-later
// Roads through the real `zorvan` command on the headless console: a run with a key script in
// a scratch directory, and its JSON Lines trace read back.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/trace.h"

namespace zorvan::road {

using Json = testing::Json;

inline std::string ReadWhole(const std::filesystem::path& path) { return testing::FileText(path); }

inline void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using Rows = std::vector<std::string>;  // the 25 rows of a screen, in UTF-8

// Row r (from 1) without its trailing blanks.
inline std::string Row(const Rows& screen, int r) {
  std::string row = screen.at(static_cast<std::size_t>(r - 1));
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The whole screen as text, for failure messages.
inline std::string ScreenText(const Rows& screen) {
  std::string text;
  for (int r = 1; r <= static_cast<int>(screen.size()); ++r) text += Row(screen, r) + "\n";
  return text;
}

// One run of the command: its exit status and its trace.
struct RunTrace {
  int exit_status = -1;
  std::vector<Json> events;
  std::string output;  // what it wrote on stdout and stderr

  // The events of one kind ("screen", "handover", ...), in order.
  std::vector<const Json*> Events(const std::string& kind) const {
    return testing::EventsOf(events, kind);
  }
  // The screens a program showed, each as its 25 rows.
  std::vector<Rows> Screens(const std::string& program) const {
    std::vector<Rows> screens;
    for (const Json* event : Events("screen")) {
      if ((*event)["program"].String() != program) continue;
      Rows rows;
      for (const Json& row : (*event)["rows"].Items()) rows.push_back(row.String());
      screens.push_back(rows);
    }
    return screens;
  }
  // The hand-over events, in order.
  std::vector<const Json*> HandOvers() const { return Events("handover"); }
  // The programs started, in order.
  std::vector<std::string> Started() const {
    std::vector<std::string> names;
    for (const Json* event : Events("start")) names.push_back((*event)["program"].String());
    return names;
  }
};

// A scratch directory, removed at the end of the test. The programs take their fonts and
// data from the set built into the command.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvan-road-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(std::string_view name) const { return dir_ / name; }

  // Runs `zorvan --console=headless --dir=DIR --trace=FILE --keys=KEYS [extra] PROGRAM`.
  RunTrace Zorvan(const std::string& program, const std::string& keys,
                  const std::vector<std::string>& extra = {}) const {
    return ZorvanOn(dir_, program, keys, extra);
  }

  // The same on the files of another folder; the trace and the messages stay in this one.
  RunTrace ZorvanOn(const std::filesystem::path& files, const std::string& program,
                    const std::string& keys, const std::vector<std::string>& extra = {}) const {
    const std::filesystem::path trace = dir_ / "trace.jsonl";
    const std::filesystem::path output = dir_ / "output.txt";
    std::filesystem::remove(trace);
    std::vector<std::string> args = {ZORVAN_BINARY,
                                     "--console=headless",
                                     "--mute",
                                     "--dir=" + files.string(),
                                     "--trace=" + trace.string(),
                                     "--keys=" + keys};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(program);

    RunTrace run;
    run.exit_status = testing::RunChild(args, {.out = output, .err = output});
    run.output = ReadWhole(output);
    run.events = testing::ReadTrace(trace);
    return run;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace zorvan::road
