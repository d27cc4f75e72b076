// The PL/SQL outline recognizer: statement rules over the shared token reader.
#include "common/DataTypeTexts.h"
#include "common/LangText.h"
#include "ui/editor/explorer/ExplorerParser.h"

#include <QSet>

namespace tw {

namespace {

using TK = TSqlLineTokenizer;

const QSet<QString>& set(std::initializer_list<const char*> words, QSet<QString>& s)
{
    if (s.isEmpty())
        for (const char* w : words)
            s.insert(QLatin1String(w));
    return s;
}

#define WORDSET(fn, ...)                                    \
    bool fn(const QString& t)                               \
    {                                                       \
        static QSet<QString> s;                             \
        static const QSet<QString>& ref = set({__VA_ARGS__}, s); \
        return ref.contains(t);                             \
    }

WORDSET(isDDLHead, "CLUSTER", "CONTEXT", "CONTROLFILE", "DATABASE", "DIMENSION", "DIRECTORY", "DISKGROUP", "UNIQUE",
        "INDEX", "INDEXTYPE", "LIBRARY", "MATERIALIZED", "OPERATOR", "OUTLINE", "PFILE", "PROFILE", "RESTORE", "ROLE",
        "ROLLBACK", "SCHEMA", "SEQUENCE", "SPFILE", "SYNONYM", "SYSTEM", "TABLE", "TABLESPACE", "USER", "VIEW")
WORDSET(isSQLWord, "CALL", "COMMIT", "EXPLAIN", "GRANT", "LOCK", "PURGE", "RENAME", "REVOKE", "SET", "TRUNCATE")
WORDSET(IsSQLPlusCommand, "COMMENT", "SHOW", "SHO", "PROMPT", "PRO", "SPOOL", "SPO", "@", "REMARK", "REM", "COLUMN",
        "COL", "RUN")
WORDSET(isModifier, "OVERRIDING", "FINAL", "INSTANTIABLE", "CONSTRUCTOR", "MAP", "ORDER", "EDITIONABLE",
        "NONEDITIONABLE")
WORDSET(IsControlKeyword, "IF", "LOOP", "WHILE", "FOR", "DO")
WORDSET(IsOperatorKeyword, "AND", "OR", "XOR", "NOT", "IS", "LIKE", "BETWEEN")
WORDSET(isQueryWord, "SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH")
WORDSET(isBodyQueryWord, "SELECT", "INSERT", "UPDATE", "DELETE", "MERGE")

bool isCodeHolder(TObjectType t)
{
    return t == ttProcedure || t == ttFunction || t == ttPackage || t == ttPackageBody || t == ttTrigger ||
           t == ttPackageProc || t == ttPackageFunc || t == ttObjectType || t == ttTypeMethod ||
           t == ttTypeMethodProc || t == ttTypeMethodFunc;
}
bool isSpecHolder(TObjectType t) { return t == ttPackage || t == ttObjectType; }
bool isUnitHolder(TObjectType t)
{
    return t == ttPackage || t == ttPackageBody || t == ttObjectType || t == ttObjectTypeBody;
}

QString firstUpper(const QString& w) { return w.left(1).toUpper() + w.mid(1).toLower(); }

} // namespace

TOutlineRecognizer::TOutlineRecognizer(TOutlineWorkTree& tree, const IEditorText* editor, const QStringList& lines,
                                       const QList<TSqlLineTokenizer::RangeState>& ranges,
                                       std::function<bool()> terminated)
    : m_tree(tree), m_editor(editor), m_lines(lines), m_ranges(ranges), m_terminated(std::move(terminated))
{
}

// ---- the reader ----

bool TOutlineRecognizer::readRaw(Reader& rd, bool significant, bool peek) const
{
    for (;;) {
        while (rd.hl.eol()) {
            if (rd.line >= rd.lastLine) {
                rd.line = rd.lastLine + 1;
                rd.tok.clear();
                rd.tokU.clear();
                return false;
            }
            ++rd.line;
            rd.pos = 1;
            rd.hl.setRange(m_ranges[rd.line]);
            rd.hl.setLine(m_lines[rd.line], rd.line);
        }
        const TK::TokenKind kind = rd.hl.kind();
        const int start = rd.hl.tokenPos();
        const int end = rd.hl.tokenEnd();
        const QString text = rd.hl.tokenView().trimmed().toString();
        rd.hl.next();
        rd.pos = end + 1;
        if (text.isEmpty() || kind == TK::tkSpace || kind == TK::tkComment)
            continue;
        if (!peek && m_tree.Settings().RecognizeCondDefines) {
            if (rd.skipRegion) {
                if (text == QLatin1String("}"))
                    rd.skipRegion = false;
                continue;
            }
            if (text == QLatin1String("{")) {
                rd.skipRegion = true;
                continue;
            }
        }
        if (significant && (kind == TK::tkNumber || (kind == TK::tkString && !text.startsWith(u'"'))))
            continue;
        const QString upper = text.toUpper();
        if (!peek && kind != TK::tkString && rd.filter.ProcessToken(upper))
            continue;
        rd.kind = kind;
        rd.tok = text;
        rd.tokU = upper;
        rd.sLine = rd.line;
        rd.sCol = start;
        rd.eLine = rd.line;
        rd.eCol = end;
        return true;
    }
}

bool TOutlineRecognizer::ReadToken(bool significant)
{
    if (r.line > r.lastLine) {
        r.tok.clear();
        r.tokU.clear();
        return false;
    }
    m_saved = r;
    r.prev = r.tok;
    r.prevU = r.tokU;
    r.pEndLine = r.eLine;
    r.pEndCol = r.eCol;
    return readRaw(r, significant, false);
}

QString TOutlineRecognizer::PeekToken(int n, bool significant) const
{
    if (r.line > r.lastLine)
        return {};
    Reader rd = r;
    for (int i = 0; i < n; ++i)
        if (!readRaw(rd, significant, true))
            return {};
    return rd.tok;
}

// ---- helpers ----

bool TOutlineRecognizer::isBlockKeyword() const
{
    const QString& t = r.tokU;
    if (t == QLatin1String("BEGIN") || t == QLatin1String("END") || t == QLatin1String("FUNCTION") ||
        t == QLatin1String("PROCEDURE") || t == QLatin1String("PRAGMA") || t == QLatin1String("CONSTRUCTOR"))
        return true;
    if (t == QLatin1String("MEMBER") || t == QLatin1String("STATIC")) {
        const QString n = PeekToken(1).toUpper();
        return n == QLatin1String("PROCEDURE") || n == QLatin1String("FUNCTION");
    }
    return false;
}

void TOutlineRecognizer::setEnd(TTree* n, int line, int col) const
{
    D(n)->LinesTo = line;
    D(n)->ToPos = col;
}

void TOutlineRecognizer::markInvalidSymbol(Level& lv)
{
    if (isSymbol()) {
        D(lv.parent)->SetInvalid(true);
        lv.pendingInvalid = true;
    }
}

void TOutlineRecognizer::readOwnerName(QString& owner, QString& name, bool significant)
{
    name = r.tok;
    if (PeekToken(1, significant) == QLatin1String(".")) {
        owner = name;
        ReadToken(significant);
        ReadToken(significant);
        name = r.tok;
    }
}

void TOutlineRecognizer::skipParens()
{
    int depth = 0;
    do {
        if (r.tok == QLatin1String("("))
            ++depth;
        else if (r.tok == QLatin1String(")"))
            --depth;
        if (depth <= 0)
            return;
    } while (ReadToken(true) && !terminated());
}

TObjectType TOutlineRecognizer::dataTypeKind(const QString& word, Use use, QString* shown) const
{
    QString w = word.toUpper();
    if (w == QLatin1String("REF") && PeekToken(1).toUpper() == QLatin1String("CURSOR"))
        w = QStringLiteral("REF CURSOR");
    const QString norm = NormalizeTypeName(w);
    int family = -1; // index into the kind triples below
    static const TObjectType kinds[][3] = {
        {ttParNumberIn, ttParNumberInOut, ttParNumberOut},       {ttParCharIn, ttParCharInOut, ttParCharOut},
        {ttParVarchar2In, ttParVarchar2InOut, ttParVarchar2Out}, {ttParDateIn, ttParDateInOut, ttParDateOut},
        {ttParPLSRecordIn, ttParPLSRecordInOut, ttParPLSRecordOut},
        {ttParRefCursorIn, ttParRefCursorInOut, ttParRefCursorOut}, {ttParLongIn, ttParLongInOut, ttParLongOut}};
    if (norm == QLatin1String("NUMBER"))
        family = 0;
    else if (norm == QLatin1String("CHAR"))
        family = 1;
    else if (norm == QLatin1String("VARCHAR2"))
        family = 2;
    else if (norm == QLatin1String("DATE"))
        family = 3;
    else if (norm == QLatin1String("PLS_RECORD") || norm == QLatin1String("RECORD"))
        family = 4;
    else if (norm == QLatin1String("REF CURSOR"))
        family = 5;
    // The normalised name of the LOBs is LOB; they belong with LONG.
    else if (norm == QLatin1String("LONG") || norm == QLatin1String("LOB") || norm == QLatin1String("NFILE"))
        family = 6;
    const int m = use == Use::ParIn ? 0 : use == Use::ParInOut ? 1 : 2;
    if (family >= 0) {
        if (shown)
            *shown = (use == Use::Var || use == Use::Result) ? norm : word;
        return kinds[family][m];
    }
    if (shown)
        *shown = word;
    const TObjectType found = m_tree.FindTypeByName(word);
    if (use == Use::ParIn || use == Use::ParInOut) {
        if (found == ttUnknown || found == ttParUserTypeOut)
            return use == Use::ParIn ? ttParUserTypeIn : ttParUserTypeInOut;
        return found;
    }
    if (use == Use::Result && found != ttUnknown && found != ttParUserTypeOut && shown)
        *shown = norm;
    return found;
}

void TOutlineRecognizer::ResolveTypeReference(QString& typeText, TObjectType& kind) const
{
    if (kind != ttUnknown && kind != ttParUserTypeIn && kind != ttParUserTypeInOut && kind != ttParUserTypeOut)
        return;
    for (int k = 1;; k += 2) {
        const QString sep = PeekToken(k, false);
        if (sep != QLatin1String(".") && sep != QLatin1String("%"))
            return;
        const QString next = PeekToken(k + 1, false);
        typeText += sep + next;
        if (sep == QLatin1String("%") && next.compare(QLatin1String("ROWTYPE"), Qt::CaseInsensitive) == 0)
            kind = kind == ttParUserTypeIn ? ttParPLSTableIn
                 : kind == ttParUserTypeInOut ? ttParPLSTableInOut : ttParPLSTableOut;
        if (next.isEmpty())
            return;
    }
}

// ---- ParseBlock ----

TTree* TOutlineRecognizer::ParseBlock(TTree* AParent, int AFirst, int ALast, int& ALine, int& APos)
{
    (void)AFirst;
    if (terminated() || m_lines.isEmpty())
        return AParent;
    r = Reader();
    r.lastLine = qMin(ALast, int(m_lines.size()) - 1);
    r.line = qBound(0, ALine, int(m_lines.size()) - 1);
    r.pos = qMax(1, APos);
    r.hl.setRange(m_ranges[r.line]);
    r.hl.setLine(m_lines[r.line], r.line);
    while (!r.hl.eol() && r.hl.tokenPos() < r.pos - 1)
        r.hl.next();
    m_saved = r;

    const TOutlineRunSettings& s = m_tree.Settings();
    if (s.DBObjectNoCreateClause && AParent == m_tree.Root() && AParent->Count() == 0) {
        // A source shown without its CREATE clause: its unit comes from the object's header.
        TTree* n = m_tree.AddNode(AParent, m_editor, s.DBObjectOwner, s.DBObjectName, s.DBObjectType, 0, -1, true,
                                  stStructure);
        D(n)->FromPos = 0;
        ReadToken();
        RestoreTokenPosition();
        parseLevel(n);
    } else {
        parseLevel(AParent);
    }
    ALine = r.line;
    APos = r.pos;
    return AParent;
}

void TOutlineRecognizer::parseLevel(TTree* parent)
{
    Level lv;
    lv.parent = parent;
    while (!atEnd() && !terminated()) {
        if (!ReadToken(true))
            break;
        lv.node = parent;
        lv.pending = ttUnknown;
        lv.pendingInvalid = false;
        lv.modifiers.clear();
        statement(lv);
        if (lv.done || terminated())
            return;
        if (lv.pending != ttUnknown && lv.node != parent)
            parseLevel(lv.node);
    }
}

void TOutlineRecognizer::statement(Level& lv)
{
    // R1
    while (sqlStatement(lv)) {
        if (!ReadToken(true) || terminated()) {
            lv.done = true;
            return;
        }
    }
    // R2
    if (r.tokU == QLatin1String("CREATE")) {
        ReadToken();
        if (r.tokU == QLatin1String("OR") && PeekToken(1).toUpper() == QLatin1String("REPLACE")) {
            ReadToken();
            ReadToken();
        }
    }
    // R3
    for (;;) {
        if (isModifier(r.tokU)) {
            lv.modifiers += QStringLiteral(" [") + firstUpper(r.tok) + u']';
        } else if (r.tokU == QLatin1String("NOT")) {
            const QString n = PeekToken(1);
            const QString nu = n.toUpper();
            if (nu != QLatin1String("OVERRIDING") && nu != QLatin1String("FINAL") && nu != QLatin1String("INSTANTIABLE"))
                break;
            lv.modifiers += QStringLiteral(" [Not ") + firstUpper(n) + u']';
            ReadToken();
        } else {
            break;
        }
        if (!ReadToken())
            return;
    }
    const QString& t = r.tokU;
    const TObjectType pk = D(lv.parent)->ObjectType;
    const QString next = (t == QLatin1String("MEMBER") || t == QLatin1String("STATIC")) ? PeekToken(1).toUpper() : QString();
    if (t == QLatin1String("PACKAGE") && pk == ttUnknown) {
        ruleUnit(lv, false);
    } else if (t == QLatin1String("TYPE") && pk == ttUnknown) {
        ruleUnit(lv, true);
    } else if (t == QLatin1String("PROCEDURE") || next == QLatin1String("PROCEDURE")) {
        ruleSubprogram(lv, false);
    } else if (t == QLatin1String("FUNCTION") || next == QLatin1String("FUNCTION")) {
        ruleSubprogram(lv, true);
    } else if (t == QLatin1String("PRAGMA")) {
        rulePragma(lv);
    } else if (t == QLatin1String("TRIGGER")) {
        ruleTrigger(lv);
    } else if (t == QLatin1String("AUTHID")) {
        ParseUnitAttributes(lv.parent, false);
    } else if ((pk == ttType || pk == ttObjectType) && t == QLatin1String(")")) {
        objectTypeEnd(lv);
    } else if (isCodeHolder(pk) || (pk == ttUnknown && !lv.parent->Parent())) {
        codeHolderStatement(lv);
    } else if (pk == ttObjectTypeBody && t == QLatin1String("END")) {
        // R13: the end of a type body
        setEnd(lv.parent, r.eLine, r.eCol);
        lv.done = true;
    } else if (t == QLatin1String(";") && pk != ttObjectTypeBody) {
        // The head of a type that holds no declarations ends here.
        lv.done = true;
    }
}

// R1. True when the current token began an SQL or SQL*Plus statement, now read.
bool TOutlineRecognizer::sqlStatement(Level& lv)
{
    const QString& t = r.tokU;
    bool ddl = false;
    if (t == QLatin1String("CREATE") || t == QLatin1String("ALTER") || t == QLatin1String("DROP")) {
        const QString n1 = PeekToken(1).toUpper();
        ddl = isDDLHead(n1) ||
              (t == QLatin1String("CREATE") && n1 == QLatin1String("PUBLIC") && PeekToken(2).toUpper() == QLatin1String("SYNONYM"));
        if (!ddl)
            return false;
    } else if (!isSQLWord(t) && !IsSQLPlusCommand(t)) {
        return false;
    }
    const int startLine = r.sLine;
    const int startCol = r.sCol;
    QString head = r.tokU;
    if (!ddl && IsSQLPlusCommand(t)) {
        int endCol = r.eCol;
        for (;;) {
            Reader probe = r;
            if (!readRaw(probe, false, true) || probe.sLine != startLine)
                break;
            ReadToken(false);
            endCol = r.eCol;
        }
        TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(),
                                  QStringLiteral("SQL*Plus statement (%1)").arg(head), ttUnknown, startLine, startLine,
                                  false, stStructure);
        D(n)->FromPos = startCol;
        D(n)->ToPos = endCol;
        return true;
    }
    if (ddl) {
        ReadToken();
        head += u' ' + r.tokU;
        if (r.tokU == QLatin1String("PUBLIC")) {
            ReadToken();
            head += u' ' + r.tokU;
        }
    }
    while (r.tok != QLatin1String(";") && r.tok != QLatin1String("/") && !terminated())
        if (!ReadToken())
            break;
    TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(), QStringLiteral("SQL statement (%1)").arg(head),
                              ttUnknown, startLine, startLine, false, stQuery);
    D(n)->FromPos = startCol;
    if (atEnd()) {
        setEnd(n, int(m_lines.size()) - 1, int(m_lines.last().size()));
    } else {
        setEnd(n, r.sLine, r.sCol);
    }
    return true;
}

