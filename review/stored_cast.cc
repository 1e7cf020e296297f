// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/stored_cast.h"

#include "console/cp437.h"

namespace zorvan {

namespace {

constexpr int kSessionFileNumber = 1;
constexpr std::size_t kSessionItems = 3;

StoredCast Damaged(std::string fault) {
  StoredCast cast;
  cast.status = StoredCast::Status::kDamaged;
  cast.fault = std::move(fault);
  return cast;
}

}  // namespace

StoredCast CastOfItems(const std::vector<std::string>& items) {
  if (items.empty()) return Damaged("il est vide."_cp437);
  if (items.size() < kSessionItems) {
    return Damaged("il ne contient pas les trois textes d'un tirage."_cp437);
  }
  if (!IsCastLineString(items[0])) {
    return Damaged("il ne commence pas par six traits (0, 1, O ou I)."_cp437);
  }
  StoredCast cast;
  cast.status = StoredCast::Status::kCast;
  cast.record = {items[0], items[1], items[2]};
  return cast;
}

StoredCast ReadStoredCast(Console& console) {
  if (!console.FileExists(kSessionFile)) return {};
  std::vector<std::string> items;
  // The one console failure a program answers itself: session.dat is the user's own record,
  // not part of the installation, and a review that cannot read it leads back to the menu
  // instead of ending the suite.
  try {
    console.OpenTextFile(kSessionFile, kSessionFileNumber, FileMode::kInput);
    while (items.size() < kSessionItems && !console.AtEndOfFile(kSessionFileNumber)) {
      std::string item;
      console.ReadItem(kSessionFileNumber, item);
      items.push_back(std::move(item));
    }
  } catch (const ConsoleError&) {
    console.CloseFile(kSessionFileNumber);
    return Damaged("sa lecture a échoué."_cp437);
  }
  console.CloseFile(kSessionFileNumber);
  return CastOfItems(items);
}

}  // namespace zorvan
