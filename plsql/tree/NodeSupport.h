#pragma once
// Types that the generated node classes and factories share: the strong
// argument types of the factories (a misordered grammar action does not
// compile) and the cursor-state vocabulary of the statement lists.
#include <QString>
#include <cstdint>

namespace tw {

// The token code of a keyword or operator; 0 when the source has none.
struct Tok {
    int32_t code = 0;
    constexpr Tok() = default;
    constexpr explicit Tok(int32_t c) : code(c) {}
};

// A punctuation text as the grammar matched it (";", "/", "(" ...); empty when absent.
struct Lit {
    QString text;
    Lit() = default;
    explicit Lit(QString t) : text(std::move(t)) {}
    explicit Lit(const char* t) : text(t ? QString::fromUtf8(t) : QString()) {}
    explicit Lit(const char16_t* t) : text(t ? QString::fromUtf16(t) : QString()) {}
};

// A punctuation text as a node keeps it: the number of the text in one table
// shared by all trees. Nearly every such text is "(", ")", "," or ";", and a
// node may carry six of them, which as strings cost more than the node itself.
class LitField {
public:
    LitField() = default;
    LitField(const QString& s) : FId(LitTextId(s)) {}
    LitField& operator=(const QString& s)
    {
        FId = LitTextId(s);
        return *this;
    }
    operator const QString&() const { return LitText(FId); }
    const QString& str() const { return LitText(FId); }
    bool isEmpty() const { return FId == 0; }
    qsizetype size() const { return str().size(); }
    QString trimmed() const { return str().trimmed(); }
    void clear() { FId = 0; }
    template <class T>
    bool operator==(const T& o) const
    {
        return str() == o;
    }
    bool operator==(const LitField& o) const { return FId == o.FId; }

    // The number of a text in the table, taking it in when new (0: empty).
    static uint16_t LitTextId(const QString& s);
    static const QString& LitText(uint16_t id);

private:
    uint16_t FId = 0;
};

// A token's text: an identifier, a literal or a keyword as written.
struct Txt {
    QString text;
    Txt() = default;
    explicit Txt(QString t) : text(std::move(t)) {}
    explicit Txt(const char* t) : text(t ? QString::fromUtf8(t) : QString()) {}
    explicit Txt(const char16_t* t) : text(t ? QString::fromUtf16(t) : QString()) {}
};

// The number of the grammar alternative that was reduced.
struct RuleNo {
    int32_t value = 0;
    constexpr explicit RuleNo(int32_t v) : value(v) {}
};

// The node stands for the empty alternative of an optional symbol.
struct EmptyFlag {
    bool value = false;
    constexpr EmptyFlag() = default;
    constexpr explicit EmptyFlag(bool v) : value(v) {}
    constexpr explicit EmptyFlag(int v) : value(v != 0) {}
};

// A Boolean field other than the empty flag.
struct Flag {
    bool value = false;
    constexpr explicit Flag(bool v) : value(v) {}
};

// An integer field other than a token code or a rule number.
struct Num {
    int32_t value = 0;
    constexpr explicit Num(int32_t v) : value(v) {}
};

enum class TCursorState { Undefined, Closed, Opened, Unknown };
enum class TCursorStatement { Open, Close, Fetch, Attr, Call, Return };

} // namespace tw
