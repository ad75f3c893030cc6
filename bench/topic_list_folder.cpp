// topic_list_folder DIR: writes a program folder in DIR (an empty or new folder) with the exams
// of bench_topic_list (2 000, 300 and 300 students, 24 topics), for timing "Konu Analiz Listesi"
// in the real program (korven --program-dir DIR).

#include "topic_list_exam.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: topic_list_folder DIR\n");
        return 2;
    }
    const QString dizin = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(dizin)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    if (!TopicListExam::programKlasoru(dizin, {{1, 2000}, {2, 300}, {3, 300}}, 24)) {
        std::fprintf(stderr, "could not write the exams\n");
        return 1;
    }
    KorvenModule::CloseSabitMDB();
    return 0;
}
