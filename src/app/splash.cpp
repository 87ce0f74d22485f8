#include "app/splash.h"

#include "app/AppIcons.h"
#include "platform/Messages.h"
#include "widgets/framework/Gauge.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

struct SplashText {
    const char16_t* text;
    int points;
    bool bold;
};

constexpr SplashText Texts[] = {
    {u"Quenmark", 9, true},
    {u"presents", 8, false},
    {u"Odolog", 20, false},
    {u"version 2.01", 8, false},
    {u"Loading...  Please wait", 8, false},
};

constexpr QSize ClientSize(329, 187);
constexpr QSize GaugeSize(249, 25);

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(Messages::applicationTitle());
    setWindowIcon(AppIcons::program());
    setAccessibleName(Messages::applicationTitle());
    setFixedSize(ClientSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 12);
    column->setSpacing(2);
    column->addStretch(1);
    for (const SplashText& t : Texts) {
        auto* label = new QLabel(QString::fromUtf16(t.text), this);
        QFont f(QStringLiteral("Arial"), t.points);
        f.setBold(t.bold);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        texts << label;
    }
    column->addStretch(1);
    Gauge1 = new Gauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setAccessibleName(QStringLiteral("Loading"));
    Gauge1->setFixedSize(GaugeSize);
    Gauge1->setFont(QFont(QStringLiteral("Arial"), 8));
    column->addWidget(Gauge1, 0, Qt::AlignHCenter);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));
}

void TfrmSplash::stepGauge(int value) {
    raise();
    Gauge1->setProgress(value);
    repaintNow();
}

// The window system has to map the window and deliver its paint requests;
// only that is let through here: no input reaches any window meanwhile.
void TfrmSplash::repaintNow() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TfrmSplash::hideSplash() {
    if (FormHide)
        guarded(FormHide);
    hide();
}
