/*
 * Edits a table of weights with score types as rows and subjects as columns, and saves it back to
 * the active exam's file. The ids behind rows and columns travel as tags on the header cells, so a
 * cell's position can be turned into a key and a key into a position. Each fill records a snapshot
 * in m_anlik, which the save uses to tell the officer's changes from those made in the file
 * meanwhile. The constructor fills the grid itself, so gSinavID and gSinavTuru must be set before
 * the window is created.
 */
#include "definition/ui/frmSinavKatsayiTanimlama.h"

#include "core/ui/SonucDenetimi.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "definition/SinavKatsayilari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The row-header column carries the score type (its code as text, its id as tag); the
// subject columns follow it.
constexpr int kPuanTipiSutunu = 0;

} // namespace

frmSinavKatsayiTanimlama::frmSinavKatsayiTanimlama(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmSinavKatsayiTanimlama"_s);
    // Any exam type other than LYS gets the YGS heading.
    const QString baslik =
        gSinavTuru == SINAV_TURU_LYS ? u"LYS Katsayılarının Girişi"_s : u"YGS Katsayılarının Girişi"_s;
    setWindowTitle(baslik);
    lblBaslik = new QLabel(baslik, this);
    lblBaslik->setObjectName(u"lblBaslik"_s);
    sprKatsayilar = new SpreadGrid(this);
    sprKatsayilar->setObjectName(u"sprKatsayilar"_s);
    sprKatsayilar->setAccessibleName(baslik); // the heading over it names it
    // The test and subject codes over the columns read whole, however the columns are rebuilt.
    ColumnFit::readable(sprKatsayilar);
    cmdKaydet = new QPushButton(u"Kaydet"_s, this);
    cmdKaydet->setObjectName(u"cmdKaydet"_s);
    cmdDefault = new QPushButton(u"Standart Değer"_s, this);
    cmdDefault->setObjectName(u"cmdDefault"_s);
    cmdPuanHesaplama = new QPushButton(u"Puan Hesaplama"_s, this);
    cmdPuanHesaplama->setObjectName(u"cmdPuanHesaplama"_s);
    cmdCikis = new QPushButton(u"Çıkış"_s, this);
    cmdCikis->setObjectName(u"cmdCikis"_s);

    auto *d = new QHBoxLayout;
    d->addWidget(cmdPuanHesaplama);
    d->addStretch();
    d->addWidget(cmdDefault);
    d->addWidget(cmdKaydet);
    d->addWidget(cmdCikis);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addWidget(sprKatsayilar, 1);
    v->addLayout(d);
    resize(900, 560);

    connect(cmdKaydet, &QPushButton::clicked, this, &frmSinavKatsayiTanimlama::cmdKaydet_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmSinavKatsayiTanimlama::cmdDefault_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &QDialog::reject);

    KorvenModule::FormuOrtala(this);
    KatsayilariSpreadeYaz();
}

void frmSinavKatsayiTanimlama::KatsayilariSpreadeYaz()
{
    // Both dimensions are cleared first, so a file that does not open leaves an empty grid and not
    // the weights of an earlier fill.
    sprKatsayilar->SetMaxRows(0);
    sprKatsayilar->SetMaxCols(0);
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    const SinavKatsayilari::KatsayiTablosu t = SinavKatsayilari::KatsayilariOku(*db);
    sprKatsayilar->SetColHeaderRows(2);
    sprKatsayilar->SetMaxCols(int(t.dersler.size()));
    for (int c = 1; c <= t.dersler.size(); ++c) {
        const SinavKatsayilari::DersSutun &d = t.dersler.at(c - 1);
        sprKatsayilar->SetHeaderText(1, c, d.testKod);
        sprKatsayilar->SetHeaderText(2, c, d.dersKod);
        // The subject's id sits on row 0 of its column; ekranHucreleri() and hucreYeri() depend on
        // finding it there.
        sprKatsayilar->SetTag(0, c, d.dersID);
        sprKatsayilar->SetColWidth(c, 4.7);
    }
    sprKatsayilar->SetMaxRows(int(t.puanTipleri.size()));
    for (int r = 1; r <= t.puanTipleri.size(); ++r) {
        const SinavKatsayilari::PuanTipSatir &p = t.puanTipleri.at(r - 1);
        sprKatsayilar->SetText(r, kPuanTipiSutunu, p.puanTipKod);
        sprKatsayilar->SetTag(r, kPuanTipiSutunu, p.puanTipID);
        // A pair of score type and subject that the table does not hold yields a default value, so
        // the cell is still written.
        for (int c = 1; c <= t.dersler.size(); ++c)
            sprKatsayilar->SetText(r, c, t.hucreler.value({p.puanTipID, t.dersler.at(c - 1).dersID}));
    }
    // The screen side is read back from the grid and not taken from t, which gives it the same
    // form as the list the save passes later. This has to follow the loops, because it needs both
    // the tags and the texts.
    m_anlik.doldu(SinavKatsayilari::Degerler(ekranHucreleri()), SinavKatsayilari::Degerler(t));
}

