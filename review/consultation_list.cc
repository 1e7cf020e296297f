// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/consultation_list.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "console/cp437.h"
#include "journal/question_words.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Lets the user pick one consultation from a paged list that can be narrowed by typing words.
// ChooseFromList redraws the screen with ShowList, reads one key, and then moves the selection,
// changes the search or returns. Two numberings are in use: a position counts from the newest
// consultation shown, an index from the oldest in the whole list, and Shown converts between them.
// A position has meaning only for the current search, so a changed search puts the selection back
// at the top.
const std::string kUp("\0H", 2);
// The length is given because the key starts with a zero byte, at which a plain literal would end
// and leave an empty string.
const std::string kDown("\0P", 2);
const std::string kPageUp("\0I", 2);
const std::string kPageDown("\0Q", 2);
const std::string kHome("\0G", 2);
const std::string kEnd("\0O", 2);
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEscape = "\x1B";
constexpr std::string_view kBackspace = "\b";

constexpr int kTitleRow = 2;
constexpr int kSearchRow = 5;
constexpr int kFrameTop = 6;
constexpr int kFrameLeft = 5;
constexpr int kFrameRight = 76;
constexpr std::size_t kInside = kFrameRight - kFrameLeft - 1;  // 70 columns
// The search row then takes at most 11 + 40 + 1 = 52 characters from column 5, with its label and
// the trailing underscore.
constexpr std::size_t kLongestSearch = 40;
// A longer search is refined among what the shorter one found, when that is no more than this.
constexpr std::size_t kRefinedAmong = 4096;

constexpr int kText = 7;        // grey
constexpr int kBright = 15;     // white
constexpr int kBackground = 1;  // blue, as the review

// Returns exactly width characters, padded or cut. ShowList prints the right edge of the frame
// straight after a row, so a different length would shift it. The width must be at least 3.
std::string Fitted(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text) + std::string(width - text.size(), ' ');
  return std::string(text.substr(0, width - 3)) + "...";
}

std::string Trimmed(std::string_view text) {
  // A text of blanks only gives an empty string; without the test, substr would be called with
  // npos and throw.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void PutAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.PrintText(text, End::kStay);
}

// What the list shows: every consultation, or those the search found, newest first. What the
// search found is a set of one bit a consultation, so that a search of a long journal costs an
// eighth of a byte an entry.
class Shown {
 public:
  // Only a reference is kept, so the list must outlive this object.
  explicit Shown(const ReviewList& list) : list_(list) {}
  std::size_t count() const { return searching_ ? found_count_ : list_.size(); }
  // The consultation at position p, 0 the newest.
  std::size_t IndexAt(std::size_t p) const {
    if (!searching_) return list_.size() - 1 - p;
    // The words are walked from the highest, and a word with too few set bits is skipped whole.
    // With 3, 70 and 72 found, position 2 skips word 1 and its two bits, then stops at bit 3 of
    // word 0; position 0 stops at bit 8 of word 1, which is 72.
    for (std::size_t w = found_.size(); w-- > 0;) {
      const std::uint64_t word = found_[w];
      const auto ones = static_cast<std::size_t>(std::popcount(word));
      if (p >= ones) {
        p -= ones;
        continue;
      }
      for (int bit = 63; bit >= 0; --bit) {
        // p goes down only at a set bit, because the second test is not reached for a clear one.
        if ((word >> bit & 1) != 0 && p-- == 0) return w * 64 + static_cast<std::size_t>(bit);
      }
    }
    return 0;
  }
  std::size_t PositionOf(std::size_t index) const {
    if (!searching_) return list_.size() - 1 - index;
    std::size_t above = 0;
    // The position is the number of found consultations with a higher index. An index that the
    // search did not find gets position 0, the top of the list.
    for (std::size_t i = index + 1; i < list_.size(); ++i) above += Has(i) ? 1 : 0;
    return Has(index) ? above : 0;
  }
  void Search(const std::string& before, const std::string& words) {
    const std::vector<std::string> wanted = QuestionWords(words);
    // Without a word to look for, the full list is back. found_count_ may keep its old value, as
    // count() does not use it while searching_ is false.
    if (wanted.empty()) {
      searching_ = false;
      found_.clear();
      return;
    }
    // This branch can only clear bits, so it serves only a search that extends the former one. A
    // deleted letter can bring consultations back and goes through Matching. Each test here
    // fetches an entry through Holds, hence the limit on their number.
    if (searching_ && words.starts_with(before) && found_count_ <= kRefinedAmong) {
      for (std::size_t i = 0; i < list_.size(); ++i) {
        if (Has(i) && !list_.Holds(i, wanted)) found_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
      }
    } else {
      found_ = list_.Matching(words);
      searching_ = true;
    }
    found_count_ = 0;
    for (const std::uint64_t word : found_)
      found_count_ += static_cast<std::size_t>(std::popcount(word));
  }

 private:
  bool Has(std::size_t i) const { return (found_[i / 64] >> (i % 64) & 1) != 0; }

  const ReviewList& list_;
  bool searching_ = false;
  std::vector<std::uint64_t> found_;
  std::size_t found_count_ = 0;
};

// The mark, number, stamp and gaps take 2 + 7 + 2 + 14 + 2 = 27 columns, which leaves 43 of the 70
// for the question. An entry that cannot be read keeps its row and number, so the positions of the
// others do not move.
std::string EntryRow(const std::optional<JournalEntry>& entry, std::size_t index, bool chosen) {
  std::string row = chosen ? "\xAF " : "  ";
  char number[16];
  std::snprintf(number, sizeof number, "%7zu", index + 1);
  row += number;
  row += "  ";
  if (!entry) return Fitted(row + "( illisible )", kInside);
  row += Fitted(ShortStamp(entry->stamp), 14) + "  ";
  const std::string question =
      entry->kind == EntryKind::kConstruction
          ? "( hexagramme construit )"
          : (entry->question.empty() ? "( sans question )"_cp437 : Trimmed(entry->question));
  return Fitted(row + question, kInside);
}

