#include "import/ui/frmDataCevrim.h"

#include "SihirbazFixture.h"
#include "MsgBoxScript.h"
#include "PuanlanmisSinav.h"
#include "SqlSaati.h"
#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/SinavBaglami.h"
#include "core/SonucDurumu.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/SpreadGrid.h"
#include "import/DatListeleri.h"
#include "sheets/ui/frmOptikFormlar.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST_F(SihirbazTest, TwoOfThreeFilesRunWithTheirCountersAndNoScoringOnNo)
{
    const QString a = dosya(u"a.dat"_s, satirlar(120, 1000));
    const QString b = dosya(u"b.dat"_s, satirlar(10, 3000));
    const QString c = dosya(u"c.dat"_s, satirlar(80, 5000));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}, {0, b, {}, 0, false}, {0, c, {}, 0, false}});
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    ASSERT_EQ(dat->MaxRows(), 4); // the three files and the entry row
    dat->SetChecked(1, 13, true);
    dat->SetChecked(3, 13, true);

    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    EXPECT_EQ(grid(u"sprParametreler"_s)->GetText(satirOf(u"ADI SOYADI"_s), 7), u"ALİ VELİ 5AH3N    "_s);

    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    ASSERT_EQ(kutular.count(), 3);
    const MsgBoxRequest &soru = kutular.shown().at(2);
    EXPECT_EQ(soru.title, u"DİKKAT"_s);
    EXPECT_EQ(soru.buttons(), vb::YesNo);
    EXPECT_EQ(soru.defaultButtonIndex(), 1); // No
    EXPECT_EQ(kutular.shown().at(1).title, u"Açıklama"_s);

    EXPECT_EQ(label(u"lblAktarilanDatDosyaSayisi"_s), u"2 / 2"_s); // the files imported, not the grid's rows
    EXPECT_EQ(label(u"lblAktarilanOgrenciSayisi"_s), u"200 / 200"_s);
    EXPECT_EQ(w.findChild<QProgressBar *>(u"ProgressBar1"_s)->maximum(), 200);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(say(u"Ogrenciler"_s), 200);
    EXPECT_EQ(say(u"Puanlar"_s), 0);
    EXPECT_EQ(m_db->scalar(u"SELECT Soyad FROM Ogrenciler LIMIT 1"_s).toString(), u"ŞAHİN"_s);
}

// The same file a second time: before anything is kept the wizard asks once, naming how many
// sheets carry identity numbers the exam holds already. No keeps nothing and says nothing more;
// Yes stores the sheets under their own identity numbers, never doubling the students. Read with
// the same answers into a scored exam, the file changes nothing a scoring run reads: the results
// stay current and the wizard does not ask to score again; a file that changes a sheet asks.
TEST_F(SihirbazTest, TheSameFileTwiceIsAskedAboutOnceBeforeAnythingIsKept)
{
    const QString a = dosya(u"a.dat"_s, satirlar(300, 1000));
    using Kutu = std::pair<QString, int>;
    ac({{0, a, {}, 0, false}});
    // Opens the wizard on the stored list, ticks the file (a new tick is stored on the way to
    // step 2) and runs it with the boxes that follow.
    const auto calistir = [this](MsgBoxScript &kutular, const QList<Kutu> &sonra) {
        m_pencere = std::make_unique<frmDataCevrim>();
        m_pencere->show();
        frmDataCevrim &w = *m_pencere;
        SpreadGrid *dat = grid(u"sprDatlar"_s);
        if (!dat->IsChecked(1, 13)) {
            dat->SetChecked(1, 13, true);
            kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
        }
        w.cmdParametreler_Click();
        EXPECT_EQ(w.adim(), 2);
        for (const Kutu &k : sonra)
            kutular.expect(k.first, k.second);
        w.cmdAktarimBaslat_Click();
        EXPECT_FALSE(kutular.pending());
    };
    const Kutu tamam{u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s, vb::OK};
    const Kutu puan{u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No};
    const Kutu tekrarPuan{u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s, vb::No};
    {
        MsgBoxScript kutular;
        calistir(kutular, {tamam, puan});
    }
    ASSERT_EQ(say(u"Ogrenciler"_s), 300);
    puanlanmisIsaretle(*m_db);
    const QString ilk =
        m_db->scalar(u"SELECT group_concat(OgrenciID || Numara || TCKimlikNo, ',') FROM Ogrenciler"_s)
            .toString();

    const QString soru =
        u"Aktarılacak satırlardan 300 tanesinin TC kimlik numarası bu sınavda zaten kayıtlı."_s;
    {
        MsgBoxScript kutular;
        calistir(kutular, {{soru, vb::No}});
        // Nothing more after the user's own No.
        ASSERT_FALSE(kutular.shown().isEmpty());
        const MsgBoxRequest &kutu = kutular.shown().last();
        EXPECT_TRUE(kutu.text.startsWith(soru));
        EXPECT_EQ(kutu.title, u"DİKKAT"_s);
        EXPECT_EQ(kutu.buttons(), vb::YesNo);
        EXPECT_EQ(kutu.defaultButtonIndex(), 1); // No
        EXPECT_EQ(m_pencere->adim(), 2);
        EXPECT_EQ(say(u"Ogrenciler"_s), 300);
        EXPECT_EQ(say(u"Cevaplar"_s), 1200);
    }
    {
        MsgBoxScript kutular;
        calistir(kutular, {{soru, vb::Yes}, tamam});
        // Nothing after the closing box: no question to score again.
        EXPECT_TRUE(kutular.texts().last().contains(tamam.first)) << kutular.texts().last().toStdString();
    }
    EXPECT_EQ(say(u"Ogrenciler"_s), 300);
    EXPECT_EQ(say(u"Cevaplar"_s), 1200);
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(OgrenciID || Numara || TCKimlikNo, ',') FROM Ogrenciler"_s)
                  .toString(),
              ilk);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), true);

    // One sheet read with another answer: the wizard asks to score the exam again.
    QStringList degisen = satirlar(300, 1000);
    degisen[7] = degisen[7].leftJustified(50, u' ') + u"EDCBA"_s;
    ASSERT_TRUE(Cp1254::writeLines(a, degisen));
    {
        MsgBoxScript kutular;
        calistir(kutular, {{soru, vb::Yes}, tamam, tekrarPuan});
    }
    EXPECT_EQ(say(u"Cevaplar"_s), 1200);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(*m_db), false);
}

