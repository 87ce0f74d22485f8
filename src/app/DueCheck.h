#pragma once

struct CommandLine;

// `odolog --check-due`: the tasks that are overdue, or due within the days or
// the distance given, one line each on the standard output, without a window
// and without a question. 0 when none is listed, 1 when any is, 3 when the data
// directory cannot be read. With --notify the list also goes to the desktop
// as a notification; when that fails it says so and the exit code stays.
namespace DueCheck {
inline constexpr int NothingDue = 0;
inline constexpr int SomethingDue = 1;
inline constexpr int DataUnreadable = 3;

int run(const CommandLine& line);
} // namespace DueCheck
