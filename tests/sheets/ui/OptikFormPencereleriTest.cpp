// The layouts window, the layout editor and the field dialog, driven through their controls.

#include "sheets/ui/SheetsWindows.h"
#include "sheets/ui/frmOptikFormAlanEkle.h"
#include "sheets/ui/frmOptikFormEkle.h"
#include "sheets/ui/frmOptikFormlar.h"

#include "../SheetsFixture.h"
#include "MsgBoxScript.h"
#include "OtherDesk.h"
#include "SinavSecimiAdimi.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/RunPacing.h"
#include "core/ui/Forms.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "sheets/OptikFormIslemleri.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Cases here work a real window: they find its controls by object name, click or fill them, and
// then compare the grid and lists on screen with what SQL reads from the exam's database. Clicks
// run the window's code before they return, so a case scripts the expected message boxes, or sets
// a modal handler, ahead of the click that needs them. Windows made by pencere() are also kept in
// a list of guarded pointers, from which TearDown deletes those still alive. Grid rows and columns
// count from 1.
class OptikFormPencere : public SheetsTest
{
protected:
    // The modal handler goes first because the cases' handlers capture their own locals by
    // reference, and those are gone by now. Windows are deleted before the base class tears down,
    // so none outlives the exam it was opened on.
    void TearDown() override
    {
        setModalHandler({});
        // A window the case left open goes with it: the next case must not meet it.
        for (const QPointer<frmOptikFormlar> &w : std::as_const(m_pencereler))
            delete w.data();
        Forms::clearRegistrations();
        SheetsTest::TearDown();
    }
    // Both the type and the object name must match. A miss is recorded as a failure but still
    // returns null, since a function with a result cannot use ASSERT; a caller that dereferences
    // it then crashes.
    template <class T> static T *c(QObject *w, const QString &name)
    {
        T *x = w->findChild<T *>(name);
        EXPECT_NE(x, nullptr) << name.toStdString();
        return x;
    }
    // click() runs the connected slots before returning, so results can be checked on the next
    // line. On a disabled button it does nothing, which shows up only in the checks that follow.
    static void tikla(QObject *w, const QString &name) { c<QPushButton>(w, name)->click(); }
    static QStringList ogeler(QComboBox *cmb)
    {
        QStringList l;
        for (int i = 0; i < cmb->count(); ++i)
            l.append(cmb->itemText(i));
        return l;
    }
    // Grid rows start at 1 and the list at 0, so entry i of the result is row i + 1.
    static QStringList sutun(SpreadGrid *g, int col)
    {
        QStringList l;
        for (int r = 1; r <= g->MaxRows(); ++r)
            l.append(g->GetText(r, col));
        return l;
    }
    // Gives the grid row whose first column holds the name, or 0 when there is none: indexOf
    // returns -1 for a missing name, and the added 1 makes that 0. With SINIF third in the column,
    // index 2 becomes row 3.
    static int satir(SpreadGrid *g, const QString &ad) { return int(sutun(g, 1).indexOf(ad)) + 1; }
    // Choosing goes through setCurrentIndex, so the window reacts as to a user's choice, but only
    // if the index really changes. A failed ASSERT leaves just this helper; the calling case runs
    // on.
    static void sec(QComboBox *cmb, const QString &metin)
    {
        const int i = cmb->findText(metin);
        ASSERT_GE(i, 0) << metin.toStdString();
        cmb->setCurrentIndex(i);
    }
    // Like sec(), but finds the entry by the number stored with it, for layouts whose ID is known
    // and whose caption does not matter.
    static void secVeri(QComboBox *cmb, int veri)
    {
        const int i = cmb->findData(veri);
        ASSERT_GE(i, 0) << veri;
        cmb->setCurrentIndex(i);
    }
    // The third layout of the active exam's type.
    int ucuncu() { return sayi(u"SELECT MAX(FormID) FROM OptikFormlar WHERE SinavTuru = 1"_s); }
    // A new window as the register makes it: deleted once closed.
    frmOptikFormlar *pencere()
    {
        auto *w = new frmOptikFormlar;
        w->setAttribute(Qt::WA_DeleteOnClose);
        m_pencereler.append(w);
        return w;
    }
    // Guarded pointers turn null when a window deletes itself on closing or a case deletes it, so
    // the delete in TearDown then does nothing instead of freeing it twice.
    QList<QPointer<frmOptikFormlar>> m_pencereler;
};

