// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/text_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "console/data_files.h"
#include "console/ends.h"
#include "console/files.h"
#include "console/items.h"
#include "console/replacing_write.h"

namespace zorvan {

namespace fs = std::filesystem;

namespace {

// Keeps a table of files by number and moves items and lines between them and the program. Open
// checks the request and prepares one side of an OpenFile, reading or writing; later reads and
// writes go through Find, which insists on the matching mode. Written lines are handed over only
// at Close, either to DataFiles in memory or by committing the ReplacingWrite. Open and Close also
// report a trace event to the device.
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 255;

// Serves both the messages and the fields WriteText puts in a file, so a change here changes the
// file format too.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An item as a message quotes it: a long one cut, so the message stays one line, and a zero
// byte shown as the blank it is on the screen, since a message ends at a zero byte.
std::string ShortItem(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string item(text.substr(0, kLongest));
  std::ranges::replace(item, '\0', ' ');
  // The dots come on top of the 40 bytes kept: an item of 41 bytes gives 43, one of 40 is shown
  // whole.
  return text.size() <= kLongest ? item : item + "...";
}

}  // namespace

// The mode decides which members are set: input has data and reader, output has exactly one of out
// and in_memory. The choice is made in Open, so a later SetFileKeeping does not affect a file
// already open.
struct TextFiles::OpenFile {
  std::string name;  // as the program gave it
  int number = 0;
  FileMode mode = FileMode::kInput;
  // Reading.
  std::unique_ptr<FileBytes> data;
  // Built over *data, which is declared first and is therefore destroyed after it.
  std::optional<ItemReader> reader;
  // Writing.
  std::unique_ptr<ReplacingWrite> out;
  // Having a value is what marks a memory file, even while the string is still empty.
  std::optional<std::string> in_memory;  // the bytes, when the file goes to memory