// R4 and R5: PACKAGE [BODY] and TYPE [BODY] at the top.
void TOutlineRecognizer::ruleUnit(Level& lv, bool isType)
{
    const int startLine = r.sLine;
    const int startCol = r.sCol;
    int endCol = -1;
    TObjectType kind = isType ? ttObjectType : ttPackage;
    QString owner, name;
    bool invalid = false;
    ReadToken(false);
    if (r.tokU == QLatin1String("BODY")) {
        kind = isType ? ttObjectTypeBody : ttPackageBody;
        ReadToken(false);
    }
    markInvalidSymbol(lv);
    readOwnerName(owner, name, false);
    ReadToken();
    QString externalName;
    if (isType && kind == ttObjectType) {
        while (!atEnd() && !terminated() && r.tokU != QLatin1String("AS") && r.tokU != QLatin1String("IS") &&
               r.tokU != QLatin1String("UNDER") && r.tok != QLatin1String("(") && r.tok != QLatin1String(";") &&
               r.tokU != QLatin1String("WRAPPED"))
            ReadToken();
        bool checkNext = true;
        if (r.tokU == QLatin1String("UNDER")) {
            ReadToken(false);
            QString so, sn;
            readOwnerName(so, sn, false);
        } else if (r.tokU != QLatin1String("AS") && r.tokU != QLatin1String("IS")) {
            if (r.tok != QLatin1String(";") && r.tokU != QLatin1String("WRAPPED")) {
                kind = ttType;
                invalid = true;
            }
            checkNext = false;
        } else {
            ReadToken();
            if (r.tokU == QLatin1String("OPAQUE") && PeekToken(1).toUpper() == QLatin1String("VARYING")) {
                while (!atEnd() && r.tok != QLatin1String(")") && ReadToken()) {
                }
                while (!atEnd() && r.tokU != QLatin1String("AS") && r.tokU != QLatin1String("IS") &&
                       r.tokU != QLatin1String("UNDER") && r.tok != QLatin1String("(") && r.tok != QLatin1String(";") &&
                       r.tokU != QLatin1String("WRAPPED") && ReadToken()) {
                }
            }
            if (r.tokU == QLatin1String("OBJECT")) {
                kind = ttObjectType;
            } else if (r.tokU == QLatin1String("COLLECTION")) {
                kind = ttCollectionType;
            } else if (r.tokU == QLatin1String("RECORD")) {
                kind = ttParUserTypeInOut;
            } else if (r.tokU == QLatin1String("TABLE") ||
                       r.tokU == QLatin1String("VARRAY") || r.tokU == QLatin1String("VARYING")) {
                const bool table = r.tokU == QLatin1String("TABLE");
                kind = table ? ttParPLSTableInOut : ttParVarrayInOut;
                if (table && PeekToken(1).toUpper() != QLatin1String("OF"))
                    invalid = true;
                else {
                    while (!atEnd() && r.tok != QLatin1String(";") && ReadToken()) {
                    }
                    endCol = r.pos;
                }
                checkNext = false;
            }
        }
        if (checkNext && kind != ttParPLSTableInOut && kind != ttParVarrayInOut) {
            ReadToken();
            if (r.tok != QLatin1String("(") && r.tokU != QLatin1String("EXTERNAL") && r.tokU != QLatin1String("WRAPPED"))
                invalid = true;
        }
    }
    TTree* n = m_tree.AddNode(lv.parent, m_editor, owner, name, kind, startLine, -1, true, stStructure);
    n->SetText(n->Text() + lv.modifiers);
    D(n)->FromPos = startCol;
    D(n)->SetInvalid(lv.pendingInvalid || invalid);
    if (isType) {
        D(n)->ToPos = endCol;
        if (endCol >= 0)
            D(n)->LinesTo = r.sLine;
    }
    lv.node = n;
    const bool wrapped = r.tokU == QLatin1String("WRAPPED") ||
                         (isType && PeekToken(1).toUpper() == QLatin1String("WRAPPED")) ||
                         (owner.compare(QLatin1String("SYS"), Qt::CaseInsensitive) == 0 &&
                          name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0);
    if (wrapped) {
        setEnd(n, int(m_lines.size()) - 1, int(m_lines.last().size()));
        D(n)->Wrapped = true;
        r.line = r.lastLine + 1;
        lv.done = true;
        return;
    }
    if (kind == ttPackage)
        ParseUnitAttributes(n, false);
    if (isType && r.tokU == QLatin1String("EXTERNAL")) {
        bool external = false, noBody = false;
        externalCall(n, false, external, noBody);
    }
    // A collection type is complete at its ";".
    if ((kind == ttParPLSTableInOut || kind == ttParVarrayInOut) && r.tok == QLatin1String(";"))
        return;
    lv.pending = kind;
}

