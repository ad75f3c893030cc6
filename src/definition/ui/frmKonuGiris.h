#pragma once

// Adds one topic to a subject of the active exam or changes one topic.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmKonuGiris : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frmKonuGiris)

public:
    explicit frmKonuGiris(QWidget *parent = nullptr);

    int DersID = 0;
    int ID = 0;
    QString Kod;
    QString Ad;
    // Runs after each save (the topics window refills its grid).
    std::function<void()> kaydedildi;

    QLabel *lblBaslik = nullptr;
    QLineEdit *txtKod = nullptr;
    QLineEdit *txtAd = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdTamam_Click();
};
