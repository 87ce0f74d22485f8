#pragma once

#include "reports/engine/output/ReportPages.h"
#include "reports/engine/ui/TQRStandardPreview.h"

#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

// Drives a preview window that a blocking call opens: once a window shows
// all its pages, `act` runs on it and the window is closed afterwards (unless
// `act` closed it). A window not ready within 20 s is closed and counted.
class PreviewDriver {
public:
    explicit PreviewDriver(std::function<void(TQRStandardPreview&)> act)
        : m_act(std::move(act)) {
        m_clock.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    static TQRStandardPreview* openPreview() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            auto* preview = qobject_cast<TQRStandardPreview*>(w);
            if (preview != nullptr && preview->isVisible())
                return preview;
        }
        return nullptr;
    }

    int acted() const { return m_acted; }
    bool timedOut() const { return m_timedOut; }

private:
    void poll() {
        TQRStandardPreview* w = openPreview();
        if (w == nullptr)
            return;
        if (m_clock.elapsed() > 20000) {
            m_timedOut = true;
            w->close();
            return;
        }
        if (w->pages() == nullptr || !w->pages()->isComplete() || w->pageNumber() == 0)
            return;
        m_timer.stop();
        ++m_acted;
        m_act(*w);
        if (w->isVisible())
            w->close();
    }

    std::function<void(TQRStandardPreview&)> m_act;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_acted = 0;
    bool m_timedOut = false;
};
