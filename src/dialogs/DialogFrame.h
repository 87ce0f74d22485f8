#pragma once

#include <QIcon>
#include <QSize>
#include <QString>
#include <Qt>

class QToolButton;
class QWidget;

// What the supporting dialogs share: their frame, their place on the screen
// and their flat glyph buttons.
namespace DialogFrame {

// The frame a window manager adds around a bordered window, taken as a
// 4-pixel border and a 19-pixel caption.
inline constexpr QSize FrameAllowance(8, 27);

// A dialog with a fixed border: a caption with a close box, no resizing.
inline constexpr Qt::WindowFlags FixedDialog =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Places a window whose outer size (frame included) is `outer` in the middle
// of the primary screen's work area.
void centreOnScreen(QWidget* window, QSize outer);

// A glyph of the dialogs' resources, by file name ("ok.png").
QIcon glyph(const QString& fileName);

// A flat button as a toolbar has them: it never takes the keyboard focus. With
// a caption the glyph stands beside it; without one, `hint` names the button.
QToolButton* flatButton(QWidget* parent, const QString& objectName, const QIcon& glyph,
                        const QString& caption, const QString& hint = {});

} // namespace DialogFrame
