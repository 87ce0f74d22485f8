#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

// "About Odolog 2.01".
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QToolButton* spdbtnOK = nullptr;

    // The four lines beside the picture, top to bottom.
    QLabel* ProductName = nullptr;
    QLabel* Presents = nullptr;
    QLabel* Title = nullptr;
    QLabel* Version = nullptr;

    void spdbtnOKClick();
};
