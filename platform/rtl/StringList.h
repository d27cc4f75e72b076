#pragma once
// The string list many parts of the program rely on: one object per line,
// sorted and duplicate modes, Text with CR LF, Name=Value pairs and the
// delimited form with blank delimiters and double-quote quoting.
#include <QString>
#include <QStringList>
#include <QList>
#include <functional>

namespace rtl {

enum class Duplicates { Ignore, Accept, Error };

class StringList {
public:
    StringList() = default;
    explicit StringList(const QStringList& lines);

    int count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    const QString& operator[](int i) const { return m_items.at(i).str; }
    const QString& strings(int i) const;
    void setStrings(int i, const QString& s);
    void* objects(int i) const;
    void setObjects(int i, void* obj);
    template <class T> T* objectAs(int i) const { return static_cast<T*>(objects(i)); }

    // Returns the index of the new line; -1 when ignored as a duplicate.
    int add(const QString& s);
    int addObject(const QString& s, void* obj);
    void insert(int i, const QString& s);
    void insertObject(int i, const QString& s, void* obj);
    void addStrings(const StringList& other);
    void addStrings(const QStringList& other);
    void assign(const StringList& other);
    void remove(int i);
    void clear();
    void exchange(int i, int j);
    void move(int from, int to);

    int indexOf(const QString& s) const;
    int indexOfObject(const void* obj) const;
    int indexOfName(const QString& name) const;
    // Binary search of a sorted list; index is the insertion point when not found.
    bool find(const QString& s, int& index) const;

    bool sorted() const { return m_sorted; }
    void setSorted(bool v);
    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates d) { m_duplicates = d; }
    bool caseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool v);
    void sort();
    void customSort(const std::function<int(const StringList&, int, int)>& compare);

    // Every line followed by the line break (CR LF by default).
    QString text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void setText(const QString& text);
    QString lineBreak() const { return m_lineBreak; }
    void setLineBreak(const QString& lb) { m_lineBreak = lb; }

    QChar delimiter() const { return m_delimiter; }
    void setDelimiter(QChar c) { m_delimiter = c; }
    QChar quoteChar() const { return m_quoteChar; }
    void setQuoteChar(QChar c) { m_quoteChar = c; }
    bool strictDelimiter() const { return m_strictDelimiter; }
    void setStrictDelimiter(bool v) { m_strictDelimiter = v; }
    QString delimitedText() const;
    void setDelimitedText(const QString& text);
    QString commaText() const;
    void setCommaText(const QString& text);

    QChar nameValueSeparator() const { return m_nameValueSeparator; }
    void setNameValueSeparator(QChar c) { m_nameValueSeparator = c; }
    QString names(int i) const;
    QString valueFromIndex(int i) const;
    void setValueFromIndex(int i, const QString& value);
    QString values(const QString& name) const;
    void setValues(const QString& name, const QString& value);

    QStringList toQStringList() const;

    // UTF-8 unless the file starts with a UTF-16 byte-order mark.
    bool loadFromFile(const QString& fileName);
    bool saveToFile(const QString& fileName, bool withBom = false) const;

private:
    struct Item {
        QString str;
        void* obj = nullptr;
    };
    int compareStrings(const QString& a, const QString& b) const;
    int insertSorted(const QString& s, void* obj);

    QList<Item> m_items;
    bool m_sorted = false;
    bool m_caseSensitive = false;
    Duplicates m_duplicates = Duplicates::Ignore;
    QString m_lineBreak = QStringLiteral("\r\n");
    QChar m_delimiter = QLatin1Char(',');
    QChar m_quoteChar = QLatin1Char('"');
    bool m_strictDelimiter = false;
    QChar m_nameValueSeparator = QLatin1Char('=');
};

} // namespace rtl
