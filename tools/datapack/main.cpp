// Packs the templates folder into the program's data file: every sub-folder
// is a section, every file in it a record named after the file without its
// last extension ("trnw_custom.css" is the record "trnw_custom"). Text files
// with non-ASCII UTF-8 content get a UTF-8 byte-order mark, since the
// program reads template records without one in the ANSI code page.
//
//   datapack OUTPUT.DTF TEMPLATES_FOLDER [MORE_FOLDERS...]
//
// Further folders add records to the same sections; a record named in two
// folders is refused like one named twice in a folder.
#include "app/DataFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <cstdio>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "datapack: %s\n", text.toLocal8Bit().constData());
    return 1;
}

bool isTextFile(const QString& suffix)
{
    static const QSet<QString> text = {"html", "htm", "css", "js", "txt", "mustache", "xml", "xsl", "sql", "svg",
                                       "json", "md", "csv", "tpl"};
    return text.contains(suffix.toLower());
}

QByteArray recordBytes(const QFileInfo& fi, QByteArray bytes)
{
    if (!isTextFile(fi.suffix()) || bytes.startsWith("\xEF\xBB\xBF"))
        return bytes;
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && uchar(c) < 0x80;
    if (ascii)
        return bytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8(bytes);
    return utf8.hasError() ? bytes : QByteArray("\xEF\xBB\xBF") + bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: datapack OUTPUT.DTF TEMPLATES_FOLDER [MORE_FOLDERS...]"));
    const QString output = args[1];
    QList<QDir> sources;
    for (int i = 2; i < args.size(); ++i) {
        if (!QDir(args[i]).exists())
            return fail(QStringLiteral("no folder %1").arg(args[i]));
        sources.append(QDir(args[i]));
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    // Written beside the target and renamed, so a failed run leaves the old file.
    const QString temp = output + QStringLiteral(".tmp");
    try {
        int records = 0;
        {
            tw::TDataFile file(temp, true);
            QHash<QString, QSet<QString>> sectionIdents;
            for (const QDir& source : sources)
            for (const QFileInfo& section : source.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                QSet<QString>& idents = sectionIdents[section.fileName().toUpper()];
                const QDir dir(section.absoluteFilePath());
                for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
                    if (fi.fileName().startsWith(QLatin1Char('.')))
                        continue;
                    if (!fi.isFile())
                        return fail(QStringLiteral("%1: sections hold files only").arg(fi.filePath()));
                    const QString ident = fi.completeBaseName();
                    if (ident.isEmpty() || idents.contains(ident.toUpper()))
                        return fail(QStringLiteral("%1: record \"%2\" is named twice in section %3")
                                        .arg(fi.filePath(), ident, section.fileName()));
                    idents.insert(ident.toUpper());
                    QFile in(fi.absoluteFilePath());
                    if (!in.open(QIODevice::ReadOnly))
                        return fail(QStringLiteral("%1: %2").arg(fi.filePath(), in.errorString()));
                    file.WriteBytes(section.fileName(), ident, recordBytes(fi, in.readAll()));
                    ++records;
                }
            }
        }
        QFile::remove(output);
        if (!QFile::rename(temp, output))
            return fail(QStringLiteral("cannot write %1").arg(output));
        std::printf("datapack: %d records in %s\n", records, output.toLocal8Bit().constData());
    } catch (const std::exception& e) {
        QFile::remove(temp);
        return fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