TEST_F(OptikFormPencere, FieldDialogOffersFreeNamesNormalisesBoxesAndChangesInPlace)
{
    frmOptikFormEkle editor;
    editor.cOptikForm = std::make_shared<clsOptikForm>();
    // Two names are taken before the dialog opens, so that its list can be checked for leaving
    // them out.
    for (const QString &ad : {u"ÖĞRENCİ NO"_s, u"TC KİMLİK NO"_s}) {
        auto a = std::make_shared<clsOptikFormAlan>();
        a->Ad = ad;
        editor.cOptikForm->AlanEkle(a);
    }
    editor.show();
    auto *grid = c<SpreadGrid>(&editor, u"sprAlanlar"_s);
    EXPECT_EQ(grid->MaxRows(), 2);

    // Counts how often the dialog was opened. The checks inside the handler would pass unnoticed
    // if it were not called at all.
    int acilis = 0;
    // The handler takes the place of the dialog's modal loop: it gets the dialog, works its
    // controls and returns the result to the editor. It runs inside the click on cmdYeni, while
    // the locals it captures still exist.
    setModalHandler([&](QDialog *d) {
        ++acilis;
        d->show();
        auto *ad = c<QComboBox>(d, u"cmbAlanAd"_s);
        auto *bas = c<QLineEdit>(d, u"txtBaslama"_s);
        auto *bit = c<QLineEdit>(d, u"txtBitis"_s);
        // The names already in the layout are missing from these eleven, and the lesson name DERS
        // is not offered either.
        EXPECT_EQ(ad->count(), 11);
        EXPECT_LT(ad->findText(u"DERS"_s), 0);
        EXPECT_EQ(ad->currentIndex(), 0);
        EXPECT_EQ(ad->currentText(), u"ADI SOYADI"_s);
        EXPECT_TRUE(bas->text().isEmpty()) << "adding opens with empty boxes";
        // Pairs of text put in and text left in the box. Leading digits are kept and leading zeros
        // dropped, so "12abc" leaves 12 and "007" leaves 7; text that starts with anything else, a
        // minus sign included, becomes 0.
        const struct
        {
            QString yazilan, kalan;
        } kutular[] = {{u"007"_s, u"7"_s}, {u"12abc"_s, u"12"_s}, {u"-5"_s, u"0"_s}, {u"abc"_s, u"0"_s}};
        for (const auto &k : kutular) {
            bas->setText(k.yazilan);
            EXPECT_EQ(bas->text(), k.kalan) << k.yazilan.toStdString();
        }
        // Taken as typed, even a start after the end.
        sec(ad, u"SINIF"_s);
        bas->setText(u"20"_s);
        bit->setText(u"10"_s);
        tikla(d, u"cmdTamam"_s);
        // The field reaches the editor's grid while the dialog is still open. The dialog stays up
        // for another field: the name just used leaves the list, and the boxes now hold 0 instead
        // of being empty.
        EXPECT_EQ(sutun(grid, 1), (QStringList{u"ÖĞRENCİ NO"_s, u"TC KİMLİK NO"_s, u"SINIF"_s}));
        EXPECT_LT(ad->findText(u"SINIF"_s), 0);
        EXPECT_EQ(bas->text(), u"0"_s);
        EXPECT_EQ(bit->text(), u"0"_s);
        // Leaving by cmdIptal does not take back the field added before; the check after the click
        // still finds SINIF in the layout.
        tikla(d, u"cmdIptal"_s);
        return d->result();
    });
    tikla(&editor, u"cmdYeni"_s);
    ASSERT_EQ(acilis, 1);
    // This pointer is kept to the end of the case, to tell whether a later change edits the same
    // object or puts a new one in its place.
    const OptikFormAlanPtr sinif = editor.cOptikForm->AlanByAd(u"SINIF"_s);
    ASSERT_TRUE(sinif);
    EXPECT_EQ(sinif->Baslangic, 20);
    EXPECT_EQ(sinif->Bitis, 10);
    // Two fields were there already, so the new one is third in order.
    EXPECT_EQ(sinif->Sira, 3);

    // Changing: the field's own columns in the boxes; emptied boxes zero it.
    grid->SetActiveCell(satir(grid, u"SINIF"_s), 1);
    setModalHandler([&](QDialog *d) {
        d->show();
        auto *ad = c<QComboBox>(d, u"cmbAlanAd"_s);
        EXPECT_EQ(ad->currentText(), u"SINIF"_s);
        // The names of the other fields stay hidden here too, while the field's own name must be
        // in the list to be shown as chosen.
        EXPECT_LT(ad->findText(u"ÖĞRENCİ NO"_s), 0);
        EXPECT_EQ(c<QLineEdit>(d, u"txtBaslama"_s)->text(), u"20"_s);
        EXPECT_EQ(c<QLineEdit>(d, u"txtBitis"_s)->text(), u"10"_s);
        c<QLineEdit>(d, u"txtBaslama"_s)->clear();
        c<QLineEdit>(d, u"txtBitis"_s)->clear();
        tikla(d, u"cmdTamam"_s);
        return d->result();
    });
    tikla(&editor, u"cmdDuzenle"_s);
    // Comparing the pointers shows that the object itself was edited, which is also why the new
    // columns can be read through the old pointer below.
    EXPECT_EQ(editor.cOptikForm->AlanByAd(u"SINIF"_s), sinif) << "changed in place";
    EXPECT_EQ(sinif->Baslangic, 0);
    EXPECT_EQ(sinif->Bitis, 0);
    EXPECT_EQ(editor.cOptikForm->AlanAdet(), 3);
}

