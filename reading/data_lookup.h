// SPDX-License-Identifier: GPL-3.0-or-later
// The rule every data-file lookup of the reading follows: a new file number for each lookup,
// the records read from the top, and the lookup's own file closed, then all files, when it
// ends. No data file stays open from one lookup to the next.
#pragma once

#include <string>
#include <string_view>

#include "reading/reading_state.h"

namespace zorvan {

class DataLookup {
 public:
  // Takes the next file number and opens the file under it for reading.
  DataLookup(ReadingState& state, std::string_view file_name);

  bool AtEnd();
  void Read(float& x);
  void Read(std::string& text);
  // Closes the lookup's file number, then every open file.
  void Close();

  const std::string& file_name() const { return file_name_; }

 private:
  Console& console_;
  std::string file_name_;
  int number_;
};

}  // namespace zorvan
