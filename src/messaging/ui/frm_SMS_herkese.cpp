/*
 * Lets the user tick classes, then students, and send them one typed message. A change to the
 * class ticks empties spr2 and reads the students again through SinifOgrencileriGetir.
 * Command2_Click has OrtakMesajKuyrugu fill a queue from spr2, the texts and the receiver choice,
 * then passes it to SmsKuyrugunuGonder. The grids hold the ticks, while the captions of Command3
 * and Command4 hold what their next press does, so loading a list also resets its caption. Each
 * database access opens the exam in gSinavID for itself and is skipped when that gives nothing.
 */
#include "messaging/ui/frm_SMS_herkese.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/OkumaSirasi.h"
#include "core/ui/ColumnLimits.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/YazmaYetkisi.h"
#include "messaging/Module_SMSPN.h"
#include "messaging/SmsListeleri.h"
#include "messaging/ui/Frm_SendSms.h"
#include "messaging/ui/SmsMetinKutusu.h"
#include "messaging/ui/SmsPenceresi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSinir = 450;
// These captions double as state: the click handlers compare the button's text with them,
// ampersand included. The ampersand also sets the shortcut, Alt+M for the classes and Alt+T for
// the students, so the two buttons don't compete for one key.
const QString kSiniflarIsaretli = u"Tü&mü İşaretli"_s;
const QString kSiniflarIsaretsiz = u"Tü&mü İşaretsiz"_s;
const QString kOgrencilerIsaretli = u"&Tümü İşaretli"_s;
const QString kOgrencilerIsaretsiz = u"&Tümü İşaretsiz"_s;

// The two tick-all buttons read the same caption: a screen reader hears each with the list it
// ticks ("Sınıflar: Tümü İşaretli").
void isaretDugmesi(QPushButton *b, const QString &liste, const QString &baslik)
{
    b->setText(baslik);
    // The ampersand is removed from a copy, for the reader's name only; the visible text must keep
    // it for the comparisons in the click handlers.
    b->setAccessibleName(liste + u": "_s + QString(baslik).remove(u'&'));
}
} // namespace