// Turns the grid into a flat list of score type id, subject id and text, one column after the
// other. Empty cells are included: 3 rows and 10 columns give 30 entries.
QList<SinavKatsayilari::Hucre> frmSinavKatsayiTanimlama::ekranHucreleri() const
{
    QList<SinavKatsayilari::Hucre> hucreler;
    for (int c = 1; c <= sprKatsayilar->MaxCols(); ++c)
        for (int r = 1; r <= sprKatsayilar->MaxRows(); ++r)
            hucreler.append({sprKatsayilar->GetTag(r, kPuanTipiSutunu).toInt(),
                             sprKatsayilar->GetTag(0, c).toInt(), sprKatsayilar->GetText(r, c)});
    return hucreler;
}

// The reverse of the tagging in KatsayilariSpreadeYaz(): finds where a key stands on the grid. If
// row 2 carries the key's score type and column 5 its subject, the result is {2, 5}. A side
// without a match stays 0, so one half can be 0 while the other is not.
QPair<int, int> frmSinavKatsayiTanimlama::hucreYeri(const AyarKaydi::Anahtar &k) const
{
    QPair<int, int> yer{0, 0};
    for (int r = 1; r <= sprKatsayilar->MaxRows(); ++r)
        if (sprKatsayilar->GetTag(r, kPuanTipiSutunu).toLongLong() == k.satir)
            yer.first = r;
    for (int c = 1; c <= sprKatsayilar->MaxCols(); ++c)
        if (sprKatsayilar->GetTag(0, c) == k.sutun)
            yer.second = c;
    return yer;
}

void frmSinavKatsayiTanimlama::cmdKaydet_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    bool eskidi = false;
    // The snapshot goes in with the present cells; what comes back holds the outcome, the plan of
    // differing keys and the file's values for them.
    const AyarKaydi::HucreKaydi kayit =
        SinavKatsayilari::DegisenleriKaydet(*db, m_anlik, ekranHucreleri(), &eskidi);
    // Leaves before the grid or the snapshot is touched, so the typed weights remain and the save
    // can be tried again.
    if (kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Hata) {
        MsgBox(u"Katsayılar kaydedilemedi!\r\n\r\n"_s
                   + Genel_Ayarlar::VeritabaniHatasi(*db, u"frmSinavKatsayiTanimlama.cmdKaydet_Click"_s),
               vb::Critical, u"DİKKAT"_s);
        return;
    }
    // The grid takes the file's weight wherever the file changed since it was filled; the
    // officer's other changes stay on it.
    db.reset();
    QList<AyarKaydi::CakisanAyar> cakisanlar;
    // Both groups of keys take the file's value on the grid, but only the conflicting ones are
    // listed in the message.
    for (const AyarKaydi::Anahtar &k : kayit.plan.dosyadan + kayit.plan.cakisanlar) {
        const auto [r, c] = hucreYeri(k);
        // The entry must be built before the cell is overwritten, since it quotes the officer's
        // own text. With 0.3 in the file and 0.5 typed, it records both, and then the cell changes
        // to 0.3.
        if (kayit.plan.cakisanlar.contains(k))
            cakisanlar.append({sprKatsayilar->GetText(r, kPuanTipiSutunu) + u" puanında "_s
                                   + sprKatsayilar->GetHeaderText(1, c) + u" "_s
                                   + sprKatsayilar->GetHeaderText(2, c) + u" katsayısı"_s,
                               kayit.dosya.value(k), sprKatsayilar->GetText(r, c)});
        sprKatsayilar->SetText(r, c, kayit.dosya.value(k));
    }
    // Runs after the cells were replaced, because the grid is read once more here. The next save
    // is then compared with what the officer now sees.
    m_anlik.sonra(kayit.plan, kayit.yazildi(), SinavKatsayilari::Degerler(ekranHucreleri()), kayit.dosya);
    if (!kayit.yazildi()) {
        MsgBox(AyarKaydi::CakismaMesaji(cakisanlar, u"şu katsayılar"_s), vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    EskidiyseSoyle(eskidi);
}

void frmSinavKatsayiTanimlama::cmdDefault_Click()
{
    // The right to write is checked before the question is put, so nobody confirms a step that is
    // then refused.
    if (!YazmaYetkisiVar(this))
        return;
    StandartKatsayilariYukle();
}

void frmSinavKatsayiTanimlama::StandartKatsayilariYukle()
{
    // DefaultButton1 makes Yes the preselected answer.
    if (MsgBox(u"Standart değerleri yüklemek istiyor musunuz?"_s,
               vb::YesNo | vb::Question | vb::DefaultButton1, u"UYARI"_s)
        != vb::Yes)
        return;
    std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    bool eskidi = false;
    // A failure is reported without leaving: the grid is reloaded below in either case, and
    // weights typed but not saved are replaced by those in the file.
    if (!SinavKatsayilari::StandartKatsayilariYukle(*db, &eskidi))
        MsgBox(u"Standart katsayılar yüklenemedi!\r\n\r\n"_s
                   + Genel_Ayarlar::VeritabaniHatasi(*db,
                                                     u"frmSinavKatsayiTanimlama.StandartKatsayilariYukle"_s),
               vb::Critical, u"DİKKAT"_s);
    EskidiyseSoyle(eskidi);
    // KatsayilariSpreadeYaz() opens the file itself, so this connection is closed first.
    db.reset();
    KatsayilariSpreadeYaz();
}
