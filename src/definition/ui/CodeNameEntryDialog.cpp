/*
 * Builds an entry dialog from a list of box descriptions and links the boxes by the Enter key. All
 * boxes and buttons are created before the linking, since each box needs the widget that follows
 * it. cmdTamam is not connected here: the derived dialog does the saving and then calls
 * KaydedildiktenSonra.
 */
#include "definition/ui/CodeNameEntryDialog.h"

#include "core/ui/ColumnLimits.h"
#include "core/ui/WindowHelpers.h"
#include "definition/ui/DefinitionUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CodeNameEntryDialog::CodeNameEntryDialog(QWidget *parent, const QString &objectName, const QString &title,
                                         const QString &heading, const QList<Box> &boxes)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    lblBaslik = WindowHelpers::Baslik(this, heading);
    auto *form = new QFormLayout;
    for (const Box &b : boxes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(b.objectName);
        if (b.maxLength > 0)
            edit->setMaxLength(b.maxLength);
        if (!b.column.isEmpty())
            ColumnLimits::limit(edit, b.table, b.column);
        WindowHelpers::TumunuSec(edit);
        form->addRow(b.caption, edit);
        m_boxes.append(edit);
    }
    // value() gives nullptr when the list is too short, but KaydedildiktenSonra uses both pointers
    // untested, so a dialog needs at least two boxes.
    txtKod = m_boxes.value(0);
    txtAd = m_boxes.value(1);
    cmdTamam = WindowHelpers::Dugme(this, u"cmdTamam"_s, u"Tamam"_s);
    cmdIptal = WindowHelpers::Dugme(this, u"cmdIptal"_s, u"İptal"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdTamam);
    buttons->addWidget(cmdIptal);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblBaslik);
    v->addLayout(form);
    v->addLayout(buttons);

    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        QLineEdit *edit = m_boxes[i];
        // With two boxes the first leads to the second and the second to cmdTamam.
        QWidget *next = i + 1 < m_boxes.size() ? static_cast<QWidget *>(m_boxes[i + 1]) : cmdTamam;
        // Blanks alone do not count as filled.
        WindowHelpers::EnterIleGec(
            edit, [edit] { return !edit->text().trimmed().isEmpty(); }, [next] { return next; });
    }
    connect(cmdIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void CodeNameEntryDialog::KaydedildiktenSonra(bool duzenlendi)
{
    if (duzenlendi) {
        accept();
        return;
    }
    // Further boxes keep their content for the next record.
    txtKod->clear();
    txtAd->clear();
    txtKod->setFocus();
}