  std::vector<std::string> Values() const { return {Quoted(name), std::to_string(number)}; }
};

// The device and data are held by reference and must outlive this object.
TextFiles::TextFiles(Device& device, DataFiles& data, fs::path dir, FolderKind folder)
    : device_(device), data_(data), dir_(std::move(dir)), folder_(folder) {}

// The files still open for writing drop their temporaries as they go.
TextFiles::~TextFiles() = default;

// The file enters open_ only after every check and preparation has succeeded, so a failed Open
// leaves the number free.
void TextFiles::Open(std::string_view name, int number, FileMode mode) {
  if (number < kFirstNumber || number > kLastNumber) {
    throw ConsoleError(ConsoleErrorCode::kFileNumberUnavailable,
                       {Quoted(name), std::to_string(number)});
  }
  // The message names both the file asked for and the one that holds the number.
  if (auto it = open_.find(number); it != open_.end()) {
    throw ConsoleError(ConsoleErrorCode::kFileNumberInUse,
                       {Quoted(name), std::to_string(number), Quoted(it->second->name)});
  }
  auto file = std::make_unique<OpenFile>();
  file->name = std::string(name);
  file->number = number;
  file->mode = mode;
  if (mode == FileMode::kInput) {
    file->data = data_.Open(name);
    if (!file->data) throw ConsoleError(ConsoleErrorCode::kNoSuchFile, file->Values());
    file->reader.emplace(*file->data);
  } else {
    // Checked for writing only, and for files kept in memory as well as those on disk.
    if (!IsPlainFileName(name)) {
      throw ConsoleError(ConsoleErrorCode::kNameWithoutFolder, {Quoted(name)});
    }
    if (keeping_ == FileKeeping::kInMemory) {
      file->in_memory.emplace();
    } else {
      const fs::path folder = FolderForWriting(dir_, folder_, name);
      file->out = std::make_unique<ReplacingWrite>(OutputPath(folder, name), file->name);
    }
  }
  // Filled in before the emplace below, which takes the file away from the local pointer.
  TraceEvent event;
  event.kind = TraceEvent::Kind::kOpen;
  event.name = file->name;
  event.number = number;
  event.mode = mode;
  open_.emplace(number, std::move(file));
  device_.Trace(event);
}

TextFiles::OpenFile& TextFiles::Find(int number, FileMode mode) {
  auto it = open_.find(number);
  if (it == open_.end()) {
    throw ConsoleError(ConsoleErrorCode::kFileNotOpen, {std::to_string(number)});
  }
  OpenFile& file = *it->second;
  if (file.mode != mode) {
    // The error follows the mode the file has: writing to one open for input gives
    // kOpenForReadingNotWriting.
    throw ConsoleError(file.mode == FileMode::kInput ? ConsoleErrorCode::kOpenForReadingNotWriting
                                                     : ConsoleErrorCode::kOpenForWritingNotReading,
                       file.Values());
  }
  return file;
}

// The next item of a file open for reading; a ConsoleError at its end or past the longest item.
Item TextFiles::NextItem(int number) {
  OpenFile& file = Find(number, FileMode::kInput);
  if (file.reader->AtEnd()) throw ConsoleError(ConsoleErrorCode::kReadPastEnd, file.Values());
  try {
    // The reader's exception carries only the line and the limit; the file's name and number are
    // added here.
    return file.reader->Next();
  } catch (const ItemTooLong& error) {
    throw ConsoleError(ConsoleErrorCode::kItemTooLong,
                       {Quoted(file.name), std::to_string(file.number),
                        std::to_string(error.line()), std::to_string(error.longest())});
  }
}

void TextFiles::ReadItem(int number, std::string& text) { text = NextItem(number).text; }

// x is assigned last, so an error leaves it unchanged, though an item that fails conversion has
// already been consumed. The file is looked up here as well as in NextItem because the messages
// need its name.
void TextFiles::ReadItem(int number, float& x) {
  OpenFile& file = Find(number, FileMode::kInput);
  Item item = NextItem(number);
  std::optional<float> value = NumberOfItem(item);
  if (!value) {
    throw ConsoleError(ConsoleErrorCode::kNotANumber,
                       {Quoted(file.name), std::to_string(file.number), std::to_string(item.line),
                        Quoted(ShortItem(item.text))});
  }
  // Infinity and NaN are refused, so the caller only receives finite numbers.
  if (!std::isfinite(*value)) {
    throw ConsoleError(ConsoleErrorCode::kNumberTooLarge,
                       {Quoted(file.name), std::to_string(file.number), std::to_string(item.line),
                        Quoted(ShortItem(item.text))});
  }
  x = *value;
}

// Does its own lookup instead of calling Find, since either mode is accepted here.
bool TextFiles::AtEndOfFile(int number) {
  auto it = open_.find(number);
  if (it == open_.end()) {
    throw ConsoleError(ConsoleErrorCode::kFileNotOpen, {std::to_string(number)});
  }
  // The mode must be tested before the reader, which a file open for writing does not have.
  OpenFile& file = *it->second;
  // A file open for writing is always at its end.
  return file.mode == FileMode::kOutput || file.reader->AtEnd();
}

// The texts a and "b,c" without their quotes become "a","b,c" and a line end; with no texts, only
// the line end is written.
void TextFiles::WriteText(int number, std::initializer_list<std::string_view> texts) {
  OpenFile& file = Find(number, FileMode::kOutput);
  std::string line;
  for (std::string_view text : texts) {
    // An empty line means no field yet: even an empty text adds two quotes, so the comma after it
    // is not lost.
    if (!line.empty()) line += ',';
    line += Quoted(text);
  }
  line += "\r\n";
  if (file.in_memory) {
    *file.in_memory += line;
  } else {
    file.out->Write(line);
  }
}

void TextFiles::Close(int number) {
  auto it = open_.find(number);
  if (it == open_.end()) return;
  // Taken out of the table before the work that can fail, so the number is free again even when
  // Commit throws.
  std::unique_ptr<OpenFile> file = std::move(it->second);
  open_.erase(it);
  TraceEvent event;
  event.kind = TraceEvent::Kind::kClose;
  event.number = number;
  device_.Trace(event);
  if (file->mode == FileMode::kOutput && file->in_memory) {
    data_.KeepInMemory(file->name, std::move(*file->in_memory));
  } else if (file->mode == FileMode::kOutput) {
    // Whether the rename took place or not, the folder is looked at afresh.
    try {
      file->out->Commit();
    } catch (const ConsoleError&) {
      data_.Wrote(file->out->target());
      throw;
    }
    data_.Wrote(file->out->target());
  }
}

// Goes from the lowest number up, starting again from begin() because Close erases the entry. If a
// Close throws, the loop ends and the higher numbers stay open.
void TextFiles::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
}

}  // namespace zorvan
