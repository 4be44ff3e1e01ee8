#pragma once

// The dates and times that the programs print, checked against the real
// clock and masked in their shape, so that printed bytes can be compared.

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

namespace crew {

// "mm-dd-yyyy" of the local date `days` days from now.
inline std::string local_date(int days = 0) {
  const std::time_t t = std::time(nullptr) + static_cast<std::time_t>(days) * 24 * 3600;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
  return buf;
}

// The printed bytes with every date shown as "MM-DD-YYYY" and every time of
// day as "hh:mm:ss". Each date must be today's (or yesterday's, for a test
// that runs over midnight) and each time a time of day; a test failure says
// which is not.
inline std::string without_clock(const std::string& bytes) {
  const std::regex date("([0-9]{2})-([0-9]{2})-([0-9]{4})");
  const std::regex time("([0-9]{2}):([0-9]{2}):([0-9]{2})");
  const std::string today = local_date(), yesterday = local_date(-1);
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), date), end; it != end; ++it) {
    const std::string d = it->str();
    EXPECT_TRUE(d == today || d == yesterday) << "printed date " << d << ", today is " << today;
  }
  for (std::sregex_iterator it(bytes.begin(), bytes.end(), time), end; it != end; ++it) {
    EXPECT_LT(std::stoi((*it)[1]), 24) << it->str();
    EXPECT_LT(std::stoi((*it)[2]), 60) << it->str();
    EXPECT_LT(std::stoi((*it)[3]), 60) << it->str();
  }
  const std::string out = std::regex_replace(bytes, date, "MM-DD-YYYY");
  return std::regex_replace(out, time, "hh:mm:ss");
}

}  // namespace crew
