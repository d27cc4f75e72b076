#pragma once
// Helpers of the review engine tests: a private built-in rules file (named by
// the custom setting, so the storage reads it like the shipped one), scratch
// files and project databases made from the built template.
#include "app/GlobalsBase.h"
#include "app/ProductInfo.h"
#include "project/database/AnalysisDatabase.h"
#include "review/rules/RuleXMLStorage.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace rvtest {

inline QString scratchFile(const QString& name)
{
    static int counter = 0;
    const QString dir = twtest::scratchDir() + QStringLiteral("/review%1").arg(++counter);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

inline QString shippedBuiltinRules()
{
    return QStringLiteral(TW_BINARY_DIR "/share/tarnwell/BuiltinCodeReviewRules.xml");
}

// The file the custom setting "BuiltinRulesFile" names; while it does not
// exist the storage falls back to the shipped file.
inline QString privateBuiltinRules()
{
    static const QString path = [] {
        const QString folder = tw::TProductInfo().GetUserDataFolder();
        QDir().mkpath(folder);
        const QString p = twtest::scratchDir() + QStringLiteral("/builtin-rules.xml");
        QFile ini(folder + QStringLiteral("/custom.ini"));
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(("[Custom]\nBuiltinRulesFile=" + p + "\n").toUtf8());
        ini.close();
        return p;
    }();
    return path;
}

inline void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}

// Built-in rules for a test: the given document, or the shipped file when empty.
inline void useBuiltinRules(const QString& xml = QString())
{
    const QString p = privateBuiltinRules();
    QFile::remove(p);
    if (!xml.isEmpty())
        writeText(p, xml);
}

inline tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage> newStorage()
{
    return tw::ComPtr<tw::TAnalyzerCRRulesXMLStorage>(new tw::TAnalyzerCRRulesXMLStorage());
}

inline std::unique_ptr<tw::TAnalysisDatabase> openProjectDB()
{
    auto db = std::make_unique<tw::TAnalysisDatabase>(QStringLiteral(TW_BINARY_DIR "/share/tarnwell/"),
                                                      scratchFile(QStringLiteral("p.tpj")));
    db->Open();
    return db;
}

} // namespace rvtest
