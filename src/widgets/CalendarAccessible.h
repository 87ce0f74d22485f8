#pragma once

// What assistive technology (and an outside test driver) sees of a month
// calendar: a table of 6 rows by 7 columns whose cells are named by their day
// number (blank cells are empty and disabled, the selected one is selected),
// followed by the four navigation buttons and, when shown, the cancel box.
namespace CalendarAccessible {
// Installs the factory once; every calendar calls it.
void install();
// The index among the calendar's accessible children of a cell (1 to 42).
int childIndexOfCell(int cell);
} // namespace CalendarAccessible
