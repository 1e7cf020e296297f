// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <regex>
#include <span>

#include "app/console_choice.h"
#include "app/messages.h"
#include "export/export.h"
#include "journal/journal_line.h"
#include "journal/journal_note.h"

namespace zorvan {

namespace {

// Turns the arguments into one CommandOptions and composes the usage, help and version texts.
// ParseCommandLine walks the arguments once, hands each value to the helper that checks its form,
// and tests which options may stand together only after the walk, so that their order does not
// matter. A bad value or combination leaves as a UsageError whose message is already translated.
// Parsing is not free of input: the key file is read during the walk, even when a later argument
// is then refused. The help comes from two tables marked with N_ and translated by Tr when the
// text is asked for.
constexpr const char* kUsageLine =
    N_("usage: zorvan [options] [PROGRAM]   (zorvan --help for the options)");

// Help lines end before this column, so that the help fits an 80-column terminal.
constexpr std::size_t kHelpWidth = 79;
// Where an option's description starts.
constexpr std::size_t kDescriptionColumn = 24;

// Both texts stay in English here; AddOptions translates them and measures the translation, since
// its width decides the layout.
struct HelpOption {
  const char* option;
  const char* description;
};

// Printed in this order and used for the help alone: the parser does not read it. A new option
// also needs its branch in ParseCommandLine and, when it has a value, its name in TakesValue.
constexpr HelpOption kOptions[] = {
    {"--console=" ZORVAN_CONSOLE_NAMES,
     N_("where the suite runs; default: the window when a display is available, else the "
        "terminal")},
    {N_("--dir=DIR"),
     N_("where files are looked up and session.dat is written (default: "
        "$XDG_DATA_HOME/zorvan, else ~/.local/share/zorvan, made at the first write); data "
        "files not found there come from the data set built into zorvan")},
    {N_("--record=TEXT"),
     N_("start PROGRAM with this hand-over record: its eight fields as one line of a text "
        "file, e.g. \"I10O01\",\"010101\",\"110001\",0,0,0,0,0")},
    {N_("--export=FILE"),
     N_("write the sheet of the last consultation, without a person, as FILE.html (one "
        "self-contained page for A4) or FILE.txt (plain UTF-8): the question, the hexagram and "
        "its texts, the lines that take effect, the hexagram it becomes")},
    {N_("--entry=N"),
     N_("with --export: the sheet of journal entry N instead (1 the oldest, -1 the newest); "
        "with --note: the entry noted")},
    {N_("--note=TEXT"),
     N_("give the newest journal entry (or entry N) your own note, at most 200 characters, "
        "shown on its exported sheet; an empty TEXT removes it")},
    {N_("--entry=all|FIRST..LAST"),
     N_("with --export: the whole journal, or its entries FIRST to LAST, as a book of sheets, "
        "newest first, after a table of contents")},
    {"--since=YYYY-MM-DD", N_("with --export: a book of the consultations of that day and after")},
    {"--export-screens",
     N_("with --export: each reading's screens after its sheet, with the pages of the book "
        "they cite")},
    {"--mute", N_("no sound")},
    {"--no-blink", N_("blinking text shown steady and bright")},
    {"-h, --help", N_("this text")},
    {"-V, --version", N_("the version of zorvan and its licence")},
};

// Kept apart to be printed under their own heading. ParseCommandLine notes each of these in
// headless_options when it is given, and refuses it without --console=headless.
constexpr HelpOption kHeadlessOptions[] = {
    {N_("--keys=TEXT"),
     N_("the key presses: each character a key, as typed in the other consoles (’ as ', "
        "… as ..., œ as oe); {Enter} {Esc} {Bksp} {Tab} {Up} {Down} {Left} {Right} "
        "{Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10} name keys; {{ is a {; {idle N} "
        "lets the next N polls of the keyboard find no key")},
    {N_("--keys-file=FILE"),
     N_("the key presses from a UTF-8 file, written as for --keys; its line ends only lay "
        "the script out")},
    {"--clock=YYYY-MM-DDTHH:MM:SS",
     N_("the start of the virtual clock (default 2000-01-01T12:00:00); it moves one tick "
        "(1/18.2 s) for each key taken and each empty poll")},
    {N_("--trace=FILE"), N_("write the run's events as JSON Lines")},
    {N_("--shots=DIR"), N_("write a PNG of the screen at every screen event of the trace")},
};

// The characters of a UTF-8 text, as a terminal counts columns for the languages of the help.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  // A UTF-8 continuation byte has the form 10xxxxxx and is not counted, so that each character
  // counts once, by its first byte: "…" is three bytes and one column.
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// The text broken at blanks into lines that end before kHelpWidth, each started by `indent`
// blanks (the first by `first_indent`).
std::string Wrapped(std::string_view text, std::size_t first_indent, std::size_t indent) {
  std::string out(first_indent, ' ');
  std::size_t column = first_indent;
  bool line_empty = true;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::string_view word =
        text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
    at = blank == std::string_view::npos ? text.size() : blank + 1;
    // Two blanks in a row give an empty word; skipping it makes them one blank in the output.
    if (word.empty()) continue;
    // The 1 is the blank before the word. At column 70 a word of 8 columns ends at 79 and stays;
    // one of 9 goes to the next line. A word too long for any line is not cut: line_empty lets it
    // stand alone, without an empty line before it.
    if (!line_empty && column + 1 + Columns(word) > kHelpWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      line_empty = true;
    }
    if (!line_empty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += Columns(word);
    line_empty = false;
  }
  return out + "\n";
}

void AddOptions(std::string& help, std::span<const HelpOption> options) {
  for (const HelpOption& option : options) {
    const std::string name = Tr(option.option);
    help += "  " + name;
    // Two blanks come before the name and at least two after it, so a name of up to 20 columns
    // shares its line with the description: "--mute" takes 8 columns with its indent and gets 16
    // blanks more. "--entry=all|FIRST..LAST" has 23 and stands on a line of its own.
    if (2 + Columns(name) + 2 <= kDescriptionColumn) {
      help += std::string(kDescriptionColumn - 2 - Columns(name), ' ');
      // Wrapped is told of the 24 columns already filled so that it breaks the first line at the
      // right place; the blanks it puts there are then cut off, as the name and its padding stand
      // in their stead.
      help += Wrapped(Tr(option.description), kDescriptionColumn, kDescriptionColumn)
                  .substr(kDescriptionColumn);
    } else {
      help += "\n" + Wrapped(Tr(option.description), kDescriptionColumn, kDescriptionColumn);
    }
  }
}

}  // namespace

std::string UsageLine() { return Tr(kUsageLine); }

// Paragraphs are wrapped after translation, so the line breaks fit whichever language is in use; a
// translator need not place them.
std::string HelpText() {
  std::string help = std::string(Tr("usage: zorvan [options] [PROGRAM]")) + "\n\n";
  help += Wrapped(Tr("Zorvan, the divination suite for the Book of Changes. PROGRAM is the "
                     "program to start, in any case: VORANDE (the default, the title screens), "
                     "MELUSOR (the menu), PALVIN1 (the casting), DAVRIN1 (the last cast "
                     "again), BASTIK2 (the construction), LUMERA1 or LUMERA2 (the readings)."),
                  0, 0);
  help += std::string("\n") + Tr("Options:") + "\n";
  AddOptions(help, kOptions);
  help += std::string("\n") + Tr("Headless console only:") + "\n";
  AddOptions(help, kHeadlessOptions);
  help += "\n";
  help += Wrapped(Tr("Exit status: 0 when the suite ends, 1 for bad options, 2 after a console "
                     "error (a file missing or unreadable, a program that cannot be started), "
                     "3 when the keys ran out."),
                  0, 0);
  return help;
}

// The name and version on the first line do not pass through Tr, so that line is the same in every
// language.
std::string VersionText() {
  std::string text = std::string("zorvan ") + ZORVAN_VERSION + "\n";
  text += "Copyright (C) 2026 " + std::string(Tr("the Zorvan developers")) + "\n";
  text += Wrapped(Tr("License GPLv3+: GNU GPL version 3 or later "
                     "<https://gnu.org/licenses/gpl.html>."),
                  0, 0);
  text += Wrapped(Tr("This is free software: you are free to change and redistribute it. There "
                     "is NO WARRANTY, to the extent permitted by law."),
                  0, 0);
  text += Wrapped(Tr("The texts and drawings of the data set: Creative Commons "
                     "Attribution-ShareAlike 4.0 (CC BY-SA 4.0)."),
                  0, 0);
  return text;
}

namespace {

// A key script is small; a larger file (or an endless one, such as a device) is a mistake.
constexpr std::size_t kMostKeyFileBytes = 16 << 20;

// Opened without waiting: a pipe that no process writes to (a FIFO with no other end) reads
// as empty at once and is refused, where a plain open would wait for a writer for ever.
std::string ReadKeyFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw UsageError(TrFill("cannot read the key file {1}", {name}));
  // Asked of the open descriptor, not of the name, so the answer is about the very file that is
  // read. If fstat fails, the file is treated as no pipe.
  struct stat status {};
  const bool pipe = ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
  // Non-blocking mode was for the open alone. Left on, a read from a pipe whose writer has sent
  // nothing yet would fail with EAGAIN and be told as an unreadable file. With no writer at all, a
  // read returns 0 at once in either mode.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);  // a writer there: wait for it
  std::string text;
  char buffer[65536];
  ssize_t count = 0;
  // The count that ends the loop is also the verdict read after it: 0 for the end of the file,
  // above 0 for a block that would pass the limit, below 0 for a failed read.
  while ((count = ::read(fd, buffer, sizeof buffer)) != 0) {
    // A signal that interrupts the read is no failure: the same read is tried again.
    if (count < 0 && errno == EINTR) continue;
    // Tested before the block is added, so text never grows past 16,777,216 bytes; a file of
    // exactly that size is still accepted.
    if (count < 0 || text.size() + static_cast<std::size_t>(count) > kMostKeyFileBytes) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  if (count > 0) throw UsageError(TrFill("the key file {1} is larger than 16 MB", {name}));
  if (count < 0) throw UsageError(TrFill("cannot read the key file {1}", {name}));
  // An ordinary empty file passes this test and gives an empty text; only a pipe is refused for
  // having nothing in it.
  if (pipe && text.empty()) {
    throw UsageError(TrFill("the key file {1} is a pipe that no process writes to", {name}));
  }
  return text;
}

// Turns a fault in the script into a UsageError, so that it ends the command as other bad options
// do. The caller says what line ends mean: kKeys for a text from the command line, kIgnored for a
// file.
KeyScript ParseKeys(const std::string& text, LineEnds line_ends) {
  try {
    return ReadKeyScript(text, line_ends);
  } catch (const KeyScriptError& error) {
    // The reason is translated and filled first, then put as one value into the sentence that
    // gives its position. Both values are read by index, so the error has to carry at least two.
    const std::string what = Fill(Tr(error.pattern()), {error.values()[0], error.values()[1]});
    throw UsageError(
        TrFill("key script: {1} at character {2}", {what, std::to_string(error.character())}));
  }
}

// The options that take a value, given as --name=VALUE or --name VALUE.
bool TakesValue(const std::string& name) {
  // The parser relies on this list twice: to take the next argument as the value, and to be sure
  // that a value is there before a branch reads it. An option left out would have its separate
  // VALUE taken for the program.
  return name == "--console" || name == "--dir" || name == "--record" || name == "--keys" ||
         name == "--keys-file" || name == "--clock" || name == "--trace" || name == "--shots" ||
         name == "--export" || name == "--entry" || name == "--note" || name == "--since";
}

// A journal entry's number: a whole number other than 0, negative from the newest.
int EntryNumber(const std::string& text) {
  std::size_t used = 0;
  int number = 0;
  try {
    number = std::stoi(text, &used);
  } catch (const std::exception&) {
    // std::stoi throws when it finds no number or one beyond an int; used at 0 makes the test
    // below refuse both.
    used = 0;
  }
  // "3x" uses 1 of 2 characters and is refused. std::stoi skips leading blanks, so " 3" needs its
  // own test; that test comes last because an empty text, which has no front, is already caught by
  // used == 0.
  if (used == 0 || used != text.size() || number == 0 || text.front() == ' ') {
    throw UsageError(
        TrFill("--entry: \"{1}\" is not an entry number (1 the oldest, -1 the newest)", {text}));
  }
  return number;
}

// "3..17": entries 3 to 17, the first not after the last.
std::pair<int, int> EntryRange(const std::string& text) {
  // The caller has seen ".." in the text, so dots is a real position; dots + 2 below depends on
  // it.
  const std::size_t dots = text.find("..");
  // Digits alone, so no sign or blank passes, and at most nine of them: 999999999 fits an int, so
  // std::stoi cannot throw.
  auto whole = [](const std::string& part) -> std::optional<int> {
    if (part.empty() || part.size() > 9 ||
        !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return std::stoi(part);
  };
  // In "3..17" dots is 1, so the parts are "3" and "17". "5.." leaves an empty last part and
  // "3...17" leaves ".17"; whole refuses both.
  const std::optional<int> first = whole(text.substr(0, dots));
  const std::optional<int> last = whole(text.substr(dots + 2));
  if (!first || !last || *first < 1 || *first > *last) {
    throw UsageError(TrFill(
        "--entry: \"{1}\" is not a range of entries FIRST..LAST (from 1, the first not after "
        "the last)",
        {text}));
  }
  return {*first, *last};
}

// "2004-03-14": a day of the calendar.
CalendarDay DayOfText(const std::string& text) {
  static const std::regex kDay(R"(([0-9]{4})-([0-9]{2})-([0-9]{2}))");
  std::smatch match;
  // The whole text has to match, and its fixed numbers of digits keep std::stoi within range.
  if (std::regex_match(text, match, kDay)) {
    const CalendarDay day{std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2004 and 2000 are leap years, 1900 is not.
    const bool leap = (day.year % 4 == 0 && day.year % 100 != 0) || day.year % 400 == 0;
    // The month is checked first because it is the index into kDays. February stands there with 29
    // days and loses one outside leap years, so 2003-02-29 is refused and 2004-02-29 accepted.
    if (day.month >= 1 && day.month <= 12 && day.day >= 1 &&
        day.day <= kDays[day.month - 1] - (day.month == 2 && !leap ? 1 : 0)) {
      return day;
    }
  }
  throw UsageError(TrFill("--since: \"{1}\" is not a day YYYY-MM-DD", {text}));
}

}  // namespace

CommandOptions ParseCommandLine(const std::vector<std::string>& args) {
  CommandOptions options;
  // Held apart from options.program, whose default would hide whether the user named a program;
  // the checks after the loop need to know.
  std::optional<std::string> program;
  std::vector<std::string> headless_options;
  bool keys_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The walk goes on after a help or version option: a bad argument further on is still refused,
    // and of several such options the last one counts.
    if (arg == "-h" || arg == "-V") {
      options.action = arg == "-h" ? CommandAction::kHelp : CommandAction::kVersion;
      continue;
    }
    if (arg.size() < 2 || !arg.starts_with("--")) {
      if (arg.starts_with("-")) throw UsageError(TrFill("unknown option {1}", {arg}));
      if (program) throw UsageError(TrFill("one program only: {1} or {2}", {*program, arg}));
      program = arg;
      continue;
    }
    // Only the first "=" divides the argument, so --note=a=b has the value "a=b". Without one,
    // substr up to npos gives the whole argument as the name.
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (TakesValue(name)) {
      if (i + 1 >= args.size()) throw UsageError(TrFill("{1} needs a value", {name}));
      // The next argument is taken whatever it looks like, which lets "--entry -1" work; ++i keeps
      // the loop from reading it again as an option.
      value = args[++i];
    }
    // From here on value is set exactly when the option takes one, so the branches below read
    // *value without a test. It may still be empty, as in --note=, which is not the same as
    // missing.
    if (!TakesValue(name) && value) throw UsageError(TrFill("{1} takes no value", {name}));

    if (name == "--help") {
      options.action = CommandAction::kHelp;
    } else if (name == "--version") {
      options.action = CommandAction::kVersion;
    } else if (name == "--mute") {
      options.sound = Sound::kMuted;
    } else if (name == "--no-blink") {
      options.blink = Blink::kSteady;
    } else if (name == "--console") {
      // Refused here, before any device is made; MakeDevice relies on the same list of names.
      if (!IsConsoleName(*value)) {
        throw UsageError(TrFill("unknown console \"{1}\": {2}", {*value, ConsoleNamesText()}));
      }
      options.console = *value;
    } else if (name == "--dir") {
      if (value->empty()) throw UsageError(Tr("--dir needs a folder"));
      options.dir = *value;
    } else if (name == "--record") {
      options.record = ParseRecordText(*value);
      if (!options.record) {
        throw UsageError(TrFill(
            "--record: \"{1}\" is not a hand-over record (three quoted texts and five numbers)",
            {*value}));
      }
    } else if (name == "--keys" || name == "--keys-file") {
      // Both options fill options.keys, so a second one of either kind would silently replace the
      // first.
      if (keys_given) throw UsageError(Tr("give the keys once, by --keys or by --keys-file"));
      keys_given = true;
      options.keys = name == "--keys" ? ParseKeys(*value, LineEnds::kKeys)
                                      : ParseKeys(ReadKeyFile(*value), LineEnds::kIgnored);
      headless_options.push_back(name);
    } else if (name == "--clock") {
      options.clock = ParseClockText(*value);
      if (!options.clock) {
        throw UsageError(
            TrFill("--clock: \"{1}\" is not a date and time YYYY-MM-DDTHH:MM:SS", {*value}));
      }
      headless_options.push_back(name);
    } else if (name == "--trace" || name == "--shots") {
      if (value->empty()) throw UsageError(TrFill("{1} needs a file name", {name}));
      (name == "--trace" ? options.trace : options.shots) = *value;
      headless_options.push_back(name);
    } else if (name == "--export") {
      if (value->empty()) throw UsageError(TrFill("{1} needs a file name", {name}));
      // The ending of the name selects the form of the sheet, so another ending is refused before
      // the export begins.
      if (!FormOfName(*value)) {
        throw UsageError(TrFill("--export: \"{1}\" must end in .html or .txt", {*value}));
      }
      options.export_file = *value;
    } else if (name == "--entry") {
      // The three forms of --entry fill three different fields; this test keeps at most one of
      // them set, which the checks after the loop and the export build on.
      if (options.entry || options.every_entry || options.entry_range) {
        throw UsageError(Tr("give --entry once"));
      }
      if (*value == "all") {
        // "all" and ".." are tried before the plain number, so "-3..5" is judged as a range and
        // refused as one, for its sign.
        options.every_entry = true;
      } else if (value->find("..") != std::string::npos) {
        options.entry_range = EntryRange(*value);
      } else {
        options.entry = EntryNumber(*value);
      }
    } else if (name == "--note") {
      options.note = NoteOfTypedText(*value);
      // The note is in code page 437 by now, one byte to a character, so size() counts characters.
      // The 200 in the message and in the help is written out and has to be kept in step with
      // kLongestNote.
      if (options.note->size() > kLongestNote) {
        throw UsageError(TrFill("--note: at most 200 characters (this one has {1})",
                                {std::to_string(options.note->size())}));
      }
      // An empty note means removal, so a typed text that lost all its characters in the
      // conversion would remove the old note instead of replacing it.
      if (options.note->empty() && !value->empty()) {
        throw UsageError(Tr("--note: none of its characters can be kept in the journal"));
      }
    } else if (name == "--since") {
      options.since = DayOfText(*value);
    } else if (name == "--export-screens") {
      options.export_screens = true;
    } else {
      throw UsageError(TrFill("unknown option {1}", {name}));
    }
  }
  // These checks need the complete set of options, so they wait for the end of the loop. They hold
  // for --help and --version too.
  if ((options.entry || options.every_entry || options.entry_range) &&
      options.export_file.empty() && !options.note) {
    throw UsageError(Tr("--entry goes with --export"));
  }
  // Of the forms of --entry, only a single number may go with --note; --since and --export-screens
  // are refused by the next check, as no export file is set.
  if (options.note && (!options.export_file.empty() || program || !options.console.empty() ||
                       options.every_entry || options.entry_range)) {
    throw UsageError(Tr("--note writes a note and runs nothing else: give it alone"));
  }
  for (const auto& [given, option] : {std::pair{options.since.has_value(), "--since"},
                                      std::pair{options.export_screens, "--export-screens"}}) {
    if (given && options.export_file.empty()) {
      throw UsageError(TrFill("{1} goes with --export", {option}));
    }
  }
  // A hand-over record describes one reading, so it cannot fill a book; with a plain export it is
  // allowed.
  if (options.record && !options.export_file.empty() &&
      (options.every_entry || options.entry_range || options.since)) {
    throw UsageError(Tr("--record writes the sheet of that record: not with a book of entries"));
  }
  if (options.since && options.entry) {
    throw UsageError(
        Tr("--since chooses a book of entries: it goes with --entry=all or a range, "
           "not with one entry"));
  }
  if (!options.export_file.empty() && (program || !options.console.empty())) {
    throw UsageError(Tr("--export runs no program and no console: give neither"));
  }
  if (program) options.program = *program;
  // An empty console name is refused as well: a headless option does not select the headless
  // console by itself. The message names the first such option given.
  if (!headless_options.empty() && options.console != "headless") {
    throw UsageError(TrFill("{1} is for the headless console: add --console=headless",
                            {headless_options.front()}));
  }
  return options;
}

}  // namespace zorvan