namespace {

// A YGS sheet with an answer in every subject, the last one (from 231) included.
QString tamSatir(const QString &tc, int no, const QString &ad)
{
    return satirYap({{1, tc},
                     {24, QString::number(no).rightJustified(5, u' ')},
                     {30, ad.leftJustified(18, u' ', true)},
                     {48, u"A"_s},
                     {51, u"ABCDE"_s},
                     {231, u"ABCDE"_s}});
}

} // namespace

// Two sheets of one file with one identity number are two students, nobody is asked, and the
// closing box gives the number of students and names the lines the record check should look at:
// the later sheet, stored under its own number in place of the identity number, and a line shorter
// than the layout. A blank
// line is no student.
TEST_F(SihirbazTest, TheClosingBoxCountsTheStudentsAndNamesTheLinesToCheck)
{
    const QString a = dosya(u"a.dat"_s, {tamSatir(u"11111111111"_s, 1, u"ALİ AK"_s),
                                         tamSatir(u"11111111111"_s, 2, u"CAN ER"_s), u""_s,
                                         tamSatir(u"20000000003"_s, 3, u"EDA SU"_s).left(60),
                                         tamSatir(u"20000000004"_s, 4, u"OYA ÖZ"_s)});
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    ASSERT_EQ(kutular.count(), 3) << kutular.texts().join(u"\n|"_s).toStdString();
    const MsgBoxRequest &kapanis = kutular.shown().at(1);
    EXPECT_EQ(kapanis.title, u"Açıklama"_s);
    for (const QString &parca : {u"Aktarılan öğrenci sayısı: 4\nOkunan cevap kâğıdı sayısı: 4"_s,
                                 u"a.dat, 2. satır: 2 CAN ER (TC kimlik numarası yerine 2)"_s,
                                 u"1 satır optik form tanımından kısa"_s, u"a.dat, 4. satır: 3 EDA SU"_s})
        EXPECT_TRUE(kapanis.text.contains(parca))
            << parca.toStdString() << " in " << kapanis.text.toStdString();
    EXPECT_EQ(
        m_db->scalar(u"SELECT group_concat(s, ',') FROM (SELECT Numara || ':' || TCKimlikNo || ':' || Ad "
                     u"AS s FROM Ogrenciler ORDER BY OgrenciID)"_s)
            .toString(),
        u"1:11111111111:ALİ,2:2:CAN,3:20000000003:EDA,4:20000000004:OYA"_s);
    EXPECT_EQ(say(u"Cevaplar"_s), 16);
}

// An empty reader file with "delete all students first" ticked, alone or beside a file with
// sheets: the run is refused naming the empty file, the exam keeps its students, and the wizard
// stays on step 2 without a closing box.
TEST_F(SihirbazTest, AnEmptyFileWithDeleteAllTickedIsRefusedAndTheExamKept)
{
    DataAktarimi::Istek ilk = istek({dosya(u"ilk.dat"_s, satirlar(3, 1))});
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, ilk).durum, DataAktarimi::Durum::Tamam);
    const QString bos = dosya(u"bos.dat"_s, {u""_s, u"   "_s});
    const QString dolu = dosya(u"dolu.dat"_s, satirlar(2, 100));
    for (const QStringList &yollar : {QStringList{bos}, QStringList{dolu, bos}}) {
        SCOPED_TRACE(yollar.join(u", "_s).toStdString());
        QList<DatListeleri::Dosya> liste;
        for (const QString &y : yollar)
            liste.append({0, y, {}, 0, false});
        ASSERT_TRUE(m_db->exec(u"DELETE FROM OptikDosyalar"_s));
        frmDataCevrim &w = ac(liste);
        for (int r = 1; r <= yollar.size(); ++r)
            grid(u"sprDatlar"_s)->SetChecked(r, 13, true);
        MsgBoxScript kutular;
        kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
        w.cmdParametreler_Click();
        ASSERT_EQ(w.adim(), 2);
        kutular.expect(u"İşaretini Seçtiniz"_s);
        w.findChild<QCheckBox *>(u"ChkSil"_s)->click();
        kutular.expect(bos + u" dosyasında öğrenci satırı yok"_s);
        w.cmdAktarimBaslat_Click();
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(kutular.count(), 3) << kutular.texts().join(u"\n|"_s).toStdString();
        EXPECT_FALSE(kutular.texts().last().contains(dolu));
        EXPECT_EQ(kutular.titles().last(), u"DİKKAT!"_s);
        EXPECT_EQ(w.adim(), 2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(say(u"Ogrenciler"_s), 3);
        EXPECT_EQ(say(u"Cevaplar"_s), 12);
        m_pencere.reset();
    }
}

