#include "common/ScriptHeader.h"
#include "common/NameTextHelpers_p.h"
#include "common/OracleNames.h"

#include "platform/rtl/StringList.h"

namespace tw {

using namespace names_detail;

namespace {

// Comments become blanks (marks included), then every line is trimmed and
// the lines are joined again with CR LF.
QString blankComments(const QString& script)
{
    rtl::StringList lines;
    lines.setText(script);
    bool inBlock = false;
    QString joined;
    for (QString line : lines.toQStringList()) {
        bool inLine = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QStringView two = QStringView(line).mid(i, 2);
            if (inBlock || inLine) {
                if (two == QLatin1String("*/")) {
                    line[i] = line[i + 1] = QLatin1Char(' ');
                    ++i;
                    inBlock = inLine = false;
                } else {
                    line[i] = QLatin1Char(' ');
                }
            } else if (two == QLatin1String("--")) {
                inLine = true;
                line[i] = line[i + 1] = QLatin1Char(' ');
                ++i;
            } else if (two == QLatin1String("/*")) {
                inBlock = true;
                line[i] = line[i + 1] = QLatin1Char(' ');
                ++i;
            }
        }
        joined += delphiTrim(line) + QLatin1String("\r\n");
    }
    return joined;
}

QString blankStrings(const QString& text)
{
    QString t = text;
    bool inside = false;
    for (QChar& c : t) {
        if (c == u'\'')
            inside = !inside;
        else if (inside)
            c = QLatin1Char(' ');
    }
    return t;
}

bool precededByPercent(const QString& t, int pos)
{
    return pos > 1 && t.at(pos - 2) == u'%';
}

} // namespace

