#pragma once

#include "platform/Messages.h"

// Answers every box and dialog at once, as a user who clicks OK or No and
// cancels every file and print dialog, and counts them; installed for as long
// as it lives. Benchmarks check the count: a box they did not expect means
// they did not time what they meant to.
class AnsweringMessages : public MessageBackend {
public:
    AnsweringMessages();
    ~AnsweringMessages() override;
    AnsweringMessages(const AnsweringMessages&) = delete;
    AnsweringMessages& operator=(const AnsweringMessages&) = delete;

    int shown() const { return m_shown; }
    // The text of the last box, for a benchmark's error message.
    const QString& lastText() const { return m_lastText; }

    bool ask(MessageKind kind, const QString& title, const QString& text) override;
    FileDialogResult fileDialog(MessageKind kind, const FileDialogRequest& request) override;
    bool printDialog(MessageKind kind, PrintOptions& options) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons) override;

private:
    MessageBackend* m_previous = nullptr;
    int m_shown = 0;
    QString m_lastText;
};