// EXTERNAL ..., LIBRARY, WITH, AGENT and LANGUAGE call specifications.
void TOutlineRecognizer::externalCall(TTree* node, bool wholeLine, bool& external, bool& noBody)
{
    for (bool again = true; again && !atEnd() && !terminated();) {
        again = false;
        if ((r.tokU == QLatin1String("IS") || r.tokU == QLatin1String("AS"))) {
            const QString n = PeekToken(1).toUpper();
            if (n == QLatin1String("EXTERNAL") || n == QLatin1String("LANGUAGE")) {
                ReadToken();
                again = true;
                continue;
            }
        }
        if (r.tokU == QLatin1String("EXTERNAL")) {
            external = true;
            ReadToken();
            if (r.tokU == QLatin1String("VARIABLE"))
                ReadToken();
            if (r.tokU == QLatin1String("NAME")) {
                ReadToken(false);
                ReadToken();
            }
            again = true;
        } else if (r.tokU == QLatin1String("LIBRARY") || r.tokU == QLatin1String("WITH")) {
            ReadToken(false);
            ReadToken();
            again = true;
        } else if (r.tokU == QLatin1String("AGENT")) {
            while (!atEnd() && r.tok != QLatin1String("(") && ReadToken()) {
            }
            skipParens();
            ReadToken();
            again = true;
        } else if (r.tokU == QLatin1String("LANGUAGE")) {
            external = true;
            ReadToken();
            const TObjectType kind = r.tokU == QLatin1String("JAVA") ? ttJavaClass : ttParLongInOut;
            ReadToken();
            const int line = r.sLine;
            const int from = r.sCol;
            QString text = r.tokU;
            if (r.tokU == QLatin1String("NAME") || r.tokU == QLatin1String("LIBRARY") || r.tokU == QLatin1String("USING")) {
                ReadToken(false);
                text = r.tokU;
            }
            TTree* c = m_tree.AddNode(node, m_editor, QString(), text, kind, line, -1, false, stParameter);
            D(c)->FromPos = from;
            while (!atEnd() && r.tok != QLatin1String(";") && r.tokU != QLatin1String("PARAMETERS") && !terminated()) {
                setEnd(node, r.eLine, r.eCol);
                if (!ReadToken())
                    break;
            }
            D(c)->ToPos = wholeLine ? int(m_lines.value(line).size()) : r.sCol;
            D(c)->LinesTo = wholeLine ? line : r.eLine;
            if (r.tokU == QLatin1String("PARAMETERS")) {
                ReadToken();
                skipParens();
                if (PeekToken(1) == QLatin1String(";"))
                    ReadToken();
            }
            noBody = true;
        }
    }
}