TEST_F(OptikFormPencere, EditorRefusesAndDeletesRemovedFieldsOnlyOnTamam)
{
    {
        // A layout with neither name nor fields fails both checks. The name is tested first, so
        // the message about the fields appears only after a name has been typed.
        frmOptikFormEkle editor;
        editor.cOptikForm = std::make_shared<clsOptikForm>();
        editor.show();
        MsgBoxScript boxes;
        boxes.expect(u"Lütfen yaratılacak olan formun adını girizin!"_s);
        tikla(&editor, u"cmdTamam"_s);
        c<QLineEdit>(&editor, u"txtFormAd"_s)->setText(u"Yeni"_s);
        boxes.expect(u"Lütfen yaratılacak olan formun alanlarını tanımlayınız!"_s);
        tikla(&editor, u"cmdTamam"_s);
        EXPECT_EQ(boxes.titles(), (QStringList{u"DİKKAT"_s, u"DİKKAT"_s}));
        // Both refusals leave the editor open, with what was entered still there.
        EXPECT_FALSE(editor.isHidden());
    }
    // Reads a layout from the active exam and copies it into an object of its own, so each editor
    // below starts from what the database holds at that moment.
    auto oku = [this](int id) {
        auto db = sinav();
        return std::make_shared<clsOptikForm>(*OptikFormIslemleri::OptikFormOku(*db, id));
    };
    {
        frmOptikFormEkle editor;
        // Layout 1 is a standard one: deleting a field is refused outright, with no question
        // first. A confirmation box would not match the single expected text.
        editor.cOptikForm = oku(1);
        editor.show();
        c<SpreadGrid>(&editor, u"sprAlanlar"_s)->SetActiveCell(3, 1);
        MsgBoxScript boxes;
        boxes.expect(u"Standart Optik formlardan alan silemezsiniz."_s);
        tikla(&editor, u"CmdSil"_s);
    }
    const int form = ucuncu();
    const int alanSayisi = int(alanlar(form).size());
    // Cancelling has to come first, because the second round needs ŞUBE still in the database. In
    // the other order satir() would return 0 and there would be no row to select.
    for (bool tamam : {false, true}) {
        frmOptikFormEkle editor;
        editor.cOptikForm = oku(form);
        editor.show();
        auto *grid = c<SpreadGrid>(&editor, u"sprAlanlar"_s);
        EXPECT_EQ(grid->MaxRows(), 10) << "the lesson fields are not shown";
        grid->SetActiveCell(satir(grid, u"ŞUBE"_s), 1);
        {
            MsgBoxScript boxes;
            boxes.expect(u"ŞUBE alanını optik formunuzdan silmek istediğinize emin misiniz?"_s, vb::Yes);
            tikla(&editor, u"CmdSil"_s);
        }
        // The row leaves the grid in both rounds as soon as the question is answered with Yes.
        // Only the database query below tells cancelling from accepting.
        EXPECT_EQ(satir(grid, u"ŞUBE"_s), 0);
        tikla(&editor, tamam ? u"cmdTamam"_s : u"cmdIptal"_s);
        // After cmdIptal the field is still stored, giving 1; after cmdTamam it is gone, giving 0.
        EXPECT_EQ(
            sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE FormID = ? AND AlanAd = 'ŞUBE'"_s, {form}),
            tamam ? 0 : 1);
        if (!tamam) {
            EXPECT_EQ(alanlar(form).size(), alanSayisi);
        }
    }
}

