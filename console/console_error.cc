// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/console_error.h"

#include <array>

namespace zorvan {
namespace {

// Marks a form for the catalogue of the command's messages, where it is translated.
constexpr const char* ErrorForm(const char* english) { return english; }

using enum ConsoleErrorCode;

// Turns the code and values of a console error into the text of its message. Each row pairs a code
// with its English form, in which {1}, {2} and so on stand for the values. EnglishForm finds the
// form by the code's number, FillForm puts the values in, and MessageInLanguage joins the two
// unless SetMessageLanguage has set a function that words the messages instead. The order of the
// rows is the lookup itself: the row at index i must belong to code i + 1, so a new row goes where
// its code stands in the enum.
constexpr std::array kForms = {
    ConsoleErrorForm{kFileNumberUnavailable,
                     ErrorForm("cannot open {1}: file number {2} is not available (1 to 255)")},
    ConsoleErrorForm{kFileNumberInUse,
                     ErrorForm("cannot open {1} as file {2}: that number is already open for {3}")},
    ConsoleErrorForm{kNoSuchFile, ErrorForm("cannot open {1} (file {2}): no such file")},
    ConsoleErrorForm{kFileNotOpen, ErrorForm("file {1} is not open")},
    ConsoleErrorForm{kOpenForReadingNotWriting,
                     ErrorForm("{1} (file {2}) is open for reading, not for writing")},
    ConsoleErrorForm{kOpenForWritingNotReading,
                     ErrorForm("{1} (file {2}) is open for writing, not for reading")},
    ConsoleErrorForm{kReadPastEnd, ErrorForm("read past the end of {1} (file {2})")},
    ConsoleErrorForm{kItemTooLong,
                     ErrorForm("{1} (file {2}), line {3}: an item longer than {4} bytes, more "
                               "than a line of a text file holds")},
    ConsoleErrorForm{kNotANumber,
                     ErrorForm("{1} (file {2}), line {3}: {4} where a number belongs")},
    ConsoleErrorForm{kNumberTooLarge,
                     ErrorForm("{1} (file {2}), line {3}: {4} is too large for a number")},
    ConsoleErrorForm{kCannotRead, ErrorForm("cannot read {1}: {2}")},
    ConsoleErrorForm{kChangedWhileRead, ErrorForm("cannot read {1}: it changed while it was read")},
    ConsoleErrorForm{kDataFileTooLarge,
                     ErrorForm("cannot read {1}: larger than {2} bytes, more than such a file "
                               "holds")},
    ConsoleErrorForm{kNotARegularFileToRead, ErrorForm("cannot read {1}: not a regular file")},
    ConsoleErrorForm{kOwnFileTooLarge, ErrorForm("cannot read {1}: larger than {2} MB")},
    ConsoleErrorForm{kCannotWrite, ErrorForm("cannot write {1}: {2}")},
    ConsoleErrorForm{kNameWithoutFolder,
                     ErrorForm("cannot write {1}: a file name without a folder")},
    ConsoleErrorForm{kNoTemporaryName,
                     ErrorForm("cannot write {1}: no free name for its temporary file")},
    ConsoleErrorForm{kNotARegularFileToWrite, ErrorForm("cannot write {1}: not a regular file")},
    ConsoleErrorForm{kWrittenButNotLasting,
                     ErrorForm("cannot write {1}: {2} (the new file is in place but may not last "
                               "a power cut)")},
    ConsoleErrorForm{kNoFolderForFiles,
                     ErrorForm("cannot write {1}: no folder for the suite's files (neither HOME "
                               "nor XDG_DATA_HOME is set): give one with --dir")},
    ConsoleErrorForm{kCannotMakeFolder, ErrorForm("cannot make the folder {1}: {2}")},
    ConsoleErrorForm{kFileInTheFoldersWay,
                     ErrorForm("cannot make the folder {1}: a file of that name is in the way")},
    ConsoleErrorForm{kTroubleLink,
                     ErrorForm("a symbolic link stands in its place, and is never followed")},
    ConsoleErrorForm{kTroubleFolder, ErrorForm("it is a folder, not a file")},
    ConsoleErrorForm{kTroubleNotAFile, ErrorForm("it is not a regular file")},
    ConsoleErrorForm{kTroubleNoRightToRead, ErrorForm("there is no permission to read it")},
    ConsoleErrorForm{kTroubleNoRightToWrite, ErrorForm("there is no permission to write it")},
    ConsoleErrorForm{kTroubleNoRightInFolder,
                     ErrorForm("there is no permission to write in its folder")},
    ConsoleErrorForm{kTroubleReadOnlyDisk, ErrorForm("its disk is read-only")},
    ConsoleErrorForm{kTroubleDiskFull, ErrorForm("the disk is full")},
    ConsoleErrorForm{kTroubleQuotaReached, ErrorForm("the disk quota is used up")},
    ConsoleErrorForm{kTroubleFileTooLarge, ErrorForm("the file has reached its largest size")},
    ConsoleErrorForm{kTroubleDiskError, ErrorForm("the disk has an error")},
    ConsoleErrorForm{kTroubleHeldByAnotherProgram,
                     ErrorForm("another program holds it and does not let it go")},
    ConsoleErrorForm{kTroubleCutShort, ErrorForm("the write was cut short")},
    ConsoleErrorForm{kTroubleReadFailed, ErrorForm("reading it failed")},
    ConsoleErrorForm{kTroubleWriteFailed, ErrorForm("writing it failed")},
    ConsoleErrorForm{kTroubleNoFolder,
                     ErrorForm("neither HOME nor XDG_DATA_HOME names a folder: start zorvan with "
                               "--dir=FOLDER")},
    ConsoleErrorForm{kTroubleFolderNotMade, ErrorForm("the folder is missing and cannot be made")},
    ConsoleErrorForm{kJournalHoldsNoEntry,
                     ErrorForm("none of its lines is a consultation (line {1}: {2})")},
    ConsoleErrorForm{kJournalFull, ErrorForm("it holds as many entries as a journal can number")},
    ConsoleErrorForm{kNoMemoryImage, ErrorForm("cannot load memory image {1}: no such file")},
    ConsoleErrorForm{kImageHeader,
                     ErrorForm("memory image {1} has no valid header (it must start with the "
                               "byte 0xFD and hold 7 header bytes)")},
    ConsoleErrorForm{kImageShorterThanHeader,
                     ErrorForm("memory image {1} is shorter than its header says: {2} data bytes "
                               "of {3}")},
    ConsoleErrorForm{kImageLongerThanHeader,
                     ErrorForm("memory image {1} is longer than its header says: {2} data bytes "
                               "for {3}")},
    ConsoleErrorForm{kImageLargerThanBlock,
                     ErrorForm("memory image {1} holds {2} bytes, more than the {3} of the block "
                               "it is loaded into")},
    ConsoleErrorForm{kNoImageAtWord,
                     ErrorForm("PutBlock of {1}: no image at word {2} of a block of {3} words")},
    ConsoleErrorForm{kImagePastBlock,
                     ErrorForm("PutBlock of {1}: the image of {2} x {3} pixels at word {4} runs "
                               "past the end of its block of {5} words")},
    ConsoleErrorForm{kGlyphTableNotUtf8, ErrorForm("glyph table {1}, line {2}: not UTF-8")},
    ConsoleErrorForm{kGlyphTableFields,
                     ErrorForm("glyph table {1}, line {2}: {3} fields, 4 expected (letter, kind, "
                               "text, words, separated by tabs)")},
    ConsoleErrorForm{kGlyphTableLetter,
                     ErrorForm("glyph table {1}, line {2}: {3} is not a capital letter A to Z")},
    ConsoleErrorForm{kGlyphTableSecondEntry,
                     ErrorForm("glyph table {1}, line {2}: a second entry for {3}")},
    ConsoleErrorForm{kGlyphTableKind,
                     ErrorForm("glyph table {1}, line {2}: unknown kind {3} (letter, character "
                               "or figure)")},
    ConsoleErrorForm{kGlyphTableNoText, ErrorForm("glyph table {1}, line {2}: no text for {3}")},
    ConsoleErrorForm{kGlyphTableControl,
                     ErrorForm("glyph table {1}, line {2}: a control character")},
    ConsoleErrorForm{kGlyphTableFormatCharacter,
                     ErrorForm("glyph table {1}, line {2}: the invisible format character {3}, "
                               "which would change how the text around it reads")},
    ConsoleErrorForm{kTrigramRecord,
                     ErrorForm("{1}: record {2} gives the partner of trigram {3} as {4}, which is "
                               "no trigram value (0 to 7)")},
    ConsoleErrorForm{kScreenMode, ErrorForm("screen mode {1} is not available (0 or 9)")},
    ConsoleErrorForm{kForegroundColour,
                     ErrorForm("foreground colour {1} is not available (0 to 31)")},
    ConsoleErrorForm{kBackgroundColour,
                     ErrorForm("background colour {1} is not available (0 to 7)")},
    ConsoleErrorForm{kCursorRow, ErrorForm("cannot place the cursor on row {1} (1 to 25)")},
    ConsoleErrorForm{kCursorColumn, ErrorForm("cannot place the cursor in column {1} (1 to 80)")},
    ConsoleErrorForm{kTone, ErrorForm("cannot play a tone of {1} Hz for {2} ticks")},
    ConsoleErrorForm{kMusic, ErrorForm("cannot play {1}: {2}")},
    ConsoleErrorForm{kNoSuchProgram,
                     ErrorForm("cannot start program {1}: no program of that name")},
    ConsoleErrorForm{kProgramOutOfMemory, ErrorForm("the program {1} ran out of memory")},
    ConsoleErrorForm{kProgramFailed, ErrorForm("the program {1} failed: {2}")},
    ConsoleErrorForm{kSuiteOutOfMemory, ErrorForm("the suite ran out of memory")},
    ConsoleErrorForm{kSuiteFailed, ErrorForm("the suite failed: {1}")},
    ConsoleErrorForm{kNoWindowVideo, ErrorForm("cannot open the window: no video{1}")},
    ConsoleErrorForm{kNoDisplay, ErrorForm("cannot open the window: no display answers{1}")},
    ConsoleErrorForm{kNoDisplayAt,
                     ErrorForm("cannot open the window: no display answers at DISPLAY={1}{2}")},
    ConsoleErrorForm{kNoWindow, ErrorForm("cannot open the window: no window{1}")},
    ConsoleErrorForm{kNoRenderer, ErrorForm("cannot open the window: no renderer{1}")},
    ConsoleErrorForm{kNoTerminal,
                     ErrorForm("the terminal console needs a terminal for its keys and its screen "
                               "(use --console=headless to run without one)")},
    ConsoleErrorForm{kTerminalSettings, ErrorForm("cannot read the settings of the terminal")},
    ConsoleErrorForm{kTerminalInUse, ErrorForm("the terminal is already in use by this run")},
    ConsoleErrorForm{kTerminalWakeUp, ErrorForm("cannot make the terminal console's wake-up pipe")},
    ConsoleErrorForm{kTerminalTooSmall,
                     ErrorForm("Please make this terminal larger: it needs at least 80 columns "
                               "and 25 rows (it has {1} × {2}).")},
    ConsoleErrorForm{kStandardOutput, ErrorForm("cannot write the standard output: {1}")},
    ConsoleErrorForm{kTraceFile, ErrorForm("cannot write the trace file {1}: {2}")},
    ConsoleErrorForm{kShotsFolder, ErrorForm("cannot make the shots folder {1}")},
    ConsoleErrorForm{kInputEnded, ErrorForm("the input ended")},
    ConsoleErrorForm{kKeyScriptRanOut, ErrorForm("the key script ran out")},
    ConsoleErrorForm{kNoKeyForAnHour,
                     ErrorForm("the key script ran out and no key came for an hour")},
    ConsoleErrorForm{kExportName,
                     ErrorForm("cannot write {1}: the name must end in .html or .txt")},
    ConsoleErrorForm{kEntryOutOfRange, ErrorForm("{1}: the journal carnet.dat holds {2} entries")},
    ConsoleErrorForm{kEntryOutOfRangeOfOne, ErrorForm("{1}: the journal carnet.dat holds 1 entry")},
    ConsoleErrorForm{kNoConsultation,
                     ErrorForm("no consultation to write out: neither carnet.dat nor session.dat "
                               "holds one")},
    ConsoleErrorForm{kEntryInUnreadableJournal,
                     ErrorForm("{1}: the journal carnet.dat cannot be read: {2}")},
    ConsoleErrorForm{kNoConsultationInUnreadableJournal,
                     ErrorForm("no consultation to write out: the journal carnet.dat cannot be "
                               "read: {1}")},
    ConsoleErrorForm{kNoConsultationNorCast,
                     ErrorForm("no consultation to write out: the journal carnet.dat cannot be "
                               "read ({1}), and session.dat holds no cast")},
    ConsoleErrorForm{kNoConsultationInEmptyJournal,
                     ErrorForm("no consultation to write out: the journal carnet.dat holds no "
                               "entry")},
    ConsoleErrorForm{kNoConsultationSince,
                     ErrorForm("no consultation to write out: the journal carnet.dat holds {1} "
                               "entries, none of them since {2}")},
    ConsoleErrorForm{kNoConsultationSinceOfOne,
                     ErrorForm("no consultation to write out: the journal carnet.dat holds 1 "
                               "entry, from before {1}")},
    ConsoleErrorForm{kCannotStartReading, ErrorForm("cannot start program {1}")},
    ConsoleErrorForm{kTooManyScreens, ErrorForm("the reading asked for more than {1} keys")},
    ConsoleErrorForm{kNoteTooLong, ErrorForm("the note is longer than {1} characters")},
    ConsoleErrorForm{kNoJournalToNote,
                     ErrorForm("no journal to note: carnet.dat is not in the folder")},
    ConsoleErrorForm{kUnreadableJournalToNote,
                     ErrorForm("the journal carnet.dat cannot be read: {1}")},
    ConsoleErrorForm{kNoEntryToNote, ErrorForm("the journal carnet.dat holds no entry to note")},
    ConsoleErrorForm{kCannotDrawWindow, ErrorForm("cannot draw the window: {1}")},
    ConsoleErrorForm{kNoSound, ErrorForm("no sound: no audio output could be opened")},
    ConsoleErrorForm{kNoSoundWithoutSdl,
                     ErrorForm("no sound: this zorvan is built without SDL2 (apt-get install "
                               "libsdl2-dev)")},
};

// Compares each row's code with its position, which is what lets EnglishForm index the table
// without a search. The first row, kFileNumberUnavailable, must have the value 1, the second,
// kFileNumberInUse, the value 2, and so on. A row doubled, moved or left out in the middle makes a
// comparison fail.
constexpr bool InTheOrderOfTheCodes() {
  for (std::size_t i = 0; i < kForms.size(); ++i) {
    if (static_cast<std::size_t>(kForms[i].code) != i + 1) return false;
  }
  // The loop alone would pass a table that lacks its last rows, since the rows present still
  // match. Without the row of kNoSoundWithoutSdl, the size would be one less than that code's
  // value and this gives false. A row appended for a later code also makes it false until that
  // code is named here.
  return static_cast<std::size_t>(kNoSoundWithoutSdl) == kForms.size();
}
// Stops the build when the rows and the codes disagree, where a run would show the message of
// another error. It can do so because both kForms and the check are constexpr.
static_assert(InTheOrderOfTheCodes(), "one form a code, in the order of the codes");

// Shared by the whole program: SetMessageLanguage writes it and MessageInLanguage reads it at each
// call. Null means the English forms, so a message made before a language is set still has its
// text.
MessageLanguage message_language = nullptr;

}  // namespace

// A view of the static table, valid for the whole run. The rows come in the order of the codes,
// from 1 on; kWorded has no row, so code that walks the forms does not meet it.
std::span<const ConsoleErrorForm> ConsoleErrorForms() { return kForms; }

// Gets the form by arithmetic: kNoSuchFile is the third row, so its value is 3 and its form is at
// index 2. The placeholders are still in the text returned. It points to a string literal, which
// the caller may keep and must not free. The index is not checked, so the code must be kWorded or
// one that has a row.
const char* EnglishForm(ConsoleErrorCode code) {
  // A worded message brings its whole text as its first value, so its form is that value alone.
  // The test comes before the lookup because kWorded has no row to find.
  if (code == kWorded) return "{1}";
  return kForms[static_cast<std::size_t>(code) - 1].english;
}

// Copies the pattern from left to right and puts a value in place of each placeholder, counted
// from 1. With "40000.000000" and "18.000000", the form of kTone becomes "cannot play a tone of
// 40000.000000 Hz for 18.000000 ticks". The values are not scanned in their turn, so a file name
// that holds {2} comes out unchanged. Placeholders may stand in any order and more than once,
// which leaves a translated form free to move them.
std::string FillForm(std::string_view pattern, std::span<const std::string> values) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A placeholder is exactly three bytes: a brace, one digit from 1 to 9, a brace. The size is
    // tested before the later bytes are read, so a pattern that ends in "{1" is not read past its
    // end. That fragment is copied as text, and so are {0} and {10}. The pattern "{1}" has size 3,
    // and 0 + 2 < 3 lets a placeholder at the very end count.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A placeholder without a value leaves nothing behind: with no values, "cannot open the
      // window: no video{1}" ends at "video".
      if (index < values.size()) text += values[index];
      // Two steps here and one from the loop's own ++i pass the three bytes: after a placeholder
      // at 12, copying goes on at 15.
      i += 2;
      continue;
    }
    // Copying byte by byte keeps a multi-byte UTF-8 character whole, such as the × in the form of
    // kTerminalTooSmall, as none of its bytes can equal a brace.
    text += pattern[i];
  }
  return text;
}

// Takes effect for every later call of MessageInLanguage; texts already made stay as they are. The
// last function set replaces the one before, and null brings the English forms back.
void SetMessageLanguage(MessageLanguage language) { message_language = language; }

// The values are matched to the placeholders by position alone, so whoever raises an error must
// list them in the numbering of its form: for kCannotRead, the name first and the reason second.
std::string MessageInLanguage(ConsoleErrorCode code, const std::vector<std::string>& values) {
  // The answer is returned as it is, with no falling back to English, so the function needs a text
  // for each code it may be given, kWorded included. It must not call MessageInLanguage itself,
  // which would call it again without end; EnglishForm and FillForm do not lead back to it.
  if (message_language != nullptr) return message_language(code, values);
  return FillForm(EnglishForm(code), values);
}

}  // namespace zorvan