// R6 and R7.
void TOutlineRecognizer::ruleSubprogram(Level& lv, bool isFunction)
{
    const int startLine = r.sLine;
    int startCol = r.sCol;
    if (m_lines[startLine].left(startCol).trimmed().isEmpty())
        startCol = 0;
    if (r.tokU == QLatin1String("MEMBER") || r.tokU == QLatin1String("STATIC"))
        ReadToken();
    ReadToken(false);
    markInvalidSymbol(lv);
    const TObjectType pk = D(lv.parent)->ObjectType;
    TObjectType kind;
    if (pk == ttPackage || pk == ttPackageBody)
        kind = isFunction ? ttPackageFunc : ttPackageProc;
    else if (pk == ttObjectType || pk == ttObjectTypeBody || pk == ttType)
        kind = isFunction ? ttTypeMethodFunc : ttTypeMethodProc;
    else
        kind = isFunction ? ttFunction : ttProcedure;
    QString owner, name;
    readOwnerName(owner, name, false);
    TTree* n = m_tree.AddNode(lv.parent, m_editor, owner, name, kind, startLine, -1, true, stStructure);
    n->SetText(n->Text() + lv.modifiers);
    lv.node = n;
    if (!isFunction && (lv.modifiers.contains(QLatin1String("[Constructor]")) ||
                        lv.modifiers.contains(QLatin1String("[Map]")) || lv.modifiers.contains(QLatin1String("[Order]"))))
        lv.pendingInvalid = true;
    ParseParameterList(n, stParameter);
    const TOutlineRunSettings& s = m_tree.Settings();
    if ((s.DBObjectType == ttPackage || s.DBObjectType == ttPackageBody) && lv.parent == m_tree.Root()) {
        D(n)->SetInvalid(true);
        lv.pendingInvalid = true;
    }
    const bool typeMethod = kind == ttTypeMethodFunc || kind == ttTypeMethodProc;
    if (isFunction) {
        if (r.tokU != QLatin1String("RETURN")) {
            lv.pendingInvalid = true;
        } else {
            const int retLine = r.sLine;
            const int retCol = r.sCol;
            ReadToken();
            if (r.tokU == QLatin1String("SELF")) {
                if (PeekToken(1).toUpper() == QLatin1String("AS")) {
                    ReadToken();
                    ReadToken();
                }
                TTree* c = m_tree.AddNode(n, m_editor, QString(), QStringLiteral("RETURNS SELF"), ttParUserTypeOut,
                                          retLine, r.eLine, false, stParameter);
                D(c)->FromPos = retCol;
                D(c)->ToPos = r.eCol;
                ReadToken();
            } else if (r.tok != QLatin1String(";")) {
                QString shown;
                const QString word = r.tok;
                TObjectType k = dataTypeKind(word, Use::Result, &shown);
                ResolveTypeReference(shown, k);
                TTree* c = m_tree.AddNode(n, m_editor, QString(), QStringLiteral("RETURNS ") + shown.toLower(), k,
                                          retLine, r.eLine, false, stParameter);
                D(c)->FromPos = retCol;
                D(c)->ToPos = r.eCol;
                D(c)->StructureDataType = word;
                ReadToken();
            }
            for (bool again = true; again && !atEnd() && !terminated();) {
                again = true;
                const QString& t = r.tokU;
                if (t == QLatin1String("RESULT_CACHE")) {
                    while (!atEnd() && r.tokU != QLatin1String("IS") && r.tokU != QLatin1String("AS") &&
                           r.tok != QLatin1String(";") && ReadToken()) {
                    }
                    again = false;
                } else if (t == QLatin1String("AUTHID")) {
                    ReadToken();
                    ReadToken();
                } else if (t == QLatin1String("DETERMINISTIC") || t == QLatin1String("PARALLEL_ENABLE") ||
                           t == QLatin1String("AGGREGATE")) {
                    ReadToken();
                    if (r.tok == QLatin1String("(")) {
                        skipParens();
                        ReadToken();
                    }
                } else if (t == QLatin1String("PIPELINED")) {
                    ReadToken();
                    if (r.tokU == QLatin1String("USING")) {
                        ReadToken(false);
                        QString o, nm;
                        readOwnerName(o, nm, false);
                        ReadToken();
                    }
                } else {
                    again = false;
                }
            }
        }
        if (r.tokU == QLatin1String("CHARACTER") || r.tok == QLatin1String(".") || r.tok == QLatin1String("%")) {
            static const char* const stops[] = {"UNDER", "IS", "AS", "BEGIN", ";", "DECLARE", "PROCEDURE",
                                                "FUNCTION", "PRAGMA", "AUTHID"};
            auto isStop = [&] {
                for (const char* w : stops)
                    if (r.tokU == QLatin1String(w))
                        return true;
                return typeMethod && (r.tok == QLatin1String(")") || r.tok == QLatin1String(","));
            };
            while (!atEnd() && !isStop() && ReadToken()) {
            }
        }
    }
    bool external = false, noBody = false;
    externalCall(n, isFunction, external, noBody);
    ParseUnitAttributes(n, typeMethod);
    if (r.tok == QLatin1String(";") || r.tok == QLatin1String(",") || r.tok == QLatin1String(")")) {
        closeDeclaration(lv, external, isFunction);
        D(n)->SetInvalid(lv.pendingInvalid);
        D(n)->FromPos = startCol;
        return;
    }
    D(n)->SetInvalid(lv.pendingInvalid);
    D(n)->FromPos = startCol;
    if (!noBody)
        lv.pending = kind;
}

