/*
 * Lists the exams whose optical layouts can be taken over, and replaces one exam's layouts with
 * another's. The list comes from the common database; the copy works on two exam databases the
 * caller hands in. The copy first reads what it needs from the source and settles whether any
 * layout is usable, and only then opens a transaction on the target, so a refusal finds the target
 * untouched. Inside the transaction the old rows go, the new ones get the target's own numbers,
 * and the layout setting is pointed at one of those numbers before the commit.
 */
#include "backup/LayoutCopy.h"

#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"

#include <algorithm>

namespace Backup {

namespace {

// The exam setting that names the exam's optical layout (gOptikFormID).
constexpr int kLayoutSetting = 3;

// The first ten characters are tried as an ISO date, so "2024-05-12 00:00:00" gives 12 May 2024; a
// text that fails this goes whole to parseDate. Null gives an invalid date.
QDate readDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QString s = v.toString().trimmed();
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? d : parseDate(s);
}

int number(const QVariant &v)
{
    return int(Val(INFRA::N_TVAL(v).toString()));
}

} // namespace

QString SourceExam::listText() const
{
    return QString::number(sinavKod) + QStringLiteral(" (") + formatDate(tarih) + QStringLiteral(")")
           + QStringLiteral(" - ") + ad;
}

QList<SourceExam> sourceExams(int leaveOutSinavID)
{
    QList<SourceExam> exams;
    if (!gAnaVeritabani)
        return exams;
    // The left join keeps an exam whose SabitID has no row in SabitBilgiler; its Yil is then null.
    // Exams of the same date come with the higher SinavID first.
    gAnaVeritabani->forEach(
        QStringLiteral("SELECT S.SinavID, S.SinavKod, S.SinavTarih, S.SinavAd, SB.Yil FROM Sinavlar S "
                       "LEFT JOIN SabitBilgiler SB ON SB.SabitID = S.SabitID "
                       "WHERE S.SinavID <> ? ORDER BY S.SinavTarih DESC, S.SinavID DESC"),
        {leaveOutSinavID}, [&exams](const DbRow &r) {
            exams.append({r.value(0).toInt(), number(r.value(1)), readDate(r.value(2)),
                          INFRA::N_NULL(r.value(3)), number(r.value(4))});
            return true;
        });
    return exams;
}

LayoutCopyResult copyLayouts(Db &source, Db &target, int targetSinavTuru)
{
    LayoutCopyResult result;
    const DbRows layouts = source.query(QStringLiteral("SELECT * FROM OptikFormlar ORDER BY FormID ASC"));
    if (!source.ok()) {
        result.error = DbFailure::reason(source);
        return result;
    }
    if (layouts.isEmpty()) {
        result.status = LayoutCopyResult::Status::SourceEmpty;
        return result;
    }
    // The fields of every layout are read before the target is touched.
    QList<DbRows> fields;
    for (const DbRow &layout : layouts) {
        fields.append(
            source.query(QStringLiteral("SELECT * FROM OptikFormAlanlar WHERE FormID = ? ORDER BY AlanID"),
                         {layout.value(u"FormID")}));
        if (!source.ok()) {
            result.error = DbFailure::reason(source);
            return result;
        }
    }

    // The layout the source exam uses; a source without its settings row names none.
    bool settingRead = false;
    const QString sourceSetting = KorvenModule::GenelDegerOku(kLayoutSetting, &source, &settingRead);
    const qint64 sourceLayout = settingRead ? KorvenModule::AyarSayisi(sourceSetting) : 0;
    const auto ofTargetType = [targetSinavTuru](const DbRow &layout) {
        return targetSinavTuru == 0 || number(layout.value(u"SinavTuru")) == targetSinavTuru;
    };
    // The exam's layout setting must name a layout the exam holds after the copy; a source with
    // no layout of the target's type leaves nothing to name, and the target keeps its own.
    if (std::none_of(layouts.cbegin(), layouts.cend(), ofTargetType)) {
        result.status = LayoutCopyResult::Status::NoLayoutOfType;
        return result;
    }
    qint64 usedCopy = 0;  // the copy of the source's own layout
    qint64 firstCopy = 0; // the first copy of the target's type

    Transaction tx(target);
    // The reason is read while tx still exists, before leaving the function ends it uncommitted.
    // The count goes back to 0 because copies already inserted do not stay.
    auto failed = [&]() {
        result.error = DbFailure::reason(target);
        result.layouts = 0;
        return result;
    };
    if (!tx.isActive())
        return failed();
    // Fields go before layouts, so no field row names a deleted layout in between.
    if (!target.exec(QStringLiteral("DELETE FROM OptikFormAlanlar"))
        || !target.exec(QStringLiteral("DELETE FROM OptikFormlar")))
        return failed();
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        const DbRow &layout = layouts[i];
        if (!target.exec(QStringLiteral("INSERT INTO OptikFormlar (FormAd, SinavTuru) VALUES (?, ?)"),
                         {INFRA::N_NULL(layout.value(u"FormAd")), number(layout.value(u"SinavTuru"))}))
            return failed();
        // Taken before the fields are inserted, as those inserts can change the connection's last
        // id.
        const qint64 formID = target.lastInsertId();
        // Layouts of other types are copied too; they are just no candidates for the setting.
        if (ofTargetType(layout)) {
            if (layout.value(u"FormID").toLongLong() == sourceLayout)
                usedCopy = formID;
            if (firstCopy == 0)
                firstCopy = formID;
        }
        for (const DbRow &f : std::as_const(fields[i])) {
            if (!target.exec(
                    QStringLiteral("INSERT INTO OptikFormAlanlar (FormID, AlanAd, AlanBaslama, AlanBitis, "
                                   "AlanSira, DersID) VALUES (?, ?, ?, ?, ?, ?)"),
                    {formID, INFRA::N_NULL(f.value(u"AlanAd")), number(f.value(u"AlanBaslama")),
                     number(f.value(u"AlanBitis")), number(f.value(u"AlanSira")),
                     number(f.value(u"DersID"))}))
                return failed();
        }
        ++result.layouts;
    }
    // With source layouts 4 (type 1), 7 and 9 (type 2) copied as 12, 13 and 14 for a target of
    // type 2, a source setting of 9 gives 14, while a setting of 4 gives 13, the first of the
    // type. The check before the transaction guarantees that firstCopy is not 0 here.
    const qint64 setting = usedCopy != 0 ? usedCopy : firstCopy;
    if (!KorvenModule::GenelDegerYaz(kLayoutSetting, setting, &target))
        return failed();
    if (!tx.commit())
        return failed();
    result.optikFormID = int(setting);
    result.status = LayoutCopyResult::Status::Copied;
    return result;
}

} // namespace Backup
