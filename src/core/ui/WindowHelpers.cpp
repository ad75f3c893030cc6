#include "core/ui/WindowHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/Format.h"
#include "core/RunPacing.h"
#include "core/ui/ComboAccessible.h"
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

constexpr char kMaskeli[] = "korvenMaskeliKutu";

// Leaving a masked box settles it, but a command can start while the focus stays in the box: an
// accelerator (Alt+Y), a shortcut, a click on a control that takes no focus. One watcher per
// application settles the focused masked box before such an event reaches its receiver, so
// every command reads the box as it will show.
class MaskeliKutuBekcisi : public QObject
{
public:
    using QObject::QObject;

    static void kur()
    {
        static QPointer<MaskeliKutuBekcisi> bekci;
        if (bekci || !qApp)
            return;
        bekci = new MaskeliKutuBekcisi(qApp);
        qApp->installEventFilter(bekci);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut: tamamla(nullptr); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType())
                tamamla(static_cast<QWidget *>(watched));
            break;
        default: break;
        }
        return false;
    }

private:
    // `tiklanan`: the widget pressed; a press in the box itself (placing the cursor) is typing.
    static void tamamla(QWidget *tiklanan)
    {
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!edit || !edit->property(kMaskeli).toBool())
            return;
        if (tiklanan && (tiklanan == edit || edit->isAncestorOf(tiklanan)))
            return;
        MaskeliKutuyuTamamla(edit);
    }
};

} // namespace

void etiketle(QLabel *label, QWidget *box)
{
    label->setBuddy(box);
    QString ad = label->text();
    ad.remove(u'&');
    ad = ad.trimmed();
    while (ad.endsWith(u':'))
        ad = ad.chopped(1).trimmed();
    box->setAccessibleName(ad);
    ComboAccessible::install(); // a combo box is read by this name too
}

void BasliksizListe(QTreeWidget *liste)
{
    liste->setHeaderLabel(liste->accessibleName());
    liste->setHeaderHidden(true);
}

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
    edit->setProperty(kMaskeli, true);
    MaskeliKutuBekcisi::kur();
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
    // The picture shown says what its press will do to the list shown now: clear it when every
    // row is ticked, tick every row otherwise. So a list filled anew (another exam, "Dersler" for
    // "Testler") or ticked row by row brings the right one forward. The rows are looked at once
    // per turn of the event loop, not once per cell a fill writes, and a list a run fills once the
    // run has ended (a school's ticked rows walked at every turn of the run would cost it more
    // than the fill).
    auto *bak = new QTimer(parent);
    bak->setSingleShot(true);
    bak->setInterval(0);
    QObject::connect(bak, &QTimer::timeout, parent, [bak, g = QPointer<SpreadGrid>(grid), col, r] {
        RunPacing::outsideRun(bak, [g, col, r] {
            if (!g)
                return;
            const SpreadModel &m = *g->sheet();
            bool hepsiIsaretli = m.MaxRows() > 0;
            for (int row = 1; hepsiIsaretli && row <= m.MaxRows(); ++row)
                hepsiIsaretli = m.GetText(row, col) == u"1"_s;
            r.hepsi->setVisible(!hepsiIsaretli);
            r.hicbiri->setVisible(hepsiIsaretli);
        });
    });
    const SpreadModel *m = grid->sheet();
    const auto baksin = [bak] { bak->start(); };
    QObject::connect(m, &QAbstractItemModel::modelReset, bak, baksin);
    QObject::connect(m, &QAbstractItemModel::rowsInserted, bak, baksin);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, bak, baksin);
    QObject::connect(m, &QAbstractItemModel::dataChanged, bak,
                     [bak, col](const QModelIndex &tl, const QModelIndex &br) {
                         if (tl.column() + 1 <= col && col <= br.column() + 1 && !bak->isActive())
                             bak->start();
                     });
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
