// The student entry window, driven as a user would.

#include "PuanPencereFixture.h"

#include "OtherDesk.h"

#include <QFileInfo>

namespace {

// ---- Student entry window ---------------------------------------------------------------------------

class OgrenciPencereTest : public PencereTest
{
protected:
    // A window as the register makes it: deleted once closed.
    frmOgrenciGirisi *ac()
    {
        auto *w = new frmOgrenciGirisi;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    void listele(frmOgrenciGirisi *w)
    {
        w->picSelectAll->click();
        w->cmdOgrenciler->click();
    }
    // The student list as read: "number name surname" per row.
    static QStringList liste(frmOgrenciGirisi *w)
    {
        QStringList l;
        for (int r = 1; r <= w->sprOgrenciler->MaxRows(); ++r)
            l << QStringList{w->sprOgrenciler->GetText(r, 2), w->sprOgrenciler->GetText(r, 4),
                             w->sprOgrenciler->GetText(r, 5)}
                     .join(u' ');
        return l;
    }
    // The class filter as read: its classes, a ticked one with "+".
    static QStringList siniflar(frmOgrenciGirisi *w)
    {
        QStringList l;
        for (int r = 1; r <= w->sprSiniflar->MaxRows(); ++r)
            l << w->sprSiniflar->GetText(r, 2) + (w->sprSiniflar->IsChecked(r, 1) ? u"+"_s : QString());
        return l;
    }
    static void yaz(QLineEdit *kutu, const QString &metin)
    {
        kutu->clear();
        QTest::keyClicks(kutu, metin);
    }
};

TEST_F(OgrenciPencereTest, OpensOnAnEmptyRecordWithTheInstitutionAndLimitedBoxes)
{
    QPointer<frmOgrenciGirisi> w = ac();
    EXPECT_EQ(w->lOgrenciID, 0);
    EXPECT_EQ(w->lblOgrenciAdSoyad->text(), u"Yeni Öğrenci"_s);
    EXPECT_EQ(w->cmbKurum->currentText(), u"Deneme Dershanesi"_s);
    EXPECT_EQ(w->cmbIl->currentText(), u"İstanbul"_s);
    EXPECT_EQ(w->cmbCinsiyet->currentText(), u"Erkek"_s);
    EXPECT_EQ(w->txtAd->maxLength(), 50);
    EXPECT_EQ(w->txtSoyad->maxLength(), 50);
    EXPECT_EQ(w->txtOsymSifre->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w->Frame7->isHidden());
    EXPECT_TRUE(w->picYGSNet->isHidden());
    EXPECT_EQ(w->sprPuanlar->MaxCols(), 6);
    EXPECT_TRUE(w->sprPuanlar->sheet()->GetRowHidden(2));

    QTest::keyClicks(w->txtNo, u"12a,.b"_s);
    QTest::keyClicks(w->txtAd, u"Ali2"_s);
    EXPECT_EQ(w->txtNo->text(), u"12,."_s);
    EXPECT_EQ(w->txtAd->text(), u"Ali2"_s);

    // Enter and the down arrow move on in the tab order, the up arrow back; Enter in a list too.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->txtNo->setFocus();
    QTest::keyClick(w->txtNo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtAd);
    QTest::keyClick(w->txtAd, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->txtSoyad);
    QTest::keyClick(w->txtSoyad, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->txtAd);
    w->cmbKurum->setFocus();
    QTest::keyClick(w->cmbKurum, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtNo);
    delete w;
}

// A long institution name is cut with "…" and read whole as the tooltip, never cut mid-word.
TEST_F(OgrenciPencereTest, ALongInstitutionNameEndsInAnEllipsisWithTheWholeNameAsItsTip)
{
    const QString uzunAd = u"Özel Deneme Eğitim Kurumları Dershanesi Ltd"_s;
    ASSERT_EQ(uzunAd.size(), 43);
    ASSERT_TRUE(m_db->exec(u"UPDATE Kurumlar SET KurumAd = ? WHERE KurumID = 7"_s, {uzunAd}));
    QPointer<frmOgrenciGirisi> w = ac();
    auto *kurum = qobject_cast<ElidingComboBox *>(w->cmbKurum);
    ASSERT_NE(kurum, nullptr);
    EXPECT_EQ(kurum->currentText(), uzunAd);
    EXPECT_LE(w->frameGeometry().width(), 1366);
    EXPECT_TRUE(kurum->shownText().endsWith(u'…')) << kurum->shownText().toStdString();
    EXPECT_TRUE(uzunAd.startsWith(kurum->shownText().chopped(1)));
    EXPECT_EQ(kurum->toolTip(), uzunAd);
    delete w;
}

TEST_F(OgrenciPencereTest, SaveRefusalsAndANewStudentGetsItsKey)
{
    QPointer<frmOgrenciGirisi> w = ac();
    MsgBoxScript kutular;
    QTest::keyClicks(w->txtAd, u"Ayse"_s);
    kutular.expect(u"LÜTFEN ÖĞRENCİ NO GİRİNİZ."_s);
    EXPECT_FALSE(w->Kaydet());
    QTest::keyClicks(w->txtNo, u"5"_s);
    kutular.expect(u"LÜTFEN TC KİMLİK NO GİRİNİZ."_s);
    EXPECT_FALSE(w->Kaydet());
    EXPECT_TRUE(w->bBilgiDegisti);
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Ogrenciler"_s), 0);

    QTest::keyClicks(w->txtKimlikNo, u"12345678901"_s);
    // The exam was never scored: the question does not ask to score "again".
    kutular.expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    w->cmdKaydet->click();
    EXPECT_GT(w->lOgrenciID, 0);
    EXPECT_FALSE(w->bBilgiDegisti);
    EXPECT_EQ(kutular.shown().last().title, u"DİKKAT"_s);
    EXPECT_EQ(kutular.shown().last().defaultButtonIndex(), 1);
    // A subject without answers gets no row: he has no sheet in it.
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Cevaplar WHERE DersID = 1"_s), 0);

    // Contact details and the national-exam password are stored without the question: scoring
    // reads none of them. A class change brings the question back.
    const qsizetype sorulan = kutular.shown().size();
    QTest::keyClicks(w->txtCepTelefonu, u"5321234567"_s);
    QTest::keyClicks(w->txtEMail, u"veli@ornek.com"_s);
    QTest::keyClicks(w->txtOsymSifre, u"gizli"_s);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_EQ(kutular.shown().size(), sorulan);
    EXPECT_FALSE(w->bBilgiDegisti);
    EXPECT_EQ(m_db->scalar(u"SELECT CepTelefon FROM Ogrenciler"_s).toString(), u"5321234567"_s);
    QTest::keyClicks(w->txtSinif, u"11"_s);
    kutular.expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_EQ(kutular.shown().size(), sorulan + 1);

    // No institution: refused, nothing written.
    w->cmbKurum->clear();
    kutular.expect(u"LÜTFEN KURUM ADINI SEÇİNİZ."_s);
    EXPECT_FALSE(w->Kaydet());
    EXPECT_EQ(kutular.pending(), false);
    delete w;
}

TEST_F(OgrenciPencereTest, LeavingAsksAboutChangesEvenOfTheEmailAlone)
{
    QPointer<frmOgrenciGirisi> w = ac();
    MsgBoxScript kutular;
    QTest::keyClicks(w->txtEMail, u"a@b.c"_s);
    EXPECT_TRUE(w->bBilgiDegisti);
    kutular.expect(u"Değişen bilgileri kaydetmek ister misiniz?"_s, vb::Cancel);
    w->cmdCikis->click();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(kutular.shown().last().buttons(), vb::YesNoCancel);
    EXPECT_EQ(kutular.shown().last().title, u"Uyarı"_s);

    // The close box and Esc ask the same question.
    kutular.expect(u"Değişen bilgileri"_s, vb::Cancel);
    w->close();
    ASSERT_TRUE(w);
    kutular.expect(u"Değişen bilgileri"_s, vb::Cancel);
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    // Yes with a save that is refused keeps the window open.
    kutular.expect(u"Değişen bilgileri"_s, vb::Yes).expect(u"LÜTFEN ÖĞRENCİ NO GİRİNİZ."_s);
    w->cmdCikis->click();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    kutular.expect(u"Değişen bilgileri"_s, vb::No);
    w->cmdCikis->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

class OgrenciSinavDegisimi : public OgrenciPencereTest, public testing::WithParamInterface<DegisimCevabi>
{
};

// Before another exam becomes active, a record typed in is asked about while its exam is still
// the active one: Yes stores it there (the save's own question follows), No leaves it and the
// window shows the new exam, Cancel keeps exam and record.
TEST_P(OgrenciSinavDegisimi, AnExamChangeAsksFirstWhetherTheRecordIsSavedIntoItsExam)
{
    const DegisimCevabi d = GetParam();
    const int eski = gSinavID;
    {
        Db ikinci;
        ASSERT_TRUE(ikinci.open(sinavYolu(eski + 1), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(ikinci);
    }
    QPointer<frmOgrenciGirisi> w = ac();
    MsgBoxScript kutular;
    QTest::keyClicks(w->txtNo, u"4711"_s);
    QTest::keyClicks(w->txtAd, u"DENEME"_s);
    QTest::keyClicks(w->txtSoyad, u"OGRENCI"_s);
    QTest::keyClicks(w->txtKimlikNo, u"12345678901"_s);
    kutular.expect(degisimSorusu(u"Öğrenci Girişi"_s), d.cevap);
    if (d.cevap == vb::Yes) // the fixture's exam was never scored
        kutular.expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::No);
    // The fixture's exams have no common database: the change makes the next exam id active.
    const auto aktifEt = [](int sinavID) {
        gSinavID = sinavID;
        SinavBaglami::instance().bildir();
        return true;
    };
    EXPECT_EQ(SinavDegisimi::etkinSinaviDegistir(eski + 1, aktifEt), d.degisir);
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(gSinavID, d.degisir ? eski + 1 : eski);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtNo->text(), d.degisir ? QString() : u"4711"_s);
    EXPECT_EQ(w->bBilgiDegisti, !d.degisir);
    gSinavID = eski;
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Ogrenciler WHERE Ad = 'DENEME'"_s), d.cevap == vb::Yes ? 1 : 0);
    delete w;
}

INSTANTIATE_TEST_SUITE_P(Cevaplar, OgrenciSinavDegisimi, testing::ValuesIn(kDegisimCevaplari),
                         degisimCevabiAdi);

// A record typed in is asked about when another exam becomes active: No keeps it on the screen
// and never saves it into the exam active now; Yes closes the window without it.
TEST_F(OgrenciPencereTest, AnotherExamAsksAboutTheTypedRecordAndNeverSavesItThere)
{
    QPointer<frmOgrenciGirisi> w = ac();
    MsgBoxScript kutular;
    QTest::keyClicks(w->txtNo, u"4711"_s);
    QTest::keyClicks(w->txtAd, u"DENEME"_s);
    QTest::keyClicks(w->txtSoyad, u"OGRENCI"_s);
    QTest::keyClicks(w->txtKimlikNo, u"12345678901"_s);
    const int eski = gSinavID;
    gSinavID = eski + 1;
    kutular.expect(u"Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s, vb::No);
    SinavBaglami::instance().bildir();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtNo->text(), u"4711"_s);
    EXPECT_EQ(w->txtAd->text(), u"DENEME"_s);
    EXPECT_EQ(w->txtSoyad->text(), u"OGRENCI"_s);
    kutular.expect(u"etkin sınava yazılamaz"_s);
    EXPECT_FALSE(w->Kaydet());
    kutular.expect(u"Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s, vb::No);
    w->cmdCikis->click();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    gSinavID = eski + 2;
    kutular.expect(u"kapatılsın mı?"_s, vb::Yes);
    SinavBaglami::instance().bildir();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_FALSE(kutular.pending());
    gSinavID = eski;
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Ogrenciler"_s), 0);
}

TEST_F(OgrenciPencereTest, MovingToAnotherStudentAsksAndAFailedSaveStaysOnTheRow)
{
    kayitliOgrenci(u"Ali"_s, 1);
    kayitliOgrenci(u"Can"_s, 2);
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    ASSERT_EQ(w->sprOgrenciler->MaxRows(), 2);
    EXPECT_EQ(w->txtAd->text(), u"Ali"_s);
    // The tick column's header works as a toggle.
    EXPECT_TRUE(w->picSelectAll->isHidden());
    w->picSelectNone->click();
    EXPECT_FALSE(w->sprSiniflar->IsChecked(1, 1));
    EXPECT_FALSE(w->picSelectAll->isHidden());
    EXPECT_TRUE(w->picSelectNone->isHidden());
    EXPECT_FALSE(w->bBilgiDegisti);

    MsgBoxScript kutular;
    w->txtKimlikNo->clear();
    QTest::keyClicks(w->txtAd, u"x"_s);
    w->sprOgrenciler->setFocus();
    kutular.expect(u"Değişen bilgileri kaydetmek ister misiniz?"_s, vb::Yes)
        .expect(u"LÜTFEN TC KİMLİK NO GİRİNİZ."_s);
    QTest::keyClick(w->sprOgrenciler, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(kutular.shown().first().buttons(), vb::YesNo);
    EXPECT_EQ(w->sprOgrenciler->ActiveRow(), 1);
    EXPECT_EQ(w->txtAd->text(), u"Alix"_s);
    EXPECT_TRUE(w->bBilgiDegisti);

    kutular.expect(u"Değişen bilgileri"_s, vb::No);
    QTest::keyClick(w->sprOgrenciler, Qt::Key_Down);
    EXPECT_EQ(w->sprOgrenciler->ActiveRow(), 2);
    EXPECT_EQ(w->txtAd->text(), u"Can"_s);
    EXPECT_FALSE(w->bBilgiDegisti);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler WHERE Numara = 1"_s).toString(), u"Ali"_s);
    delete w;
}

// A save shows in the list at once, as "Öğrencileri Göster" would show it for the same classes: a
// new name and number in the list's order, a new student of a listed class as a new row, a new
// class in the filter; the saved student's row stays the current one.
TEST_F(OgrenciPencereTest, ASaveShowsAtOnceInTheListAndTheClassFilter)
{
    const int ali = kayitliOgrenci(u"Ali"_s, 1);
    kayitliOgrenci(u"Can"_s, 2);
    kayitliOgrenci(u"Ece"_s, 3, u"11"_s);
    QPointer<frmOgrenciGirisi> w = ac();
    ASSERT_EQ(siniflar(w), (QStringList{u"10A"_s, u"11A"_s}));
    w->sprSiniflar->SetChecked(1, 1, true);
    w->cmdOgrenciler->click();
    ASSERT_EQ(liste(w), (QStringList{u"1 Ali Kaya"_s, u"2 Can Kaya"_s}));
    MsgBoxScript kutular;
    kutular.allowAny(vb::No); // whether to score again: no

    yaz(w->txtAd, u"Veli"_s);
    yaz(w->txtNo, u"5"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(liste(w), (QStringList{u"2 Can Kaya"_s, u"5 Veli Kaya"_s}));
    EXPECT_EQ(w->sprOgrenciler->ActiveRow(), 2);
    EXPECT_EQ(w->lOgrenciID, ali);

    w->cmdYeni->click();
    yaz(w->txtNo, u"4"_s);
    yaz(w->txtAd, u"Nur"_s);
    yaz(w->txtSoyad, u"Ak"_s);
    yaz(w->txtSinif, u"10"_s);
    yaz(w->txtSube, u"A"_s);
    yaz(w->txtKimlikNo, u"12345678901"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(liste(w), (QStringList{u"2 Can Kaya"_s, u"4 Nur Ak"_s, u"5 Veli Kaya"_s}));
    EXPECT_EQ(w->sprOgrenciler->ActiveRow(), 2);

    // A class the list was not shown for: in the filter, unticked; the list keeps its classes.
    w->cmdYeni->click();
    yaz(w->txtNo, u"6"_s);
    yaz(w->txtAd, u"Oya"_s);
    yaz(w->txtSinif, u"12"_s);
    yaz(w->txtSube, u"B"_s);
    yaz(w->txtKimlikNo, u"12345678902"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(siniflar(w), (QStringList{u"10A+"_s, u"11A"_s, u"12B"_s}));
    EXPECT_EQ(liste(w), (QStringList{u"2 Can Kaya"_s, u"4 Nur Ak"_s, u"5 Veli Kaya"_s}));

    // Nur moved to another class leaves the list of 10A.
    w->sprOgrenciler->setFocus();
    QTest::keyClick(w->sprOgrenciler, Qt::Key_Up);
    QTest::keyClick(w->sprOgrenciler, Qt::Key_Down);
    ASSERT_EQ(w->txtAd->text(), u"Nur"_s);
    yaz(w->txtSinif, u"11"_s);
    w->cmdKaydet->click();
    EXPECT_EQ(liste(w), (QStringList{u"2 Can Kaya"_s, u"5 Veli Kaya"_s}));
    EXPECT_EQ(w->txtAd->text(), u"Nur"_s);
    for (const QString &t : kutular.texts())
        EXPECT_TRUE(t.contains(u"Puanların hesaplanmasını"_s)) << t.toStdString();
    delete w;
}

// A save the officer agrees to when moving to another student shows in the list too, once the
// move is done; the student moved to stays on screen and current.
TEST_F(OgrenciPencereTest, ASaveAskedOnLeavingARowShowsInTheListAfterTheMove)
{
    kayitliOgrenci(u"Ali"_s, 1);
    kayitliOgrenci(u"Can"_s, 2);
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    yaz(w->txtAd, u"Veli"_s);
    w->sprOgrenciler->setFocus();
    MsgBoxScript kutular;
    kutular.expect(u"Değişen bilgileri kaydetmek ister misiniz?"_s, vb::Yes).allowAny(vb::No);
    QTest::keyClick(w->sprOgrenciler, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(liste(w), (QStringList{u"1 Veli Kaya"_s, u"2 Can Kaya"_s}));
    EXPECT_EQ(w->sprOgrenciler->ActiveRow(), 2);
    EXPECT_EQ(w->txtAd->text(), u"Can"_s);
    EXPECT_FALSE(w->bBilgiDegisti);
    delete w;
}

TEST_F(OgrenciPencereTest, DeleteAsksAndTheOnlyStudentLeavesAnEmptyListAndRecord)
{
    const int id = kayitliOgrenci(u"Ali"_s, 9);
    QPointer<frmOgrenciGirisi> w = ac();
    MsgBoxScript kutular;
    w->CmdSil->click(); // a new record: nothing, no question
    EXPECT_EQ(kutular.count(), 0);

    listele(w);
    ASSERT_EQ(w->lOgrenciID, id);
    kutular.expect(u"9 numaralı Ali Kaya öğrenciyi silmek istediğinizden emin misiniz?"_s, vb::No);
    w->CmdSil->click();
    EXPECT_EQ(kutular.shown().last().title, u"Dikkat"_s);
    EXPECT_EQ(kutular.shown().last().defaultButtonIndex(), 1);
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Ogrenciler"_s), 1);

    kutular.expect(u"silmek istediğinizden"_s, vb::Yes);
    w->CmdSil->click();
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Ogrenciler"_s), 0);
    EXPECT_EQ(w->sprOgrenciler->MaxRows(), 0);
    EXPECT_EQ(w->lOgrenciID, 0);
    EXPECT_EQ(w->lblOgrenciAdSoyad->text(), u"Yeni Öğrenci"_s);
    EXPECT_TRUE(w->txtAd->text().isEmpty());
    delete w;
}

TEST_F(OgrenciPencereTest, TheSubjectGridShowsLongSubjectNamesAndItsCaptionsWhole)
{
    ders(3, 1, 0, u"Temel Matematik"_s, 4);
    ders(4, 1, 3, u" - Geometri ve Analitik"_s, 2);
    kayitliOgrenci(u"Ali"_s, 1);
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    w->SSTab1->setCurrentIndex(1);
    SpreadGrid *d = w->sprDersler;
    ASSERT_GE(d->MaxRows(), 3);
    EXPECT_TRUE(ColumnFit::cutCaptions(d).isEmpty()) << ColumnFit::cutCaptions(d).join(u", "_s).toStdString();
    for (int r = 1; r <= d->MaxRows(); ++r)
        EXPECT_TRUE(ColumnFit::cellFits(d, r, OgrenciIslemleri::kDersAdi))
            << d->GetText(r, OgrenciIslemleri::kDersAdi).toStdString();
    // The grid still fits its frame: no column runs out of sight.
    int genislik = d->verticalHeader()->isVisible() ? d->verticalHeader()->width() : 0;
    for (int c = 0; c < d->model()->columnCount(); ++c)
        genislik += d->isColumnHidden(c) ? 0 : d->columnWidth(c);
    EXPECT_LE(genislik, d->viewport()->width());
    delete w;
}

TEST_F(OgrenciPencereTest, AnswerEditsRecountAndMarkTheRecord)
{
    const int id = kayitliOgrenci(u"Ali"_s, 1);
    cevap(id, 1, u"AB  "_s);
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    SpreadGrid *d = w->sprDersler;
    SpreadGrid *c = w->sprCevaplar;
    ASSERT_EQ(d->GetText(2, OgrenciIslemleri::kDersID), u"1"_s);
    w->SSTab1->setCurrentIndex(1);
    d->setFocus();
    d->SetActiveCell(1, OgrenciIslemleri::kDersAdi);
    QTest::keyClick(d, Qt::Key_Down); // onto Türkçe: its answers appear
    ASSERT_EQ(c->MaxRows(), 4);
    EXPECT_EQ(w->lblDersAd->text(), u"Türkçe"_s);
    EXPECT_FALSE(w->bBilgiDegisti);

    c->setFocus();
    c->SetActiveCell(3, OgrenciIslemleri::kCevap);
    c->SetEditMode(true);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : c->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"fC"_s); // "f" is beyond five options: dropped; a letter moves on
    EXPECT_EQ(c->ActiveRow(), 4);
    EXPECT_EQ(c->GetText(3, OgrenciIslemleri::kCevap), u"C"_s);
    EXPECT_EQ(d->GetText(2, OgrenciIslemleri::kCevaplar), u"ABC "_s);
    EXPECT_EQ(d->GetText(2, OgrenciIslemleri::kDogru), u"3"_s);
    EXPECT_EQ(d->GetText(2, OgrenciIslemleri::kBos), u"1"_s);
    EXPECT_EQ(d->GetText(1, OgrenciIslemleri::kNet), u"3.00"_s);
    EXPECT_TRUE(w->bBilgiDegisti);
    QTest::keyClicks(c, u" "_s); // a space blanks the answer and stays on the question
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(c->ActiveRow(), 4);

    // A change of the exam asks about the edits (Yes closes the window); they are never saved.
    const int eski = gSinavID;
    gSinavID = eski + 1;
    MsgBoxScript soru;
    soru.expect(u"Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s, vb::Yes);
    SinavBaglami::instance().bildir();
    gSinavID = eski;
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar"_s).toString(), u"AB  "_s);
    delete w;
}

// Another copy of the program saved 2 booklets and ratio 3 into the exam's file; this copy's memory
// still holds 1 booklet and ratio 4. The windows that read those settings take them as the scoring
// run does, from the file.
TEST_F(OgrenciPencereTest, ReadersTakeTheSettingsOfTheExamsFileNotMemory)
{
    ayar(GD_KITAPCIK_SAYISI, u"2"_s);
    ayar(GD_KAC_YANLIS, u"3"_s);
    ASSERT_EQ(gKitapcikSayisi, 1);
    ASSERT_EQ(gYanlisDogruOrani, 4);

    // The calculator's net: 30 right and 6 wrong are 28.00 by ratio 3 (28.50 by 4).
    {
        frmEkrandanPuanHesaplama c;
        c.dogru.at(1)->setText(u"30"_s);
        c.yanlis.at(1)->setText(u"6"_s);
        c.hesapla->click();
        EXPECT_EQ(c.net.at(1)->text(), u"28.00"_s);
    }

    // The student window's booklet cell takes "B" (and "b" as "B"), but no third booklet.
    const int id = kayitliOgrenci(u"Ali"_s, 1);
    cevap(id, 1, u"AB  "_s);
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    SpreadGrid *d = w->sprDersler;
    ASSERT_EQ(d->GetText(2, OgrenciIslemleri::kDersID), u"1"_s);
    d->SetActiveCell(2, OgrenciIslemleri::kKitapcik);
    const struct
    {
        int tus;
        int beklenen;
    } tuslar[] = {{'B', 'B'}, {'b', 'B'}, {'A', 'A'}, {'C', 0}, {'c', 0}};
    for (const auto &t : tuslar) {
        int tus = t.tus;
        emit d->KeyPress(&tus);
        EXPECT_EQ(tus, t.beklenen) << char(t.tus);
    }
    w->close();
}

// The run a save starts, stopped: said as stopped with how far it came, in an LYS exam too
// (where a finished run names the students without YGS nets).
TEST_F(OgrenciPencereTest, AStoppedRunAfterASaveSaysItWasStopped)
{
    for (const int tur : {SINAV_TURU_YGS, SINAV_TURU_LYS}) {
        SCOPED_TRACE(tur);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Puanlar"_s)); // each exam type's run is the first
        gSinavTuru = tur;
        kayitliOgrenci(u"Ali"_s, 1);
        kayitliOgrenci(u"Can"_s, 2);
        QPointer<frmOgrenciGirisi> w = ac();
        QTest::keyClicks(w->txtNo, u"3"_s);
        QTest::keyClicks(w->txtKimlikNo, u"123"_s);
        MsgBoxScript kutular;
        kutular.expect(u"Puanların hesaplanmasını istiyor musunuz?"_s, vb::Yes).expect(kDurduruldu);
        {
            PuanlamayiDurduran durdurucu;
            EXPECT_TRUE(w->Kaydet());
            EXPECT_TRUE(durdurucu.basildi);
        }
        EXPECT_FALSE(kutular.pending());
        EXPECT_FALSE(kutular.texts().join(u'|').contains(u"tamamlanmıştır"_s));
        delete w;
    }
}

// The window shows only results a scoring run computed from the sheet as it is: an imported,
// unscored student shows no score, rank, count or net. A save of what scoring does not read
// (the parent's phone) writes no counts, nets or scores; a save of his answers takes his results
// away in its transaction (No to the question leaves him without), and Yes scores him again.
TEST_F(OgrenciPencereTest, OnlyCurrentResultsShowAndASaveWritesNoneOfItsOwn)
{
    puanTipi(1, 500, 100);
    katsayi(1, 1, 100);
    const int ali = kayitliOgrenci(u"Ali"_s, 1);
    cevap(ali, 1, u"AB  "_s);
    cevap(kayitliOgrenci(u"Can"_s, 2), 1, u"ABCD"_s);
    const auto bosMu = [](frmOgrenciGirisi *w) {
        QStringList dolu;
        for (int r : {1, 5, 6})
            if (!w->sprPuanlar->GetText(r, 1).isEmpty())
                dolu.append(w->sprPuanlar->GetText(r, 1));
        for (int r : {1, 2})
            for (int c : {OgrenciIslemleri::kDogru, OgrenciIslemleri::kYanlis, OgrenciIslemleri::kBos,
                          OgrenciIslemleri::kNet})
                if (!w->sprDersler->GetText(r, c).isEmpty())
                    dolu.append(w->sprDersler->GetText(r, c));
        return dolu;
    };
    QPointer<frmOgrenciGirisi> w = ac();
    listele(w);
    ASSERT_EQ(w->lOgrenciID, ali);
    EXPECT_EQ(bosMu(w), QStringList());
    EXPECT_EQ(w->sprDersler->GetText(2, OgrenciIslemleri::kCevaplar), u"AB  "_s);

    // The parent's phone alone: stored, no question, and the sheet keeps no results.
    MsgBoxScript kutular;
    QTest::keyClicks(w->txtVeliCepTelefonu, u"5321112233"_s);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_EQ(kutular.count(), 0);
    EXPECT_EQ(m_db->scalar(u"SELECT VeliCepTelefon FROM Ogrenciler"_s).toString(), u"5321112233"_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE Dogru IS NOT NULL OR Net IS NOT NULL"_s), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar"_s), 2);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, ali), false);
    EXPECT_EQ(bosMu(w), QStringList());

    // Scored: the window shows his results.
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);
    w->OgrenciGetir(ali);
    EXPECT_FALSE(w->sprPuanlar->GetText(1, 1).isEmpty());
    EXPECT_TRUE(w->sprPuanlar->GetText(5, 1).endsWith(u" / 2"_s));
    EXPECT_EQ(w->sprDersler->GetText(2, OgrenciIslemleri::kDogru), u"2"_s);

    // His answers retyped and saved, No to the question: the exam's results are old and his are not
    // shown.
    const auto yaz = [&](int soru, const QString &harf) {
        w->sprDersler->SetActiveCell(2, OgrenciIslemleri::kDersAdi);
        w->OgrenciCevaplariSpreadeDoldur(2);
        w->sprCevaplar->SetText(soru, OgrenciIslemleri::kCevap, harf);
        emit w->sprCevaplar->Change(soru, OgrenciIslemleri::kCevap);
    };
    yaz(3, u"C"_s);
    ASSERT_EQ(w->sprDersler->GetText(2, OgrenciIslemleri::kCevaplar), u"ABC "_s);
    kutular.expect(u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s, vb::No);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_FALSE(kutular.pending());
    EXPECT_EQ(m_db->scalar(u"SELECT Cevaplar FROM Cevaplar WHERE DersID = 1"_s).toString(), u"ABC "_s);
    EXPECT_TRUE(SonucDurumu::Oku(*m_db)->eskimis);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, ali), false);
    EXPECT_EQ(bosMu(w), QStringList());

    // The answer put back as the last run read it: the results stand again, and nothing asks.
    yaz(3, u" "_s);
    ASSERT_EQ(w->sprDersler->GetText(2, OgrenciIslemleri::kCevaplar), u"AB  "_s);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_FALSE(SonucDurumu::Oku(*m_db)->eskimis);
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, ali), true);