TEST_F(OptikFormPencere, SaveChecksTheGridAndWritesOnlyColumns)
{
    frmOptikFormlar *w = pencere();
    auto *grid = c<SpreadGrid>(w, u"sprAlanlar"_s);
    EXPECT_EQ(c<QComboBox>(w, u"cmbOptikForm"_s)->currentData().toInt(), 1);
    ASSERT_EQ(grid->MaxRows(), 14);
    EXPECT_EQ(grid->GetText(11, 1), u"Türkçe"_s);
    // Column 4 is the length with both ends counted: 90 - 51 + 1 = 40.
    EXPECT_EQ(grid->GetText(11, 4), u"40"_s) << "51 to 90";

    // Only one of the two columns is zero here, which counts as left blank. Zero in both is
    // accepted further down.
    grid->SetText(1, 2, u"0"_s);
    grid->SetText(1, 3, u"5"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Parametrelerde hiç boş alan bırakmamalısınız. Lütfen doğru değerleri giriniz!"_s);
        tikla(w, u"cmdKaydet"_s);
    }
    // Row 1 is repaired so that the save gets past it. Row 2 is valid and changed, and row 3
    // starts at 12 but ends at 11.
    grid->SetText(1, 2, u"1"_s);
    grid->SetText(1, 3, u"11"_s);
    grid->SetText(2, 2, u"30"_s); // would be saved, but row 3 is faulty
    grid->SetText(2, 3, u"31"_s);
    grid->SetText(3, 2, u"12"_s);
    grid->SetText(3, 3, u"11"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"3. satırdaki parametrede başlama değerini, bitiş değerinden büyük vermişsiniz. Lütfen "
                     u"parametre bilgilerini düzeltip, tekrar kaydetmeyi deneyiniz!"_s);
        tikla(w, u"cmdKaydet"_s);
    }
    // The refused save puts the cursor on the start cell of the faulty row, ready for correction.
    EXPECT_EQ(grid->ActiveRow(), 3);
    EXPECT_EQ(grid->ActiveCol(), 2);
    // Row 2 comes before the faulty row and still keeps its old start of 12 in the database, so
    // the whole grid is checked before the first row is written.
    EXPECT_EQ(sayi(u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 2"_s), 12) << "nothing written";

    // A typed change works the length out again; leaving a start above its end for the other
    // column warns, leaving for another column does not.
    bool iptal = false;
    emit grid->Change(3, 2);
    // The length is worked out even for a reversed pair: 11 - 12 + 1 = 0.
    EXPECT_EQ(grid->GetText(3, 4), u"0"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Girmiş olduğunuz sayı 1'den küçük olamaz. Lütfen geçerli bir sayı giriniz!"_s);
        // The first signal moves from the start column to column 3, the end, and warns. The second
        // moves to column 1 and must stay silent; the single title checked below shows that it
        // did.
        emit grid->LeaveCell(3, 2, 4, 3, &iptal);
        emit grid->LeaveCell(3, 2, 3, 1, &iptal);
        EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat!"_s});
    }
    // The warning does not hold the user in the cell: the cancel flag handed to the signal stays
    // false.
    EXPECT_FALSE(iptal);

    grid->SetText(3, 2, u"0"_s);
    grid->SetText(3, 3, u"0"_s);
    emit grid->Change(3, 3);
    // The same formula gives 0 - 0 + 1 = 1 for a field with no columns set.
    EXPECT_EQ(grid->GetText(3, 4), u"1"_s);
    tikla(w, u"cmdKaydet"_s); // no box
    // Zero in both columns passes the check and is stored as such.
    EXPECT_EQ(sayi(u"SELECT AlanBaslama + AlanBitis FROM OptikFormAlanlar WHERE AlanID = 3"_s), 0);
    // The 30 typed before the refused save was still waiting in the grid, and this save writes it.
    EXPECT_EQ(sayi(u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = 2"_s), 30);
    delete w;
}

// The window left open while a second desk (a process of its own) saves the same layout: the save
// writes only the columns the officer changed, takes the other desk's onto the grid, refuses by
// name a column both changed otherwise (writing nothing), and names a field the other desk deleted
// (never made again).
TEST_F(OptikFormPencere, SaveWritesOnlyItsOwnColumnsAndNamesTheOtherDesks)
{
    // One round of the test. Zero in either number is a marker, not a column: it selects the
    // deletion, or leaves Türkçe untouched by the officer.
    struct Durum
    {
        const char *ad;
        int diger;        // the other desk's start of Türkçe; 0: the field is deleted
        int baslama;      // the officer's start of Türkçe; 0: he changes only the next field's end
        const char *kutu; // a word of the refusal's box; none: saved
    };
    const Durum durumlar[] = {
        {"the other desk changed Türkçe, the officer the next field: both stand", 52, 0, nullptr},
        {"both changed Türkçe's start otherwise: refused by name, nothing written", 52, 53,
         "Türkçe, Başlama"},
        {"the other desk deleted Türkçe: named, not made again", 0, 53, "(silinmiş)"},
    };
    // The other desk is a separate process, so it is given an absolute path that does not depend
    // on the working directory.
    const QString dosya = QFileInfo(sinav()->path()).absoluteFilePath();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each round opens its window before the other desk writes, so the grid holds the old
        // values that the save has to compare with.
        frmOptikFormlar *w = pencere();
        auto *grid = c<SpreadGrid>(w, u"sprAlanlar"_s);
        const int r = satir(grid, u"Türkçe"_s);
        ASSERT_GT(r, 0);
        ASSERT_LT(r, grid->MaxRows());
        // Column 5 holds the field's AlanID. Taking both IDs from the grid ties the queries below
        // to the rows being edited.
        const int turkce = grid->GetText(r, 5).toInt();
        const int sonraki = grid->GetText(r + 1, 5).toInt();
        const int bitis = grid->GetText(r + 1, 3).toInt();
        ASSERT_EQ(grid->GetText(r, 2), u"51"_s);
        if (d.diger)
            EXPECT_EQ(otherDeskSavesLayoutField(dosya, turkce, u"AlanBaslama"_s, d.diger), u"written"_s);
        else
            ASSERT_TRUE(sinav()->exec(u"DELETE FROM OptikFormAlanlar WHERE AlanID = ?"_s, {turkce}));
        if (d.baslama)
            grid->SetText(r, 2, QString::number(d.baslama));
        // The next field's end is raised by 1 in every round. No one else touches it, so it shows
        // whether a refusal stopped the whole save or just the disputed column.
        grid->SetText(r + 1, 3, QString::number(bitis + 1));
        {
            MsgBoxScript boxes;
            // An expected text may be just a part of the message. In the round without one the
            // save has to go through without a box.
            if (d.kutu)
                boxes.expect(QString::fromUtf8(d.kutu));
            tikla(w, u"cmdKaydet"_s);
        }
        const int yeniBitis = sayi(u"SELECT AlanBitis FROM OptikFormAlanlar WHERE AlanID = ?"_s, {sonraki});
        // After the deletion the officer's 53 has no row to go to. The save must not insert one,
        // and the change to the next field is held back as well.
        if (!d.diger) {
            EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanID = ?"_s, {turkce}), 0);
            EXPECT_EQ(yeniBitis, bitis) << "nothing written";
        } else {
            EXPECT_EQ(sayi(u"SELECT AlanBaslama FROM OptikFormAlanlar WHERE AlanID = ?"_s, {turkce}),
                      d.diger);
            // The grid takes over 52 in both remaining rounds, also in the refused one, where it
            // replaces the 53 the officer had typed.
            EXPECT_EQ(grid->GetText(r, 2), QString::number(d.diger)) << "the grid shows the file's start";
            EXPECT_EQ(yeniBitis, d.kutu ? bitis : bitis + 1);
        }
        // The case leaves the layout as it found it (the deletion comes last).
        delete w;
        // After the deletion round this matches no row and still succeeds, so the field would be
        // missing for any round that followed.
        ASSERT_TRUE(
            sinav()->exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 51 WHERE AlanID = ?"_s, {turkce}));
        ASSERT_TRUE(
            sinav()->exec(u"UPDATE OptikFormAlanlar SET AlanBitis = ? WHERE AlanID = ?"_s, {bitis, sonraki}));
    }
}

TEST_F(OptikFormPencere, LinkGoesToTheExamsLayoutAndExitSetsTheGlobal)
{
    // The doubled quote is SQL's way of writing one apostrophe. Such a name would break a
    // statement that pasted it in as text.
    ASSERT_TRUE(
        sinav()->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Birinci'), (2, 'Ali''nin')"_s));
    frmOptikFormlar *w = pencere();
    auto *au = c<QComboBox>(w, u"Combo1"_s);
    // The list begins with an entry of a single space, which stands for no choice. With no link
    // stored yet, nothing is selected.
    EXPECT_EQ(ogeler(au), (QStringList{u" "_s, u"Birinci"_s, u"Ali'nin"_s}));
    EXPECT_EQ(au->currentIndex(), -1);
    secVeri(c<QComboBox>(w, u"cmbOptikForm"_s), ucuncu()); // the grid shows another layout
    // An end of 146 in row 12 confirms that the grid has moved to the other layout before the link
    // is saved.
    EXPECT_EQ(c<SpreadGrid>(w, u"sprAlanlar"_s)->GetText(12, 3), u"146"_s);
    sec(au, u"Ali'nin"_s);
    tikla(w, u"cmdKaydet"_s);
    // The link is stored with layout 1, the one the exam uses, and not with the layout shown in
    // the grid. The next check makes sure that one stayed without a link.
    EXPECT_EQ(sayi(u"SELECT SeciliAUID FROM OptikFormlar WHERE FormID = 1"_s), 2);
    EXPECT_EQ(sayi(u"SELECT IFNULL(SeciliAUID, 0) FROM OptikFormlar WHERE FormID = ?"_s, {ucuncu()}), 0);

    // Filling the list again reads the stored link, selects its form and copies its ID to the
    // global.
    w->AUFormlariComboyaDoldur();
    EXPECT_EQ(au->currentText(), u"Ali'nin"_s);
    EXPECT_EQ(gSeciliAUID, 2);

    sec(au, u" "_s);
    tikla(w, u"cmdKaydet"_s);
    EXPECT_EQ(sayi(u"SELECT SeciliAUID FROM OptikFormlar WHERE FormID = 1"_s), 2)
        << "the blank entry keeps it";
    EXPECT_EQ(gSeciliAUID, 2);
    // Leaving the window resets the global to 0, while the link stored in the database is not part
    // of this check.
    tikla(w, u"cmdCikis"_s);
    EXPECT_EQ(gSeciliAUID, 0);
}

TEST_F(OptikFormPencere, DeleteRefusesStandardLayoutsAndOriginalSettingsAsks)
{
    frmOptikFormlar *w = pencere();
    auto *liste = c<QComboBox>(w, u"cmbOptikForm"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Standart Optik formları silemezsiniz."_s);
        // The window opens on layout 1, a standard one, so this click is refused without a
        // question.
        tikla(w, u"CmdSil"_s);
        secVeri(liste, ucuncu());
        boxes.expect(u"Seçili Optik Formu silmek istediğinize emin misiniz?"_s, vb::No);
        tikla(w, u"CmdSil"_s);
        // Answering No keeps both layouts; the Yes that follows leaves one, and the list falls
        // back to layout 1.
        EXPECT_EQ(liste->count(), 2);
        boxes.expect(u"Seçili Optik Formu silmek istediğinize emin misiniz?"_s, vb::Yes);
        tikla(w, u"CmdSil"_s);
    }
    EXPECT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->currentData().toInt(), 1);

    // Changes a standard field directly in the database, so there is something to restore. Field
    // 11 is Türkçe, normally 51 to 90.
    ASSERT_TRUE(
        sinav()->exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 1, AlanBitis = 2 WHERE AlanID = 11"_s));
    const QString soru = u"Optik Form parametrelerinizi Standart ayarlarınıza getirmek üzeresiniz."_s;
    {
        MsgBoxScript boxes;
        boxes.expect(soru, vb::No);
        tikla(w, u"cmdGuncelle"_s);
        EXPECT_EQ(sayi(u"SELECT AlanBitis FROM OptikFormAlanlar WHERE AlanID = 11"_s), 2);
        EXPECT_EQ(liste->count(), 1) << "No changes nothing";
        boxes.expect(soru, vb::Yes);
        tikla(w, u"cmdGuncelle"_s);
    }
    // Resetting restores the stored columns, creates the missing layout again and refreshes the
    // grid, each checked on its own.
    EXPECT_EQ(sayi(u"SELECT AlanBitis FROM OptikFormAlanlar WHERE AlanID = 11"_s), 90);
    EXPECT_EQ(liste->count(), 2) << "the deleted third layout is made again";
    EXPECT_EQ(c<SpreadGrid>(w, u"sprAlanlar"_s)->GetText(11, 2), u"51"_s);
    delete w;
}

TEST_F(OptikFormPencere, LayoutCopyPanel)
{
    // Exam 2 has the same type as the active exam and is offered as a source. Exam 3 is of another
    // type and must be missing from the list.
    const int kaynak = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1), u"Eylül"_s);
    sinavEkle(3, SINAV_TURU_LYS, QDate(2011, 9, 2), u"LYS"_s);
    frmOptikFormlar *w = pencere();
    auto *panel = c<QGroupBox>(w, u"frameOptikFormKopyala"_s);
    auto *sinavlar = c<QComboBox>(w, u"cmbSinav"_s);
    auto *formlar = c<QComboBox>(w, u"cmbOptikFormKopya"_s);
    auto *ad = c<QLineEdit>(w, u"txtOptikFormAdi"_s);
    EXPECT_TRUE(panel->isHidden());
    tikla(w, u"cmdSinavKopyalama"_s);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(ogeler(sinavlar), (QStringList{u"01.09.2011 2 - Eylül"_s, u"01.10.2011 1 - Deneme"_s}));
    EXPECT_EQ(sinavlar->currentData().toInt(), kaynak);
    EXPECT_EQ(formlar->count(), 2);
    EXPECT_EQ(ad->text(), u"KEV 120 YGS CEVAP KAĞIDI"_s);
    EXPECT_EQ(c<QComboBox>(w, u"cmbOptikForm"_s)->count(), 2) << "the layout list stays filled";
    EXPECT_EQ(ad->maxLength(), 100) << "OptikFormlar.FormAd";

    formlar->setCurrentIndex(-1);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Kopyalanacak Optik Form seçimi yapılmadı."_s);
        tikla(w, u"cmdTamam"_s);
        EXPECT_EQ(boxes.titles(), QStringList{u"UYARI"_s});
    }
    formlar->setCurrentIndex(0);
    // With the name box emptied, the copy takes the name of its source, so the list then shows the
    // same caption twice.
    ad->clear();
    tikla(w, u"cmdTamam"_s);
    EXPECT_TRUE(panel->isHidden());
    auto *liste = c<QComboBox>(w, u"cmbOptikForm"_s);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->itemText(2), u"KEV 120 YGS CEVAP KAĞIDI"_s);
    EXPECT_EQ(liste->currentData().toInt(), 1) << "back on the exam's layout";
    // The layout's fields are copied along with it, under the new layout's ID.
    EXPECT_EQ(alanlar(liste->itemData(2).toInt()).size(), 14);

    // From the active exam into itself.
    tikla(w, u"cmdSinavKopyalama"_s);
    sinavlar->setCurrentIndex(1);
    // The active exam now offers three layouts as sources, the copy made a moment ago among them.
    EXPECT_EQ(formlar->count(), 3);
    formlar->setCurrentIndex(2);
    ad->setText(u"Kopya'nın kopyası"_s);
    tikla(w, u"cmdTamam"_s);
    EXPECT_EQ(liste->count(), 4);
    EXPECT_EQ(liste->itemText(3), u"Kopya'nın kopyası"_s);

    // The source's file went away meanwhile: refused, and no file made.
    tikla(w, u"cmdSinavKopyalama"_s);
    // Removing the file after the exam was chosen leaves the panel with a source that no longer
    // exists, so the copy has to check again at the click.
    const QString dosya = KorvenModule::SinavMDBYolu(kaynak, 2011);
    ASSERT_TRUE(QFile::remove(dosya));
    {
        MsgBoxScript boxes;
        boxes.expect(u"Seçilen sınavın veritabanı bulunamadı."_s);
        tikla(w, u"cmdTamam"_s);
    }
    // Opening a missing SQLite file normally creates an empty one, which would then pass for an
    // exam. The file must therefore still be missing after the refusal.
    EXPECT_FALSE(QFile::exists(dosya));
    EXPECT_EQ(liste->count(), 4);
    // Chosen again, it lists nothing; "Tamam" says why.
    sinavlar->setCurrentIndex(1);
    // Going to the other entry and back is needed because choosing the current index again would
    // not signal a change.
    sinavlar->setCurrentIndex(0);
    EXPECT_EQ(formlar->count(), 0);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Seçilen sınavın veritabanı bulunamadı."_s);
        // Nothing can be selected in the empty layout list, yet the message names the missing
        // database and not the missing selection.
        tikla(w, u"cmdTamam"_s);
    }
    EXPECT_FALSE(QFile::exists(dosya));
    delete w;
}