frm_SMS_herkese::frm_SMS_herkese(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frm_SMS_herkese"_s);
    setWindowTitle(u"Toplu Mesaj Gönderimi"_s);
    resize(1000, 640);

    auto *Label2 = new QLabel(u"Sınıf Seçimi"_s, this);
    Label2->setObjectName(u"Label2"_s);
    spr1 = SmsPenceresi::SinifIzgarasi(this, u"Sube"_s);
    Command3 = new QPushButton(this);
    isaretDugmesi(Command3, u"Sınıflar"_s, kSiniflarIsaretli);
    Command3->setObjectName(u"Command3"_s);

    spr2 = new SpreadGrid(this);
    spr2->setObjectName(u"spr2"_s);
    spr2->setAccessibleName(u"Öğrenciler"_s);
    spr2->SetMaxCols(SmsListeleri::kOrtakSutunSayisi);
    spr2->SetMaxRows(0);
    const QStringList ogrenciBasliklari{u"Seç"_s,      u"Numara"_s,           u"Sınıf"_s,
                                        u"Ad Soyad"_s, u"Öğrenci Cep Tlf."_s, u"Veli Cep Tlf."_s,
                                        QString()};
    // Only the two phone columns start out editable. The tick column starts locked, and
    // spr2_DblClick flips a tick only in a row whose lock is off.
    for (int c = 1; c <= SmsListeleri::kOrtakSutunSayisi; ++c) {
        spr2->SetText(0, c, ogrenciBasliklari.at(c - 1));
        spr2->SetLock(-1, c, c != SmsListeleri::kOrtakOgrenciGsm && c != SmsListeleri::kOrtakVeliGsm);
    }
    spr2->SetCheckCell(-1, SmsListeleri::kOgrenciTik);
    spr2->SetColHidden(SmsListeleri::kOgrenciID, true);
    spr2->SetColWidth(SmsListeleri::kOgrenciTik, 4);
    spr2->SetColWidth(SmsListeleri::kOgrenciAdSoyad, 24);
    spr2->SetColWidth(SmsListeleri::kOrtakOgrenciGsm, 18);
    spr2->SetColWidth(SmsListeleri::kOrtakVeliGsm, 18);
    ColumnLimits::limit(*spr2->sheet(), -1, SmsListeleri::kOrtakOgrenciGsm, u"Ogrenciler"_s, u"CepTelefon"_s);
    ColumnLimits::limit(*spr2->sheet(), -1, SmsListeleri::kOrtakVeliGsm, u"Ogrenciler"_s,
                        u"VeliCepTelefon"_s);
    Command4 = new QPushButton(this);
    isaretDugmesi(Command4, u"Öğrenciler"_s, kOgrencilerIsaretli);
    Command4->setObjectName(u"Command4"_s);

    for (QPushButton *b : {Command3, Command4})
        b->setAutoDefault(false);

    auto *sol = new QVBoxLayout;
    sol->addWidget(Label2);
    sol->addWidget(spr1, 1);
    sol->addWidget(Command3);
    auto *sag = new QVBoxLayout;
    sag->addWidget(spr2, 1);
    sag->addWidget(Command4, 0, Qt::AlignLeft);
    auto *ust = new QHBoxLayout;
    ust->addLayout(sol, 1);
    ust->addLayout(sag, 3);

    const SmsPenceresi::AltYari alt = SmsPenceresi::AltYariyiKur(
        this, ust, {{u"Başlık"_s, u"basliktxt"_s, 48}, {u"Mesaj"_s, u"mesajtxt"_s, 0, Qt::AlignTop}},
        u"Mesaj uzunluğu max. 450  karakter olmak zorundadır."_s);
    // The boxes come back in the order of the braces above, so a box added there shifts these
    // indexes. The message box has no maximum height and can take the spare room.
    basliktxt = alt.kutular[0];
    mesajtxt = alt.kutular[1];
    say = alt.say;
    Option1 = alt.Option1;
    Option2 = alt.Option2;
    Option3 = alt.Option3;
    Option4 = alt.Option4;
    Command2 = alt.Command2;
    Command1 = alt.Command1;

    // This limit counts both boxes together: a heading of 20 characters and a message of 430
    // already stop typing. The handler below cuts by the message's length alone.
    sinir = new SmsMetinKutusu({basliktxt, mesajtxt}, mesajtxt, say, kSinir, this);
    // The message box holds at most 450 characters, also when text is pasted in.
    connect(mesajtxt, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mesajtxt->toPlainText();
        if (t.size() > kSinir) {
            // setPlainText raises textChanged again, so this handler runs a second time inside
            // itself; a pasted 500 has become 450 by then, the test fails and it ends. The cursor
            // is moved because setPlainText puts it back at the start.
            mesajtxt->setPlainText(t.left(kSinir));
            mesajtxt->moveCursor(QTextCursor::End);
        }
    });

    connect(spr1, &SpreadGrid::Click, this, &frm_SMS_herkese::spr1_Click);
    connect(spr1, &SpreadGrid::ButtonClicked, this, &frm_SMS_herkese::spr1_Isaret);
    connect(spr2, &SpreadGrid::DblClick, this, &frm_SMS_herkese::spr2_DblClick);
    connect(spr2, &SpreadGrid::Change, this, &frm_SMS_herkese::spr2_Change);
    connect(Command3, &QPushButton::clicked, this, &frm_SMS_herkese::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frm_SMS_herkese::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_SMS_herkese::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_SMS_herkese::close);
    // Another exam: its classes, no students of the one before.
    connect(&SinavBaglami::instance(), &SinavBaglami::degisti, this, [this] {
        // Rows left standing would let spr2_Change pair a student ID from the old list with the
        // exam that is open now.
        spr2->SetMaxRows(0);
        SinifGetir();
    });

    // While this is set, the spr1 handlers return at once, so a signal raised during the first
    // filling cannot start a load of students.
    m_yukleniyor = true;
    SinifGetir();
    m_yukleniyor = false;
    // Set after sinir is connected, so this text is in the count from the start and takes its
    // share of the 450.
    basliktxt->setPlainText(gKurumAd);
    // A reader finds every button before the cells of every grid, the class list's too; the rows
    // of a large exam come last.
    OkumaSirasi::sonaAl({spr1, spr2});
}

// Turns the chosen radio button into the receiver code for the queue. Option1 has no test of its
// own: it is what remains when the other three are unchecked.
int frm_SMS_herkese::AliciSekli() const
{
    if (Option4->isChecked())
        return Module_SMSPN::Herhangi;
    if (Option3->isChecked())
        return Module_SMSPN::Hepsi;
    if (Option2->isChecked())
        return Module_SMSPN::Ogrenci;
    return Module_SMSPN::Veli;
}

void frm_SMS_herkese::SinifGetir()
{
    // Emptied before the database is opened, so a failed open leaves an empty list and not the
    // classes read earlier.
    spr1->SetMaxRows(0);
    isaretDugmesi(Command3, u"Sınıflar"_s, kSiniflarIsaretli);
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    SmsListeleri::SinifGetir(*db, *spr1->sheet());
}

// Rebuilds the whole student list from the ticks in spr1 instead of adding or removing one class.
// Ticks made in spr2 are therefore lost whenever a class tick changes, and the caption goes back
// to the ticking state.
void frm_SMS_herkese::SinifOgrencileriGetir()
{
    spr2->SetMaxRows(0);
    isaretDugmesi(Command4, u"Öğrenciler"_s, kOgrencilerIsaretli);
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    SmsListeleri::OrtakOgrencileriGetir(*db, *spr1->sheet(), *spr2->sheet());
}