void ShowList(Console& console, const ReviewList& list, const Shown& shown,
              const std::string& search, std::size_t position) {
  console.SetColor(kText, kBackground);
  console.ClearScreen();
  console.SetColor(kBright, kBackground);
  PutAt(console, kTitleRow, 5, "«   Liste des consultations   »"_cp437);
  console.SetColor(kText, kBackground);
  PutAt(console, kTitleRow + 1, 5, Rule(31));
  PutAt(console, kSearchRow - 1, 5,
        search.empty() ? "Tapez des mots de la question pour chercher parmi elles."_cp437
                       : "Chercher : "_cp437 + search + "_");
  const std::string across(kInside, '\xCD');
  PutAt(console, kFrameTop, kFrameLeft, "\xC9" + across + "\xBB");
  // The page follows from the position: with 15 rows, position 17 is on page 1, counted from 0, in
  // row 2.
  const std::size_t page = position / kListRows;
  for (std::size_t r = 0; r < kListRows; ++r) {
    const int row = kFrameTop + 1 + static_cast<int>(r);
    const std::size_t p = page * kListRows + r;
    PutAt(console, row, kFrameLeft, "\xBA");
    std::string text(kInside, ' ');
    const bool chosen = p == position && p < shown.count();
    if (p < shown.count()) {
      const std::size_t index = shown.IndexAt(p);
      text = EntryRow(list.At(index), index, chosen);
    } else if (p == 0) {
      text = Fitted("  Aucune consultation ne porte ces mots."_cp437, kInside);
    }
    // The chosen row swaps text and background colours, which are put back before the frame's edge
    // is printed.
    if (chosen) console.SetColor(kBackground, kText);
    console.PrintText(text, End::kStay);
    console.SetColor(kText, kBackground);
    console.PrintText("\xBA", End::kStay);
  }
  const int bottom = kFrameTop + 1 + static_cast<int>(kListRows);
  PutAt(console, bottom, kFrameLeft, "\xC8" + across + "\xBC");
  // Rounds up: 16 consultations give (16 + 14) / 15 = 2 pages. An empty result still counts as one
  // page, to match "Page 1".
  const std::size_t pages = std::max<std::size_t>(1, (shown.count() + kListRows - 1) / kListRows);
  PutAt(console, bottom + 1, 5,
        "Page "_cp437 + std::to_string(page + 1) + " sur " + std::to_string(pages) + " - " +
            std::to_string(shown.count()) +
            (shown.count() == 1 ? " consultation"_cp437 : " consultations"_cp437) +
            (search.empty() ? "" : " (sur "_cp437 + std::to_string(list.size()) + ")"));
  PutAt(console, bottom + 2, 5,
        "Flèches / PgPréc / PgSuiv : choisir - Entrée : lire - Échap : retour"_cp437);
}

}  // namespace

std::string ShortStamp(std::string_view stamp) {
  const std::string trimmed = Trimmed(stamp);
  char date[9] = {};
  int hours = 0;
  int minutes = 0;
  char word[8] = {};
  // The widths 8 and 7 leave room for the closing zero in date and word. The word between hours
  // and minutes is read but not used, and the final apostrophe does not count towards the 4. An
  // hour or minute out of range falls through to the cut stamp.
  if (std::sscanf(trimmed.c_str(), "Le %8[0-9-], %d %7s %d'", date, &hours, word, &minutes) == 4 &&
      hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60) {
    char text[24];
    std::snprintf(text, sizeof text, "%s %2dh%02d", date, hours, minutes);
    return text;
  }
  return trimmed.substr(0, 14);
}

std::optional<std::size_t> ChooseFromList(Console& console, const ReviewList& list,
                                          std::size_t shown_index) {
  Shown shown(list);
  std::string search;
  std::size_t position = shown.PositionOf(shown_index);
  for (;;) {
    ShowList(console, list, shown, search, position);
    std::string key;
    while (key.empty()) key = console.ReadKey();
    // Computed again for each key, since a search changes the count. With nothing found it is 0,
    // which holds the selection at 0.
    const std::size_t last = shown.count() == 0 ? 0 : shown.count() - 1;
    if (key == kUp) {
      position = position > 0 ? position - 1 : 0;
    } else if (key == kDown) {
      position = std::min(position + 1, last);
    } else if (key == kPageUp) {
      // Position 20 goes to 5, and 15 or less goes to 0; the test keeps the unsigned subtraction
      // from wrapping.
      position = position > kListRows ? position - kListRows : 0;
    } else if (key == kPageDown) {
      position = std::min(position + kListRows, last);
    } else if (key == kHome) {
      position = 0;
    } else if (key == kEnd) {
      position = last;
    } else if (key == kEnter) {
      // With nothing found there is nothing to take, so Enter leaves the list open.
      if (shown.count() > 0) {
        console.ClearScreen();
        return shown.IndexAt(position);
      }
    } else if (key == kEscape) {
      console.ClearScreen();
      return std::nullopt;
    } else if (key == kBackspace || (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 &&
                                     key[0] != 127 && search.size() < kLongestSearch)) {
      // The text before the edit is kept because Search compares the two to decide whether it can
      // refine.
      const std::string before = search;
      if (key == kBackspace) {
        // Nothing to delete: skipping the search keeps the selection where it is.
        if (search.empty()) continue;
        search.pop_back();
      } else {
        search += key;
      }
      shown.Search(before, search);
      position = 0;
    }
  }
}

}  // namespace zorvan
