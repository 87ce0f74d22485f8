#include "app/HelpViewer.h"

#include "app/AppIcons.h"

#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

// Q_INIT_RESOURCE declares its function, so it is used outside any namespace;
// the resources live in a static library and are registered before first use.
static void initResources_manual() {
    Q_INIT_RESOURCE(manual);
}

namespace {
void loadManual() {
    static const bool loaded = (initResources_manual(), true);
    Q_UNUSED(loaded);
}
} // namespace

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

QUrl HelpViewer::contentsPage() {
    return QUrl(QStringLiteral("qrc:/manual/index.html"));
}

void HelpViewer::showContents(const QString& helpFile) {
    loadManual();
    m_helpFile = helpFile;
    if (!m_window) {
        m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
        m_window->setObjectName(QStringLiteral("HelpWindow"));
        m_window->setWindowTitle(QStringLiteral("Odolog 2.01 Help Manual"));
        m_window->setWindowIcon(AppIcons::program());
        // closing the manual never ends the program
        m_window->setAttribute(Qt::WA_QuitOnClose, false);
        m_window->resize(640, 560);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_browser = new QTextBrowser(m_window.get());
        m_browser->setObjectName(QStringLiteral("HelpBrowser"));
        m_browser->setAccessibleName(QStringLiteral("Help Manual"));
        m_browser->setOpenExternalLinks(true);
        layout->addWidget(m_browser);
    }
    m_browser->setSource(contentsPage());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
