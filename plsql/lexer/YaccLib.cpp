#include "plsql/lexer/YaccLib.h"
#include "plsql/lexer/LexLib.h"

namespace tw {

// ---- TCustomParser -----------------------------------------------------------

void TCustomParser::yyerror(const QString& msg, const QString& /*token*/) { yyerrormsg = msg; }

QString TCustomParser::yydisplay(int /*token*/) { return {}; }

void TCustomParser::SetYylval(const QString& /*text*/) {}

// ---- TOwnerStringList ----------------------------------------------------------

TOwnerStringList::TOwnerStringList(bool ownsObjects) : FOwnsObjects(ownsObjects)
{
    // Error and source lists keep their lines in order, repeated texts included.
    setSorted(false);
    setDuplicates(rtl::Duplicates::Accept);
}

TOwnerStringList::~TOwnerStringList() { FreeObjects(); }

void TOwnerStringList::KeepDetached(TListObject* obj)
{
    if (obj && FOwnsObjects)
        FDetached.emplace_back(obj);
}

void TOwnerStringList::DetachObjects()
{
    if (!FOwnsObjects)
        return;
    for (int i = 0; i < count(); ++i) {
        KeepDetached(listObject(i));
        rtl::StringList::setObjects(i, nullptr);
    }
}

void TOwnerStringList::FreeObjects()
{
    if (!FOwnsObjects)
        return;
    try {
        FDetached.clear();
    } catch (...) {
    }
    for (int i = 0; i < count(); ++i) {
        TListObject* obj = listObject(i);
        rtl::StringList::setObjects(i, nullptr);
        try {
            delete obj;
        } catch (...) {
            // a failing destructor must not leave the list half cleared
        }
    }
}

void TOwnerStringList::NullObjects()
{
    if (!FOwnsObjects)
        return;
    for (int i = 0; i < count(); ++i)
        rtl::StringList::setObjects(i, nullptr);
}

// ---- TErrorDescr ------------------------------------------------------------------

QString TErrorDescr::GetExpectingTokens() const
{
    QString result;
    for (int i = 0; i < count(); ++i) {
        const QString& t = strings(i);
        if (t.contains(QChar(0)))
            break;
        if (i > 0)
            result += QStringLiteral(",  ");
        result += t;
    }
    return result;
}

void TErrorDescr::Assign(const TErrorDescr& source)
{
    assign(source);
    FMsg = source.FMsg;
    FActualToken = source.FActualToken;
    FErrNo = source.FErrNo;
    FLineNo = source.FLineNo;
    FColNo = source.FColNo;
    FNearText = source.FNearText;
}

// ---- TErrorList --------------------------------------------------------------------

void TErrorList::Clear()
{
    FreeObjects();   // swallows failing destructors, so the lines always go
    rtl::StringList::clear();
}

TErrorDescr* TErrorList::Report(const QString& msg, const QString& token, int errNo,
                                const TCustomLexer* lexer)
{
    const QString key = QString::number(errNo);
    if (!msg.isEmpty()) {
        auto* e = new TErrorDescr;
        e->setErrMsg(msg);
        e->setActualToken(token);
        e->setErrNo(errNo);
        if (lexer) {
            e->setLineNo(lexer->yylineno);
            e->setColNo(lexer->yycolno);
            e->setNearText(lexer->yytext);
        }
        addObject(key, e);
        return e;
    }
    if (token.isEmpty())
        return nullptr;
    // The report in progress is the last entry under the current number.
    for (int i = count() - 1; i >= 0; --i) {
        if (strings(i) == key) {
            TErrorDescr* e = Entry(i);
            if (e)
                e->add(token);
            return e;
        }
    }
    return nullptr;
}

// ---- TSourceLines ---------------------------------------------------------------------

TSourceLines::TSourceLines(bool ownsObjects) : TOwnerStringList(ownsObjects) { setSorted(false); }

int TSourceLines::AddLine(const QString& s, int pLineNo)
{
    auto* info = new TSourceLineInfo(pLineNo);
    try {
        return addObject(s, info);
    } catch (...) {
        delete info;
        return -1;
    }
}

void TSourceLines::SetLinesInfo(int pStartNo, int /*pEndNo*/)
{
    for (int i = 0; i < count(); ++i) {
        TListObject* old = listObject(i);
        setObjects(i, new TSourceLineInfo(pStartNo + i));
        if (FOwnsObjects)
            delete old;
    }
}

TSourceLines& ProgramSourceLines()
{
    static TSourceLines lines(true);
    return lines;
}

} // namespace tw
