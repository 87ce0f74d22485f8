#include "support/ScriptedMessages.h"

#include <QtGlobal>

ScriptedMessages::ScriptedMessages()
    : m_previous(Messages::setBackend(this)) {}

ScriptedMessages::~ScriptedMessages() {
    Messages::setBackend(m_previous);
    if (!m_unexpected.isEmpty() && !m_unexpectedSeen)
        qFatal("unexpected message boxes: %s",
               qUtf8Printable(m_unexpected.join(QStringLiteral(" | "))));
}

ScriptedMessages& ScriptedMessages::expect(MessageKind kind, bool answer) {
    m_script.append({kind, answer, {}, 1, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectFile(MessageKind kind, const QString& fileName,
                                               int filterIndex) {
    m_script.append({kind, !fileName.isEmpty(), fileName, filterIndex, {}});
    return *this;
}

ScriptedMessages& ScriptedMessages::expectPrint(MessageKind kind, bool accept,
                                                const PrintOptions& chosen) {
    m_script.append({kind, accept, {}, 1, chosen});
    return *this;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

QStringList ScriptedMessages::unexpected() {
    m_unexpectedSeen = true;
    return m_unexpected;
}

bool ScriptedMessages::clean() {
    m_unexpectedSeen = true;
    return m_unexpected.isEmpty() && m_script.isEmpty();
}

QString ScriptedMessages::report() const {
    QStringList lines;
    for (const QString& u : m_unexpected)
        lines << QStringLiteral("unexpected: ") + u;
    for (const Step& s : m_script)
        lines << QStringLiteral("not shown: kind %1").arg(int(s.kind));
    return lines.join(u'\n');
}

void ScriptedMessages::clear() {
    m_script.clear();
    m_shown.clear();
    m_fileRequests.clear();
    m_choiceButtons.clear();
    m_unexpected.clear();
}

bool ScriptedMessages::take(MessageKind kind, const QString& what, Step* step) {
    if (!m_script.isEmpty() && m_script.constFirst().kind == kind) {
        *step = m_script.takeFirst();
        return true;
    }
    m_unexpected << QStringLiteral("%1: %2").arg(Messages::titleOf(kind), what);
    qWarning("unexpected box: %s", qUtf8Printable(what));
    return false;
}

bool ScriptedMessages::ask(MessageKind kind, const QString& title, const QString& text) {
    m_shown.append({kind, title, text});
    Step step;
    step.kind = kind;
    if (!take(kind, text, &step))
        return false;
    return step.answer;
}

FileDialogResult ScriptedMessages::fileDialog(MessageKind kind, const FileDialogRequest& request) {
    m_shown.append({kind, request.title, request.filter});
    m_fileRequests.append(request);
    Step step;
    step.kind = kind;
    FileDialogResult result;
    if (!take(kind, request.filter, &step) || !step.answer)
        return result;
    result.accepted = true;
    result.fileName = step.fileName;
    result.filterIndex = step.filterIndex;
    return result;
}

bool ScriptedMessages::printDialog(MessageKind kind, PrintOptions& options) {
    m_shown.append({kind, Messages::titleOf(kind), options.printerName});
    Step step;
    step.kind = kind;
    if (!take(kind, Messages::titleOf(kind), &step) || !step.answer)
        return false;
    options = step.print;
    return true;
}

ScriptedMessages& ScriptedMessages::expectChoice(int button) {
    Step step;
    step.kind = MessageKind::Choice;
    step.button = button;
    m_script.append(step);
    return *this;
}

int ScriptedMessages::choose(const QString& title, const QString& text,
                             const QStringList& buttons) {
    m_shown.append({MessageKind::Choice, title, text});
    m_choiceButtons.append(buttons);
    Step step;
    if (!take(MessageKind::Choice, text, &step))
        return -1;
    return step.button;
}