// A declaration without body at the current ";", "," or ")".
void TOutlineRecognizer::closeDeclaration(Level& lv, bool external, bool endAtTokenEnd)
{
    TExplorerNodeData* d = D(lv.node);
    lv.pending = ttUnknown;
    if (isSpecHolder(D(lv.parent)->ObjectType))
        d->SpecDeclaration = true;
    else if (!external)
        d->ForwardDeclaration = true;
    if (endAtTokenEnd)
        setEnd(lv.node, r.eLine, r.eCol);
    else
        setEnd(lv.node, r.sLine, r.sCol);
    if (r.tok == QLatin1String(")"))
        objectTypeEnd(lv);
}

// The ")" that closes an object type's list: modifiers, the type's end, and the level returns.
void TOutlineRecognizer::objectTypeEnd(Level& lv)
{
    setEnd(lv.parent, r.eLine, r.eCol);
    ParseTypeModifiers(lv.parent);
    lv.done = true;
}

// R8.
void TOutlineRecognizer::rulePragma(Level& lv)
{
    const int startLine = r.sLine;
    const int startCol = r.sCol;
    ReadToken();
    if (r.tokU == QLatin1String("AUTONOMOUS_TRANSACTION")) {
        TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(), r.tok, ttUnknown, startLine, startLine, false,
                                  stAutonomousTransaction);
        D(n)->FromPos = startCol;
        D(n)->ToPos = r.eCol;
        if (PeekToken(1) == QLatin1String(";"))
            ReadToken();
        else
            D(n)->SetInvalid(true);
        return;
    }
    QString owner, name;
    readOwnerName(owner, name, true);
    TTree* n = m_tree.AddNode(lv.parent, m_editor, owner, name, ttParUserTypeInOut, startLine, -1, true, stPragma);
    lv.node = n;
    ParseParameterList(n, stStructure);
    ParseUnitAttributes(n, false);
    const TObjectType pk = D(lv.parent)->ObjectType;
    if (r.tok == QLatin1String(";") || r.tok == QLatin1String(",") || pk == ttObjectType || pk == ttType) {
        if ((pk == ttObjectType || pk == ttType) && r.tok != QLatin1String(";") && r.tok != QLatin1String(","))
            RestoreTokenPosition();
        closeDeclaration(lv, false, false);
        if (lv.done)
            return;
    } else {
        lv.pending = ttParUserTypeInOut;
    }
    D(n)->SetInvalid(lv.pendingInvalid);
    D(n)->FromPos = startCol;
}

