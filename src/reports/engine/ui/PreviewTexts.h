#pragma once

#include <QString>

// The texts of the preview, the progress window and their dialogs, in one place.
namespace PreviewTexts {

inline QString zoomToFit() {
    return QStringLiteral("Zoom to fit");
}
inline QString zoomTo100() {
    return QStringLiteral("Zoom to 100%");
}
inline QString zoomToWidth() {
    return QStringLiteral("Zoom to page width");
}
inline QString firstPage() {
    return QStringLiteral("First Page");
}
inline QString prevPage() {
    return QStringLiteral("Previous page");
}
inline QString nextPage() {
    return QStringLiteral("Next page");
}
inline QString lastPage() {
    return QStringLiteral("Last page");
}
inline QString printSetup() {
    return QStringLiteral("Printer setup");
}
inline QString print() {
    return QStringLiteral("Print");
}
inline QString save() {
    return QStringLiteral("Save");
}
inline QString load() {
    return QStringLiteral("Load");
}
inline QString close() {
    return QStringLiteral("&Close");
}

inline QString working() {
    return QStringLiteral("Working...");
}
inline QString pageOf(int page, int count) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(count);
}

inline QString saveFilter() {
    return QStringLiteral("Odolog Report file(*.QRP)|*.QRP|Text file (*.TXT)|*.TXT");
}
inline QString loadFilter() {
    return QStringLiteral("Odolog Report file (*.QRP)|*.QRP");
}
inline QString reportExtension() {
    return QStringLiteral("QRP");
}
inline QString fileDoesNotExist() {
    return QStringLiteral("File does not exist");
}
// Shown on a page some of whose drawing is damaged or too costly to draw.
inline QString pageDrawnInPart() {
    return QStringLiteral("Parts of this page could not be drawn.");
}

inline QString progressCaption() {
    return QStringLiteral("Printing progress");
}
inline QString cancel() {
    return QStringLiteral("Cancel");
}
inline QString completed(int percent) {
    return QStringLiteral("%1% ").arg(percent) + QStringLiteral(" Completed");
}

} // namespace PreviewTexts
