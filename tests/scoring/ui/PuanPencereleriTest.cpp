// The score screen and the calculator, driven as a user would.

#include "PuanPencereFixture.h"

namespace {

// ---- Score screen -------------------------------------------------------------------------------

TEST_F(PencereTest, ScoreScreenFollowsTheExamTypeAndListsUnscoredStudents)
{
    kayitliOgrenci(u"Ali"_s, 1);
    auto *w = new frmPuanHesaplama;
    w->show();
    EXPECT_TRUE(w->cmdYgsBaglantisi->isHidden());
    ASSERT_EQ(w->cmbPuan->count(), 6);
    EXPECT_EQ(w->cmbPuan->currentData().toInt(), 1);
    ASSERT_EQ(w->sprBilgiler->MaxRows(), 1);
    EXPECT_EQ(w->sprBilgiler->GetText(1, 2), u"Ali"_s);
    EXPECT_EQ(w->sprBilgiler->GetText(1, 8), QString());
    EXPECT_EQ(w->sprBilgiler->GetText(1, 9), QString());

    gSinavTuru = SINAV_TURU_LYS;
    SinavBaglami::instance().bildir();
    EXPECT_FALSE(w->cmdYgsBaglantisi->isHidden());
    EXPECT_EQ(w->cmbPuan->count(), 12);
    delete w;
}

TEST_F(PencereTest, ARefusedRunStillReloadsTheList)
{
    ders(101, 1, 1, u"Alt"_s, 3); // sub-subject counts do not add up: the check refuses
    auto *w = new frmPuanHesaplama;
    w->show();
    EXPECT_EQ(w->sprBilgiler->MaxRows(), 0);
    kayitliOgrenci(u"Veli"_s, 2);
    MsgBoxScript kutular;
    kutular.allowAny(vb::OK);
    w->cmdHesapla->click();
    ASSERT_GE(kutular.count(), 1);
    EXPECT_EQ(kutular.titles().first(), u"UYARI"_s);
    EXPECT_EQ(w->sprBilgiler->MaxRows(), 1);
    EXPECT_TRUE(w->cmdHesapla->isEnabled());
    delete w;
}

TEST_F(PencereTest, ADoneRunSaysSoAsAtTheEndOfAnImport)
{
    kayitliOgrenci(u"Ali"_s, 1);
    auto *w = new frmPuanHesaplama;
    w->show();
    MsgBoxScript kutular;
    kutular.expect(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
    w->cmdHesapla->click();
    ASSERT_EQ(kutular.titles(), QStringList{u"Açıklama"_s});
    EXPECT_EQ(kutular.shown().first().icon(), vb::Information);
    EXPECT_EQ(w->sprBilgiler->MaxRows(), 1);
    delete w;
}

// "Durdur" pressed in the scoring's progress window: the run says it was stopped and how many
// students it scored, never that it was completed; the list shows what is stored.
TEST_F(PencereTest, AStoppedRunSaysHowFarItCame)
{
    for (int n = 1; n <= 3; ++n)
        kayitliOgrenci(u"Ali"_s, n);
    auto *w = new frmPuanHesaplama;
    w->show();
    MsgBoxScript kutular;
    kutular.expect(kDurduruldu);
    {
        PuanlamayiDurduran durdurucu;
        w->cmdHesapla->click();
        EXPECT_TRUE(durdurucu.basildi);
    }
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_FALSE(kutular.texts().first().contains(u"tamamlanmıştır"_s));
    EXPECT_EQ(kutular.titles().first(), u"DİKKAT"_s);
    EXPECT_EQ(kutular.shown().first().icon(), vb::Exclamation);
    EXPECT_LT(sayi(u"SELECT COUNT(DISTINCT OgrenciID) FROM Puanlar"_s), 3);
    EXPECT_EQ(w->sprBilgiler->MaxRows(), 3);
    EXPECT_TRUE(w->cmdHesapla->isEnabled());
    delete w;
}

TEST_F(PencereTest, AKeyWithoutAnswersIsAskedAboutBeforeTheRunAndNoScoresNothing)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2); // booklet B has no key
    const int ali = kayitliOgrenci(u"Ali"_s, 1);
    cevap(ali, 1, u"ABCD"_s, 2);
    auto *w = new frmPuanHesaplama;
    w->show();
    MsgBoxScript kutular;
    kutular.expect(u"Türkçe - B Kitapçığı"_s, vb::No);
    w->cmdHesapla->click();
    EXPECT_FALSE(kutular.pending());
    ASSERT_EQ(kutular.count(), 1); // no "done" box after a No
    const MsgBoxRequest &soru = kutular.shown().first();
    EXPECT_EQ(soru.title, u"DİKKAT"_s);
    EXPECT_EQ(soru.buttons(), vb::YesNo);
    EXPECT_EQ(soru.defaultButtonIndex(), 1);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_TRUE(w->cmdHesapla->isEnabled());