void frm_SMS_herkese::OgrenciIsaretKilidi(int row)
{
    // A student without a phone number cannot be ticked.
    SmsListeleri::IsaretKilidi(*spr2->sheet(), row, SmsListeleri::kOrtakOgrenciGsm,
                               SmsListeleri::kOrtakVeliGsm);
}

void frm_SMS_herkese::spr1_Click(int row, int col)
{
    if (m_yukleniyor || row < 1 || spr1->MaxRows() == 0 || col == SmsListeleri::kSinifTik)
        return; // a click on the tick box itself arrives as ButtonClicked
    // A click anywhere else in the row works as its tick: "1" becomes "0", and anything else, an
    // empty cell too, becomes "1".
    spr1->SetText(row, SmsListeleri::kSinifTik,
                  spr1->GetText(row, SmsListeleri::kSinifTik) == u"1" ? u"0"_s : u"1"_s);
    SinifOgrencileriGetir();
}

void frm_SMS_herkese::spr1_Isaret(int row, int col, int)
{
    if (m_yukleniyor || row < 1 || col != SmsListeleri::kSinifTik)
        return;
    SinifOgrencileriGetir();
}

void frm_SMS_herkese::spr2_DblClick(int row, int col)
{
    if (m_yukleniyor || row < 1 || spr2->MaxRows() == 0 || col == SmsListeleri::kOgrenciTik)
        return;
    // A student with a phone number: his tick is not locked (SmsListeleri::IsaretKilidi).
    if (!spr2->sheet()->GetLock(row, SmsListeleri::kOgrenciTik))
        spr2->SetText(row, SmsListeleri::kOgrenciTik,
                      spr2->GetText(row, SmsListeleri::kOgrenciTik) == u"1" ? u"0"_s : u"1"_s);
}

// Stores an edited phone number as soon as its cell changes; there is no separate save step.
// Changes in other columns, the tick's included, are ignored.
void frm_SMS_herkese::spr2_Change(int row, int col)
{
    if (row < 1 || (col != SmsListeleri::kOrtakOgrenciGsm && col != SmsListeleri::kOrtakVeliGsm))
        return;
    if (!YazmaYetkisiVar(this))
        return;
    const std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(gSinavID);
    // The student is found by the ID in the hidden column, not by the row number, and the flag
    // tells the parent's number from the student's own.
    if (db)
        SmsListeleri::NumaraKaydet(*db, long(Val(spr2->GetText(row, SmsListeleri::kOgrenciID))),
                                   col == SmsListeleri::kOrtakVeliGsm, spr2->GetText(row, col));
    // The edit may have added the row's first number or removed its last, so whether the student
    // can be ticked is worked out again. This goes by the grid and runs even if no database was
    // opened.
    OgrenciIsaretKilidi(row);
}

void frm_SMS_herkese::Command3_Click()
{
    QString deger;
    // The caption tells the direction and must be read before it is changed. On the first press it
    // equals kSiniflarIsaretli, so the classes get "1" and the caption turns to
    // kSiniflarIsaretsiz; the next press writes "0".
    if (Command3->text() != kSiniflarIsaretli) {
        isaretDugmesi(Command3, u"Sınıflar"_s, kSiniflarIsaretli);
        deger = u"0"_s;
    } else {
        deger = u"1"_s;
        isaretDugmesi(Command3, u"Sınıflar"_s, kSiniflarIsaretsiz);
    }
    // Row -1 addresses the whole column, so all classes are set before the single load of students
    // below.
    spr1->SetText(-1, SmsListeleri::kSinifTik, deger);
    SinifOgrencileriGetir();
}

void frm_SMS_herkese::Command4_Click()
{
    // Kept in a variable because the next line replaces the caption it is read from.
    const bool isaretle = Command4->text() == kOgrencilerIsaretli;
    isaretDugmesi(Command4, u"Öğrenciler"_s, isaretle ? kOgrencilerIsaretsiz : kOgrencilerIsaretli);
    SmsListeleri::TumunuIsaretle(*spr2->sheet(), isaretle, SmsListeleri::kOrtakOgrenciGsm,
                                 SmsListeleri::kOrtakVeliGsm);
}

void frm_SMS_herkese::Command2_Click()
{
    // This has to come before the queue is built, since the queue is filled from the grid's cells.
    spr2->SetEditMode(false); // a number being typed counts
    const std::unique_ptr<SpreadModel> kuyruk = Module_SMSPN::YeniKuyruk();
    SmsListeleri::OrtakMesajKuyrugu(*spr2->sheet(), AliciSekli(), basliktxt->toPlainText(),
                                    mesajtxt->toPlainText(), *kuyruk);
    // The queue is only lent to this call and is freed when the method returns. Unlike the
    // exam-result window, no check is passed along: the text is typed here and holds no results
    // that could go old.
    SmsKuyrugunuGonder(*kuyruk, 5, u"DO"_s, this);
}
