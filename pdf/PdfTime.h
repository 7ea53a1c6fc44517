#pragma once
// The local date and time as the writer records it: the creation date of the
// information dictionary and the day count behind the file identifier.

#include <string>

struct TLocalTime {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TLocalTime LocalTimeNow();

// Days since 30 December 1899, the time of day as the fraction.
long double DayCount(const TLocalTime& t);

// "D:" and fourteen digits: year, month, day, hour (00-23), minute, second.
std::string PdfDateText(const TLocalTime& t);
