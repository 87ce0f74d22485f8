#pragma once

#include <QLabel>
#include <QUrl>

// A caption that opens a web address in the user's browser when clicked (or
// when Enter or Space is pressed while it has the focus).
class WebLink : public QLabel {
    Q_OBJECT
public:
    explicit WebLink(const QString& caption, const QUrl& address, QWidget* parent = nullptr);

    const QUrl& address() const { return m_address; }
    void setAddress(const QUrl& address) { m_address = address; }
    void open();

Q_SIGNALS:
    void opened(const QUrl& address);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QUrl m_address;
};
