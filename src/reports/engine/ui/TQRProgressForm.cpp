#include "reports/engine/ui/TQRProgressForm.h"

#include "reports/engine/RunControl.h"
#include "reports/engine/ui/PreviewTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

TQRProgressForm::TQRProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_gauge(new QProgressBar(this))
    , m_info(new QLabel(this))
    , m_cancel(new QPushButton(PreviewTexts::cancel(), this)) {
    setObjectName(QStringLiteral("QRProgressForm"));
    setWindowTitle(PreviewTexts::progressCaption());
    setFixedSize(147, 84);
    // Shown without waiting while a job runs, and modal to the whole program:
    // its Cancel is the only thing the user can reach until the job ends.
    setWindowModality(Qt::ApplicationModal);

    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setAccessibleName(PreviewTexts::progressCaption());
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setGeometry(10, 10, width() - 20, 15);

    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setAccessibleName(QStringLiteral("Info"));
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setGeometry(1, 28, 145, 16);

    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setAccessibleName(PreviewTexts::cancel());
    m_cancel->setGeometry(36, 52, 75, 25);
    connect(m_cancel, &QPushButton::clicked, this, &TQRProgressForm::cancelRun);
}

void TQRProgressForm::setProgress(int percent) {
    if (percent < 0 || percent > 100 || percent % 5 != 0)
        return;
    m_gauge->setValue(percent);
    m_info->setText(PreviewTexts::completed(percent));
}

int TQRProgressForm::gaugeValue() const {
    return m_gauge->value();
}

QString TQRProgressForm::infoText() const {
    return m_info->text();
}

void TQRProgressForm::showCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TQRProgressForm::reject() {
    // closing the window stops the job as Cancel does
    cancelRun();
}

void TQRProgressForm::cancelRun() {
    m_cancelled = true;
    if (m_control != nullptr)
        m_control->cancel();
    Q_EMIT cancelled();
}
