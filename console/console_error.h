// SPDX-License-Identifier: GPL-3.0-or-later
// The console's errors by their code. Each code has one form, worded in English with {1},
// {2} ... where its names, numbers and the system's reason stand; the command says the form
// again in the language of its messages from the same values, so a message is never known by
// its English words.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

enum class ConsoleErrorCode {
  kWorded,  // a message worded where it was thrown, said as it is
  // Text files.
  kFileNumberUnavailable,
  kFileNumberInUse,
  kNoSuchFile,
  kFileNotOpen,
  kOpenForReadingNotWriting,
  kOpenForWritingNotReading,
  kReadPastEnd,
  kItemTooLong,
  kNotANumber,
  kNumberTooLarge,
  // Reading and writing files.
  kCannotRead,
  kChangedWhileRead,
  kDataFileTooLarge,
  kNotARegularFileToRead,
  kOwnFileTooLarge,
  kCannotWrite,
  kNameWithoutFolder,
  kNoTemporaryName,
  kNotARegularFileToWrite,
  kWrittenButNotLasting,
  kNoFolderForFiles,
  kCannotMakeFolder,
  kFileInTheFoldersWay,
  // Why a file of the suite's own cannot be read or written, said inside the forms above and
  // below (console/file_trouble.h).
  kTroubleLink,
  kTroubleFolder,
  kTroubleNotAFile,
  kTroubleNoRightToRead,
  kTroubleNoRightToWrite,
  kTroubleNoRightInFolder,
  kTroubleReadOnlyDisk,
  kTroubleDiskFull,
  kTroubleQuotaReached,
  kTroubleFileTooLarge,
  kTroubleDiskError,
  kTroubleHeldByAnotherProgram,
  kTroubleCutShort,
  kTroubleReadFailed,
  kTroubleWriteFailed,
  kTroubleNoFolder,
  kTroubleFolderNotMade,
  // Why the journal cannot be read, beside the file's troubles.
  kJournalHoldsNoEntry,
  kJournalFull,
  // Memory images and glyphs.
  kNoMemoryImage,
  kImageHeader,
  kImageShorterThanHeader,
  kImageLongerThanHeader,
  kImageLargerThanBlock,
  kNoImageAtWord,
  kImagePastBlock,
  kGlyphTableNotUtf8,
  kGlyphTableFields,
  kGlyphTableLetter,
  kGlyphTableSecondEntry,
  kGlyphTableKind,
  kGlyphTableNoText,
  kGlyphTableControl,
  kGlyphTableFormatCharacter,
  kTrigramRecord,
  // The programs' calls.
  kScreenMode,
  kForegroundColour,
  kBackgroundColour,
  kCursorRow,
  kCursorColumn,
  kTone,
  kMusic,
  kNoSuchProgram,
  kProgramOutOfMemory,
  kProgramFailed,
  kSuiteOutOfMemory,
  kSuiteFailed,
  // The consoles.
  kNoWindowVideo,
  kNoDisplay,
  kNoDisplayAt,
  kNoWindow,
  kNoRenderer,
  kNoTerminal,
  kTerminalSettings,
  kTerminalInUse,
  kTerminalWakeUp,
  kTerminalTooSmall,
  kStandardOutput,
  kTraceFile,
  kShotsFolder,
  kInputEnded,
  kKeyScriptRanOut,
  kNoKeyForAnHour,
  // The export.
  kExportName,
  kEntryOutOfRange,
  kEntryOutOfRangeOfOne,
  kNoConsultation,
  kEntryInUnreadableJournal,
  kNoConsultationInUnreadableJournal,
  kNoConsultationNorCast,
  kNoConsultationInEmptyJournal,
  kNoConsultationSince,
  kNoConsultationSinceOfOne,
  kCannotStartReading,
  kTooManyScreens,
  // The journal's notes.
  kNoteTooLong,
  kNoJournalToNote,
  kUnreadableJournalToNote,
  kNoEntryToNote,
  // What a device tells beside the run.
  kCannotDrawWindow,
  kNoSound,
  kNoSoundWithoutSdl,
};

struct ConsoleErrorForm {
  ConsoleErrorCode code;
  const char* english;
};

// Every code but kWorded with its form, in the order of the codes.
std::span<const ConsoleErrorForm> ConsoleErrorForms();

// The form of code; "{1}" for kWorded, whose one value is the message.
const char* EnglishForm(ConsoleErrorCode code);

// The pattern with {1} to {9} replaced by the values in order; a form in another language may
// place them in another order.
std::string FillForm(std::string_view pattern, std::span<const std::string> values);

// How the command says a form in the language of its messages.
using MessageLanguage = std::string (*)(ConsoleErrorCode code,
                                        const std::vector<std::string>& values);
// Chosen once by the command before the run; until then messages are said in English.
void SetMessageLanguage(MessageLanguage language);
// What a device tells the user itself, beside the run's outcome (the sound that cannot be
// heard), in the language of the messages.
std::string MessageInLanguage(ConsoleErrorCode code, const std::vector<std::string>& values);

}  // namespace zorvan
