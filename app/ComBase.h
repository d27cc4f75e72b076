#pragma once
// Reference-counted interfaces identified by GUIDs, with a binary layout that
// modules loaded into the process can share: QueryInterface, AddRef, Release
// open every vtable, and out pointers carry one reference for the caller.
#include <QString>

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace tw {

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);

inline constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
inline constexpr bool Failed(HRESULT hr) { return hr < 0; }

struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::uint8_t D4[8] = {};

    friend constexpr bool operator==(const TGUID& a, const TGUID& b)
    {
        if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.D4[i] != b.D4[i])
                return false;
        return true;
    }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
    QString ToString() const;
    // Accepts the braced form; false on any other text.
    static bool TryParse(const QString& text, TGUID& out);
};

namespace detail {
constexpr std::uint32_t hexDigit(char c)
{
    return c >= '0' && c <= '9'   ? std::uint32_t(c - '0')
           : c >= 'a' && c <= 'f' ? std::uint32_t(c - 'a' + 10)
           : c >= 'A' && c <= 'F' ? std::uint32_t(c - 'A' + 10)
                                  : throw "bad hex digit in GUID";
}
constexpr std::uint32_t hexAt(const char* s, int pos, int len)
{
    std::uint32_t v = 0;
    for (int i = 0; i < len; ++i)
        v = (v << 4) | hexDigit(s[pos + i]);
    return v;
}
} // namespace detail

// Compile-time GUID from its braced text.
consteval TGUID MakeGUID(const char (&s)[39])
{
    if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
        throw "malformed GUID";
    TGUID g;
    g.D1 = detail::hexAt(s, 1, 8);
    g.D2 = std::uint16_t(detail::hexAt(s, 10, 4));
    g.D3 = std::uint16_t(detail::hexAt(s, 15, 4));
    g.D4[0] = std::uint8_t(detail::hexAt(s, 20, 2));
    g.D4[1] = std::uint8_t(detail::hexAt(s, 22, 2));
    for (int i = 0; i < 6; ++i)
        g.D4[2 + i] = std::uint8_t(detail::hexAt(s, 25 + 2 * i, 2));
    return g;
}

// The root of every interface. The destructor is protected: objects end
// through Release only.
class IInterface {
public:
    static constexpr TGUID IID = MakeGUID("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(const TGUID& iid, void** obj) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IInterface() = default;
};

// Owning smart pointer over one interface reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a new reference to p.
    explicit ComPtr(T* p) : m_p(p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.m_p) {}
    ComPtr(ComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.get()))
    {
    }
    ~ComPtr() { reset(); }

    ComPtr& operator=(const ComPtr& o)
    {
        ComPtr(o).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& o) noexcept
    {
        ComPtr(std::move(o)).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Adopts a reference that the caller already owns (an out pointer's).
    static ComPtr Attach(T* p)
    {
        ComPtr r;
        r.m_p = p;
        return r;
    }
    // Gives the reference away (for out pointers).
    T* Detach() { return std::exchange(m_p, nullptr); }

    void reset()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    void swap(ComPtr& o) noexcept { std::swap(m_p, o.m_p); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_p == b.m_p; }

    // Slot for an out pointer; releases what the pointer held.
    void** out()
    {
        reset();
        return reinterpret_cast<void**>(&m_p);
    }

    // QueryInterface for another interface; empty when not supported.
    template <class U>
    ComPtr<U> As() const
    {
        ComPtr<U> r;
        if (m_p)
            m_p->QueryInterface(U::IID, r.out());
        return r;
    }

private:
    T* m_p = nullptr;
};

namespace detail {
// Walks an interface's Parent chain (each interface names its base).
template <class I>
bool matchChain(I* p, const TGUID& iid)
{
    // Interfaces without an identifier carry the null GUID and are never matched.
    if (!(I::IID == TGUID{}) && iid == I::IID)
        return true;
    if constexpr (std::is_same_v<I, IInterface>)
        return false;
    else
        return matchChain<typename I::Parent>(p, iid);
}
template <class Self, class I, class... Rest>
void* findInterface(Self* self, const TGUID& iid)
{
    I* p = static_cast<I*>(self);
    if (matchChain<I>(p, iid))
        return p;
    if constexpr (sizeof...(Rest) > 0)
        return findInterface<Self, Rest...>(self, iid);
    else
        return nullptr;
}
} // namespace detail

// Base of implementations: thread-safe reference count, QueryInterface over
// the listed interfaces and their parents. The first interface answers IInterface.
template <class... Interfaces>
class TInterfacedObject : public Interfaces... {
public:
    TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;
    virtual ~TInterfacedObject() = default;

    HRESULT QueryInterface(const TGUID& iid, void** obj) override
    {
        if (!obj)
            return E_POINTER;
        void* p = detail::findInterface<TInterfacedObject, Interfaces...>(this, iid);
        if (!p) {
            p = QueryExtra(iid);
            if (!p) {
                *obj = nullptr;
                return E_NOINTERFACE;
            }
        }
        AddRef();
        *obj = p;
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++m_refCount; }
    std::uint32_t Release() override
    {
        const std::uint32_t r = --m_refCount;
        if (r == 0)
            delete this;
        return r;
    }
    std::uint32_t RefCount() const { return m_refCount.load(); }

protected:
    // Interfaces reached other than through the listed bases.
    virtual void* QueryExtra(const TGUID&) { return nullptr; }

private:
    std::atomic<std::uint32_t> m_refCount{0};
};

// A new object as one of its interfaces, holding the first reference.
template <class I, class T, class... Args>
ComPtr<I> MakeCom(Args&&... args)
{
    return ComPtr<I>(static_cast<I*>(new T(std::forward<Args>(args)...)));
}

} // namespace tw
