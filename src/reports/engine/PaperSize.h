#pragma once

#include <QSizeF>
#include <QString>

// Paper sizes numbered as the Windows printer interface numbers them (1 Letter
// to 26 E sheet), with their portrait size in millimetres.
namespace PaperSize {

constexpr int Letter = 1;
constexpr int A4 = 9;
constexpr int Note = 18;
constexpr int Custom = 256;
constexpr int count = 26;

// 1 to 26; any other number gives Letter's size.
QSizeF sizeMm(int paperSize);
QString name(int paperSize);

} // namespace PaperSize
