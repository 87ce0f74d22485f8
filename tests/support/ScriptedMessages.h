#pragma once

#include "platform/Messages.h"

#include <QList>
#include <QString>

// Stands in for every box and dialog during a test: answers from a script and
// records what was shown. A box nobody scripted is recorded as unexpected; the
// responder then aborts the test run when it goes out of scope unless the test
// looked at `unexpected()` (tests normally check `QVERIFY2(m.clean(), ...)`).
class ScriptedMessages : public MessageBackend {
public:
    struct Shown {
        MessageKind kind;
        QString title;
        QString text;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    // Queue the answer of the next box of that kind (true is Yes/OK).
    ScriptedMessages& expect(MessageKind kind, bool answer = true);
    // Queue the outcome of the next file dialog; an empty name cancels it.
    ScriptedMessages& expectFile(MessageKind kind, const QString& fileName, int filterIndex = 1);
    // Queue the outcome of the next print or printer-setup dialog.
    ScriptedMessages& expectPrint(MessageKind kind, bool accept, const PrintOptions& chosen = {});
    // Queue the button (its index; -1 closes the box) chosen in the next choice box.
    ScriptedMessages& expectChoice(int button);
    // The buttons of the choice boxes shown, in order.
    const QList<QStringList>& choiceButtons() const { return m_choiceButtons; }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    const QList<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    QStringList unexpected();
    // Nothing unexpected and nothing scripted left over.
    bool clean();
    QString report() const;
    void clear();

    bool ask(MessageKind kind, const QString& title, const QString& text) override;
    FileDialogResult fileDialog(MessageKind kind, const FileDialogRequest& request) override;
    bool printDialog(MessageKind kind, PrintOptions& options) override;
    int choose(const QString& title, const QString& text, const QStringList& buttons) override;

private:
    struct Step {
        MessageKind kind;
        bool answer = true;
        QString fileName;
        int filterIndex = 1;
        PrintOptions print;
        int button = -1;
    };
    bool take(MessageKind kind, const QString& what, Step* step);

    MessageBackend* m_previous = nullptr;
    QList<Step> m_script;
    QList<Shown> m_shown;
    QList<FileDialogRequest> m_fileRequests;
    QList<QStringList> m_choiceButtons;
    QStringList m_unexpected;
    bool m_unexpectedSeen = false;
};
