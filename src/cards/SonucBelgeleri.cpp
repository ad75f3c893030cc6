/*
 * Fills the class and student grids from which result cards are chosen, names the card designs,
 * and prepares one PDF per parent to be mailed. The student grid is the shared state:
 * OgrencileriYukle lays its rows from the ticked classes, and KarnePdfleriHazirla reads ticks and
 * addresses from it, writes file paths back and builds the mail list from those paths. The column
 * set-up comes before loading, and the returned files are removed with PdfleriTemizle. Exam type 2
 * selects the LYS variants throughout; other types are treated as YGS.
 */
#include "cards/SonucBelgeleri.h"

#include "core/Db.h"
#include "core/SonucDurumu.h"
#include "core/INFRA.h"
#include "core/KarneDosyalari.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "core/SinifListesi.h"
#include "reportengine/Report.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace Karne {

QString kartTuruBasligi(KartTuru tur)
{
    // There is no default branch, so a compiler can warn when a new kind lacks a title. A value
    // outside the enum gets an empty title.
    switch (tur) {
    case KartTuru::DuzTest: return u"Sonuç Belgesi - Düz Form - Test"_s;
    case KartTuru::DuzDers: return u"Sonuç Belgesi - Düz Form - Ders"_s;
    case KartTuru::DuzKonuluTest: return u"Sonuç Belgesi - Düz Form - Konu Analizli - Test"_s;
    case KartTuru::DuzKonuluDers: return u"Sonuç Belgesi - Düz Form - Konu Analizli - Ders"_s;
    case KartTuru::MatbuKonulu: return u"Sonuç Belgesi - Matbu Form - Konu Analizli"_s;
    }
    return {};
}

QString tasarimAdi(KartTuru tur, int sinavTuru, bool rukVar, Amac amac)
{
    const bool lys = sinavTuru == 2;
    switch (tur) {
    case KartTuru::DuzTest: return lys ? u"arSinavKarneDuzLYS"_s : u"arSinavKarneDuz"_s;
    case KartTuru::DuzDers: return lys ? u"arSinavKarneDuzDersLYS"_s : u"arSinavKarneDuzDers"_s;
    case KartTuru::DuzKonuluTest: return lys ? u"arSinavKarneDuzKonuluLYS"_s : u"arSinavKarneDuzKonulu"_s;
    case KartTuru::DuzKonuluDers:
        if (lys)
            return u"arSinavKarneDuzKonuluDersLYS"_s;
        // The coloured design needs both the rukVar flag and printing as the purpose, and exists
        // here only for this kind outside LYS. For other kinds rukVar and amac change nothing.
        return rukVar && amac == Amac::Yazdir ? u"arSinavKarneDuzKonuluDersRenkli"_s
                                              : u"arSinavKarneDuzKonuluDers"_s;
    case KartTuru::MatbuKonulu: return lys ? u"arSinavKarneMatbuKonuluLYS"_s : u"arSinavKarneMatbuKonulu"_s;
    }
    return {};
}

bool rukVar(const QString &programYolu)
{
    // Only the presence of the file counts; its content is not read here.
    return QFile::exists(QDir(programYolu).filePath(u"Ruk.ini"_s));
}

SayfaSecenegi yuklemedeSayfaSecenegi(int sinavTuru, SayfaSecenegi simdiki)
{
    // For exam type 2 the choice is fixed on loading, and kartTuruSecildi then leaves it as it is
    // whichever kind is picked.
    if (sinavTuru == 2)
        return {false, true};
    return simdiki;
}

SayfaSecenegi kartTuruSecildi(int sinavTuru, KartTuru tur, SayfaSecenegi simdiki)
{
    if (sinavTuru == 2)
        return simdiki;
    // The plain test card switches the first value on and keeps the user's bir; any other kind
    // goes back to the fixed pair, whatever was chosen before.
    if (tur == KartTuru::DuzTest)
        return {true, simdiki.bir};
    return {false, true};
}

