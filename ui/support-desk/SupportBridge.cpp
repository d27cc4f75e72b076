#include "ui/support-desk/SupportBridge.h"

#include "app/ZipArchive.h"
#include "platform/rtl/Exception.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <mutex>

namespace tw {

QString MakeLinksAbsolute(const QString& html, const QString& backOffice) {
    QString s = html;
    const QString prefixes[] = {QStringLiteral("<a href=\""), QStringLiteral("<img src=\"")};
    for (int k = 0; k < 2; ++k) {
        const QString& prefix = prefixes[k];
        qsizetype pos = 0;
        while ((pos = s.indexOf(prefix, pos, Qt::CaseInsensitive)) >= 0) {
            const qsizetype link = pos + prefix.size();
            const QStringView rest = QStringView(s).mid(link);
            bool keep = false;
            for (const char* p : {"file:", "http:", "https:", "#"})
                keep = keep || rest.startsWith(QLatin1String(p), Qt::CaseInsensitive);
            if (keep) {
                pos = link;
                continue;
            }
            QString insert = QStringLiteral("http://") + backOffice;
            if (!rest.startsWith(u'/'))
                insert += u'/';
            s.insert(link, insert);
            pos = link + insert.size();
            if (k == 0) {
                // before "href"
                const QString target = QStringLiteral("target=\"_blank\" ");
                s.insert(link - 6, target);
                pos += target.size();
            }
        }
    }
    return s;
}

static qint64 roundEven(double v) { return static_cast<qint64>(std::nearbyint(v)); }

QString FormatRemainingTime(qint64 elapsedMs, qint64 done, qint64 total) {
    if (done <= 0)
        return {};
    const qint64 s = roundEven(roundEven(double(elapsedMs) * double(total - done) / double(done)) / 1000.0);
    const qint64 m = roundEven(s / 60.0);
    const qint64 h = roundEven(m / 60.0);
    if (m == 0 && h == 0)
        return QString::number(s) + QStringLiteral(" sec");
    if (h <= 0)
        return QString::number(m) + QStringLiteral(" min");
    return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60);
}

qint32 GetVersionNumber(const QString& a, const QString& b, const QString& c, const QString& d) {
    qint32 n[4];
    const QString* parts[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i]->trimmed().toInt(&ok);
        if (!ok)
            throw rtl::Exception(QStringLiteral("'%1' is not a valid integer value").arg(*parts[i]));
    }
    return qint32(quint32(n[0]) * 100000u + quint32(n[1]) * 10000u + quint32(n[2]) * 1000u + quint32(n[3]));
}

bool ParseVersionParts(const QString& text, TVersionParts& parts) {
    const QStringList p = text.trimmed().split(u'.');
    if (p.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        parts[i] = p[i].toLongLong(&ok);
        if (!ok || parts[i] < 0)
            return false;
    }
    return true;
}

QString FormatPackageSizeMB(qint64 size, QChar decimalSeparator) {
    if (size < 104858)
        return QStringLiteral("0.1");
    QString t = QString::number(double(size) / 1048576.0, 'f', 1);
    t.replace(u'.', decimalSeparator);
    return t;
}

