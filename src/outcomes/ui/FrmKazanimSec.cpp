/*
 * Runs a modal picker in which the user walks the outcome bank's grids and ticks outcomes for one
 * question. The constructor lays out the window, connects the model's errors and the buttons to
 * it, then opens the bank connection and fills the grids. That connection is a member because
 * changing rows goes on using the model while the window is open; done() gives it up.
 * KazanimlariAktar() turns the ticks into the list that KazanimSec() returns.
 */
#include "outcomes/ui/FrmKazanimSec.h"

#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using KazanimBankasi::Duzey;

namespace {
// The pictures of tick-all (a tick) and untick-all (an empty box), drawn here.
QIcon secimResmi(bool hepsi)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.drawRect(1, 1, 13, 13);
    if (hepsi) {
        g.setPen(QPen(QColor(0, 110, 0), 2));
        g.drawLine(4, 8, 7, 11);
        g.drawLine(7, 11, 12, 4);
    }
    return QIcon(p);
}
} // namespace

FrmKazanimSec::FrmKazanimSec(const QString &dersAdi, const QString &guids, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"FrmKazanimSec"_s);
    setWindowTitle(u"Kazanım Bilgileri Seçimi"_s);
    setFixedSize(twip(11970), twip(8130));
    m_panel = new KazanimIzgaraPaneli(this, true);
    m_panel->yerlestir(Duzey::Seviye, 60, 270, 3210, 2295);
    m_panel->yerlestir(Duzey::Banka, 3555, 270, 3690, 2295);
    m_panel->yerlestir(Duzey::Unite, 7530, 270, 4410, 2295);
    m_panel->yerlestir(Duzey::Konu, 60, 3270, 3810, 2295);
    m_panel->yerlestir(Duzey::AltKonu, 60, 5850, 3810, 1800);
    m_panel->yerlestir(Duzey::Kazanim, 3930, 3270, 8010, 4380);

    CmdAktar = new QPushButton(u"Aktar"_s, this);
    CmdAktar->setObjectName(u"CmdAktar"_s);
    CmdAktar->setGeometry(twip(3930), twip(7695), twip(1245), twip(405));
    cmdCikis = new QPushButton(u"Kapat"_s, this);
    cmdCikis->setObjectName(u"cmdCikis"_s);
    // Ends at the right edge of the outcome grid: 3930 + 8010 = 11940 twips, so the left is 11940
    // - 1245 = 10695 twips, or 713 pixels.
    cmdCikis->setGeometry(twip(11940 - 1245), twip(7695), twip(1245), twip(405));
    // Otherwise Enter pressed in a grid could press one of these buttons and end the dialog.
    for (QPushButton *b : {CmdAktar, cmdCikis})
        b->setAutoDefault(false);
    // On false the window either stays open after a message or has already rejected itself, so
    // accept() must not follow.
    connect(CmdAktar, &QPushButton::clicked, this, [this] {
        if (KazanimlariAktar())
            accept();
    });
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);

    picSelectAll = new QToolButton(this);
    picSelectAll->setObjectName(u"picSelectAll"_s);
    picSelectAll->setIcon(secimResmi(true));
    picSelectNone = new QToolButton(this);
    picSelectNone->setObjectName(u"picSelectNone"_s);
    picSelectNone->setIcon(secimResmi(false));
    // Pictures only: a screen reader hears them by what they do to which list.
    picSelectAll->setToolTip(u"Tümünü işaretle"_s);
    picSelectAll->setAccessibleName(u"Kazanımların tümünü işaretle"_s);
    picSelectNone->setToolTip(u"Hiçbirini işaretleme"_s);
    picSelectNone->setAccessibleName(u"Kazanımların hiçbirini işaretleme"_s);
    for (QToolButton *p : {picSelectAll, picSelectNone}) {
        p->setAutoRaise(true);
        p->setFixedSize(18, 18);
    }
    // Both pictures share one spot, so one is hidden at a time. They swap on their own clicks
    // only; ticking single rows does not change which one shows.
    picSelectNone->hide();
    connect(picSelectAll, &QToolButton::clicked, this, [this] {
        izgaralar().HepsiniIsaretle(true);
        picSelectAll->hide();
        picSelectNone->show();
        picSelectNone->raise();
    });
    connect(picSelectNone, &QToolButton::clicked, this, [this] {
        izgaralar().HepsiniIsaretle(false);
        picSelectNone->hide();
        picSelectAll->show();
        picSelectAll->raise();
    });

    SpreadGrid *k = m_panel->grid(Duzey::Kazanim);
    // A click on a tick box has already flipped the cell: the chosen set follows it.
    connect(k, &SpreadGrid::ButtonClicked, this, [this](int row, int col, int state) {
        if (col == 1)
            izgaralar().TikAyarla(row, state == 1);
    });
    // Set before the loading below, so that an error reported there already reaches the user.
    m_panel->model().hataBildir = [this](const QString &metin) {
        Genel_Ayarlar::HataGoster(0, metin, objectName(), true);
    };
    setTabOrder(m_panel->grid(Duzey::Kazanim), cmdCikis);
    setTabOrder(cmdCikis, CmdAktar);

    KorvenModule::FormuOrtala(this);
    m_panel->model().Bosalt(Duzey::Seviye);
    m_baglanti = std::make_unique<KorvenModule::KazanimBaglantisi>();
    if (m_baglanti->acik()) {
        m_panel->model().SeviyeleriYukle();
        m_panel->model().SeciliKazanimlariGoster(gSinifSeviyesi, dersAdi, guids);
    }
}

