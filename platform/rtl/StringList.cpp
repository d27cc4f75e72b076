#include "platform/rtl/StringList.h"
#include "platform/rtl/Exception.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace rtl {

StringList::StringList(const QStringList& lines)
{
    addStrings(lines);
}

static void checkIndex(int i, int count)
{
    if (i < 0 || i >= count)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
}

const QString& StringList::strings(int i) const
{
    checkIndex(i, count());
    return m_items.at(i).str;
}

void StringList::setStrings(int i, const QString& s)
{
    checkIndex(i, count());
    if (m_sorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    m_items[i].str = s;
}

void* StringList::objects(int i) const
{
    checkIndex(i, count());
    return m_items.at(i).obj;
}

void StringList::setObjects(int i, void* obj)
{
    checkIndex(i, count());
    m_items[i].obj = obj;
}

int StringList::compareStrings(const QString& a, const QString& b) const
{
    return QString::compare(a, b, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool StringList::find(const QString& s, int& index) const
{
    int lo = 0, hi = count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = compareStrings(m_items.at(mid).str, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (m_duplicates != Duplicates::Accept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int StringList::insertSorted(const QString& s, void* obj)
{
    int index = 0;
    if (find(s, index)) {
        switch (m_duplicates) {
        case Duplicates::Ignore:
            return -1;
        case Duplicates::Error:
            throw EListError(QStringLiteral("String list does not allow duplicates"));
        case Duplicates::Accept:
            break;
        }
    }
    m_items.insert(index, Item{s, obj});
    return index;
}

int StringList::add(const QString& s) { return addObject(s, nullptr); }

int StringList::addObject(const QString& s, void* obj)
{
    if (m_sorted)
        return insertSorted(s, obj);
    m_items.append(Item{s, obj});
    return count() - 1;
}

void StringList::insert(int i, const QString& s) { insertObject(i, s, nullptr); }

void StringList::insertObject(int i, const QString& s, void* obj)
{
    if (m_sorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    if (i < 0 || i > count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    m_items.insert(i, Item{s, obj});
}

void StringList::addStrings(const StringList& other)
{
    for (const auto& it : other.m_items)
        addObject(it.str, it.obj);
}

void StringList::addStrings(const QStringList& other)
{
    for (const auto& s : other)
        add(s);
}

void StringList::assign(const StringList& other) { *this = other; }

void StringList::remove(int i)
{
    checkIndex(i, count());
    m_items.removeAt(i);
}

void StringList::clear() { m_items.clear(); }

void StringList::exchange(int i, int j)
{
    checkIndex(i, count());
    checkIndex(j, count());
    m_items.swapItemsAt(i, j);
}

void StringList::move(int from, int to)
{
    if (from == to)
        return;
    checkIndex(from, count());
    checkIndex(to, count());
    m_items.move(from, to);
}

int StringList::indexOf(const QString& s) const
{
    if (m_sorted) {
        int index = 0;
        return find(s, index) ? index : -1;
    }
    for (int i = 0; i < count(); ++i)
        if (compareStrings(m_items.at(i).str, s) == 0)
            return i;
    return -1;
}

int StringList::indexOfObject(const void* obj) const
{
    for (int i = 0; i < count(); ++i)
        if (m_items.at(i).obj == obj)
            return i;
    return -1;
}

int StringList::indexOfName(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        const QString& s = m_items.at(i).str;
        const int p = s.indexOf(m_nameValueSeparator);
        if (p >= 0 && compareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

void StringList::setSorted(bool v)
{
    if (v && !m_sorted)
        sort();
    m_sorted = v;
}

void StringList::setCaseSensitive(bool v)
{
    if (v == m_caseSensitive)
        return;
    m_caseSensitive = v;
    if (m_sorted)
        sort();
}

void StringList::sort()
{
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const Item& a, const Item& b) { return compareStrings(a.str, b.str) < 0; });
}

void StringList::customSort(const std::function<int(const StringList&, int, int)>& compare)
{
    // Insertion sort through indexes, since the comparator reads the list itself.
    for (int i = 1; i < count(); ++i) {
        int j = i;
        while (j > 0 && compare(*this, j - 1, j) > 0) {
            m_items.swapItemsAt(j - 1, j);
            --j;
        }
    }
}

QString StringList::text() const
{
    QString r;
    qsizetype n = qsizetype(m_items.size()) * m_lineBreak.size();
    for (const auto& it : m_items)
        n += it.str.size();
    r.reserve(n);
    for (const auto& it : m_items) {
        r += it.str;
        r += m_lineBreak;
    }
    return r;
}

void StringList::setText(const QString& text)
{
    clear();
    const int n = text.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            add(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        add(text.mid(start));
}

QString StringList::delimitedText() const
{
    if (count() == 1 && m_items.first().str.isEmpty())
        return QString(m_quoteChar) + m_quoteChar;
    QString r;
    for (int i = 0; i < count(); ++i) {
        const QString& s = m_items.at(i).str;
        bool quote = false;
        for (QChar c : s) {
            if (c == m_delimiter || c == m_quoteChar || (!m_strictDelimiter && c.unicode() <= ' ') ||
                c == QChar(0)) {
                quote = true;
                break;
            }
        }
        if (i > 0)
            r += m_delimiter;
        if (quote) {
            QString q = s;
            q.replace(m_quoteChar, QString(m_quoteChar) + m_quoteChar);
            r += m_quoteChar + q + m_quoteChar;
        } else {
            r += s;
        }
    }
    return r;
}

void StringList::setDelimitedText(const QString& text)
{
    clear();
    const int n = text.size();
    auto isBlank = [&](QChar c) { return !m_strictDelimiter && c.unicode() >= 1 && c.unicode() <= ' '; };
    int i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    while (i < n) {
        QString value;
        if (text.at(i) == m_quoteChar) {
            ++i;
            while (i < n) {
                if (text.at(i) == m_quoteChar) {
                    if (i + 1 < n && text.at(i + 1) == m_quoteChar) {
                        value += m_quoteChar;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
        } else {
            const int start = i;
            while (i < n && text.at(i) != m_delimiter && !isBlank(text.at(i)))
                ++i;
            value = text.mid(start, i - start);
        }
        add(value);
        while (i < n && isBlank(text.at(i)))
            ++i;
        if (i < n && text.at(i) == m_delimiter) {
            ++i;
            // A trailing delimiter stands for one more empty value.
            if (i == n)
                add(QString());
            while (i < n && isBlank(text.at(i)))
                ++i;
        }
    }
}

QString StringList::commaText() const
{
    StringList copy(*this);
    copy.m_delimiter = QLatin1Char(',');
    copy.m_quoteChar = QLatin1Char('"');
    copy.m_strictDelimiter = false;
    return copy.delimitedText();
}

void StringList::setCommaText(const QString& text)
{
    const QChar d = m_delimiter, q = m_quoteChar;
    const bool strict = m_strictDelimiter;
    m_delimiter = QLatin1Char(',');
    m_quoteChar = QLatin1Char('"');
    m_strictDelimiter = false;
    setDelimitedText(text);
    m_delimiter = d;
    m_quoteChar = q;
    m_strictDelimiter = strict;
}

QString StringList::names(int i) const
{
    const QString& s = strings(i);
    const int p = s.indexOf(m_nameValueSeparator);
    return p >= 0 ? s.left(p) : QString();
}

QString StringList::valueFromIndex(int i) const
{
    const QString& s = strings(i);
    const int p = s.indexOf(m_nameValueSeparator);
    return p >= 0 ? s.mid(p + 1) : QString();
}

void StringList::setValueFromIndex(int i, const QString& value)
{
    if (value.isEmpty()) {
        remove(i);
        return;
    }
    const QString n = names(i);
    m_items[i].str = n + m_nameValueSeparator + value;
}

QString StringList::values(const QString& name) const
{
    const int i = indexOfName(name);
    return i >= 0 ? valueFromIndex(i) : QString();
}

void StringList::setValues(const QString& name, const QString& value)
{
    const int i = indexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            remove(i);
        return;
    }
    if (i >= 0)
        m_items[i].str = name + m_nameValueSeparator + value;
    else
        add(name + m_nameValueSeparator + value);
}

QStringList StringList::toQStringList() const
{
    QStringList r;
    r.reserve(count());
    for (const auto& it : m_items)
        r.append(it.str);
    return r;
}

bool StringList::loadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    auto enc = QStringConverter::encodingForData(data);
    QStringDecoder dec(enc.value_or(QStringConverter::Utf8), QStringDecoder::Flag::Stateless);
    QString text = dec(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    setText(text);
    return true;
}

bool StringList::saveToFile(const QString& fileName, bool withBom) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray data;
    if (withBom)
        data = QByteArray("\xEF\xBB\xBF");
    data += text().toUtf8();
    return f.write(data) == data.size();
}

} // namespace rtl