// A new LYS exam takes a file of each exam group with either standard LYS layout as it stands,
// chosen in the exam's settings: no length check stops it (Coğrafya 2 has its 14 positions).
TEST_F(SihirbazTest, ANewLysExamImportsAFileOfEachGroupWithItsStandardLayout)
{
    lys();
    QList<DatListeleri::Dosya> liste;
    for (int grup = 0; grup < 5; ++grup) {
        // Every subject field of the sheet marked in full.
        QString satir = satirYap({{1, QString::number(30000000001LL + grup)},
                                  {24, QString::number(grup + 1).rightJustified(5, u' ')},
                                  {30, u"ADA SOYAD"_s},
                                  {48, u"A"_s}});
        satir = satir.leftJustified(200, u'A');
        liste.append({0, dosya(u"lys"_s + QString::number(grup + 1) + u".dat"_s, {satir}), {}, grup, false});
    }
    ac(liste);
    const DbRows formlar =
        m_db->query(u"SELECT FormID FROM OptikFormlar WHERE SinavTuru = 2 ORDER BY FormID"_s);
    ASSERT_EQ(formlar.size(), 2); // the standard sheet and the dense one
    for (const DbRow &form : formlar) {
        const int formId = form.value(0).toInt();
        ASSERT_TRUE(m_db->exec(u"UPDATE GenelDegerler SET AlanDeger = ? WHERE AlanID = 3"_s,
                               {QString::number(formId)}));
        gOptikFormID = formId;
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        m_pencere = std::make_unique<frmDataCevrim>();
        m_pencere->show();
        frmDataCevrim &w = *m_pencere;
        MsgBoxScript kutular;
        SpreadGrid *dat = grid(u"sprDatlar"_s);
        if (!dat->IsChecked(1, 13)) {
            for (int r = 1; r <= 5; ++r)
                dat->SetChecked(r, 13, true);
            kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
        }
        w.cmdParametreler_Click();
        ASSERT_EQ(w.adim(), 2);
        EXPECT_EQ(grid(u"sprParametreler"_s)->GetText(satirOf(u"Coğrafya 2"_s), 5), u"14"_s) << formId;
        kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
            .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
        w.cmdAktarimBaslat_Click();
        EXPECT_FALSE(kutular.pending()) << formId << kutular.texts().join(u"\n|"_s).toStdString();
        EXPECT_EQ(say(u"Ogrenciler"_s), 5);
        EXPECT_EQ(m_db->scalar(u"SELECT group_concat(DersID, ',') FROM (SELECT DISTINCT DersID FROM Cevaplar "
                               u"ORDER BY DersID)"_s)
                      .toString(),
                  u"5,6,7,8,9,10,11,12,13,14,15"_s)
            << formId;
        EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar WHERE DersID = 13"_s).toString(),
                  QString(14, u'A'))
            << formId;
    }
}

// A new LYS exam, as it is created, reads a file of each exam group marked on the standard LYS
// sheet (its layout is the exam's own from the start) and is scored from the wizard without a
// single edit: the Felsefe Grubu counts its three sub-subjects' 30 questions, as its field does.
TEST_F(SihirbazTest, ANewLysExamGoesFromAFileOfEachGroupToScoresWithoutAnEdit)
{
    lys();
    EXPECT_EQ(gOptikFormID, 2);
    QList<DatListeleri::Dosya> liste;
    for (int grup = 0; grup < 5; ++grup) {
        const QString satir = satirYap({{1, QString::number(31000000001LL + grup)},
                                        {24, QString::number(grup + 1).rightJustified(5, u' ')},
                                        {30, u"ADA SOYAD"_s},
                                        {48, u"A"_s},
                                        {51, QString(150, u'A')}});
        liste.append({0, dosya(u"grup"_s + QString::number(grup + 1) + u".dat"_s, {satir}), {}, grup, true});
    }
    frmDataCevrim &w = ac(liste);
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    for (int r = 1; r <= 5; ++r)
        dat->SetChecked(r, 13, true);
    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2) << kutular.texts().join(u"\n|"_s).toStdString();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::Yes)
        .expect(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending()) << kutular.texts().join(u"\n|"_s).toStdString();
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(DersID || ':' || length(Cevaplar), ',') FROM (SELECT * FROM "
                           u"Cevaplar WHERE DersID < 100 ORDER BY DersID)"_s)
                  .toString()
                  .toStdString(),
              "5:50,6:30,7:30,8:30,9:30,10:56,11:24,12:44,13:14,14:30,15:80");
    EXPECT_GT(say(u"SELECT COUNT(*) FROM Puanlar WHERE Puan > 0"_s), 0);
}

