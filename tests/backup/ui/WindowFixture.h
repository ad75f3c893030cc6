#pragma once

// What the window tests of backup, restore and copy share.

#include "../BackupFixture.h"
#include "MsgBoxScript.h"
#include "backup/ui/frmyedekac.h"

#include <QLineEdit>

// Text typed into a box and confirmed with Enter.
inline void typeAndEnter(QLineEdit *box, const QString &text)
{
    box->setText(text);
    sendKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// Slot 8 restored from an unlocked restore window, its confirmation answered Yes; the texts of
// the boxes shown (the confirmation, then the closing box).
inline QStringList restoreSlot8Confirmed(frmyedekac &w)
{
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("tarihli yedek geri yüklenecek"), vb::Yes);
    boxes.expect(QStringLiteral("YEDEKLERİN GERİYE YÜKLEME İŞLEMİ SONA ERMİŞTİR."));
    w.cmdYedekAl[7]->click();
    return boxes.texts();
}
