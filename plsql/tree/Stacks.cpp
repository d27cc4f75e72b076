#include "plsql/tree/Stacks.h"
#include "common/TextFields.h"
#include <QFile>

namespace tw {

QString UpperCaseInvariant(const QString& s)
{
    return UpperCodeUnits(s);
}

// --- TStack

bool TStack::Push(const StackElement& Item)
{
    if (Full())
        return false;
    ++StackPtr;
    StackData[StackPtr] = Item;
    return true;
}

bool TStack::Pop(StackElement& Item)
{
    if (Empty())
        return false;
    Item = StackData[StackPtr];
    StackData[StackPtr] = StackElement{};
    --StackPtr;
    return true;
}

bool TStack::Top(StackElement& Item) const
{
    if (Empty())
        return false;
    Item = StackData[StackPtr];
    return true;
}

bool TStack::Drop()
{
    if (Empty())
        return false;
    StackData[StackPtr] = StackElement{};
    --StackPtr;
    return true;
}

void TStack::Clear()
{
    StackPtr = 0;
    for (auto& e : StackData)
        e = StackElement{};
}

// --- TBaseStack

TBaseStack::~TBaseStack()
{
    baseClear();
}

TBaseStackElement* TBaseStack::Push(TBaseStackElement* Item)
{
    Item->Prev = nullptr;
    Item->Next = FStackPtr;
    if (FStackPtr)
        FStackPtr->Prev = Item;
    FStackPtr = Item;
    ++_count;
    return Item;
}

TBaseStackElement* TBaseStack::Pop()
{
    TBaseStackElement* top = FStackPtr;
    if (!top)
        return nullptr;
    FStackPtr = top->Next;
    if (FStackPtr)
        FStackPtr->Prev = nullptr;
    top->Next = nullptr;
    if (_count > 0)
        --_count;
    return top;
}

TBaseStackElement* TBaseStack::TopN(int pN) const
{
    if (pN < 1)
        return nullptr;
    TBaseStackElement* e = FStackPtr;
    for (int i = 1; e && i < pN; ++i)
        e = e->Next;
    return e;
}

void TBaseStack::Clear()
{
    baseClear();
}

void TBaseStack::baseClear()
{
    while (FStackPtr) {
        // Detach first: a failing destructor must not leave the top dangling.
        TBaseStackElement* e = FStackPtr;
        FStackPtr = e->Next;
        if (FStackPtr)
            FStackPtr->Prev = nullptr;
        if (_count > 0)
            --_count;
        try {
            delete e;
        } catch (...) {
            // the clear stops here and the remaining elements stay
            return;
        }
    }
    _count = 0;
}

// --- TNameStack

TNameElement* TNameStack::AddNameElement(const QString& AName, TDeclType ADeclType,
                                         const TTokenPosition& ATokenPos, bool ALocal,
                                         const QString& ADataType)
{
    auto* e = new TNameElement;
    e->_name = UpperCaseInvariant(AName);
    e->_block_level = _block_level;
    e->_decl_type = ADeclType;
    e->_ref_count = 0;
    e->_token_pos = ATokenPos;
    e->_local = ALocal;
    e->_data_type = ADataType;
    Push(e);
    return e;
}

void TNameStack::DropElements(TBaseStackElement* Item)
{
    while (!Empty() && Top() != Item)
        delete Pop();
}

namespace {
// Ignores the case of A-Z only, as the name tables do.
bool sameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

TNameElement* TNameStack::SearchName(const QString& s, bool ACaseSensitive) const
{
    return SearchName(s, ACaseSensitive, false, 0);
}

TNameElement* TNameStack::SearchName(const QString& s, bool ACaseSensitive, bool AFilterByDeclType,
                                     TDeclTypes ADeclTypes) const
{
    for (TBaseStackElement* e = FStackPtr; e; e = e->Next) {
        auto* n = static_cast<TNameElement*>(e);
        const bool same = ACaseSensitive ? n->_name == s : sameIgnoringAsciiCase(n->_name, s);
        if (same && (!AFilterByDeclType || InDeclTypes(ADeclTypes, n->_decl_type)))
            return n;
    }
    return nullptr;
}

bool TNameStack::ContainsName(const QString& s, bool ACaseSensitive) const
{
    return SearchName(s, ACaseSensitive) != nullptr;
}

void TNameStack::IncrementRefCount(const QString& AName)
{
    for (TBaseStackElement* e = FStackPtr; e; e = e->Next) {
        auto* n = static_cast<TNameElement*>(e);
        if (n->_name == AName)
            ++n->_ref_count;
    }
}

// --- TSemStack

TSemStack::TSemStack() = default;

TSemStack::~TSemStack()
{
    CloseStream();
}

void TSemStack::writeLine(const QString& line)
{
    if (_stream && _stream->isOpen())
        _stream->write((line + QStringLiteral("\r\n")).toLatin1());
}

TBaseStackElement* TSemStack::Push(TBaseStackElement* Item)
{
    TBaseStack::Push(Item);
    if (_count > _maxdepth)
        ++_maxdepth;
    ++_level;
    DumpItem(static_cast<TSemElement*>(FStackPtr), _stream.get());
    return Item;
}

TBaseStackElement* TSemStack::Pop()
{
    if (_debug) {
        if (FStackPtr)
            writeLine(QString(_level, u' ') + QStringLiteral("- pop ( ")
                      + static_cast<TSemElement*>(FStackPtr)->_name + QStringLiteral(" )"));
        else
            writeLine(QStringLiteral("! NIL stack pointer !!!"));
    }
    TBaseStackElement* e = TBaseStack::Pop();
    --_level;
    return e;
}

void TSemStack::DumpItem(TSemElement* Item, QFile* aStream)
{
    if (_debug && Item)
        writeLine(QString(_level, u' ') + QStringLiteral("+ push( ") + Item->_name + QStringLiteral(" )"));
}

void TSemStack::InitStream(const QString& aFileName)
{
    CloseStream();
    _stream = std::make_unique<QFile>(aFileName);
    _stream->open(QIODevice::WriteOnly | QIODevice::Truncate);
    _debug = true;
}

void TSemStack::CloseStream()
{
    if (_stream)
        _stream->close();
    _stream.reset();
    _debug = false;
}

} // namespace tw
