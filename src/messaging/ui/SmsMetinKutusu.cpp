/*
 * Sums the text of the given boxes after each change and filters their key presses by the result.
 * KarakterSay sets the count, the flag and the colour of the message box; eventFilter reads that
 * flag before a key reaches the box. A passed key that changes the text leads back to KarakterSay
 * through textChanged.
 */
#include "messaging/ui/SmsMetinKutusu.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

SmsMetinKutusu::SmsMetinKutusu(QList<QPlainTextEdit *> kutular, QPlainTextEdit *mesaj, QLineEdit *say,
                               int sinir, QObject *parent)
    : QObject(parent)
    , m_kutular(std::move(kutular))
    , m_mesaj(mesaj)
    , m_say(say)
    , m_sinir(sinir)
{
    for (QPlainTextEdit *kutu : std::as_const(m_kutular)) {
        kutu->installEventFilter(this);
        connect(kutu, &QPlainTextEdit::textChanged, this, &SmsMetinKutusu::KarakterSay);
    }
    KarakterSay();
}

void SmsMetinKutusu::KarakterSay()
{
    qsizetype toplam = 0;
    for (QPlainTextEdit *kutu : std::as_const(m_kutular))
        toplam += kutu->toPlainText().size();
    m_say->setText(QString::number(toplam));
    // With a limit of 450, a total of 449 still lets a key in and 450 does not.
    m_sinirda = toplam >= m_sinir;
    QPalette p = m_mesaj->palette();
    p.setColor(QPalette::Text, m_sinirda ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_mesaj->setPalette(p);
}

bool SmsMetinKutusu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace) {
            m_sinirda = false;
            return false;
        }
        const bool yaziTusu = !key->text().isEmpty() || key->key() == Qt::Key_Return
                              || key->key() == Qt::Key_Enter || key->matches(QKeySequence::Paste);
        if (m_sinirda && yaziTusu)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
