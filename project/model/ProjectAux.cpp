#include "project/model/ProjectAux.h"

#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFileInfo>

namespace tw {

void TVerCounter::Clear()
{
    Count = 0;
    Numbers.fill(0);
}

void TVerCounter::GetVerInfo2(const QString& folder, const QString& fileName)
{
    Clear();
    const QString base = QFileInfo(fileName).completeBaseName();
    const QStringList matches =
        QDir(folder).entryList({base + QStringLiteral(".0*")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& m : matches) {
        const QString ext = QFileInfo(m).suffix();
        bool ok = false;
        const int n = ext.toInt(&ok, 10);
        if (!ok)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ext));
        if (Count < Numbers.size())
            Numbers[Count++] = quint8(n & 0xFF);
    }
    // Selection sort, as the counter always did.
    for (int i = 0; i + 1 < Count; ++i) {
        int min = i;
        for (int j = i + 1; j < Count; ++j)
            if (Numbers[j] < Numbers[min])
                min = j;
        std::swap(Numbers[i], Numbers[min]);
    }
}

int TVerCounter::GetNextNumber(int current) const
{
    if (Count == 0)
        return current == 0 ? 0 : 255;
    if (current == 0)
        return Numbers[0];
    for (int i = 0; i < Count; ++i)
        if (Numbers[i] == current)
            return i + 1 < Count ? Numbers[i + 1] : 255;
    return Numbers[0];
}

int TVerCounter::GetPrevNumber(int current) const
{
    if (current == 0)
        return 0;
    for (int i = 0; i < Count; ++i)
        if (Numbers[i] == current)
            return i > 0 ? Numbers[i - 1] : 0;
    return 0;
}

int TVerCounter::GetLastNumber() const
{
    return Count == 0 ? 0 : Numbers[Count - 1];
}

} // namespace tw
