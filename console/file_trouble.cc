// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/file_trouble.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "console/cp437.h"

namespace zorvan {
namespace {

using enum FileTrouble;

// Turns system error numbers into troubles, and troubles into words, through one table indexed by
// the trouble itself. WriteFaultOf and ReadFaultOf choose the trouble and keep the error number
// beside it; the whole fault can then go to TroubleInLanguage, or its trouble alone to
// TroubleInFrench or TroubleCode. kNone has no entry in the table, so these three answer for it
// before they look anything up.
struct TroubleWords {
  FileTrouble trouble;
  ConsoleErrorCode code;
  const char* french;  // UTF-8, as the screens say it
};

constexpr std::array kTroubles = {
    TroubleWords{kLink, ConsoleErrorCode::kTroubleLink,
                 "un lien tient sa place, que le ZORVAN ne suit pas"},
    TroubleWords{kFolder, ConsoleErrorCode::kTroubleFolder, "c'est un dossier, non un fichier"},
    TroubleWords{kNotAFile, ConsoleErrorCode::kTroubleNotAFile,
                 "ce n'est pas un fichier ordinaire"},
    TroubleWords{kNoRightToRead, ConsoleErrorCode::kTroubleNoRightToRead,
                 "le droit de le lire manque"},
    TroubleWords{kNoRightToWrite, ConsoleErrorCode::kTroubleNoRightToWrite,
                 "le droit d'écrire dans ce fichier manque"},
    TroubleWords{kNoRightInFolder, ConsoleErrorCode::kTroubleNoRightInFolder,
                 "le droit d'écrire dans ce dossier manque"},
    TroubleWords{kReadOnlyDisk, ConsoleErrorCode::kTroubleReadOnlyDisk,
                 "le disque est en lecture seule"},
    TroubleWords{kDiskFull, ConsoleErrorCode::kTroubleDiskFull, "le disque est plein"},
    TroubleWords{kQuotaReached, ConsoleErrorCode::kTroubleQuotaReached,
                 "le quota du disque est atteint"},
    TroubleWords{kFileTooLarge, ConsoleErrorCode::kTroubleFileTooLarge,
                 "le fichier a atteint sa taille limite"},
    TroubleWords{kDiskError, ConsoleErrorCode::kTroubleDiskError, "le disque a une erreur"},
    TroubleWords{kHeldByAnotherProgram, ConsoleErrorCode::kTroubleHeldByAnotherProgram,
                 "un autre programme le tient et ne le rend pas"},
    TroubleWords{kCutShort, ConsoleErrorCode::kTroubleCutShort, "l'écriture a été interrompue"},
    TroubleWords{kReadFailed, ConsoleErrorCode::kTroubleReadFailed, "sa lecture a échoué"},
    TroubleWords{kWriteFailed, ConsoleErrorCode::kTroubleWriteFailed, "l'écriture a échoué"},
    TroubleWords{kNoFolder, ConsoleErrorCode::kTroubleNoFolder,
                 "ni HOME ni XDG_DATA_HOME n'en donnent un ; lancez Zorvan avec --dir=DOSSIER"},
    TroubleWords{kFolderNotMade, ConsoleErrorCode::kTroubleFolderNotMade,
                 "ce dossier manque, et il ne peut pas être créé"},
};

// WordsOf finds an entry by its place, so entry i has to hold trouble i + 1: kLink is 1 and lies
// at index 0, kFolderNotMade is 17 and lies at index 16. A swapped or forgotten entry stops the
// build instead of giving one trouble the words of another.
constexpr bool OneEntryATrouble() {
  for (std::size_t i = 0; i < kTroubles.size(); ++i) {
    if (static_cast<std::size_t>(kTroubles[i].trouble) != i + 1) return false;
  }
  // The loop sees just the entries that are there; this finds a table that ends too soon. A
  // trouble added after kFolderNotMade has to take its place here.
  return static_cast<std::size_t>(kFolderNotMade) == kTroubles.size();
}
static_assert(OneEntryATrouble(), "one entry a trouble, in the order of the troubles");

// Not for kNone: 0 - 1 wraps round to an index far past the table.
const TroubleWords& WordsOf(FileTrouble trouble) {
  return kTroubles[static_cast<std::size_t>(trouble) - 1];
}

}  // namespace

FileFault WriteFaultOf(int error, bool in_folder) {
  switch (error) {
    case EACCES:
    case EPERM:
      // A missing right is the one case where in_folder changes the answer.
      return {in_folder ? kNoRightInFolder : kNoRightToWrite, error};
    case EROFS:
      return {kReadOnlyDisk, error};
    case ENOSPC:
      return {kDiskFull, error};
    case EDQUOT:
      return {kQuotaReached, error};
    case EFBIG:
      return {kFileTooLarge, error};
    case EIO:
      return {kDiskError, error};
    // open gives this for a link under O_NOFOLLOW; TryInPlace passes it too for a link that lstat
    // found.
    case ELOOP:
      return {kLink, error};
    case EISDIR:
      return {kFolder, error};
    case 0:
      return {kCutShort, 0};
    default:
      return {kWriteFailed, error};
  }
}

FileFault ReadFaultOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return {kNoRightToRead, error};
    case EIO:
      return {kDiskError, error};
    case ELOOP:
      return {kLink, error};
    case EISDIR:
      return {kFolder, error};
    // An error of 0 ends here too, unlike in WriteFaultOf, where it has a trouble of its own.
    default:
      return {kReadFailed, error};
  }
}

std::string TroubleInFrench(FileTrouble trouble) {
  if (trouble == kNone) return "";
  return Cp437FromUtf8(WordsOf(trouble).french);
}

ConsoleErrorCode TroubleCode(FileTrouble trouble) {
  if (trouble == kNone) return ConsoleErrorCode::kWorded;
  return WordsOf(trouble).code;
}

std::string TroubleInLanguage(const FileFault& fault) {
  if (fault.trouble == kNone) return "";
  // These two troubles say only that something failed, so the system's words tell more: ENOTDIR
  // met in writing becomes kWriteFailed and comes out as strerror's text. For an error of 0
  // strerror would speak of success, so the table's form is used then.
  if ((fault.trouble == kReadFailed || fault.trouble == kWriteFailed) && fault.error != 0) {
    return std::strerror(fault.error);
  }
  return MessageInLanguage(WordsOf(fault.trouble).code, {});
}

}  // namespace zorvan
