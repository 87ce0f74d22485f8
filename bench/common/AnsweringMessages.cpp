#include "common/AnsweringMessages.h"

AnsweringMessages::AnsweringMessages()
    : m_previous(Messages::setBackend(this)) {}

AnsweringMessages::~AnsweringMessages() {
    Messages::setBackend(m_previous);
}

bool AnsweringMessages::ask(MessageKind, const QString&, const QString& text) {
    ++m_shown;
    m_lastText = text;
    return false;
}

FileDialogResult AnsweringMessages::fileDialog(MessageKind, const FileDialogRequest& request) {
    ++m_shown;
    m_lastText = request.title;
    return {};
}

bool AnsweringMessages::printDialog(MessageKind, PrintOptions&) {
    ++m_shown;
    m_lastText = QStringLiteral("print dialog");
    return false;
}

int AnsweringMessages::choose(const QString&, const QString& text, const QStringList&) {
    ++m_shown;
    m_lastText = text;
    return -1;
}
