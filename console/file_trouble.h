// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file of the suite's own (the journal, the files a cast keeps) could not be read or
// written, one table for every place that tells it: the suite's screens say it in French, the
// command's messages in the language of its messages, from the same trouble.
#pragma once

#include <string>

#include "console/console_error.h"

namespace zorvan {

enum class FileTrouble {
  kNone,
  kLink,                  // a symbolic link stands in its place: never followed
  kFolder,                // a folder of that name
  kNotAFile,              // a pipe, a device, a socket
  kNoRightToRead,         // the right to read it is missing
  kNoRightToWrite,        // the right to write the file is missing
  kNoRightInFolder,       // the right to write in its folder is missing
  kReadOnlyDisk,          // the disk is mounted read-only
  kDiskFull,              // no room left
  kQuotaReached,          // the user's room on the disk is used up
  kFileTooLarge,          // the file has reached the largest size it may have
  kDiskError,             // the disk failed to read or write (EIO)
  kHeldByAnotherProgram,  // another program holds its lock and does not let it go
  kCutShort,              // a write that took nothing and gave no reason
  kReadFailed,            // the system could not read it (its error, when it gave one)
  kWriteFailed,           // the system could not write it (its error, when it gave one)
  kNoFolder,              // the system names no folder for the suite's files (no home)
  kFolderNotMade,         // the user's data folder is missing and cannot be made
};

struct FileFault {
  FileTrouble trouble = FileTrouble::kNone;
  int error = 0;  // the system's error, when it gave one
};

// The trouble of a system error met writing a file; in_folder: in making a file of the folder
// rather than writing one that is there. Errors of no trouble of their own give kWriteFailed.
FileFault WriteFaultOf(int error, bool in_folder = false);
// The trouble of a system error met reading a file; kReadFailed for one of no trouble of its own.
FileFault ReadFaultOf(int error);

// The trouble in the suite's French, as its screens say it (code page 437, no capital, no full
// stop): "c'est un dossier, non un fichier"; empty for kNone.
std::string TroubleInFrench(FileTrouble trouble);

// The form of the console's messages that says the trouble.
ConsoleErrorCode TroubleCode(FileTrouble trouble);

// The fault in the language of the command's messages: the trouble's form, or for a failure of
// no trouble of its own the system's words; empty for kNone.
std::string TroubleInLanguage(const FileFault& fault);

}  // namespace zorvan
