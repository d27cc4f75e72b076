#pragma once
// Stacks of the analysis: the fixed record stack of the preprocessor, and the
// linked stacks of the dump walk (names in scope with reference counts, a trace
// stack of node classes).
#include "plsql/lexer/TokenPosition.h"
#include <QString>
#include <cstdint>
#include <memory>

class QFile;

namespace tw {

struct StackElement {
    int DirectiveType = 0;
    bool EchoFlagBefore = false;
    bool EchoFlagAfter = false;
    int LineID = 0;
    int Level = 0;
    QString Token;
};

// 100 value records, used from index 1.
class TStack {
public:
    static constexpr int Capacity = 100;
    TStack() { Clear(); }
    virtual ~TStack() { Clear(); }

    bool Empty() const { return StackPtr == 0; }
    bool Full() const { return StackPtr == Capacity; }
    bool Push(const StackElement& Item);
    bool Pop(StackElement& Item);
    bool Top(StackElement& Item) const;
    bool Drop();
    virtual void Clear();

    StackElement StackData[Capacity + 1];
    uint16_t StackPtr = 0;
};

class TBaseStackElement {
public:
    TBaseStackElement() = default;
    virtual ~TBaseStackElement() = default;
    TBaseStackElement(const TBaseStackElement&) = delete;
    TBaseStackElement& operator=(const TBaseStackElement&) = delete;

    TBaseStackElement* Next = nullptr;  // the element below
    TBaseStackElement* Prev = nullptr;  // the element above; nil for the top
    void* Data = nullptr;               // the user's, never freed here
};

// Owns its elements until they are popped.
class TBaseStack {
public:
    TBaseStack() = default;
    virtual ~TBaseStack();
    TBaseStack(const TBaseStack&) = delete;
    TBaseStack& operator=(const TBaseStack&) = delete;

    bool Empty() const { return FStackPtr == nullptr; }
    virtual TBaseStackElement* Push(TBaseStackElement* Item);
    virtual TBaseStackElement* Pop();
    TBaseStackElement* Top() const { return FStackPtr; }
    TBaseStackElement* TopN(int pN) const;
    virtual void Clear();

    TBaseStackElement* StackPtr() const { return FStackPtr; }
    int Count() const { return _count; }

protected:
    void baseClear();

    TBaseStackElement* FStackPtr = nullptr;
    int _count = 0;
};

enum TDeclType {
    dtParameter,
    dtCursorParameter,
    dtVar,
    dtImplicit,
    dtProcedure,
    dtCursor,
    dtType,
    dtConstant,
    dtUndefined
};
using TDeclTypes = uint32_t;  // a set of TDeclType, one bit each
constexpr TDeclTypes DeclTypeBit(TDeclType t) { return TDeclTypes(1) << t; }
constexpr bool InDeclTypes(TDeclTypes set, TDeclType t) { return (set & DeclTypeBit(t)) != 0; }
// Kinds a local name can be declared as that make it no call, table or built-in.
constexpr bool IsDataDeclType(int t)
{
    switch (t) {
    case dtParameter:
    case dtCursorParameter:
    case dtVar:
    case dtCursor:
    case dtType:
    case dtConstant:
        return true;
    default:
        return false;
    }
}

class TNameElement : public TBaseStackElement {
public:
    QString _name;           // upper-cased
    int _block_level = 0;
    TDeclType _decl_type = dtUndefined;
    int _ref_count = 0;
    TTokenPosition _token_pos;
    bool _local = false;
    QString _data_type;
};

class TNameStack : public TBaseStack {
public:
    TNameElement* AddNameElement(const QString& AName, TDeclType ADeclType, const TTokenPosition& ATokenPos,
                                 bool ALocal, const QString& ADataType);
    void DropElements(TBaseStackElement* Item);
    TNameElement* SearchName(const QString& s, bool ACaseSensitive) const;
    TNameElement* SearchName(const QString& s, bool ACaseSensitive, bool AFilterByDeclType,
                             TDeclTypes ADeclTypes) const;
    bool ContainsName(const QString& s, bool ACaseSensitive) const;
    void IncrementRefCount(const QString& AName);

    int _block_level = 0;
};

class TSemElement : public TBaseStackElement {
public:
    explicit TSemElement(QString creatorClassName) : _name(std::move(creatorClassName)) {}
    QString _name;
};

class TSemStack : public TBaseStack {
public:
    TSemStack();
    ~TSemStack() override;

    TBaseStackElement* Push(TBaseStackElement* Item) override;
    TBaseStackElement* Pop() override;
    virtual void DumpItem(TSemElement* Item, QFile* aStream);
    void Dump(const QString& fName) {}
    void InitStream(const QString& aFileName);
    void CloseStream();
    int Level() const { return _level; }

    int _maxdepth = 0;
    bool _debug = false;
    std::unique_ptr<QFile> _stream;
    int _level = 0;

private:
    void writeLine(const QString& line);
};

// Locale-independent upper case, one UTF-16 code unit at a time.
QString UpperCaseInvariant(const QString& s);

} // namespace tw
