#pragma once

#include <optional>
#include <QString>

// Which data directory a run opens. --data names it; else the alias does; else
// the current directory when it holds data files. When none of those holds
// (the first start from the applications menu) it is the default location:
// taken as it is when it already holds the tables, otherwise made after the
// user agrees, and the alias then names it.
namespace FirstRun {

// Nothing when the user chose Quit, or when the directory or the alias could
// not be made (the reason has been shown and nothing is left half-made).
std::optional<QString> chooseDataDirectory(const QString& dataOption);

} // namespace FirstRun
