#pragma once

// Before a query of the national results service: the address it needs, asked once.

class QWidget;

// True when a query can run. Without a usable address the user is told where it is set and
// may type it in now (it is stored in Ayarlar.ini); false when he does not.
bool sonucServisiHazir(QWidget *parent);