TEST_F(OptikFormPencere, AFailedCopyWritesNothingAndGoesOn)
{
    // The target refuses the field rows: the layout row written before them goes too.
    ASSERT_TRUE(sinav()->exec(u"CREATE TRIGGER engel BEFORE INSERT ON OptikFormAlanlar "
                              u"BEGIN SELECT RAISE(ABORT, 'engellendi'); END"_s));
    // Taken before the copy, to show afterwards that the layout row did not stay behind without
    // its fields.
    const int formlar = sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s);
    frmOptikFormlar *w = pencere();
    tikla(w, u"cmdSinavKopyalama"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(QString(), vb::OK);
        tikla(w, u"cmdTamam"_s);
        // ASSERT stops the case here if no box came up, because first() below needs at least one
        // text.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
        EXPECT_FALSE(boxes.texts().first().contains(u"INSERT"_s)) << "no SQL for the user";
    }
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormlar"_s), formlar);
    EXPECT_FALSE(c<QGroupBox>(w, u"frameOptikFormKopyala"_s)->isHidden())
        << "the panel stays for another try";
    delete w;
}

TEST_F(OptikFormPencere, OpenEndedCopyPanel)
{
    const int kaynak = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    {
        auto k = sinav(kaynak);
        // The source exam is given both open-ended tables, the one for forms and the one for
        // questions, before rows are put into them.
        ASSERT_TRUE(KorvenModule::TabloOlustur(*k, u"FormlarAU"_s));
        ASSERT_TRUE(KorvenModule::TabloOlustur(*k, u"AcikUcluSorular"_s));
        ASSERT_TRUE(
            k->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (5, 'Form A'), (9, 'Form B')"_s));
        // The question belongs to form 9, so it can be followed to whatever ID Form B gets in the
        // active exam.
        ASSERT_TRUE(
            k->exec(u"INSERT INTO AcikUcluSorular (DersID, TestID, FormID, DersAd, AlanBaslama, AlanBitis) "
                    u"VALUES (1, 1, 9, 'Türkçe', 10, 20)"_s));
    }
    // Form A exists in the active exam too and takes ID 1 there, which sets up both the name clash
    // and the renumbering below.
    ASSERT_TRUE(sinav()->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Form A')"_s));
    frmOptikFormlar *w = pencere();
    tikla(w, u"Command2"_s);
    auto *panel = c<QGroupBox>(w, u"Frame2"_s);
    EXPECT_FALSE(panel->isHidden());
    auto *grid = c<SpreadGrid>(w, u"vaSpread1"_s);
    ASSERT_EQ(grid->MaxRows(), 2);
    EXPECT_EQ(sutun(grid, 2), (QStringList{u"Form A"_s, u"Form B"_s}));
    // Column 2 shows the source's name and column 4 the name for the copy, filled with the same
    // text and limited to 50 characters.
    EXPECT_EQ(sutun(grid, 4), (QStringList{u"Form A"_s, u"Form B"_s}));
    EXPECT_FALSE(grid->IsChecked(1, 1));
    EXPECT_FALSE(grid->IsChecked(2, 1));
    EXPECT_EQ(grid->sheet()->GetMaxLength(1, 4), 50) << "FormlarAU.FormAdi";
    {
        MsgBoxScript boxes;
        boxes.expect(u"Kopyalanacak Optik Form seçimi yapılmadı."_s);
        tikla(w, u"Command4"_s);
    }
    // One click on this box ticks every row of the grid.
    c<QCheckBox>(w, u"Check1"_s)->click();
    EXPECT_TRUE(grid->IsChecked(1, 1) && grid->IsChecked(2, 1));
    {
        MsgBoxScript boxes;
        // A name already in use skips that form alone: Form B is still copied and the panel
        // closes.
        boxes.expect(u"Form A isimli açık uçlu optik form zaten var."_s);
        tikla(w, u"Command4"_s);
    }
    EXPECT_TRUE(panel->isHidden());
    // Form B gets the next free number in the active exam, 2, and not its old 9. Its question has
    // to move to the new number with it, or it would belong to no form.
    EXPECT_EQ(sayi(u"SELECT FormID FROM FormlarAU WHERE FormAdi = 'Form B'"_s), 2);
    EXPECT_EQ(sayi(u"SELECT AlanBitis FROM AcikUcluSorular WHERE FormID = 2"_s), 20);
    EXPECT_GE(c<QComboBox>(w, u"Combo1"_s)->findText(u"Form B"_s), 0);
    delete w;
}

// Changed fields are asked about when another exam becomes active: No keeps them on the screen,
// never saved into the exam active now, and the exit asks whether to leave them.
TEST_F(OptikFormPencere, AnotherExamAsksAboutChangedFieldsAndNeverSavesThemThere)
{
    const int ikinci = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    // A guarded pointer, because the window may delete itself during the case and the last checks
    // ask whether it did.
    QPointer<frmOptikFormlar> w = pencere();
    w->show();
    auto *g = c<SpreadGrid>(w, u"sprAlanlar"_s);
    ASSERT_GE(g->MaxRows(), 1);
    g->SetText(1, 3, u"77"_s);
    // The signal is sent by hand after SetText, as it would follow typing, so that the window
    // notes the change.
    emit g->Change(1, 3);
    MsgBoxScript kutular;
    kutular.expect(u"Pencere değişiklikler kaydedilmeden kapatılsın mı?"_s, vb::No);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    ASSERT_TRUE(w);
    EXPECT_EQ(g->GetText(1, 3), u"77"_s);
    // The fields on screen belong to the exam that was active before, so saving is refused with a
    // message and does not write them into the new one.
    kutular.expect(u"etkin sınava yazılamaz"_s);
    tikla(w, u"cmdKaydet"_s);
    kutular.expect(u"Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s, vb::No);
    tikla(w, u"cmdCikis"_s);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    kutular.expect(u"Değişiklikleri kaydetmeden çıkmak istiyor musunuz?"_s, vb::Yes);
    tikla(w, u"cmdCikis"_s);
    // Closing only schedules the deletion. This delivers the pending delete event, so that the
    // guarded pointer can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_FALSE(kutular.pending());
    // The value 77 marks the edit; it must be in neither exam's file. The loop variable hides the
    // fixture's sinav() function inside the loop.
    for (int sinav : {m_sinavID, ikinci})
        EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanBitis = 77"_s, {}, sinav), 0);
}

// Runs the same case once for each answer. The parameter carries the button pressed and whether
// the exam changes as a result.
class OptikFormSinavDegisimi : public OptikFormPencere, public testing::WithParamInterface<DegisimCevabi>
{
};

// Another exam chosen in the exam chooser: changed fields are asked about first, while their exam
// is still the active one. Yes stores them there, No leaves them, Cancel keeps exam and fields.
TEST_P(OptikFormSinavDegisimi, TheExamChooserAsksFirstWhetherTheFieldsAreSavedIntoTheirExam)
{
    const DegisimCevabi d = GetParam();
    const int ikinci = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    QPointer<frmOptikFormlar> w = pencere();
    w->show();
    auto *g = c<SpreadGrid>(w, u"sprAlanlar"_s);
    ASSERT_GE(g->MaxRows(), 1);
    g->SetText(1, 3, u"77"_s);
    emit g->Change(1, 3);
    MsgBoxScript kutular;
    kutular.expect(degisimSorusu(u"Optik Form Ayarları"_s), d.cevap);
    // The chooser reports whether the switch took place. The question is answered inside this
    // call, before it returns.
    EXPECT_EQ(sinavSecimindenSec(ikinci), d.degisir);
    EXPECT_FALSE(kutular.pending());
    // One box in all: once the chooser has asked, making the other exam active must not bring a
    // second question.
    EXPECT_EQ(kutular.count(), 1) << kutular.texts().join(u'\n').toStdString();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gSinavID, d.degisir ? ikinci : m_sinavID);
    EXPECT_EQ(w->yukluSinavID(), gSinavID);
    // The edit stays on the grid exactly when the switch was cancelled; otherwise the window has
    // loaded the new exam over it.
    EXPECT_EQ(g->GetText(1, 3) == u"77"_s, !d.degisir);
    // Only Yes writes the edit, and into the exam it was made in. The check after it shows that
    // the new exam did not receive it.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanBitis = 77"_s, {}, m_sinavID),
              d.cevap == vb::Yes ? 1 : 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanBitis = 77"_s, {}, ikinci), 0);
}

INSTANTIATE_TEST_SUITE_P(Cevaplar, OptikFormSinavDegisimi, testing::ValuesIn(kDegisimCevaplari),
                         degisimCevabiAdi);

// Without changes the window simply shows the exam active now; with changes Yes closes it.
TEST_F(OptikFormPencere, AnotherExamReloadsWithoutChangesAndClosesOnYes)
{
    const int ikinci = sinavEkle(2, SINAV_TURU_YGS, QDate(2011, 9, 1));
    const int ucuncu = sinavEkle(3, SINAV_TURU_YGS, QDate(2011, 9, 2));
    QPointer<frmOptikFormlar> w = pencere();
    MsgBoxScript kutular;
    // No box is expected here, and the count below confirms that an unchanged window switches
    // without asking.
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ikinci));
    EXPECT_EQ(w->yukluSinavID(), ikinci);
    EXPECT_EQ(kutular.count(), 0);
    auto *g = c<SpreadGrid>(w, u"sprAlanlar"_s);
    g->SetText(1, 3, u"77"_s);
    emit g->Change(1, 3);
    kutular.expect(u"kapatılsın mı?"_s, vb::Yes);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(ucuncu));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
}

