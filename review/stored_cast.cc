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
    return Damaged("il ne commence pas par les six traits d'un tirage (0, 1, O ou I)."_cp437);
  }
  StoredCast cast;
  cast.status = StoredCast::Status::kCast;
  cast.record = {items[0], items[1], items[2]};
  return cast;
}

StoredCast ReadStoredCast(Console& console) {
  if (!console.FileExists(kSessionFile)) return {};
  console.OpenTextFile(kSessionFile, kSessionFileNumber, FileMode::kInput);
  std::vector<std::string> items;
  while (items.size() < kSessionItems && !console.AtEndOfFile(kSessionFileNumber)) {
    std::string item;
    console.ReadItem(kSessionFileNumber, item);
    items.push_back(std::move(item));
  }
  console.CloseFile(kSessionFileNumber);
  return CastOfItems(items);
}

}  // namespace zorvan