FrmKazanimSec::~FrmKazanimSec() = default;

void FrmKazanimSec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    SpreadGrid *k = m_panel->grid(Duzey::Kazanim);
    // The pictures are children of the window, like the grid, so the grid's geometry is in the
    // same coordinates. The offset skips the row header and lands on the heading of column 1, the
    // tick column.
    const QPoint yer = k->geometry().topLeft() + QPoint(k->verticalHeader()->width() + 1, 1);
    picSelectAll->move(yer);
    picSelectNone->move(yer);
    picSelectAll->raise();
    picSelectNone->raise();
    // Focus is set once the event loop runs again, after this show event has been dealt with.
    QTimer::singleShot(0, this, [this] { m_panel->grid(Duzey::Seviye)->setFocus(); });
}

void FrmKazanimSec::done(int result)
{
    // Accept, reject and Esc all end here, so the bank is released whichever way the window
    // closes.
    m_baglanti.reset();
    QDialog::done(result);
}

bool FrmKazanimSec::KazanimlariAktar()
{
    if (!m_baglanti || !m_baglanti->acik()) {
        // Without the bank nothing is handed back: the question's outcomes stay as they were.
        reject();
        return false;
    }
    const KazanimIzgaralari::AktarmaSonucu s = izgaralar().Aktar();
    switch (s.durum) {
    case KazanimIzgaralari::AktarmaDurumu::Fazla:
        MsgBox(u"Bir soru için en fazla 6 adet kazanım seçilebilir!"_s, vb::Information, u"Açıklama"_s);
        return false;
    case KazanimIzgaralari::AktarmaDurumu::Hata:
        Genel_Ayarlar::HataGoster(0, s.hata, objectName(), true);
        return false;
    case KazanimIzgaralari::AktarmaDurumu::Tamam: break;
    }
    // Filled on success only; an empty list still counts as a value, which differs from
    // cancelling.
    m_sonuc = s.liste;
    return true;
}

std::optional<QString> KazanimSec(const QString &dersAdi, const QString &guids, QWidget *parent)
{
    FrmKazanimSec pencere(dersAdi, guids, parent);
    if (showModal(&pencere) != QDialog::Accepted)
        return std::nullopt;
    // Copies the list out before the local window is destroyed.
    return pencere.sonuc();
}
