#pragma once

// The entry dialog of one record by code and name (topics, question types, sub-subjects): a
// heading, the boxes in order (code, name and any further ones), Tamam and İptal. A box selects
// its text when entered; Enter moves on from a filled box, from the last one to Tamam; İptal
// closes the dialog. The dialog itself saves in its Tamam handler.

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class CodeNameEntryDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeNameEntryDialog)

public:
    QLabel *lblBaslik = nullptr;
    QLineEdit *txtKod = nullptr;
    QLineEdit *txtAd = nullptr;
    QPushButton *cmdTamam = nullptr;
    QPushButton *cmdIptal = nullptr;

protected:
    struct Box
    {
        QString objectName;
        QString caption;
        QString table;     // the text column the box is saved into: the box stops at its width
        QString column;    // (empty: a box that is not saved as text)
        int maxLength = 0; // a smaller limit of the box's own; 0: none
    };
    // boxes: the code box (txtKod), the name box (txtAd), then any further boxes (box(2), ...).
    CodeNameEntryDialog(QWidget *parent, const QString &objectName, const QString &title,
                        const QString &heading, const QList<Box> &boxes);

    QLineEdit *box(int i) const { return m_boxes.at(i); }

    // After a record was saved: an edited record closes the dialog; after a new one the dialog
    // stays open for the next, with the code and name boxes emptied.
    void KaydedildiktenSonra(bool duzenlendi);

private:
    QList<QLineEdit *> m_boxes;
};
