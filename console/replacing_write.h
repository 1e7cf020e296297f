// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the suite writes is written whole or not at all: the new text goes into a
// temporary file of its own, made exclusively beside the target (never through a link, never
// a name another process could be using), synced to the disk, renamed over the target, and the
// folder synced so that the new name lasts. Two processes writing the same file at once each
// keep their own temporary; the last rename wins, whole. A write that fails says why, and the
// file that was there before stays as it was. A writer holds a lock on its temporary until it
// has renamed or removed it; what a killed writer left is removed by a later run's first write
// of the same file (or of any file in the folder, as asked), once it is unlocked and old enough
// that no writer can be about to lock it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvan {

// Whose temporaries a run's first write in a folder looks for, of what killed writes left:
// the same file's, or those of every file whose name the write's options accept (for a folder
// of many files each written once, the headless console's shots, which a look for each name
// would list again at every file). Another program's temporaries are never touched.
enum class StaleLook { kSameFile, kFilesNamedAlike };

// What a write may leave out, for files that are a record made again by running again (the
// shots): the syncs. Whose stale temporaries it removes. And the permissions the new file is
// made with, before the file mode mask takes its part.
struct ReplacingWriteOptions {
  bool synced = true;
  StaleLook stale = StaleLook::kSameFile;
  // With kFilesNamedAlike: true for the names of the files whose temporaries are looked for.
  bool (*named_alike)(std::string_view file_name) = nullptr;
  mode_t permissions = 0644;
};

class ReplacingWrite {
 public:
  // Makes the temporary beside target; name is the file's name as messages give it. Throws
  // ConsoleError ("cannot write "NAME": why") when the temporary cannot be made.
  ReplacingWrite(std::filesystem::path target, std::string name,
                 ReplacingWriteOptions options = {});
  // Not committed: the temporary is removed and the target left as it was.
  ~ReplacingWrite();
  ReplacingWrite(const ReplacingWrite&) = delete;
  ReplacingWrite& operator=(const ReplacingWrite&) = delete;

  // Throws ConsoleError when the bytes cannot be written (a full disk, a file-size limit).
  void Write(std::string_view bytes);
  // Syncs the new text, renames it over the target and syncs the folder (without the syncs when
  // the options leave them out). Throws ConsoleError when any step fails; the target is then
  // the one before, untouched.
  void Commit();
  // Removes the temporary without touching the target.
  void Drop();

  const std::filesystem::path& target() const { return target_; }

 private:
  [[noreturn]] void Fail(const std::string& why);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::string name_;
  ReplacingWriteOptions options_;
  int fd_ = -1;
};

// Writes bytes as the whole new content of target.
void WriteWholeFile(const std::filesystem::path& target, const std::string& name,
                    std::string_view bytes, ReplacingWriteOptions options = {});

}  // namespace zorvan
