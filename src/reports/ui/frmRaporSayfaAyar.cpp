/*
 * Edits the four page margins of one report, stores them and runs the report again with them.
 * Opening the dialog loads the margins into the boxes and keeps a copy in the m_open fields. The
 * show and save buttons take the same store-and-restart path; the exit button closes without a
 * restart and may write the copy back. The report is borrowed: it is used on loading, storing and
 * restarting, so it must stay valid until the dialog is done with it.
 */
#include "reports/ui/frmRaporSayfaAyar.h"

#include "core/Format.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/YazmaYetkisi.h"
#include "reportengine/Report.h"
#include "reports/mdlReportModule.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

frmRaporSayfaAyar::frmRaporSayfaAyar(Report *report, QWidget *parent)
    : QDialog(parent)
    , arRapor(report)
{
    setObjectName(QStringLiteral("frmRaporSayfaAyar"));
    setWindowTitle(QStringLiteral("Sayfa Ayarı"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    auto box = [&](const char *name, const QString &label, int row) {
        auto *edit = new QLineEdit(Frame1);
        edit->setObjectName(QString::fromLatin1(name));
        // Only digits, "," and "." can be typed.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,.]*")), edit));
        // Sends the focus and key events of the box through eventFilter first, which handles the
        // movement between boxes.
        edit->installEventFilter(this);
        auto *l = new QLabel(label, Frame1);
        l->setBuddy(edit);
        grid->addWidget(l, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    txtLeft = box("txtLeft", QStringLiteral("Sol Boşluk"), 0);
    txtRight = box("txtRight", QStringLiteral("Sağ Boşluk"), 1);
    txtTop = box("txtTop", QStringLiteral("Üst Boşluk"), 2);
    txtBottom = box("txtBottom", QStringLiteral("Alt Boşluk"), 3);

    CmdGoster = new QPushButton(QStringLiteral("&Göster"), this);
    CmdGoster->setObjectName(QStringLiteral("CmdGoster"));
    cmdKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    cmdKaydet->setObjectName(QStringLiteral("cmdKaydet"));
    cmdCikis = new QPushButton(QStringLiteral("Çı&kış"), this);
    cmdCikis->setObjectName(QStringLiteral("cmdCikis"));
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them and
    // store margins by accident.
    for (QPushButton *b : {CmdGoster, cmdKaydet, cmdCikis})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CmdGoster);
    buttons->addWidget(cmdKaydet);
    buttons->addWidget(cmdCikis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    connect(CmdGoster, &QPushButton::clicked, this, &frmRaporSayfaAyar::CmdGoster_Click);
    connect(cmdKaydet, &QPushButton::clicked, this, &frmRaporSayfaAyar::cmdKaydet_Click);
    connect(cmdCikis, &QPushButton::clicked, this, &frmRaporSayfaAyar::cmdCikis_Click);

    Form_Load();
}

void frmRaporSayfaAyar::Form_Load()
{
    adjustSize();
    KorvenModule::FormuOrtala(this);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The order here is left, top, right, bottom, as in AyarKaydet, while the boxes stand as left,
    // right, top, bottom. All four are plain ints, so a swap would compile unnoticed.
    mdlReportModule::RaporAyarYukle(*arRapor, left, top, right, bottom);
    txtLeft->setText(QString::number(left));
    txtTop->setText(QString::number(top));
    txtRight->setText(QString::number(right));
    txtBottom->setText(QString::number(bottom));
    m_openLeft = left;
    m_openTop = top;
    m_openRight = right;
    m_openBottom = bottom;
}

bool frmRaporSayfaAyar::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::FocusIn) {
        // Selecting is put off until the current event is done: a mouse click gives focus first
        // and then places the cursor, which would drop a selection made at once. With the box as
        // context, the timer dies with it.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            focusNextChild();
            // Answering true swallows the key, so Enter moves to the next box and does not reach
            // the dialog's own Enter handling.
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both storing and the exit check read the boxes through here, so they agree on what counts as 0.
// An empty box gives 0, "6.5" gives 6, "7.5" gives 8 and "40000" gives 32767.
int frmRaporSayfaAyar::boxValue(const QLineEdit *box) const
{
    // The leading number of the text ("7,5" reads 7, "7.5" reads 7.5), halves to even. A run of
    // digits too long for a whole-number margin is held at the largest one instead of
    // overflowing into a meaningless stored value.
    return CInt(qBound(-32768.0, Val(box->text()), 32767.0));
}

void frmRaporSayfaAyar::storeAndRestart()
{
    // The margins are stored for every later run of the report: only with the right of the
    // window that shows it.
    if (!YazmaYetkisiVar(this))
        return;
    mdlReportModule::AyarKaydet(*arRapor, boxValue(txtLeft), boxValue(txtTop), boxValue(txtRight),
                                boxValue(txtBottom));
    // The dialog is closed before the restart, so it no longer covers the report while that runs.
    // A refused right returns earlier and leaves the dialog open with its boxes as typed.
    done(QDialog::Accepted);
    arRapor->restart();
}

void frmRaporSayfaAyar::CmdGoster_Click()
{
    storeAndRestart();
}

void frmRaporSayfaAyar::cmdKaydet_Click()
{
    storeAndRestart();
}

// Typed values are dropped here unless all four boxes read 0; a single non-zero box skips the
// write. The write right is asked last, so an ordinary exit does not ask for it.
void frmRaporSayfaAyar::cmdCikis_Click()
{
    // Cleared boxes put back the margins the dialog opened with; refused, the dialog still closes.
    if (boxValue(txtLeft) == 0 && boxValue(txtTop) == 0 && boxValue(txtRight) == 0 && boxValue(txtBottom) == 0
        && YazmaYetkisiVar(this))
        mdlReportModule::AyarKaydet(*arRapor, m_openLeft, m_openTop, m_openRight, m_openBottom);
    done(QDialog::Rejected);
}
