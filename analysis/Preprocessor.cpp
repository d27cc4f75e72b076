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
    if (!ALine.contains(QLatin1Char('&'))) {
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
        if (v >= 0) {
            const TVariableDef* def = FVarTable.Def(v);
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

void TPreprocessor::Preprocess(const TSourceLines& Lines)
{
    ResetRun();
    for (int i = 0; i < Lines.count() && !FErrorFlag; ++i) {
        const QString& line = Lines[i];
        const int lineNo = LineNoOf(Lines, i);
        if (DoDirective(line, i, lineNo, false))
            ScanState(line);
        else if (FEchoFlag)
            EmitLine(line, i, lineNo);   // tracks the lexical state itself
        else
            ScanState(line);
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
