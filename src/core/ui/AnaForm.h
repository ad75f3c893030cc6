#pragma once

#include <QMainWindow>

// The program's main window.
class AnaForm : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnaForm)

public:
    explicit AnaForm(QWidget *parent = nullptr);
    ~AnaForm() override;

    static QString versionText();
};
