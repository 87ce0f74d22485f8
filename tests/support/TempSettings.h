#pragma once

#include "platform/Settings.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// The settings file of a test: QStandardPaths' test mode, under a home
// directory of the test's own, so that tests running side by side never share
// the file and none touches the user's own settings.
class TempSettings {
public:
    TempSettings()
        : m_hadHome(qEnvironmentVariableIsSet("HOME"))
        , m_home(qgetenv("HOME")) {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        QStandardPaths::setTestModeEnabled(true);
    }
    ~TempSettings() {
        QStandardPaths::setTestModeEnabled(false);
        if (m_hadHome)
            qputenv("HOME", m_home);
        else
            qunsetenv("HOME");
    }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString home() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadHome;
    QByteArray m_home;
};
