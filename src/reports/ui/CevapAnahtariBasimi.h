#pragma once

// Prints the answer key of the active exam: the preview of arCevapAnahtar, modal to the owner.
// kitapcikTipi is the booklet (1 to the exam's booklet count) or -1 for every booklet; the
// answer-key window's print button passes the item data of its booklet list's chosen entry.

class QWidget;

void CevapAnahtariniYazdir(QWidget *owner, int kitapcikTipi);