// R9.
void TOutlineRecognizer::ruleTrigger(Level& lv)
{
    const int startLine = r.sLine;
    const int startCol = r.sCol;
    ReadToken(false);
    QString owner, name;
    readOwnerName(owner, name, false);
    TTree* n = m_tree.AddNode(lv.parent, m_editor, owner, name, ttTrigger, startLine, -1, true, stStructure);
    n->SetText(n->Text() + lv.modifiers);
    lv.node = n;
    while (ReadToken() && !terminated()) {
        if (r.tokU == QLatin1String("BEGIN") || r.tokU == QLatin1String("DECLARE") || r.tokU == QLatin1String("END") ||
            r.tok == QLatin1String(";"))
            break;
    }
    D(n)->SetInvalid(lv.pendingInvalid);
    D(n)->FromPos = startCol;
    if (r.tok == QLatin1String(";")) {
        setEnd(n, r.sLine, r.sCol);
        return;
    }
    if (!atEnd())
        RestoreTokenPosition();
    lv.pending = ttTrigger;
}

// R12: statements inside a code holder or the root.
void TOutlineRecognizer::codeHolderStatement(Level& lv)
{
    const QString& t = r.tokU;
    if (t == QLatin1String("BEGIN")) {
        lv.bodyLine = r.sLine;
        lv.bodyCol = r.sCol;
        bodyScan(lv);
        return;
    }
    if (t == QLatin1String("END")) {
        D(lv.parent)->StructIndent -= 1;
        const QString n1 = PeekToken(1);
        if (n1 != QLatin1String(";") && !n1.isEmpty()) {
            const QString n2 = PeekToken(2);
            if (n2 == QLatin1String(";") || n2 == QLatin1String(".")) {
                ReadToken();
                if (n2 == QLatin1String(".")) {
                    ReadToken();
                    ReadToken();
                }
            }
        }
        if (PeekToken(1) == QLatin1String(";"))
            ReadToken();
        setEnd(lv.parent, r.line, r.pos);
        lv.done = true;
        return;
    }
    if (t == QLatin1String("TYPE")) {
        ruleTypeDecl(lv, false);
        return;
    }
    if (t == QLatin1String("SUBTYPE")) {
        ruleTypeDecl(lv, true);
        return;
    }
    if (PeekToken(1).toUpper() == QLatin1String("EXCEPTION")) {
        while (ReadToken() && r.tok != QLatin1String(";") && !isBlockKeyword() && !terminated()) {
        }
        if (isBlockKeyword())
            RestoreTokenPosition();
        return;
    }
    if (isQueryWord(t) && r.prev != QLatin1String(".")) {
        const int startLine = r.sLine;
        const int startCol = r.sCol;
        const QString text = t == QLatin1String("WITH") ? QStringLiteral("QUERY query") : t + QStringLiteral(" query");
        while (r.tok != QLatin1String(";") && ReadToken() && !terminated()) {
        }
        TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(), text, ttDatasetObject, startLine,
                                  atEnd() ? -1 : r.sLine, false, stQuery);
        D(n)->FromPos = startCol;
        D(n)->ToPos = atEnd() ? -1 : r.sCol;
        return;
    }
    if (t == QLatin1String("DECLARE"))
        return;
    if (isBlockKeyword()) {
        // Handled by the caller's level.
        if (lv.parent != m_tree.Root()) {
            RestoreTokenPosition();
            lv.done = true;
        }
        return;
    }
    if (t == QLatin1String("CURSOR")) {
        const int startLine = r.sLine;
        const int startCol = r.sCol;
        ReadToken(false);
        TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(), r.tok + QStringLiteral(" cursor"), ttParRefCursorIn,
                                  startLine, -1, false, stVariable);
        ParseParameterList(n, stParameter);
        while (!atEnd() && r.tok != QLatin1String(";") && !(isBlockKeyword() && r.tokU != QLatin1String("END")) &&
               !terminated())
            ReadToken();
        D(n)->FromPos = startCol;
        if (!atEnd())
            setEnd(n, r.sLine, r.sCol);
        if (isBlockKeyword() && r.tok != QLatin1String(";"))
            RestoreTokenPosition();
        return;
    }
    if (isSymbol() || IsControlKeyword(t) || IsOperatorKeyword(t)) {
        D(lv.parent)->SetInvalid(true);
        return;
    }
    ruleVariable(lv);
}

