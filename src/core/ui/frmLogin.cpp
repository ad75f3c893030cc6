/*
 * Asks for a user name and password and accepts only when Giris::KullaniciDogrula returns a name,
 * which is kept in gKullaniciAdi. eventFilter leads Enter from the name to the password to the
 * Tamam button, whose click runs the check. Button, Escape and close box all give up through
 * cmdIptal_Click, which calls ProgramEnd. m_bitti marks a dialog that has its outcome, so that its
 * own closing is not taken for a cancel.
 */
#include "core/ui/frmLogin.h"

#include "core/Giris.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/ui/KorvenModuleUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dialog's picture: a padlock on a blue disc, drawn so that it is sharp at any size.
QPixmap kilitResmi(int boy)
{
    const qreal oran = qApp->devicePixelRatio();
    // Sized in device pixels but painted in logical ones: boy 60 at a ratio of 1.5 gives 90 x 90
    // pixels, while the drawing below still runs from 0 to 60.
    QPixmap resim(QSize(boy, boy) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, boy, boy);
    zemin.setColorAt(0, QColor(0x2d, 0x6a, 0xa6));
    zemin.setColorAt(1, QColor(0x14, 0x36, 0x5e));
    p.setPen(Qt::NoPen);
    p.setBrush(zemin);
    p.drawEllipse(QRectF(1, 1, boy - 2, boy - 2));

    const qreal b = boy;
    QPen kalem(Qt::white, b * 0.07);
    kalem.setCapStyle(Qt::FlatCap);
    p.setPen(kalem);
    p.setBrush(Qt::NoBrush);
    const QRectF halka(b * 0.35, b * 0.2, b * 0.3, b * 0.32);
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock, so this is the
    // upper half of the ring. It ends at half the rectangle's height, 0.2 + 0.16 = 0.36 of the
    // size, and the two lines lengthen it down to 0.46.
    p.drawArc(halka, 0, 180 * 16);
    p.drawLine(QPointF(halka.left(), halka.center().y()), QPointF(halka.left(), b * 0.46));
    p.drawLine(QPointF(halka.right(), halka.center().y()), QPointF(halka.right(), b * 0.46));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd3, 0x4d));
    // Painted after the lines and starting above their ends, so no gap shows: for 60 the body
    // begins at 26.4 and the lines end at 27.6.
    p.drawRoundedRect(QRectF(b * 0.27, b * 0.44, b * 0.46, b * 0.34), b * 0.05, b * 0.05);
    p.setBrush(QColor(0x14, 0x36, 0x5e));
    p.drawEllipse(QPointF(b * 0.5, b * 0.57), b * 0.045, b * 0.045);
    p.drawRect(QRectF(b * 0.485, b * 0.58, b * 0.03, b * 0.1));
    return resim;
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    KorvenModule::AcikZemin(this);

    lblBaslik = new QLabel(QStringLiteral("Kullanıcı Girişi"), this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setStyleSheet(QStringLiteral("color: #14365e; font: bold 14pt;"));

    auto *lblUserName = new QLabel(QStringLiteral("Kullanıcı Adı :"), this);
    lblUserName->setObjectName(QStringLiteral("lblUserName"));
    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    auto *lblPassword = new QLabel(QStringLiteral("Kullanıcı Şifresi :"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The labels stand beside the boxes but are not tied to them: a screen reader hears these.
    txtUserName->setAccessibleName(QStringLiteral("Kullanıcı Adı"));
    txtPassword->setAccessibleName(QStringLiteral("Kullanıcı Şifresi"));

    cmdTamam = new QPushButton(QStringLiteral("Tamam"), this);
    cmdTamam->setObjectName(QStringLiteral("cmdTamam"));
    // With autoDefault off on both buttons, Enter in a box cannot press one through the dialog;
    // eventFilter gives Enter its meaning.
    cmdTamam->setAutoDefault(false);
    cmdIptal = new QPushButton(QStringLiteral("İptal"), this);
    cmdIptal->setObjectName(QStringLiteral("cmdIptal"));
    cmdIptal->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(lblUserName, txtUserName);
    form->addRow(lblPassword, txtPassword);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(cmdTamam);
    dugmeler->addWidget(cmdIptal);
    auto *imgBackGround = new QLabel(this);
    imgBackGround->setObjectName(QStringLiteral("imgBackGround"));
    imgBackGround->setPixmap(kilitResmi(60));
    imgBackGround->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imgBackGround->setContentsMargins(0, 4, 12, 0);

    auto *sag = new QVBoxLayout;
    sag->addWidget(lblBaslik);
    sag->addSpacing(8);
    sag->addLayout(form);
    sag->addSpacing(8);
    sag->addLayout(dugmeler);
    auto *v = new QHBoxLayout(this);
    v->setContentsMargins(20, 18, 24, 18);
    v->addWidget(imgBackGround);
    v->addLayout(sag, 1);
    txtUserName->setMinimumWidth(220);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdTamam);
    setTabOrder(cmdTamam, cmdIptal);
    txtUserName->installEventFilter(this);
    txtPassword->installEventFilter(this);
    cmdTamam->installEventFilter(this);
    connect(cmdTamam, &QPushButton::clicked, this, &frmLogin::cmdTamam_Click);
    connect(cmdIptal, &QPushButton::clicked, this, &frmLogin::cmdIptal_Click);
    adjustSize();
    // Fixed only now, since the size hint is worked out from the finished layout and the minimum
    // width above.
    setFixedSize(sizeHint());
    txtUserName->setFocus();
}

frmLogin::~frmLogin() = default;

void frmLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    KorvenModule::FormuOrtala(this);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmdTamam && event->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent *>(event)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            cmdTamam->click();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *kutu = qobject_cast<QLineEdit *>(watched);
    // Selects at the event loop's next turn: a mouse press that brought the focus is handled after
    // FocusIn and would clear a selection made here. With kutu as context the call is dropped if
    // the box is gone by then.
    if (kutu && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, kutu, &QLineEdit::selectAll);
    if (!kutu || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *tus = static_cast<QKeyEvent *>(event);
    QWidget *sonraki = kutu == txtUserName ? static_cast<QWidget *>(txtPassword) : cmdTamam;
    if (tus->key() == Qt::Key_B && tus->modifiers() == Qt::ControlModifier) {
        kutu->setText(gGirisSozcugu);
        sonraki->setFocus();
        return true;
    }
    if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
        // Enter moves on only from a box that holds more than blanks, but is swallowed either way,
        // so the dialog does not see it. In the password box it only moves to Tamam; a second
        // Enter there logs in.
        if (!kutu->text().trimmed().isEmpty())
            sonraki->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::cmdTamam_Click()
{
    const QString ad = txtUserName->text().trimmed();
    const QString sifre = txtPassword->text().trimmed();
    // An empty name means refusal, so without a database the login fails just as with a wrong
    // password.
    const QString kullanici =
        gAnaVeritabani ? Giris::KullaniciDogrula(*gAnaVeritabani, ad, sifre) : QString();
    if (kullanici.isEmpty()) {
        MsgBox(
            QStringLiteral("Yanlış kullanıcı girişi. Lütfen Kullanıcı adınızı ve şifrenizi doğru girdiğinize "
                           "emin olun!"),
            vb::Critical | vb::OKOnly);
        txtUserName->setFocus();
        return;
    }
    gKullaniciAdi = kullanici;
    // Set before accept(), so that a close event sent while the dialog finishes does not run the
    // cancel path after a good login.
    m_bitti = true;
    accept();
}

void frmLogin::cmdIptal_Click()
{
    m_bitti = true;
    ProgramEnd();
    // The base class is named outright: the override of reject() calls this method, and a plain
    // call would recurse without end.
    QDialog::reject();
}

void frmLogin::reject()
{
    cmdIptal_Click();
}

void frmLogin::closeEvent(QCloseEvent *event)
{
    if (!m_bitti)
        cmdIptal_Click();
    event->accept();
}