bool ParseScriptObjectHeader(const QString& script, QString& owner, QString& name, QString& objectType,
                             int& line, int& column, ScriptHeaderScan* scan)
{
    if (upperAscii(delphiTrim(script)).startsWith(QLatin1String("PROMPT")))
        return false;
    line = 0;
    column = 0;

    QString t = blankStrings(blankComments(script));
    int h = 0;
    QString type;

    if (const int v = posWholeWord(QStringLiteral("VIEW"), t)) {
        type = QStringLiteral("VIEW");
        h = v;
    } else {
        // The header ends at the first AS (after OBJECT for object types), IS, BEGIN or UNDER.
        int cut = 0;
        if (const int as = posWholeWord(QStringLiteral("AS"), t)) {
            const int object = posWholeWord(QStringLiteral("OBJECT"), t);
            cut = object ? object + 6 - 1 : as + 2 - 1;
        } else if (const int is = posWholeWord(QStringLiteral("IS"), t)) {
            cut = is + 2 - 1;
        } else if (const int begin = posWholeWord(QStringLiteral("BEGIN"), t)) {
            cut = begin + 5 - 1;
        } else if (const int under = posWholeWord(QStringLiteral("UNDER"), t)) {
            cut = under + 5 - 1;
        }
        if (cut > 0)
            t = t.left(cut);
        t = squeezeSpaces(t);

        const int pkg = posWholeWord(QStringLiteral("PACKAGE"), t);
        const int typePos = posWholeWord(QStringLiteral("TYPE"), t);
        const bool plainType = typePos > 0 && !precededByPercent(t, typePos);
        if (const int trg = posWholeWord(QStringLiteral("TRIGGER"), t)) {
            type = QStringLiteral("TRIGGER");
            h = trg;
        } else if (pkg > 0) {
            qsizetype j = pkg - 1 + 7;
            int skipped = 0;
            while (j < t.size() && (t.at(j) == u' ' || t.at(j) == u'\r' || t.at(j) == u'\n')) {
                ++j;
                ++skipped;
            }
            qsizetype e = j;
            while (e < t.size() && isWholeWordChar(t.at(e)))
                ++e;
            if (upperAscii(t.mid(j, e - j)) == QLatin1String("BODY")) {
                type = QStringLiteral("PACKAGE BODY");
                h = pkg + skipped - 1;
            } else {
                type = QStringLiteral("PACKAGE");
                h = pkg;
            }
        } else if (plainType && posWholeWord(QStringLiteral("BODY"), t) > 0) {
            type = QStringLiteral("TYPE BODY");
            h = posWholeWord(QStringLiteral("BODY"), t) - 6;
        } else if (plainType && [&] {
                       const int proc = posWholeWord(QStringLiteral("PROCEDURE"), t);
                       const int func = posWholeWord(QStringLiteral("FUNCTION"), t);
                       return !(proc > 0 && proc < typePos) && !(func > 0 && func < typePos);
                   }()) {
            if (posWholeWord(QStringLiteral("OBJECT"), t) || posWholeWord(QStringLiteral("UNDER"), t)) {
                type = QStringLiteral("OBJECT_TYPE");
                h = typePos - 7;
            } else {
                type = QStringLiteral("COLLECTION_TYPE");
                h = typePos - 11;
            }
        } else {
            type = QStringLiteral("UNKNOWN");
            for (const char* kw : {"PROCEDURE", "FUNCTION", "LIBRARY"}) {
                if (const int p = posWholeWord(QLatin1String(kw), t)) {
                    type = QLatin1String(kw);
                    h = p;
                    break;
                }
            }
            if (h == 0) {
                // The word after the Java kind (NAMED) is skipped.
                for (const char* kw : {"JAVA SOURCE", "JAVA CLASS", "JAVA RESOURCE"}) {
                    if (const int p = posWholeWord(QLatin1String(kw), t)) {
                        type = QLatin1String(kw);
                        h = p + 5;
                        break;
                    }
                }
            }
        }
    }

    objectType = type;
    if (scan) {
        scan->scanned = true;
        scan->text = t;
        scan->anchor = h;
    }
    if (h == 0)
        return false;

    // A header at the very start of the text (no CREATE) is still at line 0, column 1.
    const int at = qMax(h, 1);
    line = int(t.left(at).count(QLatin1Char('\r')));
    const QString before = t.left(at - 1);
    const qsizetype lastBreak = qMax(before.lastIndexOf(QLatin1Char('\r')), before.lastIndexOf(QLatin1Char('\n')));
    column = lastBreak < 0 ? at : at - int(lastBreak + 1);

    int e = 0;
    if (type == QLatin1String("FUNCTION"))
        e = posWholeWord(QStringLiteral("RETURN"), t);
    else if (type == QLatin1String("TRIGGER"))
        e = posWholeWord(QStringLiteral("BEGIN"), t);
    else if (type == QLatin1String("OBJECT_TYPE"))
        e = posWholeWord(QStringLiteral("UNDER"), t);
    if (e == 0)
        e = posWholeWord(QStringLiteral("AS"), t);
    if (e == 0)
        e = posWholeWord(QStringLiteral("IS"), t);
    if (e == 0)
        e = int(t.size()) + 1;

    const int typeLen = int(type.size());
    const QString n = delphiTrim(delphiCopy(t, h + typeLen + 1, e - h - typeLen - 1));
    if (n.isEmpty())
        return false;

    QString full;
    bool quoted = false;
    for (QChar c : n) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == QChar(8) || c == u'\n' || c == u'\r' || c == u' ' || c == u'('))
            break;
        full += c;
    }

    QString ownerPart;
    QString namePart = full;
    const qsizetype dot = full.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        ownerPart = delphiTrim(full.left(dot));
        namePart = delphiTrim(full.mid(dot + 1)).left(60);
        owner = IsQuotedName(ownerPart) ? StripDoubleQuotes(ownerPart) : upperCodeUnits(ownerPart);
    }
    name = IsQuotedName(namePart) ? StripDoubleQuotes(namePart) : upperCodeUnits(namePart);
    return !name.isEmpty();
}

bool GetScriptObjectInfo(const QString& script, QString& owner, QString& name, QString& objectType)
{
    int line = 0;
    int column = 0;
    return ParseScriptObjectHeader(script, owner, name, objectType, line, column);
}

} // namespace tw
