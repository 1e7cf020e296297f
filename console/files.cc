// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <sys/stat.h>

#include "console/ends.h"

namespace zorvan {

namespace fs = std::filesystem;

// Resolves the names programs give to paths in one folder, and finds or makes the folder that is
// written into. Both searches refuse a name that is not plain, try the exact name, then read
// through the folder comparing letter case loosely; OutputPath builds on the first of them. A
// folder from UserDataFolder may be empty, which FolderForWriting turns into an error before
// MakeFolder is reached.
bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The length 3 is given because the set holds a NUL, at which a plain literal would end.
bool IsPlainFileName(std::string_view name) {
  // A NUL would end the name where the system reads it: "a.dat\0x" would be a.dat.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// The exact name needs no listing, so it is found even in a folder that may be searched but not
// read. A link to a regular file counts as one.
std::optional<fs::path> FindInDirectory(const fs::path& dir, std::string_view name) {
  if (dir.empty() || !IsPlainFileName(name)) return std::nullopt;
  std::error_code error;
  fs::path exact = dir / fs::path(std::string(name));
  if (fs::is_regular_file(exact, error)) return exact;
  // increment sets error anew, so an entry that cannot be examined does not end the search. When
  // several names differ only in case, the first one the system lists wins.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (SameNameAnyCase(it->path().filename().string(), name) &&
        fs::is_regular_file(it->path(), error)) {
      return it->path();
    }
  }
  return std::nullopt;
}

std::optional<fs::path> FindAnyInDirectory(const fs::path& dir, std::string_view name) {
  if (dir.empty() || !IsPlainFileName(name)) return std::nullopt;
  std::error_code error;
  fs::path exact = dir / fs::path(std::string(name));
  // symlink_status does not follow links, so a link that leads nowhere is found too.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (SameNameAnyCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

// The name is joined as it stands, so it has to be plain already, as CheckWriting makes sure.
fs::path OutputPath(const fs::path& dir, std::string_view name) {
  if (auto found = FindInDirectory(dir, name)) return *found;
  return dir / fs::path(std::string(name));
}

fs::path UserDataFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && fs::path(data_home).is_absolute()) {
    return fs::path(data_home) / "zorvan";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "zorvan";
  return {};
}

void MakeFolder(const fs::path& dir) {
  fs::path made;
  for (const fs::path& part : dir) {
    made /= part;
    // EEXIST is the usual answer for the upper folders, and also when another program makes the
    // same one meanwhile. Folders already there keep their mode.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      throw ConsoleError(ConsoleErrorCode::kCannotMakeFolder,
                         {made.string(), std::strerror(errno)});
    }
  }
  // EEXIST also comes for a file of that name, so the end of the path is checked. No error here
  // means that something other than a folder is there.
  std::error_code error;
  if (!fs::is_directory(dir, error)) {
    if (!error) throw ConsoleError(ConsoleErrorCode::kFileInTheFoldersWay, {dir.string()});
    throw ConsoleError(ConsoleErrorCode::kCannotMakeFolder, {dir.string(), error.message()});
  }
}

fs::path FolderForWriting(const fs::path& dir, FolderKind kind, std::string_view name) {
  if (dir.empty()) {
    throw ConsoleError(ConsoleErrorCode::kNoFolderForFiles, {"\"" + std::string(name) + "\""});
  }
  // Other kinds of folder are returned without a look at whether they exist.
  if (kind == FolderKind::kUser) MakeFolder(dir);
  return dir;
}

}  // namespace zorvan
