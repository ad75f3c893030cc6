// cards_folder DIR STUDENTS: writes a program folder in DIR (an empty or new folder) with the scored
// exam of the card benches (cards_exam.h) of STUDENTS students, for walking the real program on a
// large school (korven --program-dir DIR).

#include "cards_exam.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int ogrenciler = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    if (ogrenciler <= 0) {
        std::fprintf(stderr, "usage: cards_folder DIR STUDENTS\n");
        return 2;
    }
    const QString dizin = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(dizin)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    CardsExam::Kaynak kaynak;
    if (!CardsExam::sinavHazirla(dizin, ogrenciler, kaynak)) {
        std::fprintf(stderr, "could not write the exam\n");
        return 1;
    }
    KorvenModule::CloseSabitMDB();
    return 0;
}
