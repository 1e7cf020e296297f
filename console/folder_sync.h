// SPDX-License-Identifier: GPL-3.0-or-later
// Making a folder's entries last: a new name, a rename.
#pragma once

#include <filesystem>

namespace zorvan {

// The folder a path's file is in, for opening: "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Syncs the folder that holds file, whose open descriptor is file_fd, so that its entry lasts
// a power cut. A folder the user may write in and search but not read (mode 0333) cannot be
// opened to be synced: the whole file system it is on is synced in its place, through the
// file. A file system that cannot sync a folder (EINVAL) keeps its entries as it can. The
// system's error, or 0.
int SyncFolderOf(const std::filesystem::path& file, int file_fd);

}  // namespace zorvan
