#include "core/ui/WindowHelpers.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "core/Format.h"
#include "core/ui/SpreadGrid.h"

using namespace Qt::StringLiterals;

namespace WindowHelpers {

namespace {

class FocusSelectAll : public QObject
{
public:
    explicit FocusSelectAll(QLineEdit *edit)
        : QObject(edit)
        , m_edit(edit)
    {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_edit, [e = m_edit] { e->selectAll(); });
        return false;
    }

private:
    QLineEdit *m_edit;
};

class EnterFilter : public QObject
{
public:
    EnterFilter(QWidget *from, std::function<bool()> when, std::function<QWidget *()> to)
        : QObject(from)
        , m_when(std::move(when))
        , m_to(std::move(to))
    {
        from->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (m_when()) {
            if (QWidget *next = m_to())
                next->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

private:
    std::function<bool()> m_when;
    std::function<QWidget *()> m_to;
};

} // namespace

void TumunuSec(QLineEdit *edit)
{
    new FocusSelectAll(edit);
}

QLineEdit *MaskeliKutu(QWidget *parent, const QString &objectName, int digitsBefore, int digitsAfter)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setInputMask(QString(digitsBefore, u'0') + u'.' + QString(digitsAfter, u'0') + u";_"_s);
    TumunuSec(edit);
    // "110" typed into the box shows as "110.___"; on leaving it the box shows the number it
    // is read as, "110.000".
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] { MaskeliKutuyuTamamla(edit); });
    return edit;
}

void MaskeliKutuyuTamamla(QLineEdit *edit)
{
    const QString tamam = MaskeliSayi(edit->displayText());
    if (tamam != edit->displayText())
        edit->setText(tamam);
}

void EnterIleGec(QWidget *from, std::function<bool()> when, std::function<QWidget *()> to)
{
    new EnterFilter(from, std::move(when), std::move(to));
}

QLabel *Baslik(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(u"lblBaslik"_s);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    return label;
}

QPushButton *Dugme(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

TikResimleri TikResimleriEkle(QWidget *parent, SpreadGrid *grid, int col, const QString &hepsiAdi,
                              const QString &hicbiriAdi, const QString &hepsiIpucu,
                              const QString &hicbiriIpucu)
{
    const auto resim = [parent](const QString &ad, QStyle::StandardPixmap simge, const QString &ipucu) {
        auto *b = new QToolButton(parent);
        b->setObjectName(ad);
        b->setIcon(parent->style()->standardIcon(simge));
        b->setToolTip(ipucu);
        b->setAccessibleName(ipucu);
        return b;
    };
    TikResimleri r{resim(hepsiAdi, QStyle::SP_DialogApplyButton, hepsiIpucu),
                   resim(hicbiriAdi, QStyle::SP_DialogCancelButton, hicbiriIpucu)};
    r.hicbiri->hide();
    QObject::connect(r.hepsi, &QToolButton::clicked, parent, [grid, col, r] {
        grid->SetText(-1, col, u"1"_s);
        r.hepsi->hide();
        r.hicbiri->show();
    });
    QObject::connect(r.hicbiri, &QToolButton::clicked, parent, [grid, col, r] {
        grid->SetText(-1, col, u"0"_s);
        r.hicbiri->hide();
        r.hepsi->show();
    });
    return r;
}

} // namespace WindowHelpers