// R12.1: BEGIN ... END of the parent's body.
void TOutlineRecognizer::bodyScan(Level& lv)
{
    TExplorerNodeData* pd = D(lv.parent);
    bool first = true;
    for (;;) {
        if (terminated())
            return;
        if (!first && !ReadToken())
            break;
        first = false;
        const QString& t = r.tokU;
        if (isBodyQueryWord(t) && r.prev != QLatin1String(".")) {
            while (r.tok != QLatin1String(";") && ReadToken() && !terminated()) {
            }
            continue;
        }
        if (t == QLatin1String("IN") && PeekToken(1) == QLatin1String("(")) {
            const QString n2 = PeekToken(2).toUpper();
            if (n2 == QLatin1String("SELECT") || n2 == QLatin1String("WITH")) {
                ReadToken();
                skipParens();
                continue;
            }
        }
        const bool afterEnd = r.prevU == QLatin1String("END");
        if (t == QLatin1String("BEGIN") || ((t == QLatin1String("IF") || t == QLatin1String("CASE")) && !afterEnd)) {
            pd->StructIndent += 1;
            if (t == QLatin1String("BEGIN") && pd->ExecutablePartFrom == 0)
                pd->ExecutablePartFrom = r.sLine;
        } else if (t == QLatin1String("LOOP")) {
            if (!afterEnd) {
                pd->StructIndent += 1;
            } else {
                const QString n1 = PeekToken(1);
                if (n1 != QLatin1String(";") && PeekToken(2) != QLatin1String(";"))
                    pd->StructIndent += 1;
            }
        } else if (t == QLatin1String("EXCEPTION")) {
            pd->ExceptPartFrom = r.sLine;
            if (r.prevU == QLatin1String("BEGIN"))
                pd->SetInvalid(true);
        } else if (t == QLatin1String("PRAGMA") || t == QLatin1String("PROCEDURE") || t == QLatin1String("FUNCTION") ||
                   t == QLatin1String("CONSTRUCTOR") ||
                   ((t == QLatin1String("MEMBER") || t == QLatin1String("STATIC")) && isBlockKeyword())) {
            RestoreTokenPosition();
            break;
        } else if (t == QLatin1String("END")) {
            pd->StructIndent -= 1;
            if (pd->StructIndent > 0)
                continue;
            if (r.prevU == QLatin1String("BEGIN") || r.prevU == QLatin1String("EXCEPTION"))
                pd->SetInvalid(true);
            if (PeekToken(1).compare(pd->ObjectName, Qt::CaseInsensitive) == 0 && !pd->ObjectName.isEmpty())
                ReadToken();
            if (PeekToken(1) == QLatin1String(";"))
                ReadToken();
            setEnd(lv.parent, r.line, r.pos);
            if (TTree* gp = lv.parent->Parent(); gp && isUnitHolder(D(gp)->ObjectType))
                setEnd(gp, r.eLine, r.eCol);
            const TObjectType pk = pd->ObjectType;
            if ((isCodeHolder(pk) || lv.parent == m_tree.Root()) && lv.bodyLine >= 0) {
                TTree* c = m_tree.AddNode(lv.parent, m_editor, QString(),
                                          PickLangText(QStringLiteral("Code Section/Секция кода/")), ttCodeSection,
                                          lv.bodyLine, r.eLine, false, stCodeSection);
                D(c)->FromPos = lv.bodyCol;
                D(c)->ToPos = r.eCol;
            }
            if (lv.pendingInvalid)
                pd->SetInvalid(true);
            lv.done = true;
            return;
        }
    }
    if (lv.pendingInvalid)
        pd->SetInvalid(true);
}

// R12.3 and R12.4: TYPE and SUBTYPE declarations.
void TOutlineRecognizer::ruleTypeDecl(Level& lv, bool subtype)
{
    const int startLine = r.sLine;
    const int startCol = r.sCol;
    ReadToken(false);
    if (isSymbol())
        D(lv.parent)->SetInvalid(true);
    const QString name = r.tok;
    bool invalid = false;
    if (PeekToken(1).toUpper() != QLatin1String("IS"))
        invalid = true;
    else
        ReadToken();
    ReadToken();
    const QString word = r.tok;
    QString w = r.tokU;
    if (w == QLatin1String("RECORD") || w == QLatin1String("TABLE"))
        w = QStringLiteral("PL/SQL ") + w;
    TObjectType kind;
    QString shown = word;
    if (!subtype) {
        if (w == QLatin1String("REF") && PeekToken(1).toUpper() == QLatin1String("CURSOR"))
            w = QStringLiteral("REF CURSOR");
        const QString norm = NormalizeTypeName(w);
        if (norm == QLatin1String("PLS_RECORD"))
            kind = ttParPLSRecordOut;
        else if (norm == QLatin1String("PLS_TABLE"))
            kind = ttParPLSTableOut;
        else if (norm == QLatin1String("NUMBER"))
            kind = ttParNumberOut;
        else if (norm == QLatin1String("CHAR"))
            kind = ttParCharOut;
        else if (norm == QLatin1String("VARCHAR2"))
            kind = ttParVarchar2Out;
        else if (norm == QLatin1String("DATE"))
            kind = ttParDateOut;
        else if (norm == QLatin1String("REF CURSOR"))
            kind = ttParRefCursorOut;
        else if (norm == QLatin1String("LONG") || norm == QLatin1String("LOB"))
            kind = ttParLongOut;
        else
            kind = ttParUserTypeOut;
    } else {
        kind = dataTypeKind(w.startsWith(QLatin1String("PL/SQL ")) ? w : word, Use::Var, nullptr);
        ResolveTypeReference(shown, kind);
    }
    TTree* n = m_tree.AddNode(lv.parent, m_editor, QString(), name + u' ' + shown.toLower(), kind, startLine,
                              startLine, false, subtype ? stSubtype : stType);
    D(n)->FromPos = startCol;
    D(n)->StructureDataType = word;
    if (!subtype && kind == ttParPLSRecordOut && !invalid) {
        if (PeekToken(1) == QLatin1String("("))
            ParseParameterList(n, stRecField);
        else
            invalid = true;
    }
    D(n)->SetInvalid(invalid);
    auto isStop = [this] {
        const QString& t = r.tokU;
        return t == QLatin1String(";") || t == QLatin1String("BEGIN") || t == QLatin1String("END") ||
               t == QLatin1String("FUNCTION") || t == QLatin1String("PROCEDURE") || t == QLatin1String("PRAGMA") ||
               t == QLatin1String("STATIC");
    };
    int endLine = r.eLine, endCol = r.eCol;
    while (!atEnd() && !isStop() && !terminated()) {
        endLine = r.eLine;
        endCol = r.eCol;
        if (!ReadToken())
            break;
    }
    if (subtype)
        D(n)->ToPos = atEnd() ? endCol : r.sCol;
    else {
        D(n)->LinesTo = endLine;
        D(n)->ToPos = endCol;
    }
    if (r.tok == QLatin1String(";") || atEnd())
        return;
    D(n)->SetInvalid(true);
    RestoreTokenPosition();
    lv.done = true;
}

