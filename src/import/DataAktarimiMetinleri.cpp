/*
 * Builds the Turkish texts a run shows: two questions asked before it goes on, the closing box,
 * and the boxes of refused runs. The functions only format the counts and lists they are given;
 * they read no file and change nothing. The lists may be cut short while the counts are complete,
 * so wherever a count exceeds the lines shown, a last line gives the full number. The helpers at
 * the top keep a student, a line and a pair of exam groups worded alike in the texts that use
 * them.
 */
#include "import/DataAktarimi.h"

#include "import/DatListeleri.h"
#include "import/DatSatiri.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

// The texts of the run's question and closing box.

namespace DataAktarimi {

namespace {

// "45 MEHMET YILMAZ, 10A": the number, the name and, when known, the class.
QString ogrenciMetni(qint64 numara, const QString &ad, const QString &sinif)
{
    QString m = QString::number(numara) + u' ' + ad;
    if (!sinif.isEmpty())
        m += u", "_s + sinif;
    return m;
}

// "ygs.dat, 3. satır: 45 MEHMET YILMAZ, 10A"
QString satirMetni(const SatirKaydi &k)
{
    // Only the file's name is shown, without its folder; the boxes about whole files give the full
    // path instead.
    return QFileInfo(k.dosya).fileName() + u", "_s + QString::number(k.satir) + u". satır: "_s
           + ogrenciMetni(k.numara, k.ad, k.sinif);
}

// " (satırdaki grup LYS-2, dosyanın grubu LYS-1)"
QString grupParantezi(int test, int dosyaTesti)
{
    return u" (satırdaki grup "_s + DatSatiri::GrupAdi(test) + u", dosyanın grubu "_s
           + DatSatiri::GrupAdi(dosyaTesti) + u')';
}

// What the officer can do with sheets of exam groups (1 << test) the exam's lists offer no row of.
QString sinavdaOlmayanGruplar(quint8 gruplar, int sinavTuru)
{
    // Bit n stands for group n. A set bit that matches no sentence for this kind of exam adds
    // nothing, so the answer can be empty.
    QStringList m;
    if (sinavTuru == 1) {
        // 0x7C is bits 2 to 6, the five LYS groups; one sentence serves them all, since the remedy
        // is the same.
        if (gruplar & 0x7C)
            m << u"LYS cevap kâğıtları bir YGS sınavına aktarılamaz; bu satırları aktarmak için dosyayı bir "
                 u"LYS sınavında aktarınız."_s;
        return m.join(u'\n');
    }
    // 0x02 is bit 1, the YGS group.
    if (gruplar & 0x02)
        m << u"YGS cevap kâğıtları bir LYS sınavına aktarılamaz; bu satırları aktarmak için dosyayı bir YGS "
             u"sınavında aktarınız."_s;
    // 0x40 is bit 6, LYS-5, the one LYS group an LYS exam may lack; its remedy is a setting of
    // this exam, not another exam.
    if (gruplar & 0x40)
        m << u"Bu sınavda yabancı dil sınavı yapılmıyor; LYS-5 satırlarını aktarmak için Sınav Ayarları "
             u"ekranında \"Yabancı Dil Sınavı\" ayarını \"Evet, yabancı dil sınavı yapıyorum\" yapıp aynı "
             u"dosyayı, sınav grubu olarak LYS-5 seçili bir satırda yeniden aktarınız."_s;
    return m.join(u'\n');
}

} // namespace

// At least one of the two counts must be above zero, or the first sentence has no subject. With
// both above zero they share one sentence, joined by a semicolon.
QString KayitliKimlikSorusu(int kimlikli, int kimliksiz, const QList<SatirKaydi> &satirlar)
{
    QString m = u"Aktarılacak satırlardan "_s;
    if (kimlikli > 0)
        m += QString::number(kimlikli) + u" tanesinin TC kimlik numarası bu sınavda zaten kayıtlı"_s;
    if (kimlikli > 0 && kimliksiz > 0)
        m +=
            u"; TC kimlik numarası olmayan "_s + QString::number(kimliksiz)
            + u" tanesinin öğrenci numarası, adı, sınıfı ve şubesi de bu sınavdaki bir öğrencininkiyle aynı"_s;
    else if (kimliksiz > 0)
        m += QString::number(kimliksiz)
             + u" tanesinin TC kimlik numarası yok, öğrenci numarası, adı, sınıfı ve şubesi bu sınavdaki bir "
               u"öğrencininkiyle aynı"_s;
    m += u". Aynı dosya ikinci kez aktarılıyor olabilir. Bu satırlar:"_s;
    for (const SatirKaydi &k : satirlar) {
        m += u"\n"_s + satirMetni(k);
        // The stored student is added only where he is written differently from the line, so the
        // user can tell whether it is the same child.
        if (k.kayitli)
            m += u" (kayıtlı öğrenci: "_s + ogrenciMetni(k.kayitli->numara, k.kayitli->ad, k.kayitli->sinif)
                 + u')';
    }
    // The number is the total, not the rest: 18 lines with and 7 without an identity number, 20 of
    // them listed, end with 25.
    if (kimlikli + kimliksiz > satirlar.size())
        m += u"\n... ("_s + QString::number(kimlikli + kimliksiz) + u" satır)"_s;
    m +=
        u"\n\nDevam edilirse bu satırlar yeni öğrenci olarak eklenmez; o öğrencilerin bilgileri ve cevapları "
        u"satırdakilerle değiştirilir. Vazgeçilirse hiçbir bilgi aktarılmaz.\n\nAktarıma devam edilsin mi?"_s;
    return m;
}

QString KitapcikSorusu(int satir, const QString &harfler, int kitapcikSayisi)
{
    // harfler goes in as it comes, so the caller joins the letters. The text promises booklet A
    // for these sheets, and the storing must keep to that.
    return u"Aktarılacak satırlardan "_s + QString::number(satir)
           + u" tanesinde sınavda olmayan bir kitapçık ("_s + harfler
           + u") işaretli; bu sınavın kitapçık sayısı "_s + QString::number(kitapcikSayisi)
           + u".\n\nDevam edilirse bu satırlar A kitapçığıyla aktarılır ve A kitapçığının cevap "
             u"anahtarıyla puanlanır. Sınavda bu kitapçıklar da varsa vazgeçip Sınav Ayarları "
             u"ekranındaki \"Kitapçık Sayısı\" ayarını değiştiriniz.\n\nAktarıma devam edilsin mi?"_s;
}

// Paragraphs follow a fixed order, and each appears only when it has something to tell, so a plain
// run shows just the two counts. Each paragraph brings its own leading line breaks, which lets any
// of them be left out without leaving a gap.
QString KapanisMetni(const Sonuc &sonuc)
{
    QString m = u"Optik Dosya Aktarma işlemi tamamlanmıştır!\n\nAktarılan öğrenci sayısı: "_s
                + QString::number(sonuc.ogrenci);
    // Updated students are part of the total: 120 students with 20 updated read as 100 new and 20
    // updated. Without updates the bracket is left out.
    if (sonuc.guncellenenOgrenci > 0)
        m += u" ("_s + QString::number(sonuc.ogrenci - sonuc.guncellenenOgrenci) + u" yeni, "_s
             + QString::number(sonuc.guncellenenOgrenci) + u" güncellenen)"_s;
    m += u"\nOkunan cevap kâğıdı sayısı: "_s + QString::number(sonuc.kagit);
    if (!sonuc.okunmayanDosyalar.isEmpty()) {
        m += u"\n\nListedeki aşağıdaki dosyalar bu aktarımda okunmadı:"_s;
        // Remembers that some file was merely not ticked; the hint below the list helps only with
        // those, and is given once however many there are.
        bool secilmeyen = false;
        for (const OkunmayanDosya &d : sonuc.okunmayanDosyalar) {
            m += u"\n"_s + d.yol + (d.acikUclu ? u" (açık uçlu)"_s : QString()) + u": "_s;
            switch (d.neden) {
            case OkunmayanDosya::Neden::Secilmedi:
                m += u"seçilmedi"_s;
                secilmeyen = true;
                break;
            case OkunmayanDosya::Neden::AcikUcluAnahtarYok:
                m += u"sınavın açık uçlu cevap anahtarı yok"_s;
                break;
            case OkunmayanDosya::Neden::OgrenciAlaniYok:
                m += u"açık uçlu soru formunda TC KİMLİK NO ya da ÖĞRENCİ NO alanı yok"_s;
                break;
            }
        }
        if (secilmeyen)
            m += u"\nSeçilmeyen dosyaları aktarmak için listede işaretleyip aktarımı yeniden başlatınız."_s;
    }
    // Closes a list that was cut, with the full count: 35 lines of which 20 are shown give 35. A
    // complete list gets nothing.
    const auto devami = [&m](int hepsi, qsizetype gosterilen) {
        if (hepsi > gosterilen)
            m += u"\n... ("_s + QString::number(hepsi) + u" satır)"_s;
    };
    if (sonuc.yedekNumaraliSayisi > 0) {
        m +=
            u"\n\nAşağıdaki satırların TC kimlik numarası (yoksa öğrenci numarası) başka bir öğrencininkiyle "
            u"aynı olduğundan, bu satırlar yeni bir numarayla ayrı öğrenci olarak aktarıldı. Lütfen "
            u"Çevirilen Bilgiler ekranında düzeltiniz:"_s;
        // A sheet whose own student number nobody else carries keeps it; only its identity number
        // was replaced.
        for (const SatirKaydi &k : sonuc.yedekNumaralilar)
            m += u"\n"_s + satirMetni(k)
                 + (k.yeniNumara != k.numara ? u" (yeni numara "_s + QString::number(k.yeniNumara) + u")"_s
                                             : u" (TC kimlik numarası yerine "_s + k.yeniTCKimlikNo + u")"_s);
        devami(sonuc.yedekNumaraliSayisi, sonuc.yedekNumaralilar.size());
    }
    if (sonuc.kisaSatirSayisi > 0) {
        m += u"\n\n"_s + QString::number(sonuc.kisaSatirSayisi)
             + u" satır optik form tanımından kısa; eksik alanları boş aktarıldı. Lütfen kontrol ediniz:"_s;
        for (const SatirKaydi &k : sonuc.kisaSatirlar)
            m += u"\n"_s + satirMetni(k);
        devami(sonuc.kisaSatirSayisi, sonuc.kisaSatirlar.size());
    }
    // Lines of a group the lists offer are read under a row of it; the others cannot be here.
    const auto baskaGruptakiler = [&](bool sinavdaYok) {
        // Both kinds of line share one capped list, so the lines printed are counted per kind; the
        // size of the whole list would hide that one kind was cut.
        qsizetype gosterilen = 0;
        for (const BaskaGrupSatiri &b : sonuc.baskaGruptakiler)
            if (b.sinavdaYok == sinavdaYok) {
                m += u"\n"_s + satirMetni(b.satir) + grupParantezi(b.test, b.dosyaTesti);
                ++gosterilen;
            }
        return gosterilen;
    };
    // The total includes the lines of groups the exam does not have. With 30 left out, 12 of them
    // such lines, 18 belong here.
    if (const int sunulan = sonuc.baskaGruptakiSayisi - sonuc.sinavdaOlmayanSayisi; sunulan > 0) {
        m += u"\n\n"_s + QString::number(sunulan)
             + u" satırın \"SINAV GRUBU\" alanı, dosya için listede seçilen sınav grubundan başka bir grubu "
               u"gösterdiği için bu satırlar aktarılmadı. Bu satırları aktarmak için aynı "
               u"dosyayı, sınav grubu olarak satırdaki grup seçili bir satırda yeniden aktarınız:"_s;
        // The inner call appends its lines while the argument is worked out, before devami can add
        // the closing count, so the order of the text holds.
        devami(sunulan, baskaGruptakiler(false));
    }
    if (sonuc.sinavdaOlmayanSayisi > 0) {
        m += u"\n\n"_s + QString::number(sonuc.sinavdaOlmayanSayisi)
             + u" satırın \"SINAV GRUBU\" alanı bu sınavda olmayan bir sınav grubunu gösterdiği için bu "
               u"satırlar aktarılmadı:"_s;
        devami(sonuc.sinavdaOlmayanSayisi, baskaGruptakiler(true));
        // The advice comes from the group bits gathered in the result, not from the lines listed
        // above, so it also covers groups whose lines were cut from the list.
        m += u"\n"_s + sinavdaOlmayanGruplar(sonuc.sinavdaOlmayanGruplar, sonuc.sinavTuru);
    }
    if (!sonuc.acikUcluUyumsuzDersler.isEmpty())
        m += u"\n\n"_s + sonuc.acikUcluUyumsuzDersler;
    if (!sonuc.acikUcluOkunmayanBolgeler.isEmpty())
        m += u"\n\n"_s + sonuc.acikUcluOkunmayanBolgeler;
    if (sonuc.acikUcluEslesmeyenSayisi > 0) {
        m += u"\n\nAçık uçlu dosyalardaki "_s + QString::number(sonuc.acikUcluEslesmeyenSayisi)
             + u" satırın öğrencisi bu sınavda bulunamadığı için bu satırların açık uçlu cevapları "
               u"aktarılmadı:"_s;
        // A key that fits several students is marked, since the user has to look for a different
        // cause than with a key nobody carries.
        for (const AcikUcluAdim::Eslesmeyen &e : sonuc.acikUcluEslesmeyenler)
            m += u"\n"_s + QFileInfo(e.dosya).fileName() + u", "_s + QString::number(e.satir) + u". satır: "_s
                 + e.anahtar + (e.birdenCok ? u" (birden çok öğrenciye uyuyor)"_s : QString());
        devami(sonuc.acikUcluEslesmeyenSayisi, sonuc.acikUcluEslesmeyenler.size());
    }
    if (sonuc.acikUcluBaskaGruptakiSayisi > 0) {
        // A group the lists offer is read under a row of it; a group the exam does not have cannot be.
        bool sunulan = sonuc.acikUcluBaskaGruptakiler.isEmpty();
        quint8 olmayanlar = 0;
        // Open-ended lines carry no sinavdaYok flag, so the exam's lists are asked here for each
        // listed line. One offered group is enough for the advice to import again. With no line
        // listed, that advice is given as well.
        for (const AcikUcluAdim::BaskaGruptaki &b : sonuc.acikUcluBaskaGruptakiler) {
            if (DatListeleri::SinavGrubuVar(sonuc.sinavTuru, sonuc.yDilSinavi, b.test))
                sunulan = true;
            else
                olmayanlar |= quint8(1u << std::clamp(b.test, 0, 7));
        }
        m += u"\n\nAçık uçlu dosyalardaki "_s + QString::number(sonuc.acikUcluBaskaGruptakiSayisi)
             + u" satırın \"SINAV GRUBU\" alanı, dosya için listede seçilen sınav grubundan başka bir grubu "
               u"gösterdiği için bu satırların açık uçlu cevapları aktarılmadı"_s
             + (sunulan
                    ? u". Bu satırları aktarmak için aynı dosyayı, sınav grubu olarak satırdaki grup seçili "
                      u"bir satırda yeniden aktarınız:"_s
                    : u":"_s);
        for (const AcikUcluAdim::BaskaGruptaki &b : sonuc.acikUcluBaskaGruptakiler)
            m += u"\n"_s + QFileInfo(b.dosya).fileName() + u", "_s + QString::number(b.satir) + u". satır: "_s
                 + b.anahtar + grupParantezi(b.test, b.dosyaTesti);
        devami(sonuc.acikUcluBaskaGruptakiSayisi, sonuc.acikUcluBaskaGruptakiler.size());
        if (olmayanlar)
            m += u"\n"_s + sinavdaOlmayanGruplar(olmayanlar, sonuc.sinavTuru);
    }
    return m;
}

// Unlike the closing box, this one is about whole files, so each entry gives the full path, the
// chosen group and the number of sheets per group found.
QString BaskaGrupDosyasiMetni(const QList<BaskaGrupDosyasi> &dosyalar, int sinavTuru, bool yDilSinavi)
{
    QString m = u"Aşağıdaki dosyaların hiçbir satırı, dosya için listede seçilen sınav grubuna ait değil; "
                u"satırların \"SINAV GRUBU\" alanı başka bir grubu gösteriyor:"_s;
    // The two findings do not exclude each other: in an LYS exam without the foreign-language
    // test, a file with LYS-2 and LYS-5 sheets chosen under LYS-1 gets both pieces of advice.
    bool sunulanVar = false;
    quint8 olmayanlar = 0;
    for (const BaskaGrupDosyasi &d : dosyalar) {
        QStringList gruplar;
        for (const auto &[test, kagit] : d.gruplar) {
            gruplar << DatSatiri::GrupAdi(test) + u" ("_s + QString::number(kagit) + u" satır)"_s;
            if (DatListeleri::SinavGrubuVar(sinavTuru, yDilSinavi, test))
                sunulanVar = true;
            else
                olmayanlar |= quint8(1u << test);
        }
        m += u"\n"_s + d.yol + u": seçilen grup "_s + DatSatiri::GrupAdi(d.dosyaTesti) + u", satırlardaki "_s
             + gruplar.join(u", "_s);
    }
    // Together with the line break that opens either piece of advice, this leaves a blank line
    // after the list of files.
    m += u"\n"_s;
    if (sunulanVar)
        m += u"\nDosya yanlış sınav grubuyla seçilmiş olabilir. Lütfen listede dosyanın sınav grubunu "
             u"satırlardaki grup olarak seçip aktarımı yeniden başlatınız."_s;
    if (olmayanlar)
        m += u"\n"_s + sinavdaOlmayanGruplar(olmayanlar, sinavTuru);
    // The leading space lets this sentence run on in the paragraph of the last advice.
    return m + u" Hiçbir bilgi aktarılmadı."_s;
}

QString OgrenciSatiriYokMetni(const Istek &istek, const QStringList &yollar)
{
    QString m;
    for (const QString &yol : yollar)
        m += yol + u" dosyasında öğrenci satırı yok.\n"_s;
    // With the deletion ticked, the user must be told that the stored students are still there;
    // otherwise the shorter sentence is enough. An empty yollar leaves only this sentence.
    m += istek.tumunuSil ? u"Aktarım yapılmadı; öğrenci bilgileri silinmedi."_s : u"Aktarım yapılmadı."_s;
    return m;
}

QString HataListesi(const QList<SatirHatasi> &hatalar, int hataSayisi)
{
    QString m = u"Aşağıdaki satırlardaki bilgiler veritabanına yazılamaz. Hiçbir bilgi aktarılmadı; lütfen "
                u"dosyaları ya da alan ayarlarını düzelterek aktarımı yeniden başlatınız."_s;
    for (const SatirHatasi &h : hatalar)
        m += u"\n"_s + QFileInfo(h.dosya).fileName() + u", "_s + QString::number(h.satir) + u". satır, "_s
             + h.alan + u": "_s + h.neden;
    // The count is of faulty fields, not lines: a line with two bad fields is listed twice and
    // counts as two.
    if (hataSayisi > hatalar.size())
        m += u"\n... ("_s + QString::number(hataSayisi) + u" hatalı alan)"_s;
    return m;
}

} // namespace DataAktarimi
