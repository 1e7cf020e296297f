// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the programs give them: no directory, any letter case. They resolve in the
// console's directory first, then in the data set built into the program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace zorvan {

// Letter case does not matter in file and program names.
bool SameNameAnyCase(std::string_view a, std::string_view b);

// A plain name, without a folder part, so that a program's file stays in the console's folder,
// and without a NUL byte, where the system would end it.
bool IsPlainFileName(std::string_view name);

// The file of that name in dir (the exact name first, else one that differs in letter case
// only); nothing when there is none.
std::optional<std::filesystem::path> FindInDirectory(const std::filesystem::path& dir,
                                                     std::string_view name);

// The entry of that name in dir, whatever it is (a file, a folder, a link, a pipe), the exact
// name first, else one that differs in letter case only; nothing when there is none.
std::optional<std::filesystem::path> FindAnyInDirectory(const std::filesystem::path& dir,
                                                        std::string_view name);

// Where a file to be written goes: the file of that name in dir if there is one in any letter
// case, else a new one under the name as given.
std::filesystem::path OutputPath(const std::filesystem::path& dir, std::string_view name);

// The user's data folder: $XDG_DATA_HOME/zorvan, else ~/.local/share/zorvan (XDG_DATA_HOME
// taken only when it is an absolute path, as the XDG rules say); empty when the environment
// names neither.
std::filesystem::path UserDataFolder();

// Makes the folder and its missing parents, each with mode 0700 (the user's own, as the XDG
// rules ask of a data folder). Throws ConsoleError naming the folder and why when it cannot.
void MakeFolder(const std::filesystem::path& dir);

// The folder a file of the console is written into: dir, made first when it is the user's data
// folder and missing. Throws ConsoleError naming the file when there is no folder (an empty dir:
// no home) or it cannot be made.
std::filesystem::path FolderForWriting(const std::filesystem::path& dir, FolderKind kind,
                                       std::string_view name);

}  // namespace zorvan