// R12.10: a variable or constant.
void TOutlineRecognizer::ruleVariable(Level& lv)
{
    const int nameLine = r.sLine;
    const int nameCol = r.sCol;
    const QString name = r.tok;
    if (PeekToken(1) == QLatin1String(";")) {
        D(lv.parent)->SetInvalid(true);
        ReadToken();
        return;
    }
    ReadToken();
    TExplorerStructureType st = stVariable;
    if (r.tokU == QLatin1String("CONSTANT")) {
        st = stConstant;
        ReadToken();
    }
    TTree* n;
    if (isBlockKeyword() || atEnd()) {
        n = m_tree.AddNode(lv.parent, m_editor, QString(), name, ttParUserTypeOut, nameLine, nameLine, false, stVariable);
        D(n)->FromPos = nameCol;
        D(n)->SetInvalid(true);
        if (!atEnd())
            RestoreTokenPosition();
        return;
    }
    const QString word = r.tok;
    QString shown;
    TObjectType kind = dataTypeKind(word, Use::Var, &shown);
    ResolveTypeReference(shown, kind);
    n = m_tree.AddNode(lv.parent, m_editor, QString(), name + u' ' + shown.toLower(), kind, nameLine, nameLine, false, st);
    D(n)->StructureDataType = word;
    D(n)->FromPos = nameCol;
    const TObjectType pk = D(lv.parent)->ObjectType;
    const bool inObjectType = pk == ttObjectType || pk == ttType;
    ReadToken();
    if (r.tok == QLatin1String("(")) {
        skipParens();
        ReadToken();
    }
    int depth = 0;
    while (!atEnd() && !terminated()) {
        const QString& t = r.tok;
        if (depth == 0 && (t == QLatin1String(";") || t == QLatin1String(",") || isBlockKeyword()))
            break;
        if (t == QLatin1String("(")) {
            ++depth;
        } else if (t == QLatin1String(")")) {
            // The ")" that ends an object type's attribute list.
            if (depth == 0 && inObjectType)
                break;
            --depth;
        }
        ReadToken();
    }
    if (atEnd()) {
        D(n)->LinesTo = -1;
        return;
    }
    setEnd(n, r.sLine, r.sCol);
    if (r.tok == QLatin1String(")") && inObjectType) {
        objectTypeEnd(lv);
        return;
    }
    if (isBlockKeyword()) {
        D(n)->SetInvalid(true);
        RestoreTokenPosition();
    }
}

// ---- parameter lists and unit attributes ----

void TOutlineRecognizer::ParseParameterList(TTree* node, TExplorerStructureType mode)
{
    ReadToken();
    if (r.tok != QLatin1String("("))
        return;
    const bool args = mode == stStructure;
    while (!atEnd() && !terminated()) {
        ReadToken(false);
        if (r.tok == QLatin1String(")") || atEnd())
            break;
        const QString name = r.tok;
        const int nameLine = r.sLine;
        const int nameCol = r.sCol;
        ReadToken();
        QString modeText;
        QString word;
        QString shown;
        TObjectType kind = ttParUserTypeInOut;
        const bool bare = args && (r.tok == QLatin1String(",") || r.tok == QLatin1String(")"));
        if (!bare) {
            if (r.tokU == QLatin1String("SELF"))
                ReadToken();
            Use use = Use::ParIn;
            modeText = QStringLiteral("in");
            if (r.tokU == QLatin1String("IN")) {
                ReadToken();
                if (r.tokU == QLatin1String("OUT")) {
                    use = Use::ParInOut;
                    modeText = QStringLiteral("in out");
                    ReadToken();
                }
            } else if (r.tokU == QLatin1String("OUT")) {
                use = Use::ParOut;
                modeText = QStringLiteral("out");
                ReadToken();
            }
            if (r.tokU == QLatin1String("NOCOPY"))
                ReadToken();
            word = r.tok;
            if (word != QLatin1String(")") && word != QLatin1String(",")) {
                kind = dataTypeKind(word, use, nullptr);
                shown = word;
                ResolveTypeReference(shown, kind);
            }
        }
        QString text = mode == stParameter ? name + u' ' + modeText + u' ' + shown.toLower()
                                           : name + u' ' + shown.toLower();
        TTree* c = m_tree.AddNode(node, m_editor, QString(), text.trimmed(), kind,
                                  mode == stParameter ? nameLine : r.sLine, -1, false, mode);
        D(c)->StructureDataType = word;
        D(c)->FromPos = nameCol;
        if (!bare && r.tok != QLatin1String(")") && r.tok != QLatin1String(","))
            ReadToken();
        if (r.tok == QLatin1String("(")) {
            skipParens();
            ReadToken();
        }
        int endLine = r.pEndLine, endCol = r.pEndCol;
        int depth = 0;
        while (!atEnd() && !terminated()) {
            const QString& t = r.tok;
            if (depth == 0 && (t == QLatin1String(";") || t == QLatin1String(",") || t == QLatin1String(")") ||
                               isBlockKeyword()))
                break;
            if (t == QLatin1String("("))
                ++depth;
            else if (t == QLatin1String(")"))
                --depth;
            endLine = r.eLine;
            endCol = r.eCol;
            if (!ReadToken(false))
                break;
        }
        setEnd(c, endLine, endCol);
        if (r.tok != QLatin1String(","))
            break;
    }
    if (r.tok == QLatin1String(")"))
        ReadToken();
}

void TOutlineRecognizer::ParseUnitAttributes(TTree* node, bool typeMethod)
{
    static const char* const stops[] = {"IS", "AS", "UNDER", "BEGIN", ";", ",", "DECLARE"};
    while (!atEnd() && !terminated()) {
        for (const char* w : stops)
            if (r.tokU == QLatin1String(w))
                return;
        if (typeMethod && r.tok == QLatin1String(")"))
            return;
        if (r.tokU == QLatin1String("AUTHID") && PeekToken(1).toUpper() == QLatin1String("CURRENT_USER")) {
            const int line = r.sLine;
            const int from = r.sCol;
            ReadToken();
            TTree* c = m_tree.AddNode(node, m_editor, QString(), QStringLiteral("AUTHID CURRENT_USER"), ttUser, line,
                                      r.eLine, false, stCurrentUser);
            D(c)->FromPos = from;
            D(c)->ToPos = r.eCol;
        } else if (r.tokU == QLatin1String("ACCESSIBLE") && PeekToken(1).toUpper() == QLatin1String("BY")) {
            ReadToken();
            ReadToken();
            skipParens();
        }
        if (!ReadToken())
            return;
    }
}

void TOutlineRecognizer::ParseTypeModifiers(TTree* node)
{
    ReadToken();
    if (r.tokU == QLatin1String("NOT") && PeekToken(1).toUpper() == QLatin1String("FINAL")) {
        node->SetText(node->Text() + QStringLiteral(" [Not Final]"));
        ReadToken();
        ReadToken();
    } else if (r.tokU == QLatin1String("FINAL")) {
        node->SetText(node->Text() + QStringLiteral(" [Final]"));
        ReadToken();
    }
    if (r.tokU == QLatin1String("NOT") && PeekToken(1).toUpper() == QLatin1String("INSTANTIABLE")) {
        node->SetText(node->Text() + QStringLiteral(" [Not Instantiable]"));
        ReadToken();
        ReadToken();
    } else if (r.tokU == QLatin1String("INSTANTIABLE")) {
        node->SetText(node->Text() + QStringLiteral(" [Instantiable]"));
        ReadToken();
    }
}

} // namespace tw