    kutular.expect(u"Türkçe - B Kitapçığı"_s, vb::Yes)
        .expect(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
    w->cmdHesapla->click();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 18);
    delete w;
}

TEST_F(PencereTest, TheDoneBoxNamesLysStudentsScoredWithoutTheirYgsNets)
{
    gSinavTuru = SINAV_TURU_LYS;
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 3);
    {
        Db havuz;
        ASSERT_TRUE(havuz.open(path(u"Data/2011/YgsSonuc.Mdb"_s), Db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(havuz.execScript(
            u"CREATE TABLE YgsSonuc (TcKimlikNo TEXT, TrkDogru INTEGER, TrkYanlis INTEGER, SosDogru INTEGER, "
            u"SosYanlis INTEGER, MatDogru INTEGER, MatYanlis INTEGER, FenDogru INTEGER, FenYanlis INTEGER)"_s));
    }
    kayitliOgrenci(u"Ali"_s, 12);
    auto *w = new frmPuanHesaplama;
    w->show();
    MsgBoxScript kutular;
    kutular.expect(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
    w->cmdHesapla->click();
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_TRUE(kutular.texts().first().contains(u"1 öğrencinin YGS netleri"_s));
    EXPECT_TRUE(kutular.texts().first().contains(u"12 Ali Kaya"_s));
    EXPECT_EQ(kutular.titles().first(), u"Açıklama"_s);
    delete w;
}

// A screen reader asks the program one thing after another while "Hesapla" runs. From the press
// to the list laid anew every phase answers its calls within a little of SQLite's work: the
// checks, the digest of what the run reads, the reading of the students, their answers and
// scores, the scores written back and the list read again, as well as the students scored and
// ranked. A row or a statement counts as a millisecond here (SqlSaati), a thousand times its
// real cost, and still no call waits half a second. A first run adds the score rows, a second
// one reads and rewrites them.
TEST_F(PencereTest, AScreenReaderIsAnsweredInEveryPhaseOfTheRun)
{
    constexpr int kOgrenciler = 300;
    ASSERT_TRUE(m_db->write([&] {
        for (int n = 1; n <= kOgrenciler; ++n)
            cevap(ogrenci(u"10"_s, n % 2 ? u"A"_s : u"B"_s, 7, {}, n), 1, n % 3 ? u"ABCA"_s : u"ABDD"_s);
        return true;
    }));
    auto *w = new frmPuanHesaplama;
    w->show();
    for (const char *calisma : {"first run", "rerun"}) {
        SCOPED_TRACE(calisma);
        MsgBoxScript kutular;
        kutular.expect(u"Puan hesaplama ve sıralama işlemleri tamamlanmıştır."_s);
        SahteSaat saat;
        const SqlSaati sql(saat);
        OkuyucuCagrisi okuyucu(saat);
        okuyucu.basla();
        const qint64 basladi = saat.ms;
        w->cmdHesapla->click();
        okuyucu.bitir();
        QCoreApplication::processEvents(); // the last call asked
        EXPECT_FALSE(kutular.pending());
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), kOgrenciler * 18);
        ASSERT_EQ(w->sprBilgiler->MaxRows(), kOgrenciler);
        EXPECT_GE(saat.ms - basladi, 3 * kOgrenciler) << "the run's rows move the clock";
        EXPECT_LE(okuyucu.enUzunBekleme(), 500) << okuyucu.beklemeler.size() << " calls";
    }
    delete w;
}

