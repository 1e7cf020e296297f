// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/stamp.h"

#include "console/numbers.h"

namespace zorvan {

namespace {

// Characters first to first + count - 1, counted from 1; fewer when the text is short.
std::string_view Middle(std::string_view text, std::size_t first, std::size_t count) {
  if (first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::string_view Right(std::string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

// A two-digit field without its leading zero below 10.
std::string_view Unpadded(std::string_view field) {
  if (TextToNumber(field) < 10) return Right(field, 1);
  return field;
}

}  // namespace

std::string CastStampOf(std::string_view date_text, std::string_view time_text) {
  std::string date;
  date += Middle(date_text, 4, 3);  // the day and its hyphen
  date += Middle(date_text, 1, 3);  // the month and its hyphen
  date += Right(date_text, 2);      // the year's last two digits

  const std::string_view hours_field = Middle(time_text, 1, 2);
  const std::string_view hours = Unpadded(hours_field);
  const std::string_view minutes = Unpadded(Middle(time_text, 4, 2));
  std::string unit = " heure";
  if (TextToNumber(hours) > 1) unit += "s";

  std::string time;
  time += hours;
  time += unit;
  time += " ";
  time += minutes;
  time += "'";
  return " Le " + date + ", " + time;
}

}  // namespace zorvan
