#pragma once

// The length limit of the SMS composing windows: while the boxes together hold `sinir`
// characters or more, every typed key is dropped except Backspace (which lifts the limit for
// the next key), and the watched message box turns red. The count is shown in a box of its own.

#include <QList>
#include <QObject>

class QLineEdit;
class QPlainTextEdit;

class SmsMetinKutusu : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SmsMetinKutusu)

public:
    SmsMetinKutusu(QList<QPlainTextEdit *> kutular, QPlainTextEdit *mesaj, QLineEdit *say, int sinir,
                   QObject *parent);

    bool sinirda() const { return m_sinirda; }
    // Counts again (KarakterSay).
    void KarakterSay();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPlainTextEdit *> m_kutular;
    QPlainTextEdit *m_mesaj;
    QLineEdit *m_say;
    int m_sinir;
    bool m_sinirda = false;
};