    // Yes scores him again: his new results are current and shown.
    yaz(3, u"C"_s);
    yaz(4, u"D"_s);
    kutular.expect(u"Puanların tekrar hesaplanmasını istiyor musunuz?"_s, vb::Yes);
    EXPECT_TRUE(w->Kaydet());
    EXPECT_EQ(SonucDurumu::Guncel(*m_db, ali), true);
    EXPECT_EQ(w->sprDersler->GetText(2, OgrenciIslemleri::kDogru), u"4"_s);
    EXPECT_FALSE(w->sprPuanlar->GetText(1, 1).isEmpty());
    delete w;
}

TEST_F(OgrenciPencereTest, LysSaveStoresFixedScoresBeforeTheQuestionAndAFailureKeepsTheFlag)
{
    gSinavTuru = SINAV_TURU_LYS;
    QPointer<frmOgrenciGirisi> w = ac();
    EXPECT_FALSE(w->Frame7->isHidden());
    QTest::keyClicks(w->txtNo, u"3"_s);
    QTest::keyClicks(w->txtKimlikNo, u"123"_s);
    QTest::keyClicks(w->SabitPuan[0], u" 412.5 "_s);
    QTest::keyClicks(w->SabitPuan[1], u"abc"_s);
    QStringList soruAnindakiPuanlar;
    const MsgBoxPresenter onceki = setMsgBoxPresenter([&](const MsgBoxRequest &r) {
        EXPECT_EQ(r.text, u"Puanların hesaplanmasını istiyor musunuz?"_s);
        soruAnindakiPuanlar = PuanHesabiModule::SabitPuanlariOku(*m_db, w->lOgrenciID);
        return vb::No;
    });
    EXPECT_TRUE(w->Kaydet());
    setMsgBoxPresenter(onceki);
    EXPECT_EQ(soruAnindakiPuanlar, (QStringList{u"412.5"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));

    // A database failure is reported plainly, nothing is stored and the record stays changed.
    // (The save writes only what changed: the failing row is the one it writes, a fixed score's.)
    ASSERT_TRUE(m_db->exec(u"CREATE TRIGGER bozuk BEFORE UPDATE ON LYSSabitPuan "
                           "BEGIN SELECT RAISE(ABORT, 'motor hatasi'); END"_s));
    QTest::keyClicks(w->txtAd, u"Zeki"_s);
    QTest::keyClicks(w->SabitPuan[2], u"300"_s);
    MsgBoxScript kutular;
    kutular.expect(QString());
    EXPECT_FALSE(w->Kaydet());
    EXPECT_FALSE(kutular.texts().first().contains(u"motor hatasi"_s));
    EXPECT_TRUE(w->bBilgiDegisti);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), QString());
    delete w;
}

} // namespace

