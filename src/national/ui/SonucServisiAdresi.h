#pragma once

// Before a query of the national results service: the address it needs, asked once.

class QWidget;

// True when a query can run. Without a usable address the user is told where it is set and
// may type it in now (it is stored in Ayarlar.ini), if he has the national results command's
// write right; without it he is told to have an authorised user set it. False when no address
// is set.
bool sonucServisiHazir(QWidget *parent);
