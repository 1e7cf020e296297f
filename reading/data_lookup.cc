// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/data_lookup.h"

namespace zorvan {

// Reads a data file item by item under a file number of its own: construct, read while AtEnd is
// false, then Close.
DataLookup::DataLookup(ReadingState& state, std::string_view file_name)
    : console_(state.console), file_name_(file_name) {
  state.FileNumberCounter += 1;
  number_ = static_cast<int>(state.FileNumberCounter);
  console_.OpenTextFile(file_name_, number_, FileMode::kInput);
}

bool DataLookup::AtEnd() { return console_.AtEndOfFile(number_); }

void DataLookup::Read(float& x) { console_.ReadItem(number_, x); }

void DataLookup::Read(std::string& text) { console_.ReadItem(number_, text); }

// The class has no destructor that does this, so a lookup must reach Close on its own path.
void DataLookup::Close() {
  console_.CloseFile(number_);
  console_.CloseFile();
}

}  // namespace zorvan
