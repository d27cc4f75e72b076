#pragma once
// Run time of a table-driven LALR parser in class form, the syntax error list
// and the string lists that own the objects of their lines.
#include "platform/rtl/StringList.h"
#include <QString>

#include <memory>
#include <vector>

namespace tw {

class TCustomLexer;

enum TYYFlag { yyfnone, yyfaccept, yyfabort, yyferror };

// Base of the objects that owning string lists free.
class TListObject {
public:
    // May throw: owning lists swallow a failing destructor and go on.
    virtual ~TListObject() noexcept(false) = default;
};

class TCustomParser {
public:
    TCustomParser() = default;
    virtual ~TCustomParser() = default;
    TCustomParser(const TCustomParser&) = delete;
    TCustomParser& operator=(const TCustomParser&) = delete;

    // The base stores msg in yyerrormsg; the PL/SQL parser records an error entry.
    virtual void yyerror(const QString& msg, const QString& token);
    // Display text of a token code; the base gives an empty text.
    virtual QString yydisplay(int token);
    // 0 accepted, 1 aborted or failed.
    virtual int yyparse() = 0;
    // The lexer hands the text of identifiers, keywords, literals and
    // pseudocode comments to the parser's token value here; the value belongs
    // to this parser. The base keeps nothing.
    virtual void SetYylval(const QString& text);

    void yyclearin() { yychar = -1; }
    void yyaccept() { yyflag = yyfaccept; }
    void yyabort() { yyflag = yyfabort; }
    void yyerrlab() { yyflag = yyferror; }
    void yynone() { yyflag = yyfnone; }
    void yyerrok() { yyerrflag = 0; }

    int yystacksize = 0;
    int yychar = -1;
    int yynerrs = 0;
    bool yydebug = false;
    TCustomLexer* yyLexer = nullptr;   // not owned
    QString yyerrormsg;
    int yyerrflag = 0;
    TYYFlag yyflag = yyfnone;
};

// A string list that may own (and free) the objects of its lines. Objects put
// into an owning list must derive from TListObject. clear() and remove() free nothing.
class TOwnerStringList : public rtl::StringList {
public:
    explicit TOwnerStringList(bool ownsObjects);
    ~TOwnerStringList();
    TOwnerStringList(const TOwnerStringList&) = delete;
    TOwnerStringList& operator=(const TOwnerStringList&) = delete;

    bool OwnsObjects() const { return FOwnsObjects; }
    // Typed forms hide the untyped ones, so that what is freed is what was stored.
    int addObject(const QString& s, TListObject* obj) { return rtl::StringList::addObject(s, obj); }
    void insertObject(int i, const QString& s, TListObject* obj) { rtl::StringList::insertObject(i, s, obj); }
    void setObjects(int i, TListObject* obj) { rtl::StringList::setObjects(i, obj); }
    TListObject* listObject(int i) const { return static_cast<TListObject*>(objects(i)); }
    // Frees every line's object (a failing destructor is swallowed) and clears the slots.
    void FreeObjects();
    // Clears the object slots without freeing.
    void NullObjects();
    // Keeps an object whose line is gone alive as long as the list's objects:
    // others may still point at it (line marks of code objects).
    void KeepDetached(TListObject* obj);
    // KeepDetached for the object of every line; the slots are cleared.
    void DetachObjects();

protected:
    bool FOwnsObjects = false;
    std::vector<std::unique_ptr<TListObject>> FDetached;
};

// One syntax or lexical error; its lines are the expected tokens as display texts.
class TErrorDescr : public TListObject, public rtl::StringList {
public:
    TErrorDescr() = default;

    const QString& ErrMsg() const { return FMsg; }
    void setErrMsg(const QString& v) { FMsg = v; }
    const QString& ActualToken() const { return FActualToken; }
    void setActualToken(const QString& v) { FActualToken = v; }
    int ErrNo() const { return FErrNo; }
    void setErrNo(int v) { FErrNo = v; }
    int LineNo() const { return FLineNo; }
    void setLineNo(int v) { FLineNo = v; }
    int ColNo() const { return FColNo; }
    void setColNo(int v) { FColNo = v; }
    const QString& NearText() const { return FNearText; }
    void setNearText(const QString& v) { FNearText = v; }

    // The expected tokens joined with ",  ", stopping before the first that holds a NUL.
    QString GetExpectingTokens() const;
    QString ExpectingTokens() const { return GetExpectingTokens(); }

    void Assign(const rtl::StringList& source) { assign(source); }
    void Assign(const TErrorDescr& source);

private:
    QString FMsg;
    QString FActualToken;
    int FErrNo = 0;
    int FLineNo = 0;
    int FColNo = 0;
    QString FNearText;
};

// The errors of a parse: line text = error number, object = its TErrorDescr.
// Not sorted; two entries may carry the same number.
class TErrorList : public TOwnerStringList {
public:
    explicit TErrorList(bool ownsObjects = true) : TOwnerStringList(ownsObjects) {}

    // Frees the entries (when owning) and removes the lines, also when a destructor throws.
    void Clear();
    void clear() { Clear(); }

    int LineOffset() const { return FLineOffset; }
    void setLineOffset(int v) { FLineOffset = v; }

    TErrorDescr* Entry(int i) const { return dynamic_cast<TErrorDescr*>(listObject(i)); }

    // The error-list protocol of yyerror. A non-empty msg opens an entry keyed by
    // errNo (the parser's yynerrs) with the lexer's yylineno, yycolno and yytext;
    // an empty msg with a token appends it as an expected token to the last entry
    // with that key; both empty: nothing. Returns the entry touched, or nullptr.
    TErrorDescr* Report(const QString& msg, const QString& token, int errNo, const TCustomLexer* lexer);

private:
    int FLineOffset = 0;
};

class TSourceLineInfo : public TListObject {
public:
    explicit TSourceLineInfo(int lineNo = 0) : FLineNo(lineNo) {}
    int LineNo() const { return FLineNo; }
    void setLineNo(int v) { FLineNo = v; }

private:
    int FLineNo = 0;
};

// Lines of a source text, each with the number it had in its script. Never sorted.
class TSourceLines : public TOwnerStringList {
public:
    explicit TSourceLines(bool ownsObjects);
    virtual ~TSourceLines() = default;

    virtual int AddLine(const QString& s, int pLineNo);
    virtual void SetLinesInfo(int pStartNo, int pEndNo);

    TSourceLineInfo* Info(int i) const { return dynamic_cast<TSourceLineInfo*>(listObject(i)); }
};

// The program-wide source-line list (owning its objects).
TSourceLines& ProgramSourceLines();

} // namespace tw