// The value of "KEY = value" on its own line, first match.
static bool lineValue(const QString& text, const QString& key, QString& value) {
    const QRegularExpression re(QStringLiteral("^\\s*%1\\s*=(.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    value = m.captured(1).trimmed();
    return true;
}

bool ReadPackageVersionInfo(const QString& packageFile, const QString& productId, const TVersionParts& running,
                            bool runningBeta, TPackageVersion& result) {
    result = TPackageVersion{};
    QString version, instInfo;
    try {
        TZipArchiveReader zip;
        zip.OpenFile(packageFile);
        for (quint32 i = 0; i < zip.ItemCount(); ++i) {
            const QString name = QFileInfo(zip.ItemPath(i)).fileName();
            if (name.compare(QStringLiteral("version64.txt"), Qt::CaseInsensitive) == 0)
                version = QString::fromUtf8(zip.ExtractItem(i)).trimmed();
            else if (name.compare(QStringLiteral("Kvr_inst_info.sdu"), Qt::CaseInsensitive) == 0)
                instInfo = QString::fromUtf8(zip.ExtractItem(i)).trimmed();
        }
    } catch (const std::exception&) {
        return false;
    }
    if (version.isEmpty() || instInfo.isEmpty())
        return false;
    QString product, versionText, agreement;
    if (!lineValue(version, QStringLiteral("PRODUCT_ID"), product) ||
        !lineValue(version, QStringLiteral("VERSION"), versionText))
        return false;
    TVersionParts parts;
    if (!ParseVersionParts(versionText, parts))
        return false;
    // The agreement line of the LICENSE_AGREEMENT section, before the next section.
    const qsizetype sec = instInfo.indexOf(QStringLiteral("[LICENSE_AGREEMENT]"), 0, Qt::CaseInsensitive);
    if (sec < 0)
        return false;
    QString section = instInfo.mid(sec + 19);
    const qsizetype next = section.indexOf(QRegularExpression(QStringLiteral("^\\s*\\["),
                                                              QRegularExpression::MultilineOption));
    if (next >= 0)
        section.truncate(next);
    if (!lineValue(section, runningBeta ? QStringLiteral("BETAVERSION") : QStringLiteral("VERSION"), agreement))
        return false;
    if (product != productId.trimmed())
        return false;
    result.VersionText = versionText;
    result.Parts = parts;
    const QStringList p = versionText.split(u'.');
    result.VersionNumber = GetVersionNumber(p[0], p[1], p[2], p[3]);
    if (parts < running)
        return false;
    result.AgreementVersion = agreement;
    return !agreement.isEmpty();
}

bool ComparePackages(const TPackageVersion& a, const TPackageVersion& b) { return a.Parts > b.Parts; }

} // namespace tw

#include "app/OSDProjectInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace tw {

QString WriteExceptionLogFile(const QString& reportText, const QString& userDataFolder) {
    const QString folder = QDir(userDataFolder).filePath(QStringLiteral("Updates"));
    QDir().mkpath(folder);
    const QString txt = QDir(folder).filePath(QStringLiteral("Tarnwell Exception Log ") +
                                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss")) +
                                              QStringLiteral(".txt"));
    QFile f(txt);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw rtl::Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(txt, f.errorString()));
    f.write(reportText.toUtf8());
    f.close();
    const QString zip = txt.left(txt.size() - 4) + QStringLiteral(".zip");
    QFile::remove(zip);
    TZipArchiveWriter w;
    w.AddFile(txt, QFileInfo(txt).fileName());
    w.SaveToFile(zip, false);
    return zip;
}

bool ZipSettingsFiles(const QString& archiveFileName, IOSDPreferences* prefs) {
    if (!prefs)
        return false;
    const QStringList files = prefs->GetPreferencesFiles();
    if (files.isEmpty())
        return false;
    if (QFileInfo::exists(archiveFileName)) {
        QFile::setPermissions(archiveFileName, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(archiveFileName);
    }
    TZipArchiveWriter w;
    for (const QString& f : files)
        if (QFileInfo::exists(f))
            w.AddFile(f, QFileInfo(f).fileName());
    w.SaveToFile(archiveFileName, false);
    for (const QString& f : files)
        if (QFileInfo::exists(f)) {
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(f);
        }
    return true;
}

namespace {
std::mutex g_pageLock;
PreferencesPageOpener g_pageOpener;
} // namespace

void SetPreferencesPageOpener(PreferencesPageOpener opener) {
    std::lock_guard<std::mutex> g(g_pageLock);
    g_pageOpener = std::move(opener);
}

void OpenPreferencesPageByName(int, const QString& pageName) {
    QString page;
    if (pageName == u"ptCheckUpdatesNews")
        page = QStringLiteral("epCheckUpdatesNews");
    else if (pageName == u"ptInternetConnection")
        page = QStringLiteral("epInternetConnection");
    else
        return;
    PreferencesPageOpener opener;
    {
        std::lock_guard<std::mutex> g(g_pageLock);
        opener = g_pageOpener;
    }
    if (opener)
        opener(page);
}

} // namespace tw
