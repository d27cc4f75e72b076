#include "ui/editor/codeinsight/CodeParsers.h"
#include "common/LangText.h"
#include "common/OracleNames.h"

#include <QThread>

namespace tw {

namespace {
using TK = TSqlLineTokenizer;
bool noise(TK::TokenKind k) { return k == TK::tkComment || k == TK::tkSpace; }
} // namespace

void TCodeParser::start(const QString& ASource)
{
    FLineNo = 0;
    m_lastWasCR = false;
    FSource = ASource;
    FSynSQLSyn.resetRange();
    FSynSQLSyn.setLine(FSource, 0);
    // An editor text may begin with blank lines or comments.
    while (!atEnd() && noise(FSynSQLSyn.kind())) {
        countLines();
        FSynSQLSyn.next();
    }
}

bool TCodeParser::MayContinue() const { return !FOwnerThread || !FOwnerThread->isInterruptionRequested(); }

// Line breaks of the token: CR LF, CR and LF each count once.
void TCodeParser::countLines()
{
    if (FOwnerThread)
        return;
    for (QChar c : FSynSQLSyn.tokenView()) {
        if (c == u'\r')
            ++FLineNo;
        else if (c == u'\n' && !m_lastWasCR)
            ++FLineNo;
        m_lastWasCR = c == u'\r';
    }
}

QString TCodeParser::AdvanceToken()
{
    if (atEnd())
        return {};
    FSynSQLSyn.next();
    countLines();
    while (!atEnd() && noise(FSynSQLSyn.kind()) && MayContinue()) {
        FSynSQLSyn.next();
        countLines();
    }
    return atEnd() ? QString() : cur();
}

// ---- specification ----

void TSpecParser::ParseSource(const QString& ASource)
{
    FDetectedObjectType = ttUnknown;
    FParsedStructList.clear();
    start(ASource);
    static const QStringList heads = {QStringLiteral("CREATE"), QStringLiteral("OR"), QStringLiteral("REPLACE"),
                                      QStringLiteral("OBJECT")};
    while (!cur().isEmpty() && heads.contains(curU()) && MayContinue())
        AdvanceToken();
    if (curU() == QLatin1String("PACKAGE"))
        FDetectedObjectType = ttPackage;
    else if (curU() == QLatin1String("TYPE"))
        FDetectedObjectType = ttObjectType;
    else
        return;
    AdvanceToken();
    if (curU() == QLatin1String("BODY")) {
        FDetectedObjectType = FDetectedObjectType == ttPackage ? ttPackageBody : ttObjectTypeBody;
        return;
    }
    AdvanceToken();
    if (cur() == QLatin1String(".")) {
        AdvanceToken();
        AdvanceToken();
    }
    const bool ok = FDetectedObjectType == ttPackage ? ParsePackageHeader() : ParseTypeHeader();
    if (ok)
        ParseDeclarations();
}

bool TSpecParser::skipHeader(const QStringList& stops)
{
    while (!cur().isEmpty() && !atEnd() && MayContinue()) {
        if (stops.contains(curU()))
            return true;
        AdvanceToken();
    }
    return false;
}

bool TSpecParser::ParsePackageHeader()
{
    skipHeader({QStringLiteral("IS"), QStringLiteral("AS"), QStringLiteral("UNDER"), QStringLiteral("WRAPPED"),
                QStringLiteral("BEGIN"), QStringLiteral(";"), QStringLiteral(","), QStringLiteral("DECLARE")});
    if (curU() == QLatin1String("AS") || curU() == QLatin1String("IS")) {
        AdvanceToken();
        return true;
    }
    if (curU() == QLatin1String("UNDER")) {
        AdvanceToken();
        AdvanceToken();
        if (cur() == QLatin1String(".")) {
            AdvanceToken();
            AdvanceToken();
        }
        return true;
    }
    return false;
}

bool TSpecParser::ParseTypeHeader()
{
    skipHeader({QStringLiteral("AS"), QStringLiteral("IS"), QStringLiteral("UNDER"), QStringLiteral(";"),
                QStringLiteral("WRAPPED")});
    if (curU() == QLatin1String("AS") || curU() == QLatin1String("IS")) {
        AdvanceToken();
        if (curU() == QLatin1String("OBJECT"))
            AdvanceToken();
        if (cur() == QLatin1String("(")) {
            AdvanceToken();
            return true;
        }
        return false;
    }
    if (curU() == QLatin1String("UNDER")) {
        AdvanceToken();
        AdvanceToken();
        if (cur() == QLatin1String(".")) {
            AdvanceToken();
            AdvanceToken();
        }
        if (cur() == QLatin1String("("))
            AdvanceToken();
        return true;
    }
    return false;
}

void TSpecParser::ParseDeclarations()
{
    const bool isPackage = FDetectedObjectType == ttPackage;
    while (!cur().isEmpty() && !atEnd() && MayContinue()) {
        int entry = -1;
        const int startPos = pos();
        const QString t = curU();
        if (isPackage && t == QLatin1String("END"))
            return;
        if (cur() == QLatin1String(")"))
            return;
        auto add = [&](const QString& kind, const QString& name, const QString& type) {
            FParsedStructList << PickLangText(kind) + u'~' + name + u'~' + type + u'~' + QString::number(FLineNo) + u'~';
            entry = int(FParsedStructList.size()) - 1;
        };
        if (t == QLatin1String("TYPE") || t == QLatin1String("SUBTYPE")) {
            const QString kind = t == QLatin1String("TYPE") ? QStringLiteral("Type/Тип/") : QStringLiteral("Subtype/Подтип/");
            AdvanceToken();
            const QString name = cur();
            AdvanceToken();
            QString type;
            if (curU() == QLatin1String("IS")) {
                type = AdvanceToken();
                if (type.toUpper() == QLatin1String("REF"))
                    type = QStringLiteral("REF ") + AdvanceToken();
            }
            add(kind, name, type);
        } else if (t != QLatin1String("PROCEDURE") && t != QLatin1String("FUNCTION") && t != QLatin1String("MEMBER") &&
                   t != QLatin1String("STATIC") && t != QLatin1String("PRAGMA")) {
            const QString name = cur();
            AdvanceToken();
            QString kind;
            QString type;
            if (curU() == QLatin1String("EXCEPTION")) {
                kind = QStringLiteral("Exception/Исключение/");
            } else {
                if (curU() == QLatin1String("CONSTANT")) {
                    kind = QStringLiteral("Constant/Константа/");
                    AdvanceToken();
                } else {
                    kind = QStringLiteral("Variable/Переменная/");
                }
                type = cur();
            }
            add(kind, name, type);
        }
        if (isPackage) {
            while (!cur().isEmpty() && cur() != QLatin1String(";") && MayContinue())
                AdvanceToken();
            if (entry >= 0) {
                const QString decl = FSource.mid(startPos, pos() - startPos).trimmed() + cur();
                FParsedStructList[entry] += decl.trimmed() + u'~';
            }
            AdvanceToken();
        } else {
            int depth = 0;
            while (!cur().isEmpty() && MayContinue()) {
                if (cur() == QLatin1String(",") && depth <= 0)
                    break;
                if (cur() == QLatin1String("("))
                    ++depth;
                else if (cur() == QLatin1String(")") && --depth < 0)
                    return;
                AdvanceToken();
            }
            AdvanceToken();
        }
    }
}

// ---- trigger ----

void TTriggerParser::ParseSource(const QString& ASource)
{
    FParsedTableData.Valid = false;
    start(ASource);
    auto is = [this](std::initializer_list<const char*> words) {
        const QString u = curU();
        for (const char* w : words)
            if (u == QLatin1String(w))
                return true;
        return false;
    };
    while (MayContinue() && !cur().isEmpty() && is({"CREATE", "OR", "REPLACE"}))
        AdvanceToken();
    if (!is({"TRIGGER"}))
        return;
    while (MayContinue() && !cur().isEmpty() && !is({"DELETE", "INSERT", "UPDATE", "BEGIN"}))
        AdvanceToken();
    if (!is({"DELETE", "INSERT", "UPDATE"}))
        return;
    while (MayContinue() && !cur().isEmpty() && !is({"ON", "BEGIN"}))
        AdvanceToken();
    if (!is({"ON"}))
        return;
    AdvanceToken();
    if (is({"NESTED"}))
        return;
    FParsedTableData.TableOwner = cur();
    AdvanceToken();
    if (cur() == QLatin1String(".")) {
        AdvanceToken();
        FParsedTableData.TableName = cur();
        AdvanceToken();
    } else {
        FParsedTableData.TableName = FParsedTableData.TableOwner;
        FParsedTableData.TableOwner.clear();
    }
    FParsedTableData.Valid = true;
    FParsedTableData.OldAlias = QStringLiteral("OLD");
    FParsedTableData.NewAlias = QStringLiteral("NEW");
    while (MayContinue() && !cur().isEmpty() && !is({"REFERENCING", "BEGIN"}))
        AdvanceToken();
    if (!is({"REFERENCING"}))
        return;
    AdvanceToken();
    while (MayContinue() && is({"OLD", "NEW", "PARENT"})) {
        const QString which = curU();
        AdvanceToken();
        if (!is({"AS"}))
            break; // a name without AS is not taken
        AdvanceToken();
        if (which == QLatin1String("OLD"))
            FParsedTableData.OldAlias = cur();
        else if (which == QLatin1String("NEW"))
            FParsedTableData.NewAlias = cur();
        AdvanceToken();
    }
}

QString NormalizeNameTail(const QString& AName)
{
    if (AName.isEmpty())
        return {};
    const qsizetype dot = AName.lastIndexOf(u'.');
    const QString tail = dot < 0 ? AName : AName.mid(dot + 1);
    if (IsQuotedName(tail))
        return QString(tail).remove(u'"');
    return tail.toUpper();
}

} // namespace tw
