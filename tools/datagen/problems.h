// SPDX-License-Identifier: GPL-3.0-or-later
// What the generator found wrong in the sources. Every problem names the file, the field and
// what is wrong, so that the writer of a text can find it at once.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zorvan::datagen {

class Problems {
 public:
  void Add(std::string message) { list_.push_back(std::move(message)); }
  bool Empty() const { return list_.empty(); }
  const std::vector<std::string>& List() const { return list_; }

 private:
  std::vector<std::string> list_;
};

}  // namespace zorvan::datagen