// The window reads the exam's open-ended forms again when it is activated. Activated while a run
// works on the exam (a click on it during an import or a scoring: refused as input, but the
// window is activated), it leaves the exam to the run and reads it once the run has ended, once
// however often it was activated meanwhile.
TEST_F(OptikFormPencere, ActivatedWhileARunWorksItReadsTheExamOnceTheRunHasEnded)
{
    // One way for a run to be busy. The function is handed the activation as a callback and has to
    // call it three times before it returns.
    struct Durum
    {
        const char *ad;
        // The run; `etkinlestir` comes where the window system would activate the window.
        std::function<void(const std::function<void()> &)> calistir;
    };
    const Durum durumlar[] = {
        {"inside the run's turns",
         [](const std::function<void()> &etkinlestir) {
             // The timer of 0 ms queues the activation, and the whole turn right after it
             // processes events, so the activation falls inside the run's own turn.
             for (int i = 0; i < 3; ++i) {
                 QTimer::singleShot(0, etkinlestir);
                 RunPacing::wholeTurn();
             }
         }},
        {"at a question the run puts between its turns",
         [](const std::function<void()> &etkinlestir) {
             // Stands for the run until the lambda returns, so the activations and the event
             // processing in the loop all happen while it is alive.
             const RunPacing::RunCalls run;
             for (int i = 0; i < 3; ++i) {
                 etkinlestir();
                 QCoreApplication::processEvents(); // the question box's own event loop
             }
         }},
    };
    // A second window is needed to take the activation away, since activating a window that is
    // already active changes nothing.
    QWidget baska;
    baska.show();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The second round starts with an empty table as well; otherwise form 1 could not be
        // inserted afresh and the new name would be in the list from the start.
        ASSERT_TRUE(sinav()->exec(u"DELETE FROM FormlarAU"_s));
        frmOptikFormlar *w = pencere();
        w->show();
        auto *au = c<QComboBox>(w, u"Combo1"_s);
        // Counts readings through the rows removed from the list. The connection is made after the
        // window is shown, so filling it on opening is not counted.
        int okuma = 0;
        // Each reading empties the list first.
        QObject::connect(au->model(), &QAbstractItemModel::rowsRemoved, w, [&] { ++okuma; });
        // What the run writes into the exam.
        ASSERT_TRUE(sinav()->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Yeni')"_s));
        // Counts the activations that really took effect. Without it, no readings might only mean
        // that the window was not activated.
        int etkin = 0;
        d.calistir([&] {
            QApplication::setActiveWindow(&baska);
            QApplication::setActiveWindow(w);
            etkin += w->isActiveWindow() ? 1 : 0;
            EXPECT_LT(au->findText(u"Yeni"_s), 0) << "the exam was read inside the run";
        });
        EXPECT_EQ(etkin, 3);
        EXPECT_EQ(okuma, 0);

        // The postponed reading comes through the event loop, so it needs this turn after the run
        // has ended. Three activations then lead to one reading.
        QCoreApplication::processEvents();
        EXPECT_EQ(okuma, 1);
        EXPECT_GE(au->findText(u"Yeni"_s), 0);
        delete w;
    }
}