// A UTF-8 reader file with a tab inside a name and the DOS end mark: step 2 shows the sample
// whole, the name with a blank and the answers past their first blank, in a column wide enough;
// the run takes every line.
TEST_F(SihirbazTest, AUtf8FileWithATabAndAnEndMarkShowsItsSampleWholeAndImportsEveryLine)
{
    QStringList liste = satirlar(3, 1);
    liste[0] = ogrenciSatiri(u"70000000001"_s, u"1"_s, u"ŞÜKRÜ\tÇAĞLAR ÖZ"_s, u"A"_s, u"A"_s,
                             u"AB CD  E ABCDE ABCDE ABCDE ABCDE ABCDE AB"_s);
    QByteArray icerik;
    for (const QString &s : liste)
        icerik += s.toUtf8() + "\r\n";
    icerik += "\x1A";
    const QString a = path(u"utf8.dat"_s);
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    }
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    SpreadGrid *dat = grid(u"sprDatlar"_s);
    dat->SetChecked(1, 13, true);
    // The exam-group cell holds its item whole beside the list's arrow.
    const QFontMetrics fm(dat->font());
    EXPECT_GE(dat->columnWidth(11), fm.horizontalAdvance(dat->GetText(1, 12)) + 16);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    SpreadGrid *p = grid(u"sprParametreler"_s);
    EXPECT_EQ(p->GetText(satirOf(u"ADI SOYADI"_s), 7), u"ŞÜKRÜ ÇAĞLAR ÖZ   "_s);
    const QString cevap = p->GetText(satirOf(u"Türkçe"_s), 7);
    EXPECT_TRUE(cevap.startsWith(u"AB CD  E ABCDE"_s)) << cevap.toStdString();
    EXPECT_FALSE(p->wordWrap());
    EXPECT_GE(p->columnWidth(6), QFontMetrics(p->font()).horizontalAdvance(cevap));

    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(say(u"Ogrenciler"_s), 3);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad || '|' || Soyad FROM Ogrenciler WHERE Numara = 1"_s).toString(),
              u"ŞÜKRÜ ÇAĞLAR|ÖZ"_s);
}

TEST_F(SihirbazTest, AFailingLayoutCheckWritesNothing)
{
    const QString a = dosya(u"a.dat"_s, satirlar(3, 1));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    const QString once = konumlar();

    SpreadGrid *p = grid(u"sprParametreler"_s);
    const int kitapcik = satirOf(u"KİTAPÇIK"_s);
    p->SetText(kitapcik, 3, u"5"_s);
    p->SetText(kitapcik, 4, u"6"_s);
    emit p->Change(kitapcik, 4);
    EXPECT_EQ(p->GetText(kitapcik, 5), u"2"_s);
    kutular.expect(u"KİTAPÇIK alanınının uzunluğu en fazla 1 hane olabilir. Ancak şu an bu alan 2 haneli "
                   u"tanımlanmış."_s);
    w.cmdAktarimBaslat_Click();
    EXPECT_EQ(kutular.titles().last(), u"DİKKAT"_s);
    EXPECT_EQ(w.adim(), 2);
    EXPECT_EQ(konumlar(), once);
    EXPECT_EQ(say(u"Ogrenciler"_s), 0);

    // An end typed below its start becomes the start: 10, 10, length 1.
    const int sube = satirOf(u"ŞUBE"_s);
    p->SetText(sube, 3, u"10"_s);
    p->SetText(sube, 4, u"5"_s);
    emit p->Change(sube, 4);
    EXPECT_EQ(p->GetText(sube, 3), u"10"_s);
    EXPECT_EQ(p->GetText(sube, 4), u"10"_s);
    EXPECT_EQ(p->GetText(sube, 5), u"1"_s);

    // Clearing a tick locks the row's positions.
    p->SetChecked(sube, 1, false);
    emit p->ButtonClicked(sube, 1, 0);
    EXPECT_TRUE(p->GetLock(sube, 3));
    EXPECT_TRUE(p->GetLock(sube, 4));
}

// "Optik Form Ayarları" reads the exam's open-ended forms whenever it is activated. Activated while
// the import works (a click on it: refused as input, the window activated all the same), it leaves
// the exam to the import and reads it once the import has ended; the import ends done, with no
// word of an exam it could not open.
TEST_F(SihirbazTest, AWindowActivatedDuringTheImportReadsTheExamOnlyAfterIt)
{
    const QString a = dosya(u"a.dat"_s, satirlar(300, 1000));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    frmOptikFormlar optik;
    optik.show();
    int okuma = 0;
    // Each reading empties the list first.
    QObject::connect(optik.Combo1->model(), &QAbstractItemModel::rowsRemoved, &optik, [&] { ++okuma; });
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);

    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    bool calisirken = false;
    int icindeOkuma = -1;
    QTimer::singleShot(0, [&] {
        calisirken = w.calisiyor();
        QApplication::setActiveWindow(&w);
        QApplication::setActiveWindow(&optik);
        QApplication::setActiveWindow(&w);
        QApplication::setActiveWindow(&optik);
        icindeOkuma = okuma;
    });
    w.cmdAktarimBaslat_Click();
    EXPECT_TRUE(calisirken) << "the window was not activated inside the import";
    EXPECT_EQ(icindeOkuma, 0) << "the exam was read inside the import";
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.count(), 3);
    EXPECT_EQ(say(u"Ogrenciler"_s), 300);

    QCoreApplication::processEvents();
    EXPECT_EQ(okuma, 1);
    EXPECT_EQ(kutular.count(), 3);
}

