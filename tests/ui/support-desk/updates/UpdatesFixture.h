#pragma once
// Zip packages made by the tests themselves.
#include "support/TestSupport.h"
#include "app/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace updatestest {

using twtest::writeFile;

// A zip with the given items (name -> content).
inline QString makeZip(const QString& file, const QMap<QString, QByteArray>& items)
{
    QTemporaryDir src;
    tw::TZipArchiveWriter w;
    int n = 0;
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QString f = src.filePath(QString::number(n++));
        writeFile(f, it.value());
        w.AddFile(f, it.key());
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    w.SaveToFile(file, false);
    return file;
}

// A package of product 1 at the version, with the agreement the reader asks for.
inline QString makeProductPackage(const QString& file, const QString& version)
{
    return makeZip(file, {{"version64.txt", "PRODUCT_ID=1\r\nVERSION=" + version.toUtf8() + "\r\n"},
                          {"Kvr_inst_info.sdu", "[LICENSE_AGREEMENT]\r\nVERSION=7\r\nBETAVERSION=7\r\n"},
                          {"Tarnwell", "program " + version.toUtf8()}});
}

} // namespace updatestest