TEST_F(OgrenciPencereTest, ParentsContactsButtonSaysWhatItFoundOrMisses)
{
    QPointer<frmOgrenciGirisi> w = ac();
    ASSERT_TRUE(w->cmdVeliBilgileriAl->isEnabled());
    const QString ikinci = u"\r\nSınav İşlemleri --> Sınav Ayarları ekranından kurum yolu giriniz."_s;
    MsgBoxScript kutular;

    gKurumDataYolu = u"  "_s;
    kutular.expect(u"Kurum data yolu bulunamadı."_s + ikinci);
    w->cmdVeliBilgileriAl->click();
    EXPECT_EQ(kutular.titles().last(), u"Kurum Data Yolu"_s);

    gKurumDataYolu = path(u"kurum"_s);
    QDir().mkpath(gKurumDataYolu);
    kutular.expect(u"Kurum datası bulunamadı."_s + ikinci);
    w->cmdVeliBilgileriAl->click();
    EXPECT_EQ(kutular.titles().last(), u"Kurum Data"_s);
    EXPECT_TRUE(kutular.texts().last().endsWith(gKurumDataYolu));

    {
        auto ana = KursDosyalari::anaOlustur(gKurumDataYolu);
        for (int no = 1; no <= 4; ++no) {
            ogrenci(u"12"_s, u"A"_s, 1, QString(), no);
            KursDosyalari::Ogrenci o{no, u"A"_s, u"B"_s};
            o.veliEmail = u"veli@x.tr"_s;
            if (no != 4)
                KursDosyalari::ogrenciGenel(*ana, o);
        }
    }
    kutular.expect(u"3 Öğrencinin veli bilgileri güncellendi."_s);
    w->cmdVeliBilgileriAl->click();
    EXPECT_EQ(kutular.titles().last(), u"Güncellenen"_s);
    // The student missing from the course data is counted and named.
    EXPECT_TRUE(kutular.texts().last().startsWith(
        u"3 Öğrencinin veli bilgileri güncellendi.\r\n\r\n1 öğrenci kurum datasında bulunamadı:\r\n4\r\n"_s))
        << kutular.texts().last().toStdString();
    EXPECT_TRUE(w->cmdVeliBilgileriAl->isEnabled());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Ogrenciler WHERE VeliEmail = 'veli@x.tr'"_s), 3);
    delete w;
}

