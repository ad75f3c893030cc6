/*
 * Lays out and fills the frame shared by the lists printed from the result grid: title block, six
 * name columns and the values of each row. The constructor only makes the group, so baslikBloguKur
 * must have run before ReportStart, which looks up the header controls by name and writes to them
 * unchecked. ReportStart then hands the captions and the phone column to the derived list's hooks.
 * satirAlanlari sets the row's values under the field names that ozelAlanlariEkle declared. Grid,
 * sort option and phone ticks come through m_kaynak, a reference, so the source must outlive the
 * report.
 */
#include "reports/SonucListesiRaporu.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

using namespace Qt::StringLiterals;

namespace {
// These four arrays are indexed by AdKolonu and must keep its order. The names here are data
// fields; the next array gives the control names after "Lbl" and "Fld", so the first column's
// control FldSira shows the field SiraNo.
const char16_t *const kAdAlanlari[] = {u"SiraNo", u"Numara", u"Adi", u"Soyadi", u"Sinif", u"Telefon"};
const char16_t *const kAdKontrolleri[] = {u"Sira", u"Numara", u"Adi", u"Soyadi", u"Sinif", u"Telefon"};
const char16_t *const kAdBasliklari[] = {u"Sıra", u"Numara", u"Adı", u"Soyadı", u"Sınıf", u"Telefon"};
// The zeros stand for Sira and Telefon, which have no single grid column: one is the row number,
// the other is joined from up to two phone columns. Loops that read this array run from Numara to
// Sinif and so skip both.
const int kAdKolonlari[] = {
    0, SonucListesi::SutunNumara, SonucListesi::SutunAd, SonucListesi::SutunSoyad, SonucListesi::SutunSinif,
    0};
} // namespace

// A phone column of 0 or less makes no width request in adKolonlariniKur.
SonucListesiRaporu::SonucListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak,
                                       int ogrenciCepKolonu, int veliCepKolonu)
    : IzgaraRaporu(name)
    , m_kaynak(kaynak)
    , m_ogrenciCep(ogrenciCepKolonu)
    , m_veliCep(veliCepKolonu)
{
    GroupHeader1 = addGroup(u"GroupHeader1"_s, QString(), u"GroupFooter1"_s);
    GroupFooter1 = GroupHeader1->footer;
}

// The three title lines are 270 high and end at 810. The exam row sits 280 above the column
// captions, so a baslikTop of 1090 puts it at 810, right under the title; a smaller value makes
// them overlap.
void SonucListesiRaporu::baslikBloguKur(int genislik, int baslikTop)
{
    auto baslik = [&](const QString &ad, int top, const QString &metin) {
        Control *c = PageHeader->addField(ad, 0, top, genislik, 270);
        c->text = metin;
        c->setFont(u"Arial"_s, 9, true).setAlignment(TextAlign::Center);
        c->font.charset = 162;
    };
    baslik(u"FldKurumAdi"_s, 0, QString());
    baslik(u"FldSinavAdi"_s, 270, QString());
    baslik(u"FldBaslik"_s, 540, u"GENEL SIRALI LİSTE (....)"_s);
    const int y = baslikTop - 280;
    auto yazi = [&](ControlKind tur, const QString &ad, int left, int width, const QString &metin) {
        Control *c = PageHeader->add(tur, ad);
        c->left = left;
        c->top = y;
        c->width = width;
        c->height = 230;
        c->text = metin;
        c->setFont(u"Arial"_s, 8.5);
        c->font.charset = 162;
        return c;
    };
    yazi(ControlKind::Label, u"Label11"_s, 0, 1100, u"Sınav Tarihi"_s);
    yazi(ControlKind::Label, u"Label12"_s, 1100, 100, u":"_s);
    // Layout text only: ReportStart finds this control by name and replaces the text with the
    // exam's date.
    yazi(ControlKind::Field, u"FldSinavTarihi"_s, 1200, 1100, u"88.88.8888"_s);
    yazi(ControlKind::Label, u"Label9"_s, 2500, 900, u"Sınav No"_s);
    yazi(ControlKind::Label, u"Label10"_s, 3400, 100, u":"_s);
    yazi(ControlKind::Field, u"FldSinavNo"_s, 3500, 900, QString());
    // The page number is placed from the right edge: 750 + 100 + 850 = 1700, so it ends exactly at
    // genislik. The exam number ends at 4400, so a width below 6100 makes the two overlap.
    yazi(ControlKind::Label, u"Label34"_s, genislik - 1700, 750, u"Sayfa No"_s);
    yazi(ControlKind::Label, u"Label35"_s, genislik - 950, 100, u":"_s);
    yazi(ControlKind::Field, u"FldSayfaNo"_s, genislik - 850, 850, QString())
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
}

