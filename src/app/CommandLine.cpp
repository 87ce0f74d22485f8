#include "app/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using Action = CommandLine::Action;

// The options QGuiApplication and QApplication take for themselves, with one
// or two leading dashes; they are left for Qt to read.
constexpr const char16_t* QtOptionsWithValue[] = {u"platform",      u"platformpluginpath",
                                                  u"platformtheme", u"plugin",
                                                  u"qmljsdebugger", u"qwindowgeometry",
                                                  u"qwindowicon",   u"qwindowtitle",
                                                  u"geometry",      u"title",
                                                  u"display",       u"name",
                                                  u"session",       u"style",
                                                  u"stylesheet",    u"qdevicepixelratio"};
constexpr const char16_t* QtFlags[] = {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync"};

bool namedIn(const auto& names, QStringView name) {
    return std::any_of(std::begin(names), std::end(names),
                       [name](const char16_t* known) { return name == QStringView(known); });
}

// "-platform" or "--platform" gives "platform"; anything else gives nothing.
QStringView optionName(const QString& argument) {
    QStringView name(argument);
    if (name.startsWith(u"--"))
        return name.mid(2);
    if (name.startsWith(u'-'))
        return name.mid(1);
    return {};
}

class Reader {
public:
    explicit Reader(const QStringList& arguments)
        : m_arguments(arguments) {}

    CommandLine read() {
        // --help and --version answer whatever else the line holds
        for (const QString& argument : m_arguments) {
            if (argument == u"--")
                break;
            if (argument == u"-h" || argument == u"--help") {
                m_line.action = Action::ShowHelp;
                return m_line;
            }
            if (argument == u"-v" || argument == u"--version") {
                m_line.action = Action::ShowVersion;
                return m_line;
            }
        }
        for (m_at = 0; m_at < m_arguments.size() && m_line.action != Action::UsageError; ++m_at)
            readOne(m_arguments.at(m_at));
        if (m_line.action != Action::UsageError)
            checkCombination();
        return m_line;
    }

private:
    void readOne(const QString& argument) {
        if (m_filesOnly)
            return addFile(argument);
        std::optional<QString> value;
        const QString option = splitValue(argument, &value);
        if (option == u"--data")
            m_line.dataDirectory = valueOf(option, value);
        else if (option == u"--check-due")
            m_checkDue = true;
        else if (option == u"--days")
            readDays(valueOf(option, value));
        else if (option == u"--distance")
            readDistance(valueOf(option, value));
        else if (option == u"--notify")
            m_notifyGiven = m_line.notify = true;
        else if (argument == u"--")
            m_filesOnly = true;
        else if (argument.startsWith(u'-') && argument.size() > 1)
            readQtOption(argument);
        else
            addFile(argument);
    }

    // "--data=DIR" is "--data" with the value "DIR".
    static QString splitValue(const QString& argument, std::optional<QString>* value) {
        if (!argument.startsWith(u"--"))
            return argument;
        const qsizetype eq = argument.indexOf(u'=');
        if (eq < 0)
            return argument;
        *value = argument.mid(eq + 1);
        return argument.left(eq);
    }

    QString valueOf(const QString& option, const std::optional<QString>& given) {
        QString value;
        if (given)
            value = *given;
        else if (m_at + 1 < m_arguments.size())
            value = m_arguments.at(++m_at);
        if (value.isEmpty())
            fail(QStringLiteral("the option %1 needs a value").arg(option));
        return value;
    }

    void readDays(const QString& text) {
        bool ok = false;
        const int days = text.toInt(&ok);
        if (m_line.action == Action::UsageError)
            return;
        if (!ok || days < 0)
            return fail(QStringLiteral("--days takes a whole number of days, not '%1'").arg(text));
        m_line.dueDays = days;
        m_daysGiven = true;
    }

    void readDistance(const QString& text) {
        bool ok = false;
        const double distance = text.toDouble(&ok);
        if (m_line.action == Action::UsageError)
            return;
        if (!ok || !std::isfinite(distance) || distance < 0)
            return fail(QStringLiteral("--distance takes a distance, not '%1'").arg(text));
        m_line.dueDistance = distance;
        m_distanceGiven = true;
    }

    void readQtOption(const QString& argument) {
        const QStringView name = optionName(argument);
        if (namedIn(QtFlags, name))
            return;
        if (namedIn(QtOptionsWithValue, name)) {
            if (m_at + 1 < m_arguments.size())
                ++m_at;
            return;
        }
        fail(QStringLiteral("unknown option '%1'").arg(argument));
    }

    void addFile(const QString& file) {
        if (!m_line.reportFile.isEmpty())
            return fail(QStringLiteral("only one saved report can be shown at a time"));
        m_line.reportFile = file;
    }

    void checkCombination() {
        if (m_checkDue) {
            if (!m_line.reportFile.isEmpty())
                return fail(QStringLiteral("--check-due does not show a saved report"));
            m_line.action = Action::CheckDue;
            return;
        }
        if (m_daysGiven || m_distanceGiven || m_notifyGiven)
            return fail(QStringLiteral("--days, --distance and --notify go with --check-due"));
        if (!m_line.reportFile.isEmpty()) {
            if (!m_line.dataDirectory.isEmpty())
                return fail(QStringLiteral("a saved report is shown without a data directory"));
            m_line.action = Action::ViewReport;
        }
    }

    void fail(const QString& error) {
        m_line.action = Action::UsageError;
        m_line.error = error;
    }

    const QStringList& m_arguments;
    qsizetype m_at = 0;
    CommandLine m_line;
    bool m_filesOnly = false; // after "--"
    bool m_checkDue = false;
    bool m_daysGiven = false;
    bool m_distanceGiven = false;
    bool m_notifyGiven = false;
};

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    return Reader(arguments).read();
}

QString CommandLine::version() {
    return QStringLiteral("Odolog 2.01");
}

QString CommandLine::usage() {
    return QStringLiteral(
        "Usage: odolog [--data DIR] [FILE.qrp]\n"
        "       odolog [--data DIR] --check-due [--days N] [--distance N] [--notify]\n"
        "Keeps the maintenance, repair and fuel records of your vehicles.\n"
        "\n"
        "  --data DIR      use the data directory DIR for this run\n"
        "  FILE.qrp        show a saved report in the report viewer\n"
        "  --check-due     list the tasks that are due, overdue or due soon, without a window\n"
        "  --days N        with --check-due: due within N days (14)\n"
        "  --distance N    with --check-due: due within N distance units (500)\n"
        "  --notify        with --check-due: also send the list as a desktop notification\n"
        "  -h, --help      show this help\n"
        "  -v, --version   show the version\n"
        "\n"
        "Without --data the data directory is the one the alias odolog_12 names in\n"
        "$XDG_CONFIG_HOME/odolog/aliases.conf. Qt's own options, such as -platform, work too.\n");
}