// The question after an import asks to score "again" only when a scoring run scored the exam
// before (the other imports here go into exams never scored).
TEST_F(SihirbazTest, TheScoringQuestionAsksAgainOnlyOnAScoredExam)
{
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (999, 1, 300)"_s));
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending()) << kutular.texts().join(u"\n|"_s).toStdString();
}

// A screen reader asks the program one thing after another while the import runs into a scored
// exam. Every phase answers its calls within a little of SQLite's work: the digest of what
// scoring reads before the run and after it, the reading of the exam's students, the lines
// written and the commit, as well as the lines counted. A row or a statement counts as a
// millisecond here (SqlSaati), a thousand times its real cost, and still no call waits half a
// second.
TEST_F(SihirbazTest, AScreenReaderIsAnsweredInEveryPhaseOfTheImport)
{
    constexpr int kSatir = 300;
    ASSERT_EQ(DataAktarimi::Calistir(*m_db, istek({dosya(u"ilk.dat"_s, satirlar(kSatir, 10000))})).durum,
              DataAktarimi::Durum::Tamam);
    puanlanmisIsaretle(*m_db);
    const QString a = dosya(u"a.dat"_s, satirlar(kSatir, 20000));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s, vb::No);
    SahteSaat saat;
    const SqlSaati sql(saat);
    OkuyucuCagrisi okuyucu(saat);
    okuyucu.basla();
    const qint64 basladi = saat.ms;
    w.cmdAktarimBaslat_Click();
    okuyucu.bitir();
    QCoreApplication::processEvents(); // the last call asked
    EXPECT_FALSE(kutular.pending()) << kutular.texts().join(u"\n|"_s).toStdString();
    EXPECT_EQ(say(u"Ogrenciler"_s), 2 * kSatir);
    EXPECT_GE(saat.ms - basladi, 3 * kSatir) << "the run's rows move the clock";
    EXPECT_LE(okuyucu.enUzunBekleme(), 500) << okuyucu.beklemeler.size() << " calls";
}