TEST_F(OptikFormPencere, FollowsTheActiveExamAndOpensTheOpenEndedDialogByName)
{
    const int lys = sinavEkle(2, SINAV_TURU_LYS, QDate(2011, 9, 1));
    frmOptikFormlar *w = pencere();
    // The copy panel is opened before the exam changes, to show that the switch closes it.
    tikla(w, u"cmdSinavKopyalama"_s);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    EXPECT_EQ(w->yukluSinavID(), lys);
    auto *liste = c<QComboBox>(w, u"cmbOptikForm"_s);
    // Layout 2 belongs to the LYS type and layout 1 to the former exam's type, so the list has
    // been replaced and not added to.
    EXPECT_GE(liste->findData(2), 0) << "the LYS layouts";
    EXPECT_LT(liste->findData(1), 0);
    EXPECT_TRUE(c<QGroupBox>(w, u"frameOptikFormKopyala"_s)->isHidden());

    // The open-ended form dialog is found by its name and opened modally with its adding flag.
    Forms::add(u"frmOptikFormAUEkle"_s, [](QWidget *owner) {
        auto *d = new QDialog(owner);
        // The property starts as false, so the true seen in the modal handler can only have been
        // set by the window before opening the dialog.
        d->setProperty("bYeniAlanEkleniyor", false);
        return d;
    });
    bool ekleniyor = false;
    // Plays the user: it notes the flag, adds a form to the exam and returns 1. The new name in
    // the list after the click shows that the window reads the forms again once the dialog is
    // closed.
    setModalHandler([&](QDialog *d) {
        ekleniyor = d->property("bYeniAlanEkleniyor").toBool();
        EXPECT_TRUE(sinav(lys)->exec(u"INSERT INTO FormlarAU (FormID, FormAdi) VALUES (1, 'Yeni')"_s));
        return 1;
    });
    tikla(w, u"Command1"_s);
    EXPECT_TRUE(ekleniyor);
    EXPECT_GE(c<QComboBox>(w, u"Combo1"_s)->findText(u"Yeni"_s), 0);

    // The substitute dialog is removed first. Its entry under the same name would otherwise
    // satisfy the check below, whether or not registerSheetsWindows() added the real one.
    Forms::clearRegistrations();
    registerSheetsWindows();
    EXPECT_TRUE(Forms::isRegistered(u"frmOptikFormlar"_s));
    EXPECT_TRUE(Forms::isRegistered(u"frmOptikFormAUEkle"_s));
    EXPECT_TRUE(Forms::isRegistered(u"frmCevapAnahtariAU"_s));
    delete w;
}

} // namespace
