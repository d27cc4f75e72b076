#include "project/oldproj/OldProjectFixture.h"

#include "project/database/AnalysisDatabase.h"
#include "project/database/ProjectDBServices.h"
#include "project/oldproj/OldProjectFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QtEndian>

namespace tw {

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw rtl::EFileError(QStringLiteral("Cannot write \"%1\"").arg(path));
}

void appendU32(QByteArray& b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

QByteArray padded(const QString& text, int size)
{
    QByteArray b = text.toLocal8Bit().left(size);
    b.append(QByteArray(size - b.size(), '\0'));
    return b;
}

} // namespace

void WriteOldProjectFixture(const QJsonObject& spec, const QString& dir)
{
    const QString fileName = spec.value(QStringLiteral("file")).toString(QStringLiteral("demo.twp"));
    const QString base = QFileInfo(fileName).completeBaseName();
    const quint32 version = quint32(spec.value(QStringLiteral("version")).toInt(2));

    QByteArray out = spec.value(QStringLiteral("signature")).toString(QString::fromLatin1(kOldProjectSignature1)).toLatin1();
    out += padded(QDir(dir).filePath(fileName), 256);
    out += padded(QDir(dir).filePath(base), 256);
    out.append('\0');
    appendU32(out, version);
    appendU32(out, quint32(spec.value(QStringLiteral("projectId")).toInt()));
    appendU32(out, quint32(spec.value(QStringLiteral("itemCount")).toInt()));
    appendU32(out, 0);
    appendU32(out, 0);

    QList<TOldTreeItem> items;
    QByteArray records;
    for (const QJsonValue& v : spec.value(QStringLiteral("items")).toArray()) {
        const QJsonObject o = v.toObject();
        TOldTreeItem it;
        it.Level = o.value(QStringLiteral("level")).toInt();
        it.Caption = o.value(QStringLiteral("caption")).toString();
        for (const QJsonValue& c : o.value(QStringLiteral("columns")).toArray())
            it.Columns << c.toString();
        it.Expanded = o.value(QStringLiteral("expanded")).toBool();
        items << it;
        if (it.Level == 0)
            continue;
        TSQLItemDataRecord r;
        r.aFileName = quint64(items.size());
        r.aFileState = quint8(o.value(QStringLiteral("state")).toInt());
        r.aItemType = quint8(o.value(QStringLiteral("type")).toInt(1));
        r.FSpare1 = o.value(QStringLiteral("control1")).toInt();
        r.FSpare2 = o.value(QStringLiteral("verInfo")).toInt();
        r.FSpare3 = o.value(QStringLiteral("codeId")).toInt();
        r.FSpare6 = o.value(QStringLiteral("lastAnalyzed")).toDouble();
        r.FSpare7 = o.value(QStringLiteral("lastModified")).toDouble();
        r.FSpare8 = o.value(QStringLiteral("created")).toDouble();
        records += r.Encode(version);
    }
    out += WriteTreeSection(items);
    out += records;
    if (spec.contains(QStringLiteral("truncate")))
        out.truncate(spec.value(QStringLiteral("truncate")).toInt());
    QDir().mkpath(dir);
    writeFile(QDir(dir).filePath(fileName), out);

    const QJsonObject files = spec.value(QStringLiteral("files")).toObject();
    for (auto i = files.begin(); i != files.end(); ++i)
        writeFile(QDir(dir).filePath(base + QLatin1Char('/') + i.key()), i.value().toString().toLocal8Bit());

    const QJsonObject oldDb = spec.value(QStringLiteral("oldDb")).toObject();
    if (!oldDb.isEmpty()) {
        TAnalysisDatabase db(ProjectDBServices().ProgramFolder(),
                             QDir(dir).filePath(oldDb.value(QStringLiteral("path")).toString(QStringLiteral("trnw.db"))));
        for (const QJsonValue& s : oldDb.value(QStringLiteral("sql")).toArray())
            db._DB.ExecSQL(s.toString().replace(QStringLiteral("{dir}"), QDir(dir).absolutePath()));
        db._DB.Commit();
    }
}

} // namespace tw
