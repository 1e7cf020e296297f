// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered sequential text files of the console: opened for reading (the whole file taken
// in at once, then read item by item) or for writing (through a ReplacingWrite, renamed over
// the target when the file is closed, so a write that fails or a run that stops midway never
// loses the file that was there before).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/devices/device.h"
#include "console/items.h"

namespace zorvan {

class DataFiles;  // console/data_files.h

class TextFiles {
 public:
  TextFiles(Device& device, DataFiles& data, std::filesystem::path dir, FolderKind folder);
  // Files still open for writing are dropped: their temporaries are removed, the targets kept.
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  void Open(std::string_view name, int number, FileMode mode);
  void ReadItem(int number, float& x);
  void ReadItem(int number, std::string& text);
  bool AtEndOfFile(int number);
  void Close(int number);  // a number that is not open: nothing
  void CloseAll();
  void WriteText(int number, std::initializer_list<std::string_view> texts);
  // Files opened for writing from now on go to memory (DataFiles::KeepInMemory) at their close,
  // not to the folder; or to the folder again.
  void SetFileKeeping(FileKeeping keeping) { keeping_ = keeping; }

 private:
  struct OpenFile;
  OpenFile& Find(int number, FileMode mode);
  Item NextItem(int number);

  Device& device_;
  DataFiles& data_;
  std::filesystem::path dir_;
  FolderKind folder_;
  FileKeeping keeping_ = FileKeeping::kInFolder;
  std::map<int, std::unique_ptr<OpenFile>> open_;
};

}  // namespace zorvan
