#pragma once

#include "platform/Help.h"

#include <memory>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

// The help system: the manual (HTML, built in as resources) in a window of
// its own, made on first use and kept until the program ends. Any help file
// name opens the manual's contents page.
class HelpViewer : public Help {
public:
    HelpViewer();
    ~HelpViewer() override;

    void showContents(const QString& helpFile) override;

    static QUrl contentsPage();
    QWidget* window() const { return m_window.get(); }
    QTextBrowser* browser() const { return m_browser; }
    const QString& lastHelpFile() const { return m_helpFile; }

private:
    std::unique_ptr<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
    QString m_helpFile;
};