// Two desks on one student: the other desk (a process of its own) shows him after this window did
// and saves a field first; this window's save then writes only what its officer changed, and
// refuses, by the field's name, a field both changed differently.
TEST_F(OgrenciPencereTest, TwoDesksSavingOneStudentKeepBothChangesAndAClashWritesNothing)
{
    struct Durum
    {
        const char *ad;
        const char *digerAlan, *digerDeger; // the other desk's field and value
        const char *sinif, *soyad;          // the file after this window's save
        const char *kutu;                   // the refusal's line; empty: none
    };
    const Durum durumlar[] = {
        {"the other desk changed the class: both stand", "Sinif", "11", "11", "Demir", ""},
        {"both changed the surname alike", "Soyad", "Demir", "10", "Demir", ""},
        {"both changed the surname otherwise: nothing is written", "Soyad", "Yılmaz", "10", "Yılmaz",
         "Soyadı: dosyada \"Yılmaz\", sizin seçiminiz \"Demir\""},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        const int ali = kayitliOgrenci(u"Ali"_s, 1);
        QPointer<frmOgrenciGirisi> w = ac();
        listele(w);
        ASSERT_EQ(w->lOgrenciID, ali);
        EXPECT_EQ(otherDeskSavesStudent(QFileInfo(m_db->path()).absoluteFilePath(), gSinavTuru, ali,
                                        QString::fromUtf8(d.digerAlan), QString::fromUtf8(d.digerDeger)),
                  u"written"_s);
        yaz(w->txtSoyad, u"Demir"_s);
        yaz(w->txtAd, u"Veli"_s);
        {
            MsgBoxScript kutular;
            const bool cakisma = *d.kutu != 0;
            if (cakisma)
                kutular.expect(u"Bu pencere açıldıktan sonra öğrencinin şu bilgileri"_s);
            EXPECT_EQ(w->Kaydet(), !cakisma);
            if (cakisma) {
                ASSERT_EQ(kutular.count(), 1);
                EXPECT_EQ(kutular.titles(), QStringList{u"DİKKAT"_s});
                EXPECT_TRUE(kutular.shown().at(0).text.contains(QString::fromUtf8(d.kutu)))
                    << kutular.shown().at(0).text.toStdString();
            }
        }
        EXPECT_EQ(m_db->scalar(u"SELECT Sinif FROM Ogrenciler"_s).toString(), QString::fromUtf8(d.sinif));
        EXPECT_EQ(m_db->scalar(u"SELECT Soyad FROM Ogrenciler"_s).toString(), QString::fromUtf8(d.soyad));
        EXPECT_EQ(w->txtSoyad->text(), QString::fromUtf8(d.soyad));
        EXPECT_EQ(w->txtSinif->text(), QString::fromUtf8(d.sinif));
        if (*d.kutu == 0) {
            EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), u"Veli"_s);
        } else {
            // Nothing of the refused save was written; the officer's other change stays on screen
            // and the next save writes it beside the file's surname.
            EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), u"Ali"_s);
            EXPECT_EQ(w->txtAd->text(), u"Veli"_s);
            EXPECT_TRUE(w->Kaydet());
            EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), u"Veli"_s);
            EXPECT_EQ(m_db->scalar(u"SELECT Soyad FROM Ogrenciler"_s).toString(), u"Yılmaz"_s);
        }
        w->degisiklikleriUnut();
        w->close();
    }
}