void sinifKolonlariniKur(SpreadModel &grid)
{
    SinifListesi::IzgaraKolonlari(grid, u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    grid.SetColWidth(SinifListesi::SutunTik, 3);
    grid.SetColWidth(SinifListesi::SutunEtiket, 12);
}

void ogrenciKolonlariniKur(SpreadModel &grid)
{
    grid.SetMaxRows(0);
    grid.SetMaxCols(OgrenciSutunSayisi);
    // Both lists follow the order of the column constants, entry c - 1 for column c. A new column
    // needs an entry in each, at the same place, as well as its constant.
    const QString basliklar[] = {u" "_s,          u"Sınıf"_s,  u"Numara"_s,
                                 u"Adı"_s,        u"Soyadı"_s, u"T.C.Kimlik No"_s,
                                 u"Öğrenci Id"_s, u"E-Mail"_s, u"Pdf Path"_s};
    // Two given names or a long surname read whole; the E-Mail column takes the rest of the grid.
    const double genislikler[] = {3, 8, 9, 22, 22, 14, 8, 28, 20};
    for (int c = SutunTik; c <= OgrenciSutunSayisi; ++c) {
        grid.SetText(0, c, basliklar[c - 1]);
        grid.SetColWidth(c, genislikler[c - 1]);
        // Only the tick can be edited; the other columns hold what was read from the database.
        if (c > SutunTik)
            grid.SetLock(-1, c, true);
    }
    grid.SetCheckCell(-1, SutunTik);
    // The limits are those of a signed 32-bit integer, so no number of that type is refused.
    grid.SetNumberCell(-1, SutunNumara, -2147483648.0, 2147483647.0, 0);
    grid.SetNumberCell(-1, SutunOgrenciID, -2147483648.0, 2147483647.0, 0);
    // Hidden columns still carry data: the student's id, and the path by which KarnePdfleriHazirla
    // remembers which rows have a finished card.
    grid.SetColHidden(SutunOgrenciID, true);
    grid.SetColHidden(SutunPdfYolu, true);
}

bool SiniflariYukle(Db &db, SpreadModel &spSinif)
{
    // Emptied before the read, so a failed read leaves no classes of an earlier exam on screen.
    spSinif.SetMaxRows(0);
    QList<SinifListesi::Sinif> siniflar;
    if (!SinifListesi::Oku(db, siniflar))
        return false;
    SinifListesi::IzgarayaYaz(spSinif, siniflar, u"1"_s);
    return true;
}

bool OgrencileriYukle(Db &db, const SpreadModel &spSinif, SpreadModel &spOgrenci, RunProgress *progress)
{
    spOgrenci.SetMaxRows(0);
    // Every ticked class read first, so the rows laid are counted against all of them.
    const QList<SinifListesi::Sinif> siniflar = SinifListesi::Secili(spSinif);
    QList<DbRows> sinifSatirlari;
    // The fields are read below by their place in this list, o.value(0) being OgrenciID and
    // o.value(5) VeliEmail, so a change of order here must be followed there. The results are
    // matched to the classes by index.
    if (!SinifListesi::Ogrencileri(db, siniflar, u"OgrenciID, Numara, Ad, Soyad, TCKimlikNo, VeliEmail"_s,
                                   SonucDurumu::GuncelKosulu(), u"Numara, Ad, Soyad, TCKimlikNo"_s,
                                   sinifSatirlari))
        return false;
    int toplam = 0;
    for (const DbRows &satirlar : std::as_const(sinifSatirlari))
        toplam += int(satirlar.size());
    if (progress)
        progress->setTotal(toplam);
    int laid = 0;
    for (int s = 0; s < siniflar.size(); ++s) {
        const QString etiket = siniflar[s].etiket();
        for (const DbRow &o : std::as_const(sinifSatirlari[s])) {
            const int r = spOgrenci.MaxRows() + 1;
            spOgrenci.SetMaxRows(r);
            if (r % 100 == 0)
                spOgrenci.SetActiveCell(r, SutunSinif);
            // Line breaks inside the address are taken out and the ends trimmed, so that it stays
            // on one line and an address of blanks counts as empty in ePostaGider.
            QString eposta = INFRA::N_NULL(o.value(5));
            eposta.remove(u'\r').remove(u'\n');
            spOgrenci.SetText(r, SutunTik, u"1"_s);
            spOgrenci.SetText(r, SutunSinif, etiket);
            spOgrenci.SetText(r, SutunNumara, INFRA::N_NULL(o.value(1)));
            spOgrenci.SetText(r, SutunAd, INFRA::N_NULL(o.value(2)));
            spOgrenci.SetText(r, SutunSoyad, INFRA::N_NULL(o.value(3)));
            spOgrenci.SetText(r, SutunTCKimlikNo, INFRA::N_NULL(o.value(4)));
            spOgrenci.SetText(r, SutunOgrenciID, INFRA::N_TVAL(o.value(0)));
            spOgrenci.SetText(r, SutunEPosta, eposta.trimmed());
            // Without a progress object there is nothing to ask for a stop, so the loop only paces
            // itself and goes on.
            if (!progress) {
                RunPacing::RunCalls::atItem();
                continue;
            }
            progress->setDone(++laid);
            // Stopped: no half list stands for the ticked classes.
            if (progress->stopRequested()) {
                // A stop also returns true, since no read failed. The caller tells it from a full
                // load by the progress object, not by the result.
                spOgrenci.SetMaxRows(0);
                return true;
            }
        }
    }
    if (spOgrenci.MaxRows() > 0)
        spOgrenci.SetActiveCell(1, SutunSinif);
    return true;
}

void SonucTablosuSirala(SpreadModel &spOgrenci, SonucSiralama secenek, bool sinifaGore)
{
    SonucListesi::SonucTablosuSirala(spOgrenci, secenek, sinifaGore, 0);
}

namespace {

// A student's card goes out by e-mail when his row is ticked and holds a parent address.
bool ePostaGider(const QString &tik, const QString &adres)
{
    return tik.trimmed() == u"1" && !adres.trimmed().isEmpty();
}

} // namespace

int ePostaliSeciliSayisi(const SpreadModel &grid)
{
    // Uses the same test as the PDF run, so the number shown beforehand matches the cards that run
    // will attempt; its true or false adds 1 or 0.
    int n = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        n += ePostaGider(grid.GetText(r, SutunTik), grid.GetText(r, SutunEPosta));
    return n;
}

int seciliSatirSayisi(const SpreadModel &grid)
{
    int n = 0;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        n += grid.GetText(r, SutunTik) == u"1";
    return n;
}

QString pdfDosyaAdi(const QString &klasor, int satir, const QDate &sinavTarih, int sinavKod)
{
    // The name is asked for by row, exam date and exam code, not by student. The same row of the
    // same exam therefore gets the same path on a later send, even if the grid has been sorted in
    // between.
    return QDir(klasor).filePath(KarneDosyalari::adi(satir, sinavTarih, sinavKod));
}

QString ePostaKonusu(const QString &adSoyad, int sinavTuru)
{
    return adSoyad + u"'in"_s + (sinavTuru == 2 ? u" LYS Sınav Sonucu"_s : u" YGS Sınav Sonucu"_s);
}

// Makes the cards one by one, ticking a single row each time, then restores the ticks and collects
// the mail rows. A failed card is listed and the run goes on; a stop discards everything. The grid
// must not gain, lose or reorder rows meanwhile, as rows are addressed by number throughout.
PdfSonucu KarnePdfleriHazirla(SpreadModel &spOgrenci, const PdfIsi &is)
{
    PdfSonucu sonuc;
    QDir().mkpath(is.klasor);
    // An earlier send's cards, of the same names, may still be being deleted.
    KarneDosyalari::silinenleriBekle();
    const int n = spOgrenci.MaxRows();
    // A copy of the ticks, because the loop overwrites that column. From here on the choice is
    // read from this copy, where row r is entry r - 1.
    QStringList isaretler;
    for (int r = 1; r <= n; ++r)
        isaretler << spOgrenci.GetText(r, SutunTik);
    const auto isaretleriGeriYaz = [&] {
        for (int r = 1; r <= n; ++r)
            spOgrenci.SetText(r, SutunTik, isaretler[r - 1]);
    };

    RunProgress *ilerleme = is.ilerleme;
    int yapilan = 0;
    if (ilerleme) {
        int toplam = 0;
        // Counted with the same test as the loop below, so the bar reaches its total when no stop
        // comes.
        for (int j = 1; j <= n; ++j)
            toplam += ePostaGider(isaretler[j - 1], spOgrenci.GetText(j, SutunEPosta));
        ilerleme->begin(kPdfAdimi,
                        u"Velilere gönderilecek sonuç belgeleri hazırlanıyor. Lütfen işlemin bitmesini "
                        u"bekleyiniz."_s,
                        toplam);
        ilerleme->setDone(0);
    }
    for (int j = 1; j <= n; ++j) {
        // Cleared for skipped rows too: the mail list takes every row with an address and a path,
        // so an old path would send a card to an unticked student's parent.
        spOgrenci.SetText(j, SutunPdfYolu, QString());
        if (!ePostaGider(isaretler[j - 1], spOgrenci.GetText(j, SutunEPosta)))
            continue;
        // Asked between cards only; a card already begun is finished first.
        if (ilerleme && ilerleme->stopRequested()) {
            sonuc.durduruldu = true;
            break;
        }
        // is.uret takes no argument, so the one remaining tick is what marks the current student
        // in the grid.
        spOgrenci.SetText(-1, SutunTik, u"0"_s);
        spOgrenci.SetText(j, SutunTik, u"1"_s);

        const QString yol = pdfDosyaAdi(is.klasor, j, is.sinavTarih, is.sinavKod);
        // An old file is removed first so that it cannot pass for the new card. If it cannot be
        // removed, the card counts as not prepared and no report is made.
        bool tamam = !QFile::exists(yol) || QFile::remove(yol);
        if (tamam) {
            std::unique_ptr<Report> rapor = is.uret ? is.uret() : nullptr;
            // The order matters: each test relies on the one before, from a report that exists,
            // through a run that succeeds, to at least one page, before anything is written. A
            // missing uret or yaz counts as a failure, not a crash.
            tamam = rapor && rapor->run() && rapor->pages().count() > 0 && is.yaz && is.yaz(*rapor, yol);
        }
        if (tamam) {
            spOgrenci.SetText(j, SutunPdfYolu, yol);
            sonuc.dosyalar << yol;
        } else {
            // Removes whatever a failed write may have left. The row's path stays empty, which
            // keeps it out of the mail list.
            QFile::remove(yol);
            sonuc.hazirlanamayanlar << (spOgrenci.GetText(j, SutunNumara) + u' '
                                        + spOgrenci.GetText(j, SutunAd).trimmed() + u' '
                                        + spOgrenci.GetText(j, SutunSoyad).trimmed());
        }
        // Failed cards count as done too, as the total includes them.
        if (ilerleme)
            ilerleme->setDone(++yapilan);
    }
    // Reached after a full run and after a stop alike. A return added inside the loop would leave
    // the user with a single row ticked.
    isaretleriGeriYaz();
    if (ilerleme) {
        // Catches a stop asked for during the last card, which the loop had no further turn to
        // notice; it is read before the progress is ended.
        sonuc.durduruldu = sonuc.durduruldu || ilerleme->stopRequested();
        ilerleme->end();
    }
    if (sonuc.durduruldu) {
        // Stopped: no card goes, and none of the files stays behind.
        PdfleriTemizle(spOgrenci, sonuc.dosyalar);
        // The failures are dropped with the files, so the caller sees only that the run was
        // stopped.
        return PdfSonucu{{}, {}, {}, true};
    }

    // Rows are taken in grid order, and two students sharing an address get a mail row each.
    for (int r = 1; r <= n; ++r) {
        const QString adres = spOgrenci.GetText(r, SutunEPosta).trimmed();
        const QString dosya = spOgrenci.GetText(r, SutunPdfYolu).trimmed();
        if (adres.isEmpty() || dosya.isEmpty())
            continue;
        const QString ad =
            spOgrenci.GetText(r, SutunAd).trimmed() + u' ' + spOgrenci.GetText(r, SutunSoyad).trimmed();
        sonuc.satirlar.append({ad, adres, dosya, ePostaKonusu(ad, is.sinavTuru)});
    }
    return sonuc;
}

void PdfleriTemizle(SpreadModel &spOgrenci, const QStringList &dosyalar)
{
    for (int r = 1; r <= spOgrenci.MaxRows(); ++r)
        spOgrenci.SetText(r, SutunPdfYolu, QString());
    // Deletes the files in the list given, not those named in the grid, whose paths are already
    // gone by now. Deletion may go on after the return, which is why the next run waits for it.
    KarneDosyalari::sil(dosyalar);
}

} // namespace Karne
