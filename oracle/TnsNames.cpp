#include "oracle/TnsNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tw {

namespace {

void collect(const QString& text, const QString& baseFolder, QStringList& names, QSet<QString>& seenNames,
             QSet<QString>& seenFiles);

void collectFile(const QString& fileName, QStringList& names, QSet<QString>& seenNames, QSet<QString>& seenFiles)
{
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    if (canonical.isEmpty() || seenFiles.contains(canonical))
        return;
    seenFiles.insert(canonical);
    QFile f(canonical);
    if (!f.open(QIODevice::ReadOnly))
        return;
    collect(QString::fromLocal8Bit(f.readAll()), QFileInfo(canonical).absolutePath(), names, seenNames, seenFiles);
}

void collect(const QString& text, const QString& baseFolder, QStringList& names, QSet<QString>& seenNames,
             QSet<QString>& seenFiles)
{
    int depth = 0;
    QString word; // the top-level text before "="
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'#') {
            while (i < text.size() && text.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')') {
            if (depth > 0)
                --depth;
            continue;
        }
        if (depth > 0)
            continue;
        if (c != u'=') {
            word += c;
            continue;
        }
        // Only the line of the "=" names the entry (a bare value may precede it).
        QString key = word.trimmed();
        key = key.mid(key.lastIndexOf(QLatin1Char('\n')) + 1).trimmed();
        word.clear();
        if (key.compare(QLatin1String("IFILE"), Qt::CaseInsensitive) == 0) {
            // The value runs to the end of the line.
            qsizetype e = text.indexOf(QLatin1Char('\n'), i + 1);
            if (e < 0)
                e = text.size();
            QString value = text.mid(i + 1, e - i - 1).section(QLatin1Char('#'), 0, 0).trimmed();
            if (value.size() >= 2 && (value.startsWith(u'"') || value.startsWith(u'\'')))
                value = value.mid(1, value.size() - 2);
            i = e - 1;
            if (!value.isEmpty())
                collectFile(QDir(baseFolder).absoluteFilePath(value), names, seenNames, seenFiles);
            continue;
        }
        // "A, B = (...)" names both.
        for (QString n : key.split(QLatin1Char(','))) {
            n = n.trimmed();
            if (n.isEmpty() || n.contains(QLatin1Char(' ')) || n.contains(QLatin1Char('\t')))
                continue;
            if (!seenNames.contains(n.toUpper())) {
                seenNames.insert(n.toUpper());
                names << n;
            }
        }
    }
}

} // namespace

QStringList TnsServiceNames(const QString& fileName)
{
    QStringList names;
    QSet<QString> seenNames, seenFiles;
    collectFile(fileName, names, seenNames, seenFiles);
    return names;
}

QStringList TnsServiceNamesOfText(const QString& text, const QString& baseFolder)
{
    QStringList names;
    QSet<QString> seenNames, seenFiles;
    collect(text, baseFolder, names, seenNames, seenFiles);
    return names;
}

} // namespace tw