TEST_F(SihirbazTest, TheScoringMessageFollowsOnlyACompletedScoring)
{
    // Sub-subject counts that do not add up make the scoring refuse.
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = 41 WHERE DersID = 2"_s));
    const QString a = dosya(u"a.dat"_s, satirlar(3, 1));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::Yes)
        .expect(u"hesaplama yapılamıyor"_s);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.count(), 4);
    EXPECT_FALSE(
        kutular.texts().join(u'|').contains(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(say(u"Ogrenciler"_s), 3);
}

namespace {

// An open-ended step that looks at the wizard while the run is inside it.
class PencereyiYoklayan : public DataAktarimi::AcikUcluAdim
{
public:
    explicit PencereyiYoklayan(frmDataCevrim &w)
        : m_w(w)
    {}
    bool DatDosyasiAktarAU(Db &, bool, QString *) override
    {
        cikisAcik = m_w.findChild<QPushButton *>(u"cmdStep3Cikis"_s)->isEnabled();
        durdurAcik = m_w.findChild<QPushButton *>(u"cmdDurdur"_s)->isEnabled();
        m_w.close(); // the close box during a run
        gorunurKaldi = m_w.isVisible();
        return true;
    }
    bool cikisAcik = true;
    bool durdurAcik = false;
    bool gorunurKaldi = false;

private:
    frmDataCevrim &m_w;
};

} // namespace

TEST_F(SihirbazTest, DuringARunTheWindowCannotBeClosedAndOnlyDurdurIsOn)
{
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    PencereyiYoklayan adim(w);
    w.setAcikUcluAdim(&adim);
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(adim.cikisAcik);
    EXPECT_TRUE(adim.durdurAcik);
    EXPECT_TRUE(adim.gorunurKaldi);
    EXPECT_FALSE(w.isVisible()); // closed at the end of the run
    EXPECT_EQ(say(u"Ogrenciler"_s), 2);
}

TEST_F(SihirbazTest, OpenEndedFilesAreImportedWithTheRegionsOfStepTwo)
{
    lys(); // the open-ended form names LYS subjects
    // A stored open-ended key shows the open-ended parts of the wizard.
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (1, 5, "
        u"5001, 1, 1, 'x');"
        "INSERT INTO FormlarAU (FormID, FormAdi) VALUES (2, 'AU');"
        "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
        "(0, 2, 'TC KİMLİK NO', 1, 11), (5, 2, 'Matematik', 12, 14);"
        "UPDATE OptikFormlar SET SeciliAUID = 2"_s));
    const QString dat = dosya(u"a.dat"_s, satirlar(2, 1000));
    const QString au =
        dosya(u"au.dat"_s, {kimlikNo(u"700001000"_s) + u"abc"_s, kimlikNo(u"700001001"_s) + u"def"_s});
    QList<DatListeleri::Dosya> auListe{{0, au, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, auListe));
    frmDataCevrim &w = ac({{0, dat, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    grid(u"vaSpread1"_s)->SetChecked(1, 13, true);

    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    SpreadGrid *au2 = grid(u"vaSpread2"_s);
    ASSERT_EQ(au2->MaxRows(), 2);
    EXPECT_EQ(au2->GetText(2, 2), u"Matematik"_s);
    EXPECT_EQ(au2->GetText(2, 7), u"abc"_s);
    EXPECT_EQ(au2->GetText(2, 10), u"5"_s);
    // A start changed on step 2 is used by the run; the stored form keeps its positions.
    au2->SetText(2, 3, u"13"_s);

    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Cevaplar, ',') FROM CevaplarAU"_s).toString(), u"bc@,ef@"_s);
    EXPECT_EQ(say(u"SELECT AlanBaslama FROM AcikUcluSorular WHERE DersID = 5"_s), 12);
}

// A ticked open-ended file that is not there keeps the wizard in step 1, as a reader file does;
// once it is there, the lines whose student the exam does not hold are named in the closing box.
TEST_F(SihirbazTest, AnOpenEndedFileNotThereIsRefusedAndLinesMatchingNobodyAreNamed)
{
    lys(); // the open-ended form names LYS subjects
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (1, 5, "
        u"5001, 1, 1, 'x');"
        "INSERT INTO FormlarAU (FormID, FormAdi) VALUES (2, 'AU');"
        "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
        "(0, 2, 'TC KİMLİK NO', 1, 11), (5, 2, 'Matematik', 12, 14);"
        "UPDATE OptikFormlar SET SeciliAUID = 2"_s));
    const QString dat = dosya(u"a.dat"_s, satirlar(2, 1000));
    const QString au = path(u"au.dat"_s);
    QList<DatListeleri::Dosya> auListe{{0, au, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, auListe));
    frmDataCevrim &w = ac({{0, dat, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    grid(u"vaSpread1"_s)->SetChecked(1, 13, true);

    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes)
        .expect(u"1. satırdaki Açık Uçlu Optik Dosyası bulunamadı."_s);
    w.cmdParametreler_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(kutular.titles().last(), u"DİKKAT!"_s);
    EXPECT_EQ(w.adim(), 1);

    dosya(u"au.dat"_s, {kimlikNo(u"700001000"_s) + u"abc"_s, u"12345678901def"_s});
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    const QString kapanis = kutular.texts().value(kutular.count() - 2);
    EXPECT_TRUE(kapanis.contains(u"Açık uçlu dosyalardaki 1 satırın öğrencisi bu sınavda bulunamadığı"_s))
        << kapanis.toStdString();
    EXPECT_TRUE(kapanis.contains(u"au.dat, 2. satır: TC Kimlik No 12345678901"_s)) << kapanis.toStdString();
    EXPECT_EQ(say(u"CevaplarAU"_s), 1);
}

TEST_F(SihirbazTest, OpenEndedFormWithoutAStudentKeyIsSaidOncePerTickedFile)
{
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (1, 5, "
        u"5001, 1, 1, 'x');"
        "INSERT INTO FormlarAU (FormID, FormAdi) VALUES (2, 'AU');"
        "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
        "(5, 2, 'Matematik', 12, 14);"
        "UPDATE OptikFormlar SET SeciliAUID = 2 WHERE FormID = 1"_s));
    const QString dat = dosya(u"a.dat"_s, satirlar(1, 1000));
    QList<DatListeleri::Dosya> auListe{{0, dosya(u"au1.dat"_s, {u"x"_s}), {}, 0, false},
                                       {0, dosya(u"au2.dat"_s, {u"y"_s}), {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, auListe));
    frmDataCevrim &w = ac({{0, dat, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    grid(u"vaSpread1"_s)->SetChecked(1, 13, true);
    grid(u"vaSpread1"_s)->SetChecked(2, 13, true);
    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    const QString mesaj =
        u"Öğrenci eşleştirme için gerekli TC Kimlik No alanı tanımlanmamış olduğundan çevirim "
        u"işlemi sonlandırılacak."_s;
    kutular.expect(mesaj)
        .expect(mesaj)
        .expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(say(u"Ogrenciler"_s), 1);
    EXPECT_EQ(say(u"CevaplarAU"_s), 0);
}

// After an import the recompute question names the subjects the students marked that have no
// key, before the user chooses.
TEST_F(SihirbazTest, TheRecomputeQuestionNamesSubjectsWithoutAKey)
{
    QStringList satir;
    for (int i = 0; i < 2; ++i)
        satir << ogrenciSatiri(QString::number(70000000000LL + i), QString::number(i + 1), u"ALİ VELİ"_s, {},
                               u"A"_s, u"ABCDABCD"_s);
    const QString a = dosya(u"a.dat"_s, satir);
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect({}, vb::Yes);
    w.cmdParametreler_Click();
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"cevap anahtarı girilmemiş"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    const QString soru = kutular.texts().last();
    EXPECT_TRUE(soru.contains(u"Türkçe - A Kitapçığı"_s)) << soru.toStdString();
    EXPECT_TRUE(soru.endsWith(u"Puanların hesaplanmasını istiyor musunuz?"_s));
    EXPECT_EQ(say(u"Puanlar"_s), 0);
}

// A reader file holding both sessions' sheets under an LYS-1 row: the closing box names the LYS-2
// sheets and how to import them, and only the LYS-1 sheets are stored. A file of LYS-2 sheets only
// under an LYS-1 row is refused before anything is written, and the wizard stays on step 2.
TEST_F(SihirbazTest, SheetsOfAnotherExamGroupAreNamedAndAFileOfThemIsRefused)
{
    lys();
    const QString karisik = dosya(u"karisik.dat"_s, karisikDosya());
    frmDataCevrim &w = ac({{0, karisik, {}, 0, false}});
    EXPECT_EQ(grid(u"sprDatlar"_s)->GetText(1, 12), u"LYS-1 (Matematik, Geometri)"_s);
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    ASSERT_EQ(kutular.count(), 3) << kutular.texts().join(u"\n|"_s).toStdString();
    QString beklenen =
        u"Optik Dosya Aktarma işlemi tamamlanmıştır!\n\nAktarılan öğrenci sayısı: 15\nOkunan "
        u"cevap kâğıdı sayısı: 15\n\n15 satırın \"SINAV GRUBU\" alanı, dosya için listede seçilen "
        u"sınav grubundan başka bir grubu gösterdiği için bu satırlar aktarılmadı. Bu satırları "
        u"aktarmak için aynı dosyayı, sınav grubu olarak satırdaki grup seçili bir satırda yeniden "
        u"aktarınız:"_s;
    for (int n = 2; n <= 30; n += 2)
        beklenen += u"\nkarisik.dat, "_s + QString::number(n) + u". satır: "_s + QString::number(n) + u' '
                    + grupluAd(n) + u", 10 (satırdaki grup LYS-2, dosyanın grubu LYS-1)"_s;
    EXPECT_EQ(kutular.shown().at(1).text, beklenen);
    EXPECT_EQ(kutular.shown().at(1).title, u"Açıklama"_s);
    // The page's count says the students written, as the box does, not the lines read.
    EXPECT_EQ(label(u"lblAktarilanOgrenciSayisi"_s), u"15 / 15"_s);
    EXPECT_EQ(say(u"Ogrenciler"_s), 15);
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(DISTINCT DersID) FROM Cevaplar"_s).toString(), u"5,6"_s);

    m_pencere.reset();
    QStringList lys2;
    for (int n = 2; n <= 30; n += 2)
        lys2 << grupluSatir(n, u"3"_s);
    const QString yol = dosya(u"lys2.dat"_s, lys2);
    ASSERT_TRUE(m_db->exec(u"DELETE FROM OptikDosyalar"_s));
    frmDataCevrim &v = ac({{0, yol, {}, 0, false}});
    grid(u"sprDatlar"_s)->SetChecked(1, 13, true);
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    v.cmdParametreler_Click();
    ASSERT_EQ(v.adim(), 2);
    kutular.expect(u"Aşağıdaki dosyaların hiçbir satırı"_s);
    v.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(
        kutular.texts().last(),
        u"Aşağıdaki dosyaların hiçbir satırı, dosya için listede seçilen sınav grubuna ait değil; satırların "
        u"\"SINAV GRUBU\" alanı başka bir grubu gösteriyor:\n"_s
            + yol
            + u": seçilen grup LYS-1, satırlardaki LYS-2 (15 satır)\n\nDosya yanlış sınav grubuyla seçilmiş "
              u"olabilir. Lütfen listede dosyanın sınav grubunu satırlardaki grup olarak seçip aktarımı "
              u"yeniden başlatınız. Hiçbir bilgi aktarılmadı."_s);
    EXPECT_EQ(kutular.titles().last(), u"DİKKAT!"_s);
    EXPECT_EQ(v.adim(), 2);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(say(u"Ogrenciler"_s), 15);
}

// Two files saved and a third picked into the entry row, in both lists: "Tümünü Seç" ticks every
// row holding a file and none without one, its pair unticks them all. A file the officer then
// unticks is not read, and the closing box names it, as it names every listed file not read.
TEST_F(SihirbazTest, TickAllTicksEveryFileAndTheClosingBoxNamesTheFilesNotRead)
{
    lys(); // the open-ended form names LYS subjects
    ASSERT_TRUE(m_db->execScript(
        u"INSERT INTO AcikUcluCevaplar (CevapID, DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (1, 5, "
        u"5001, 1, 1, 'x');"
        "INSERT INTO FormlarAU (FormID, FormAdi) VALUES (2, 'AU');"
        "INSERT INTO AcikUcluSorular (DersID, FormID, DersAd, AlanBaslama, AlanBitis) VALUES "
        "(0, 2, 'TC KİMLİK NO', 1, 11), (5, 2, 'Matematik', 12, 14);"
        "UPDATE OptikFormlar SET SeciliAUID = 2"_s));
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1000));
    const QString b = dosya(u"b.dat"_s, satirlar(3, 2000));
    const QString c = dosya(u"c.dat"_s, satirlar(4, 3000));
    const auto au = [&](const QString &ad, int no) {
        return dosya(ad, {kimlikNo(u"7000"_s + QString::number(no).rightJustified(5, u'0')) + ad.left(3)});
    };
    const QString au1 = au(u"au1.dat"_s, 1000), au2 = au(u"au2.dat"_s, 2000), au3 = au(u"au3.dat"_s, 3000);
    QList<DatListeleri::Dosya> auListe{{0, au1, {}, 0, false}, {0, au2, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, auListe));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}, {0, b, {}, 0, false}});

    const struct
    {
        const char *grid, *tumu, *hicbiri;
        QString secilen; // picked into the entry row
    } gridler[] = {{"sprDatlar", "picSelectAll", "picSelectNone", c},
                   {"vaSpread1", "Picture1", "Picture2", au3}};
    for (const auto &g : gridler) {
        SCOPED_TRACE(g.grid);
        SpreadGrid *dosyalar = grid(QString::fromLatin1(g.grid));
        ASSERT_EQ(dosyalar->MaxRows(), 3);
        FileDialogs::setNextOpenFile(g.secilen);
        emit dosyalar->ButtonClicked(3, 3, 0);
        ASSERT_EQ(dosyalar->GetText(3, 2), g.secilen);
        QToolButton *tumu = w.findChild<QToolButton *>(QString::fromLatin1(g.tumu));
        QToolButton *hicbiri = w.findChild<QToolButton *>(QString::fromLatin1(g.hicbiri));
        tumu->click();
        for (int r = 1; r <= 3; ++r)
            EXPECT_TRUE(dosyalar->IsChecked(r, 13)) << r;
        hicbiri->click();
        dosyalar->SetMaxRows(4); // and a row without a file below them
        tumu->click();
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(dosyalar->IsChecked(r, 13), r <= 3) << r;
        hicbiri->click();
        for (int r = 1; r <= 4; ++r)
            EXPECT_FALSE(dosyalar->IsChecked(r, 13)) << r;
        tumu->click();
        dosyalar->SetChecked(2, 13, false); // the officer leaves the second file out
    }

    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(say(u"Ogrenciler"_s), 6); // a.dat and c.dat
    EXPECT_EQ(m_db->scalar(u"SELECT group_concat(Cevaplar, ',') FROM CevaplarAU"_s).toString(),
              u"au1@,au3@"_s);
    const QString kapanis = kutular.texts().value(kutular.count() - 2);
    EXPECT_TRUE(
        kapanis.contains(u"\nOkunan cevap kâğıdı sayısı: 6\n\nListedeki aşağıdaki dosyalar bu aktarımda "
                         u"okunmadı:\n"_s
                         + b + u": seçilmedi\n"_s + au2
                         + u" (açık uçlu): seçilmedi\nSeçilmeyen dosyaları aktarmak için listede "
                           u"işaretleyip aktarımı yeniden başlatınız."_s))
        << kapanis.toStdString();
}

// An exam without an open-ended key shows no open-ended list and reads none of its files: the
// closing box names the files the list holds, with why.
TEST_F(SihirbazTest, OpenEndedFilesOfAnExamWithoutAnOpenEndedKeyAreNamedNotRead)
{
    const QString a = dosya(u"a.dat"_s, satirlar(2, 1000));
    const QString au = dosya(u"au.dat"_s, {kimlikNo(u"700001000"_s) + u"abc"_s});
    QList<DatListeleri::Dosya> auListe{{0, au, {}, 0, false}};
    ASSERT_TRUE(DatListeleri::AUDosyalariKaydet(*m_db, gKurumID, auListe));
    frmDataCevrim &w = ac({{0, a, {}, 0, false}});
    EXPECT_FALSE(grid(u"vaSpread1"_s)->isVisible());
    w.findChild<QToolButton *>(u"picSelectAll"_s)->click();

    MsgBoxScript kutular;
    kutular.expect(u"kaydetmeden, bir sonraki adıma geçemezsiniz"_s, vb::Yes);
    w.cmdParametreler_Click();
    ASSERT_EQ(w.adim(), 2);
    kutular.expect(u"Optik Dosya Aktarma işlemi tamamlanmıştır!"_s)
        .expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w.cmdAktarimBaslat_Click();
    EXPECT_FALSE(kutular.pending());
    const QString kapanis = kutular.texts().value(kutular.count() - 2);
    EXPECT_TRUE(
        kapanis.contains(u"\nOkunan cevap kâğıdı sayısı: 2\n\nListedeki aşağıdaki dosyalar bu aktarımda "
                         u"okunmadı:\n"_s
                         + au + u" (açık uçlu): sınavın açık uçlu cevap anahtarı yok\n\n"_s))
        << kapanis.toStdString();
    EXPECT_EQ(say(u"Ogrenciler"_s), 2);
}
