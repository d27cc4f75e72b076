#include "analysis/Preprocessor.h"
#include "analysis/ScriptVariablesStore.h"
#include "common/LangText.h"
#include "common/TextFields.h"

namespace tw {

namespace {

const QString kIfDef = QStringLiteral("{$IFDEF");
const QString kIfNDef = QStringLiteral("{$IFNDEF");
const QString kElse = QStringLiteral("{$ELSE");
const QString kEndIf = QStringLiteral("{$ENDIF");
const QString kDefine = QStringLiteral("{$DEFINE");
const QString kUndef = QStringLiteral("{$UNDEF");
const QString kVar = QStringLiteral("{$VAR");

enum DirectiveKind { dkNone, dkIfDef, dkElse, dkEndIf, dkIfNDef, dkDefine, dkUndef, dkVar };

// The first directive word of the matching order found anywhere in the upper-cased line.
DirectiveKind MatchDirective(const QString& AUpper)
{
    static const std::pair<const QString*, DirectiveKind> order[] = {
        {&kIfDef, dkIfDef},   {&kElse, dkElse},   {&kEndIf, dkEndIf}, {&kIfNDef, dkIfNDef},
        {&kDefine, dkDefine}, {&kUndef, dkUndef}, {&kVar, dkVar}};
    for (const auto& [word, kind] : order)
        if (AUpper.contains(*word))
            return kind;
    return dkNone;
}

// The symbol of a directive: the word cut out of the upper-cased line, the
// rest trimmed, everything before its first "}" (empty without one).
QString DirectiveSymbol(const QString& AUpper, const QString& AWord)
{
    QString rest = AUpper;
    const int p = int(rest.indexOf(AWord));
    if (p >= 0)
        rest.remove(p, AWord.size());
    rest = rest.trimmed();
    const int q = int(rest.indexOf(QLatin1Char('}')));
    return q < 0 ? QString() : rest.left(q);
}

bool IsVarNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// Whether the word is the SQL*Plus command or one of its abbreviations (at least AMin letters).
bool IsCommandWord(const QString& AUpperWord, const char* AFull, int AMin)
{
    const QLatin1String full(AFull);
    return AUpperWord.size() >= AMin && AUpperWord.size() <= full.size() && full.startsWith(AUpperWord);
}

// The run of name characters at p.
QString NameAt(const QString& s, int& p)
{
    const int start = p;
    while (p < s.size() && IsVarNameChar(s.at(p)))
        ++p;
    return s.mid(start, p - start);
}

void SkipBlanks(const QString& s, int& p)
{
    while (p < s.size() && s.at(p).isSpace())
        ++p;
}

// A value as SQL*Plus reads it: a quoted text without its quotes, else the next word.
QString ValueAt(const QString& s, int& p)
{
    SkipBlanks(s, p);
    if (p >= s.size())
        return QString();
    const QChar q = s.at(p);
    if (q == u'\'' || q == u'"') {
        const int e = int(s.indexOf(q, p + 1));
        const QString v = e < 0 ? s.mid(p + 1) : s.mid(p + 1, e - p - 1);
        p = e < 0 ? int(s.size()) : e + 1;
        return v;
    }
    const int start = p;
    while (p < s.size() && !s.at(p).isSpace())
        ++p;
    return s.mid(start, p - start);
}

// What a variable with no value stands for in the text that is parsed: a name, so that
// the reference still reads as a column, a table or an operand.
QString PlaceholderFor(const QString& AName)
{
    const QChar c = AName.isEmpty() ? QChar() : AName.at(0);
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return AName;
    return (c.isDigit() ? QStringLiteral("arg") : QStringLiteral("v")) + AName;
}

bool AllDigits(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return !s.isEmpty();
}

int LineNoOf(const TSourceLines& ALines, int i)
{
    const TSourceLineInfo* info = ALines.Info(i);
    return info ? info->LineNo() : i;
}

} // namespace

bool IsPreprocessorDirectiveLine(const QString& ALine)
{
    return MatchDirective(UpperCodeUnits(ALine)) != dkNone;
}

TPreprocessor& ProcessPreprocessor()
{
    static TPreprocessor instance;
    return instance;
}

// ---- TVarTable ----------------------------------------------------------------

int TVarTable::IndexOfVar(const QString& AName) const
{
    const QString key = UpperCodeUnits(AName.trimmed());
    for (int i = 0; i < count(); ++i)
        if (strings(i) == key)
            return i;
    return -1;
}

void TVarTable::Clear()
{
    FreeObjects();
    clear();
}

void TVarTable::RemoveVar(int i)
{
    delete listObject(i);
    setObjects(i, nullptr);
    remove(i);
}

void TVarTable::AssignFrom(const TVarTable& ASource)
{
    Clear();
    for (int i = 0; i < ASource.count(); ++i) {
        const TVariableDef* d = ASource.Def(i);
        addObject(ASource[i], new TVariableDef(ASource[i], d ? d->Value : QString()));
    }
}

// ---- TPreprocessor -------------------------------------------------------------

TPreprocessor::TPreprocessor()
{
    FDefTable.setSorted(false);
    FDefTable.setCaseSensitive(false);
}

TPreprocessor::~TPreprocessor() = default;

void TPreprocessor::ResetRun()
{
    FBuffer.FreeObjects();
    FBuffer.clear();
    FStack.Clear();
    FDefTable.clear();
    FEchoFlag = true;
    FErrorFlag = false;
    FErrorMessage.clear();
    FErrorPos = TTokenPosition{-1, -1};
    FState = cpsDefault;
    FBlockComment = false;
    FLineBuffer.clear();
    FListInString = false;
    FListInComment = false;
    FRunVars.Clear();
    FDefineOff = false;
}

void TPreprocessor::Clear()
{
    FBuffer.FreeObjects();
    FBuffer.clear();
}

void TPreprocessor::SetError(const QString& AMessage, int ACol, int ALine)
{
    if (FErrorFlag)
        return;   // the first error wins
    FErrorFlag = true;
    FErrorMessage = AMessage;
    FErrorPos = TTokenPosition{ACol, ALine};
}

void TPreprocessor::NestingError(int AIndex)
{
    SetError(PickLangText(QStringLiteral(
                 "Conditional directive nesting error. Check conditional directives or turn the preprocessor "
                 "off/Ошибка вложенности условных директив. Проверьте условные директивы или отключите "
                 "препроцессор/")),
             1, AIndex + 1);
}

bool TPreprocessor::SymbolDefined(const QString& ASymbol) const
{
    return FDefTable.indexOf(ASymbol) >= 0;
}

bool TPreprocessor::PushEntry(int AType, bool ABefore, bool AAfter, int ALineID, const QString& AToken, int AIndex)
{
    StackElement e;
    e.DirectiveType = AType;
    e.EchoFlagBefore = ABefore;
    e.EchoFlagAfter = AAfter;
    e.LineID = ALineID;
    e.Token = AToken;
    if (!FStack.Push(e)) {
        NestingError(AIndex);
        return false;
    }
    FEchoFlag = AAfter;
    return true;
}

bool TPreprocessor::DoDirective(const QString& ALine, int AIndex, int ALineNo, bool AListing)
{
    const QString upper = UpperCodeUnits(ALine);
    const DirectiveKind kind = MatchDirective(upper);
    StackElement top;
    switch (kind) {
    case dkNone:
        return false;
    case dkIfDef:
    case dkIfNDef: {
        const bool defined = SymbolDefined(DirectiveSymbol(upper, kind == dkIfDef ? kIfDef : kIfNDef));
        const bool test = kind == dkIfDef ? defined : !defined;
        if (FStack.Top(top))
            PushEntry(kind == dkIfDef ? 1 : 2, top.EchoFlagAfter, top.EchoFlagAfter && test, AIndex, ALine, AIndex);
        else
            PushEntry(kind == dkIfDef ? 1 : 2, true, test, AIndex, ALine, AIndex);
        break;
    }
    case dkElse: {
        if (!FStack.Top(top) || (top.DirectiveType != 1 && top.DirectiveType != 2)) {
            NestingError(AIndex);
            break;
        }
        bool after = false;
        if (top.EchoFlagBefore) {
            // The symbol is looked up again now: the first branch may have changed it.
            const QString openUpper = UpperCodeUnits(top.Token);
            const bool defined =
                SymbolDefined(DirectiveSymbol(openUpper, top.DirectiveType == 1 ? kIfDef : kIfNDef));
            after = top.DirectiveType == 1 ? !defined : defined;
        }
        PushEntry(3, top.EchoFlagAfter, after, AIndex, ALine, AIndex);
        break;
    }
    case dkEndIf: {
        if (!FStack.Top(top)) {
            NestingError(AIndex);
            break;
        }
        if (top.DirectiveType == 3) {
            FStack.Drop();
            if (!FStack.Top(top)) {
                NestingError(AIndex);
                break;
            }
        }
        if (top.DirectiveType != 1 && top.DirectiveType != 2) {
            NestingError(AIndex);
            break;
        }
        FEchoFlag = top.EchoFlagBefore;
        FStack.Drop();
        break;
    }
    case dkDefine: {
        const QString s = DirectiveSymbol(upper, kDefine);
        if (!SymbolDefined(s))
            FDefTable.add(s);
        break;
    }
    case dkUndef: {
        const int i = FDefTable.indexOf(DirectiveSymbol(upper, kUndef));
        if (i >= 0)
            FDefTable.remove(i);
        break;
    }
    case dkVar:
        if (FEchoFlag)
            DoVarLine(ALine, ALineNo, AListing);
        break;
    }
    return true;
}

void TPreprocessor::DoVarLine(const QString& ALine, int ALineNo, bool AListing)
{
    FLineBuffer.clear();
    QString rest = ALine;
    for (;;) {
        const int p = int(UpperCodeUnits(rest).indexOf(kVar));
        if (p < 0) {
            FLineBuffer += rest;
            break;
        }
        FLineBuffer += rest.left(p);
        const QString r = rest.mid(p).trimmed().mid(kVar.size());
        const int q = int(r.indexOf(QLatin1Char('}')));
        if (q < 0)
            break;   // an unclosed directive drops the rest of the line
        const QString body = r.left(q).trimmed();
        const int eq = int(body.indexOf(QLatin1Char('=')));
        if (eq >= 0) {
            VarAddValue(body.left(eq).trimmed(), body.mid(eq + 1).trimmed());
        } else {
            const int i = FVarTable.IndexOfVar(body);
            if (i >= 0)
                FVarTable.RemoveVar(i);
        }
        rest = r.mid(q + 1);
        if (rest.trimmed().isEmpty())
            break;
    }
    if (!AListing && !FLineBuffer.isEmpty())
        FBuffer.AddLine(FLineBuffer, ALineNo);
    FLineBuffer.clear();
}

void TPreprocessor::ScanState(const QString& ALine)
{
    if (FState == cpsInComment && !FBlockComment)
        FState = cpsDefault;
    const int n = int(ALine.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = ALine.at(i);
        const QChar next = i + 1 < n ? ALine.at(i + 1) : QChar();
        switch (FState) {
        case cpsDefault:
            if (c == u'/' && next == u'*') {
                FState = cpsInComment;
                FBlockComment = true;
                ++i;
            } else if (c == u'-' && next == u'-') {
                FState = cpsInComment;
                FBlockComment = false;
                return;
            } else if (c == u'\'') {
                FState = cpsInString;
            }
            break;
        case cpsInComment:
            if (!FBlockComment)
                return;
            if (c == u'*' && next == u'/') {
                FState = cpsDefault;
                ++i;
            }
            break;
        case cpsInString:
            if (c == u'\'')
                FState = cpsDefault;
            break;
        }
    }
}

void TPreprocessor::EmitLine(const QString& ALine, int AIndex, int ALineNo)
{
    if (FDefineOff || !ALine.contains(QLatin1Char('&'))) {
        FBuffer.AddLine(ALine, ALineNo);
        ScanState(ALine);
        return;
    }
    if (FState == cpsInComment && !FBlockComment)
        FState = cpsDefault;
    FLineBuffer.clear();
    const int n = int(ALine.size());
    int i = 0;
    while (i < n) {
        const QChar c = ALine.at(i);
        const QChar next = i + 1 < n ? ALine.at(i + 1) : QChar();
        bool ampersand = false;
        bool inComment = false;
        switch (FState) {
        case cpsDefault:
            if (c == u'/' && next == u'*') {
                FState = cpsInComment;
                FBlockComment = true;
                FLineBuffer += QStringLiteral("/*");
                i += 2;
                continue;
            }
            if (c == u'-' && next == u'-') {
                FState = cpsInComment;
                FBlockComment = false;
                FLineBuffer += QStringLiteral("--");
                i += 2;
                continue;
            }
            if (c == u'\'')
                FState = cpsInString;
            ampersand = c == u'&';
            break;
        case cpsInComment:
            if (FBlockComment && c == u'*' && next == u'/') {
                FState = cpsDefault;
                FLineBuffer += QStringLiteral("*/");
                i += 2;
                continue;
            }
            ampersand = c == u'&';
            inComment = true;
            break;
        case cpsInString:
            if (c == u'\'')
                FState = cpsDefault;
            ampersand = c == u'&' && FSubstVarInStrMode == svAllow;
            break;
        }
        if (!ampersand) {
            FLineBuffer += c;
            ++i;
            continue;
        }
        int j = i + 1;
        if (j < n && ALine.at(j) == u'&')
            ++j;   // &&name reads as &name
        int k = j;
        while (k < n && IsVarNameChar(ALine.at(k)))
            ++k;
        if (k == j) {
            FLineBuffer += c;
            ++i;
            continue;
        }
        const QString name = ALine.mid(j, k - j);
        const int v = FVarTable.IndexOfVar(name);
        const TVariableDef* def = v >= 0 ? FVarTable.Def(v) : nullptr;
        QString runValue;
        // A value the user gave wins; the script's own definitions come before an empty entry.
        if (def && !def->Value.isEmpty()) {
            FLineBuffer += def->Value;
        } else if (RunValue(name, runValue)) {
            FLineBuffer += runValue;
        } else if (v >= 0) {
            if (def)
                FLineBuffer += def->Value;
        } else if (inComment) {
            FLineBuffer += ALine.mid(i, k - i);
        } else {
            SetError(PickLangTextFmt(QStringLiteral("Undefined substitution variable \"%s\" (preprocessor "
                                                    "error)/Не определено значение переменной подстановки "
                                                    "\"%s\" (Ошибка препроцессора)/"),
                                     {name}),
                     i + 1, AIndex + 1);
            FLineBuffer.clear();
            return;
        }
        i = k;
    }
    if (!FLineBuffer.isEmpty())
        FBuffer.AddLine(FLineBuffer, ALineNo);
    FLineBuffer.clear();
}

bool TPreprocessor::RunValue(const QString& AName, QString& AValue) const
{
    const int i = FRunVars.IndexOfVar(AName);
    if (i >= 0) {
        const TVariableDef* d = FRunVars.Def(i);
        AValue = d ? d->Value : QString();
        return true;
    }
    // &1, &2 ... are the script's arguments.
    if (AllDigits(AName)) {
        AValue = PlaceholderFor(AName);
        return true;
    }
    return false;
}

void TPreprocessor::NoteSqlPlusDefinition(const QString& ALine)
{
    int p = 0;
    SkipBlanks(ALine, p);
    const QString word = UpperCodeUnits(NameAt(ALine, p));
    if (p < ALine.size() && !ALine.at(p).isSpace())
        return;
    auto define = [this](const QString& AName, const QString& AValue, bool AReplace) {
        const QString name = UpperCodeUnits(AName);
        const int i = FRunVars.IndexOfVar(name);
        if (i < 0)
            FRunVars.addObject(name, new TVariableDef(name, AValue.trimmed()));
        else if (TVariableDef* d = FRunVars.Def(i); d && AReplace)
            d->Value = AValue.trimmed();
    };
    if (word == QLatin1String("SET")) {
        // SET DEFINE OFF turns substitution off, SET DEFINE ON back on.
        SkipBlanks(ALine, p);
        if (!IsCommandWord(UpperCodeUnits(NameAt(ALine, p)), "DEFINE", 3))
            return;
        QString v = UpperCodeUnits(ValueAt(ALine, p));
        if (v.endsWith(u';'))
            v.chop(1);   // SQL*Plus commands may end in ";"
        if (v == QLatin1String("OFF"))
            FDefineOff = true;
        else if (v == QLatin1String("ON"))
            FDefineOff = false;
    } else if (IsCommandWord(word, "DEFINE", 3)) {
        // DEFINE name = text; DEFINE name alone only shows the variable.
        SkipBlanks(ALine, p);
        const QString name = NameAt(ALine, p);
        SkipBlanks(ALine, p);
        if (name.isEmpty() || p >= ALine.size() || ALine.at(p) != u'=')
            return;
        ++p;
        define(name, ValueAt(ALine, p), true);
    } else if (IsCommandWord(word, "ACCEPT", 3)) {
        // ACCEPT name [type] [FORMAT f] [DEFAULT d] [PROMPT text|NOPROMPT] [HIDE]: the default
        // when there is one, else a placeholder, since nobody answers the prompt.
        SkipBlanks(ALine, p);
        const QString name = NameAt(ALine, p);
        if (name.isEmpty())
            return;
        QString value = PlaceholderFor(name);
        while (p < ALine.size()) {
            const QString w = UpperCodeUnits(ValueAt(ALine, p));
            if (w.isEmpty())
                break;
            if (IsCommandWord(w, "DEFAULT", 3)) {
                value = ValueAt(ALine, p);
                break;
            }
            if (IsCommandWord(w, "PROMPT", 3) || IsCommandWord(w, "FORMAT", 3))
                ValueAt(ALine, p);
        }
        define(name, value, false);
    } else if (IsCommandWord(word, "COLUMN", 3)) {
        // COLUMN c NEW_VALUE name (or OLD_VALUE) fills the variable from a query at run time.
        while (p < ALine.size()) {
            const QString w = UpperCodeUnits(ValueAt(ALine, p));
            if (w.isEmpty())
                break;
            if (IsCommandWord(w, "NEW_VALUE", 5) || IsCommandWord(w, "OLD_VALUE", 5)) {
                SkipBlanks(ALine, p);
                const QString name = NameAt(ALine, p);
                if (!name.isEmpty())
                    define(name, PlaceholderFor(name), false);
            }
        }
    }
}

void TPreprocessor::Preprocess(const TSourceLines& Lines)
{
    ResetRun();
    for (int i = 0; i < Lines.count() && !FErrorFlag; ++i) {
        const QString& line = Lines[i];
        const int lineNo = LineNoOf(Lines, i);
        if (DoDirective(line, i, lineNo, false)) {
            ScanState(line);
        } else if (FEchoFlag) {
            // A SQL*Plus command starts a line outside comments and literals; what it
            // defines counts from the next line on, with its own references substituted.
            const bool commandStart = FState == cpsDefault || (FState == cpsInComment && !FBlockComment);
            const int before = FBuffer.count();
            EmitLine(line, i, lineNo);   // tracks the lexical state itself
            if (commandStart && !FErrorFlag && FBuffer.count() > before)
                NoteSqlPlusDefinition(FBuffer[FBuffer.count() - 1]);
        } else {
            ScanState(line);
        }
    }
    StackElement top;
    if (!FErrorFlag && FStack.Top(top))
        SetError(PickLangTextFmt(QStringLiteral("Conditional directive \"%s\" has no terminating "
                                                "directive/Условная директива \"%s\" не имеет соответствующей "
                                                "закрывающей директивы/"),
                                 {top.Token}),
                 1, top.LineID + 1);
}

void TPreprocessor::GetResult(TSourceLines& Dest)
{
    for (int i = 0; i < FBuffer.count(); ++i)
        Dest.addObject(FBuffer[i], FBuffer.listObject(i));
    FBuffer.NullObjects();
}

void TPreprocessor::CopyBuffer(const TSourceLines& Lines)
{
    ResetRun();
    for (int i = 0; i < Lines.count(); ++i)
        FBuffer.AddLine(Lines[i], LineNoOf(Lines, i));
}

void TPreprocessor::GetDefTable(rtl::StringList& Dest) const
{
    Dest.clear();
    Dest.addStrings(FDefTable);
}

void TPreprocessor::GetVarTable(rtl::StringList& Dest) const
{
    Dest.clear();
    for (int i = 0; i < FVarTable.count(); ++i) {
        const TVariableDef* d = FVarTable.Def(i);
        Dest.add(FVarTable[i] + QLatin1Char('=') + (d ? d->Value : QString()));
    }
}

bool TPreprocessor::ConditionalDefinesExists(const rtl::StringList& ASourceCode) const
{
    static const QLatin1String words[] = {QLatin1String("IFDEF"), QLatin1String("IFNDEF"),
                                          QLatin1String("DEFINE"), QLatin1String("VAR"), QLatin1String("ELSE")};
    for (int i = 0; i < ASourceCode.count(); ++i) {
        const QString& line = ASourceCode[i];
        for (int p = int(line.indexOf(QLatin1String("{$"))); p >= 0;
             p = int(line.indexOf(QLatin1String("{$"), p + 1))) {
            const QString after = UpperCodeUnits(line.mid(p + 2, 6));
            for (const QLatin1String& w : words)
                if (after.startsWith(w))
                    return true;
        }
    }
    return false;
}

bool TPreprocessor::SubstVarsExists(const rtl::StringList& ASourceCode) const
{
    QStringList lines = ASourceCode.toQStringList();
    QString text = lines.join(QStringLiteral("\r\n"));
    bool doubled = false;
    return ExtractSubstVars(text, doubled, FSubstVarInStrMode, true).count() > 0;
}

void TPreprocessor::VarAddValue(const QString& varName, const QString& varVal)
{
    const QString name = UpperCodeUnits(varName.trimmed());
    if (name.isEmpty())
        return;
    const QString value = varVal.trimmed();
    const int i = FVarTable.IndexOfVar(name);
    if (i < 0) {
        FVarTable.addObject(name, new TVariableDef(name, value));
    } else if (!value.isEmpty()) {
        if (TVariableDef* d = FVarTable.Def(i))
            d->Value = value;
        else
            FVarTable.setObjects(i, new TVariableDef(name, value));
    }
}

void TPreprocessor::LoadScriptVariables(IScriptVariablesStore& AAnalysisDatabase, int ACodeId)
{
    FVarTable.Clear();
    const QList<TScriptVariableRecord> rows = AAnalysisDatabase.LoadScriptVariables(ACodeId);
    for (const TScriptVariableRecord& r : rows)
        VarAddValue(r.Name, r.Value);
}

void TPreprocessor::ListLineVars(const QString& AText)
{
    const int n = int(AText.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = AText.at(i);
        if (c == u'\'') {
            FListInString = !FListInString;
            continue;
        }
        if (c != u'&' || FListInString)
            continue;
        int j = i + 1;
        if (j < n && AText.at(j) == u'&')
            ++j;
        int k = j;
        while (k < n && IsVarNameChar(AText.at(k)))
            ++k;
        if (k > j) {
            VarAddValue(AText.mid(j, k - j), QString());
            i = k - 1;
        }
    }
}

void TPreprocessor::ListVariables(const TSourceLines& Lines)
{
    ResetRun();
    for (int i = 0; i < Lines.count() && !FErrorFlag; ++i) {
        // Comments go first, so a directive inside a comment is not acted on here.
        const QString& src = Lines[i];
        QString text;
        const int n = int(src.size());
        int k = 0;
        while (k < n) {
            if (FListInComment) {
                const int e = int(src.indexOf(QLatin1String("*/"), k));
                if (e < 0) {
                    k = n;
                    break;
                }
                FListInComment = false;
                k = e + 2;
                continue;
            }
            const QChar c = src.at(k);
            const QChar next = k + 1 < n ? src.at(k + 1) : QChar();
            if (c == u'-' && next == u'-')
                break;
            if (c == u'/' && next == u'*') {
                FListInComment = true;
                k += 2;
                continue;
            }
            text += c;
            ++k;
        }
        const int lineNo = LineNoOf(Lines, i);
        if (DoDirective(text, i, lineNo, true)) {
            if (FEchoFlag && !FErrorFlag && MatchDirective(UpperCodeUnits(text)) == dkVar)
                ListLineVars(text);
        } else if (FEchoFlag) {
            ListLineVars(text);
        }
    }
}

} // namespace tw
