// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/items.h"

#include <algorithm>
#include <cstdlib>

namespace zorvan {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ItemReader::AtLineEnd() const {
  return pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n');
}

void ItemReader::SkipLineEnd() {
  if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;
  }
  ++line_;
}

bool ItemReader::AtEnd() const {
  for (std::size_t i = pos_; i < data_.size(); ++i) {
    char c = data_[i];
    if (c != ' ' && c != '\r' && c != '\n') return false;
  }
  return true;
}

Item ItemReader::Next() {
  Item item;
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
  item.line = line_;
  // The item's bytes run to the first byte that stops it, or to the end of the data.
  auto run_to = [&](auto stops) {
    const std::size_t begin = pos_;
    while (pos_ < data_.size() && !stops(data_[pos_])) ++pos_;
    return data_.substr(begin, pos_ - begin);
  };
  auto quote_or_line_end = [](char c) { return c == '"' || c == '\r' || c == '\n'; };
  auto comma_or_line_end = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
  if (pos_ < data_.size() && data_[pos_] == '"') {
    item.quoted = true;
    ++pos_;
    item.text = run_to(quote_or_line_end);
    if (pos_ < data_.size() && data_[pos_] == '"') ++pos_;
    run_to(comma_or_line_end);
  } else {
    std::string_view text = run_to(comma_or_line_end);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    item.text = text;
  }
  if (pos_ >= data_.size()) {
    item.ending = Item::Ending::kData;
  } else if (data_[pos_] == ',') {
    item.ending = Item::Ending::kComma;
    ++pos_;
  } else {
    item.ending = Item::Ending::kLineEnd;
    SkipLineEnd();
  }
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
