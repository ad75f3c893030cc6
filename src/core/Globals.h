#pragma once

// The exam context and the other program-wide values every subsystem reads.
// Written only by the places the system names: start-up, login, institution loading,
// exam activation and the windows that edit a setting together with its row.

#include <QDate>
#include <QString>

class Db;

// Program folder (no trailing separator).
inline QString gProgramYolu;

// Common database connection, open for the whole run.
inline Db *gAnaVeritabani = nullptr;

// Logged-in user and the write right of the last opened command.
inline QString gKullaniciAdi;
inline bool gYazmaYetkisi = false;

// Institution and year.
inline int gKurumID = 0;
inline QString gKurumAd;
inline QString gKurumKod;
inline int gYil = 0;

// Active exam (0 = none).
inline int gSinavID = 0;
inline int gSinavKod = 0;
inline QString gSinavAd;
inline QDate gSinavTarih;
inline int gSinavTuru = 0;

// Exam settings read at activation (GenelDegerler).
inline int gOptikFormID = 0;
inline int gKitapcikSayisi = 0;
inline int gCevapSecenekSayisi = 0;
inline double gYanlisDogruOrani = 0.0;

// Exam types.
constexpr int SINAV_TURU_YGS = 1;
constexpr int SINAV_TURU_LYS = 2;
