// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/items.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "console/data_files.h"

namespace zorvan {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

constexpr char kEndOfText = 0x1A;

// The bytes that end a run of an item's bytes, as a table a byte is looked up in.
using StopBytes = std::array<bool, 256>;

constexpr StopBytes Stops(std::string_view stops) {
  StopBytes table = {};
  for (const char c : stops) table[static_cast<unsigned char>(c)] = true;
  return table;
}

// The file's bytes read so far, without the end-of-text bytes they end with: those are data
// only when more data follows.
std::string_view WithoutEndOfText(std::string_view bytes) {
  while (!bytes.empty() && bytes.back() == kEndOfText) bytes.remove_suffix(1);
  return bytes;
}

}  // namespace

ItemReader::ItemReader(FileBytes& file) : file_(&file), data_(WithoutEndOfText(file.Available())) {}

bool ItemReader::Fill(std::size_t pos) {
  while (pos >= data_.size()) {
    if (file_->Read() - item_start_ > kLongestItem) throw ItemTooLong(line_, kLongestItem);
    const bool more = file_->More();
    data_ = WithoutEndOfText(file_->Available());  // the bytes may have moved
    if (!more) return false;
  }
  return pos < data_.size();
}

void ItemReader::SkipLineEnd() {
  if (data_[pos_] == '\r') {
    ++pos_;
    if (Has(pos_) && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
  ++line_;
}

void ItemReader::Refresh() {
  // Another reader of the same file may have read further, moving the bytes.
  if (file_ != nullptr) data_ = WithoutEndOfText(file_->Available());
}

bool ItemReader::AtEnd() {
  Refresh();
  for (std::size_t i = pos_;; ++i) {
    if (i - pos_ > kLongestItem) return false;  // blanks that run on hold empty items
    while (i >= data_.size()) {
      if (file_ == nullptr) return true;
      // End-of-text bytes held back without end: more than any item, so data is left.
      if (file_->Read() - pos_ > kLongestItem) return false;
      const bool more = file_->More();
      data_ = WithoutEndOfText(file_->Available());  // the bytes may have moved
      if (!more) return true;
    }
    const char c = data_[i];
    if (c != ' ' && c != '\r' && c != '\n') return false;
  }
}

bool ItemReader::FromCache(Item& item) {
  if (file_ == nullptr || index_ >= file_->kept()->items.size()) return false;
  const KeptFile::ItemPlace& place = file_->kept()->items[index_++];
  item.text = data_.substr(place.begin, place.size);
  item.quoted = place.quoted;
  item.line = place.line;
  item.ending = static_cast<Item::Ending>(place.ending);
  pos_ = place.next;
  line_ = place.next_line;
  return true;
}

void ItemReader::Cache(const Item& item, std::size_t begin, std::size_t size) {
  if (file_ == nullptr) return;
  std::vector<KeptFile::ItemPlace>& items = file_->kept()->items;
  if (index_++ != items.size()) return;
  items.push_back(
      {begin, size, pos_, item.line, line_, item.quoted, static_cast<std::uint8_t>(item.ending)});
}

Item ItemReader::Next() {
  Refresh();
  Item item;
  if (FromCache(item)) return item;
  item_start_ = pos_;
  while (Has(pos_) && data_[pos_] == ' ') ++pos_;
  item.line = line_;
  // The item's bytes run to the first byte that stops it, or to the end of the data; where
  // they begin is returned (the data may move as the file is read further).
  auto run_to = [&](const StopBytes& stops) {
    const std::size_t begin = pos_;
    for (;;) {
      const char* bytes = data_.data();
      const std::size_t size = data_.size();
      std::size_t at = pos_;
      while (at < size && !stops[static_cast<unsigned char>(bytes[at])]) ++at;
      pos_ = at;
      if (pos_ < data_.size() || !Has(pos_)) break;
    }
    return begin;
  };
  static constexpr StopBytes quote_or_line_end = Stops("\"\r\n");
  static constexpr StopBytes comma_or_line_end = Stops(",\r\n");
  std::size_t begin = 0, size = 0;
  if (Has(pos_) && data_[pos_] == '"') {
    item.quoted = true;
    ++pos_;
    begin = run_to(quote_or_line_end);
    size = pos_ - begin;
    if (Has(pos_) && data_[pos_] == '"') ++pos_;
    run_to(comma_or_line_end);
  } else {
    begin = run_to(comma_or_line_end);
    size = pos_ - begin;
    while (size > 0 && data_[begin + size - 1] == ' ') --size;
  }
  item.text = data_.substr(begin, size);
  if (file_ != nullptr && pos_ - item_start_ > kLongestItem) throw ItemTooLong(line_, kLongestItem);
  if (!Has(pos_)) {
    item.ending = Item::Ending::kData;
  } else if (data_[pos_] == ',') {
    item.ending = Item::Ending::kComma;
    ++pos_;
  } else {
    item.ending = Item::Ending::kLineEnd;
    SkipLineEnd();
  }
  Cache(item, begin, size);
  return item;
}

std::optional<float> NumberOfItem(const Item& item) {
  if (item.quoted) return std::nullopt;
  const std::string& t = item.text;
  if (t.empty()) return 0.0f;
  std::size_t i = 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  bool digits = false;
  while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, digits = true;
  }
  if (!digits) return std::nullopt;
  std::string number = t.substr(0, i);
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    number += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number += t[i++];
    bool exponent_digits = false;
    while (i < t.size() && IsDigit(t[i])) number += t[i++], exponent_digits = true;
    if (!exponent_digits) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return std::strtof(number.c_str(), nullptr);
}

}  // namespace zorvan
