#pragma once

#include <exception>
#include <QByteArray>
#include <QString>

// Every failure that aborts an operation is one of these; the event-loop guard
// shows its message in the standard error box.
class OdologError : public std::exception {
public:
    explicit OdologError(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Storage failures. `isKeyViolation` lets callers recognise a duplicate key and
// raise it again with their own words.
class DatabaseError : public OdologError {
public:
    enum class Kind { General, KeyViolation, RequiredField, EmptyDataSet, Missing };
    explicit DatabaseError(QString message, Kind kind = Kind::General, QString fieldName = {})
        : OdologError(std::move(message))
        , m_kind(kind)
        , m_fieldName(std::move(fieldName)) {}
    Kind kind() const noexcept { return m_kind; }
    bool isKeyViolation() const noexcept { return m_kind == Kind::KeyViolation; }
    // The field the error is about (a required field left empty), for the focus.
    const QString& fieldName() const noexcept { return m_fieldName; }

private:
    Kind m_kind;
    QString m_fieldName;
};

// Text that does not convert into a number or a date.
class ConvertError : public OdologError {
public:
    using OdologError::OdologError;
};

// Failures of the report engine.
class EngineError : public OdologError {
public:
    using OdologError::OdologError;
};

// The user declined to go on when asked (a save refused after its question):
// the operation stops with nothing changed, and no box is shown for it, since
// the user has just answered one. The record being entered keeps its state and
// what was typed.
class SilentAbort : public OdologError {
public:
    SilentAbort()
        : OdologError(QStringLiteral("Operation aborted")) {}
};