// Every caption reads whole at the smallest screen, and the widened columns still fit beside
// each other.
TEST_F(PencereTest, TheScoreListsCaptionsReadWhole)
{
    kayitliOgrenci(u"Ali"_s, 1);
    auto *w = new frmPuanHesaplama;
    w->show();
    SpreadGrid *g = w->sprBilgiler;
    EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList());
    int genislik = g->verticalHeader()->isVisible() ? g->verticalHeader()->width() : 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        genislik += g->columnWidth(c);
    EXPECT_LE(genislik, g->viewport()->width());
    EXPECT_LE(w->frameGeometry().width(), 1366);
    delete w;
}

// ---- Calculator ---------------------------------------------------------------------------------

TEST_F(PencereTest, CalculatorShowsNetsAndClearEmptiesEveryBox)
{
    auto *w = new frmEkrandanPuanHesaplama;
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *dg = w->findChild<QLineEdit *>(u"txtYGSTrkDg"_s);
    auto *yn = w->findChild<QLineEdit *>(u"txtYGSTrkYn"_s);
    ASSERT_TRUE(dg && yn && w->findChild<QLineEdit *>(u"txtLYSDIL2"_s));
    QTest::keyClicks(dg, u"30"_s);
    QTest::keyClicks(yn, u"6"_s);
    QTest::keyClicks(w->findChild<QLineEdit *>(u"txtLYSMatDg"_s), u"9e9x"_s); // three characters at most
    EXPECT_EQ(w->findChild<QLineEdit *>(u"txtLYSMatDg"_s)->text(), u"9e9"_s);
    w->hesapla->click();
    EXPECT_EQ(w->findChild<QLineEdit *>(u"txtYGSTrkNet"_s)->text(), u"28.50"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"txtYGSFenNet"_s)->text(), u"0.00"_s);
    EXPECT_EQ(w->findChild<QLineEdit *>(u"txtYGS1"_s)->text(), u"0.000"_s);

    w->yazdir->click(); // does nothing
    w->temizle->click();
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), dg);
    delete w;
}

// Each box is named by its subject and column: the group title ("[ YGS ]") that a reader falls
// back on names none of them.
TEST_F(PencereTest, CalculatorBoxesAreNamedBySubjectAndColumn)
{
    auto *w = new frmEkrandanPuanHesaplama;
    const struct
    {
        const char16_t *kutu;
        const char16_t *ad;
    } beklenen[] = {
        {u"txtYGSTrkDg", u"Türkçe Doğru Sayısı"},
        {u"txtYGSSosYn", u"Sosyal Bilimler Yanlış Sayısı"},
        {u"txtYGSFenNet", u"Fen Bilimleri Neti"},
        {u"txtLYSMatDg", u"Matematik Doğru Sayısı"},
        {u"txtLYSFelYn", u"Felsefe Grubu ile Din Kül.ve Ahl.B. Yanlış Sayısı"},
        {u"txtLYSDilNet", u"Yabancı Dil Neti"},
        {u"txtYGS1", u"YGS - 1 Puanı"},
        {u"txtLYSDIL2", u"DİL - 2 Puanı"},
    };
    for (const auto &b : beklenen) {
        auto *e = w->findChild<QLineEdit *>(QString::fromUtf16(b.kutu));
        ASSERT_NE(e, nullptr) << QString::fromUtf16(b.kutu).toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name),
                  QString::fromUtf16(b.ad));
    }
    QSet<QString> adlar;
    const QList<QLineEdit *> kutular = w->findChildren<QLineEdit *>();
    EXPECT_EQ(kutular.size(), 15 * 3 + 17);
    for (QLineEdit *e : kutular) {
        const QString ad = QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name);
        EXPECT_FALSE(ad.isEmpty() || ad.startsWith(u'[')) << e->objectName().toStdString();
        EXPECT_FALSE(adlar.contains(ad)) << ad.toStdString();
        adlar.insert(ad);
    }
    delete w;
}

} // namespace
