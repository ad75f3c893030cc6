#include "core/ui/frmSplash.h"

#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenStartup.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"
#include "core/RunPacing.h"
#include "core/ui/AnaForm.h"
#include "core/ui/KorvenModuleUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The program's emblem: an answer sheet's filled bubble on a ringed disc, drawn so that it is
// sharp at any size.
QPixmap logoResmi(int boy)
{
    const qreal oran = qApp->devicePixelRatio();
    QPixmap resim(QSize(boy, boy) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal b = boy;
    p.setPen(QPen(QColor(0xff, 0xd3, 0x4d), b * 0.06));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(b * 0.05, b * 0.05, b * 0.9, b * 0.9));
    // Three rows of bubbles, one filled in each, as on an optical answer sheet.
    const QColor mavi(0x14, 0x36, 0x5e);
    const int dolu[3] = {1, 3, 0};
    for (int satir = 0; satir < 3; ++satir) {
        for (int sutun = 0; sutun < 4; ++sutun) {
            const QPointF merkez(b * (0.29 + 0.14 * sutun), b * (0.36 + 0.14 * satir));
            p.setPen(QPen(mavi, b * 0.02));
            p.setBrush(sutun == dolu[satir] ? QBrush(mavi) : QBrush(Qt::NoBrush));
            p.drawEllipse(merkez, b * 0.045, b * 0.045);
        }
    }
    return resim;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#frmSplash { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                 "stop:0 #14365e, stop:1 #2d6aa6); border: 2px solid #ffd34d; }"));
    auto *imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(logoResmi(72));
    imgLogo->setAlignment(Qt::AlignCenter);
    auto *ad = new QLabel(QStringLiteral("Zenta KORVEN Test Programı"), this);
    ad->setObjectName(QStringLiteral("lblProgram"));
    ad->setAlignment(Qt::AlignCenter);
    ad->setStyleSheet(QStringLiteral("color: white; font: bold 18pt 'Arial';"));
    auto *surum = new QLabel(AnaForm::versionText(), this);
    surum->setObjectName(QStringLiteral("lblVersiyon"));
    surum->setAlignment(Qt::AlignCenter);
    surum->setStyleSheet(QStringLiteral("color: #cfe3ff; font: 10pt 'Arial';"));
    auto *bilgi = new QLabel(QStringLiteral("Program yükleniyor, lütfen bekleyiniz..."), this);
    bilgi->setObjectName(QStringLiteral("lblBilgi"));
    bilgi->setAlignment(Qt::AlignCenter);
    bilgi->setStyleSheet(QStringLiteral("color: #ffe08a; font: 9pt 'Arial';"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(40, 30, 40, 30);
    v->addWidget(imgLogo);
    v->addWidget(ad);
    v->addWidget(surum);
    v->addSpacing(16);
    v->addWidget(bilgi);
    setFixedSize(460, 260);
}

frmSplash::~frmSplash() = default;

bool frmSplash::baskaBilgisayarinKilidiniDevral(KorvenModule::ProgramKilidi &kilit)
{
    // A lock written by another computer cannot be checked from here: the copy there may run,
    // or the lock may be left over (the computer was switched off, the folder copied). Only
    // the user can tell, so he is asked instead of the program vanishing without a word.
    const QString bilgisayar = kilit.baskaBilgisayar();
    if (bilgisayar.isEmpty())
        return false;
    // A lock that names this computer is no other computer's as far as the user can see: it was
    // left by a copy that no longer runs here, or written by a computer of the same name.
    const QString soru =
        kilit.buBilgisayarinAdiyla()
            ? QStringLiteral("Program klasöründe bu bilgisayarın adını (") + bilgisayar
                  + QStringLiteral(") taşıyan bir kilit var:\r\n") + QDir::toNativeSeparators(gProgramYolu)
                  + QStringLiteral(
                      "\r\n\r\nKilit, bu bilgisayarda artık çalışmayan bir program kopyasından "
                      "ya da aynı adı taşıyan başka bir bilgisayardan kalmış. Aynı adlı başka bir "
                      "bilgisayarda program açıksa iki bilgisayar aynı anda çalışır ve bilgiler "
                      "bozulabilir; böyle bir bilgisayar yoksa ya da orada program kapalıysa kilit "
                      "devralınabilir.\r\n\r\nKilit devralınsın mı?")
            : QStringLiteral("Program klasörü başka bir bilgisayarda (") + bilgisayar
                  + QStringLiteral(") açık görünüyor:\r\n") + QDir::toNativeSeparators(gProgramYolu)
                  + QStringLiteral("\r\n\r\nİki bilgisayar aynı anda çalışırsa bilgiler bozulabilir. O "
                                   "bilgisayarda program kapalıysa kilit devralınabilir.\r\n\r\n"
                                   "Kilit devralınsın mı?");
    if (MsgBox(soru, vb::Question | vb::YesNo | vb::DefaultButton2, QStringLiteral("DİKKAT")) != vb::Yes)
        return false;
    return kilit.devral(gProgramYolu);
}

bool frmSplash::Form_Load(KorvenModule::ProgramKilidi &kilit)
{
    // The program folder is fixed before this window (resolveProgramFolder); no separator at
    // its end keeps every path formed as folder + "/" + name.
    while (gProgramYolu.size() > 1 && gProgramYolu.endsWith(u'/'))
        gProgramYolu.chop(1);

    KorvenModule::FormuOrtala(this);

    // A second copy must not touch the folder that a running copy works in; it ends without
    // a word. A folder that takes no file at all, or a lock that can neither be read nor
    // removed, is said, or the program would vanish unexplained.
    if (!kilit.al(gProgramYolu) && !baskaBilgisayarinKilidiniDevral(kilit)) {
        if (kilit.yazilamadi())
            MsgBox(QStringLiteral("Program klasörüne yazılamıyor:\r\n")
                       + QDir::toNativeSeparators(gProgramYolu),
                   vb::Critical, QStringLiteral("DİKKAT"));
        else if (kilit.kilitOkunamadi())
            MsgBox(QStringLiteral("Program klasöründeki kilit dosyası okunamıyor ve kaldırılamıyor:\r\n")
                       + QDir::toNativeSeparators(gProgramYolu + QStringLiteral("/korven.lock"))
                       + QStringLiteral("\r\n\r\nProgram başka bir yerde açık değilse bu dosyayı silip "
                                        "programı yeniden başlatınız."),
                   vb::Critical, QStringLiteral("DİKKAT"));
        ProgramEnd();
        return false;
    }

    // Without the common database no user can log in and nothing can be kept; its opener
    // has already said why, so the program ends here instead of leaving the user stuck.
    if (!KorvenModule::AcilisHazirla()) {
        ProgramEnd();
        return false;
    }

    show();
    RunPacing::wholeTurn();
    return true;
}

void frmSplash::changeEvent(QEvent *event)
{
    // The splash can be neither minimised nor maximised.
    if (event->type() == QEvent::WindowStateChange && windowState() != Qt::WindowNoState)
        setWindowState(Qt::WindowNoState);
    QWidget::changeEvent(event);
}