// Creates the controls that adKolonlariniYerlestir and telefonBasliginiYaz later change through
// the stored pointers. Those are null until this has run, so it has to come first.
void SonucListesiRaporu::adKolonlariniKur(const int (&yerler)[AdKolonSayisi][2], int baslikTop,
                                          int baslikYukseklik, int alanYukseklik, double baslikPunto,
                                          double alanPunto)
{
    for (int k = 0; k < AdKolonSayisi; ++k) {
        const QString ad = QString::fromUtf16(kAdKontrolleri[k]);
        Control *b = PageHeader->addLabel(u"Lbl"_s + ad, yerler[k][0], baslikTop, yerler[k][1],
                                          baslikYukseklik, QString::fromUtf16(kAdBasliklari[k]));
        b->setFont(u"Arial"_s, baslikPunto, true).setBorders(true, true, true, true);
        b->font.charset = 162;
        b->verticalAlignment = VerticalAlign::Middle;
        Control *f = Detail->addField(u"Fld"_s + ad, yerler[k][0], 0, yerler[k][1], alanYukseklik,
                                      QString::fromUtf16(kAdAlanlari[k]));
        f->setFont(u"Arial"_s, alanPunto).setBorders(true, false, true, true);
        f->font.charset = 162;
        f->wordWrap = false;
        m_adBasliklari[k] = b;
        m_adAlanlari[k] = f;
        // Reports the grid column behind each of these four fields; the row number has none, and
        // the phones are reported below.
        if (k >= Numara && k <= Sinif)
            gridSutunuBildir(QString::fromUtf16(kAdAlanlari[k]), kAdKolonlari[k]);
    }
    m_adAlanlari[Sira]->setAlignment(TextAlign::Right);
    m_adAlanlari[Numara]->setAlignment(TextAlign::Right);
    // Undoes the single-line setting of the loop for this column: with both phones ticked the text
    // has two lines, and the field must grow to show them.
    m_adAlanlari[Telefon]->wordWrap = true;
    m_adAlanlari[Telefon]->canGrow = true;
    // A phone number is read whole: its column asks for the longest the grid holds.
    for (const int kolon : {m_ogrenciCep, m_veliCep})
        if (kolon > 0)
            gridSutunuBildir(QString::fromUtf16(kAdAlanlari[Telefon]), kolon);
}

// Moves caption and field together so that they stay aligned. Only Sira to Sinif are moved; the
// phone column keeps its place.
void SonucListesiRaporu::adKolonlariniYerlestir(const int (&yerler)[5][2])
{
    for (int k = 0; k < 5; ++k)
        for (Control *c : {m_adBasliklari[k], m_adAlanlari[k]}) {
            c->left = yerler[k][0];
            c->width = yerler[k][1];
        }
}

// Visibility is set both ways, so a later run with a phone ticked shows the column again. With
// none ticked the old caption text stays, unseen.
void SonucListesiRaporu::telefonBasliginiYaz(bool ogrenci, bool veli)
{
    Control *lbl = m_adBasliklari[Telefon];
    const bool goster = ogrenci || veli;
    lbl->visible = goster;
    m_adAlanlari[Telefon]->visible = goster;
    if (ogrenci && veli)
        lbl->text = u"Öğr.Telefon\r\nVeli Telefon"_s;
    else if (ogrenci)
        lbl->text = u"Öğr.Telefon"_s;
    else if (veli)
        lbl->text = u"Veli Telefon"_s;
}

const SpreadModel &SonucListesiRaporu::izgara() const
{
    return m_kaynak.sonucTablosu();
}

// These names must match the data fields of the detail controls and the keys written in
// satirAlanlari.
void SonucListesiRaporu::ozelAlanlariEkle()
{
    for (const char16_t *ad : kAdAlanlari)
        Fields.add(QString::fromUtf16(ad));
}

void SonucListesiRaporu::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Sınav Sonuç Listesi"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    // With no sort option chosen the title control is left as it is.
    const std::optional<SonucSiralama> siralama = m_kaynak.siralama();
    if (siralama)
        control(u"FldBaslik"_s)->text =
            SonucListesi::ListeBasligi(siralama, m_kaynak.sinifaGore(), m_kaynak.puanTipiMetni());

    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    // Every score type of the list gets an entry, also when the query finds no name, so the
    // captions can look up each id.
    QHash<int, QString> adlar;
    for (int p : puanTipleri())
        adlar.insert(
            p, INFRA::N_NULL(db->scalar(u"SELECT PuanTipAd FROM PuanTipler WHERE PuanTipID = ?"_s, {p})));
    puanBasliklariniYaz(adlar);
    ekBasliklariOku(*db);
    telefonKolonunuKur(m_kaynak.ogrenciCep(), m_kaynak.veliCep());
}

// The ticks are read again for each row. When both are on and the student's number is blank, the
// parent's stands alone, without an empty line above it.
void SonucListesiRaporu::satirAlanlari(int r)
{
    const SpreadModel &grid = izgara();
    Fields[u"SiraNo"_s] = r;
    for (int k = Numara; k <= Sinif; ++k)
        Fields[QString::fromUtf16(kAdAlanlari[k])] = grid.GetText(r, kAdKolonlari[k]);
    QString tel;
    if (m_kaynak.ogrenciCep())
        tel = grid.GetText(r, m_ogrenciCep).trimmed();
    if (m_kaynak.veliCep()) {
        const QString veli = grid.GetText(r, m_veliCep).trimmed();
        tel = tel.isEmpty() ? veli : tel + u"\r\n" + veli;
    }
    Fields[u"Telefon"_s] = tel;
}
