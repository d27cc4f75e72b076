#pragma once
// The schemas that belong to Oracle itself or its options, and the demo schemas.
#include <QSet>
#include <QString>
#include <QStringList>

namespace tw {

class TOraSystemSchemas {
public:
    TOraSystemSchemas();
    // The name is trimmed and upper-cased first; pass the schema part only.
    bool SystemContains(const QString& value) const;
    bool DemoContains(const QString& value) const;
    bool Contains(const QString& value) const;
    // Every system name, then every demo name, quoted for an SQL IN list.
    QString ToString() const;
    const QStringList& SystemSet() const { return m_system; }
    const QStringList& DemoSet() const { return m_demo; }

private:
    QStringList m_system; // in the order of adding, without repeats
    QStringList m_demo;
    QSet<QString> m_systemSet;
    QSet<QString> m_demoSet;
};

// The program-wide object.
const TOraSystemSchemas& OraSystemSchemas();

} // namespace tw
