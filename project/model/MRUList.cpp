#include "project/model/MRUList.h"

#include "platform/registry/Registry.h"
#include "project/model/MySQLTree.h"

#include <QFileInfo>

namespace tw {

TMRUList::TMRUList()
{
    setSorted(false);
    setCaseSensitive(false);
}

int TMRUList::Add(const QString& text)
{
    int b = 0, e = int(text.size());
    while (b < e && text[b] <= QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] <= QLatin1Char(' '))
        --e;
    if (b == e)
        return 0;
    const int i = indexOf(text);
    if (i >= 0)
        remove(i);
    else if (count() >= MaxEntries)
        remove(count() - 1);
    insert(0, text);
    return 0;
}

void TMRUList::DeleteItem(const QString& text)
{
    const int i = indexOf(text);
    if (i >= 0)
        remove(i);
}

void TMRUList::SaveToReg()
{
    if (RootKey.isEmpty())
        return;
    reg::Registry r;
    r.OpenKey(RootKey, true);
    for (const QString& name : r.GetValueNames())
        r.DeleteValue(name);
    const QString prefix = ListType == mltProjects ? QStringLiteral("Project") : QStringLiteral("Item");
    for (int i = 0; i < count(); ++i)
        r.WriteString(prefix + QString::number(i), (*this)[i]);
    r.CloseKey();
}

void TMRUList::LoadFromReg()
{
    if (RootKey.isEmpty())
        return;
    reg::Registry r;
    // Reading creates nothing: a missing key is an empty list.
    if (!r.OpenKeyReadOnly(RootKey))
        return;
    const QStringList names = r.GetValueNames();
    for (int i = int(names.size()) - 1; i >= 0; --i) {
        QString v = r.ReadString(names[i]);
        switch (ListType) {
        case mltProjects: {
            if (!v.contains(QLatin1Char('/')))
                v = ProjectDataFolder() + v;
            const QFileInfo fi(v);
            if (fi.isFile() && fi.suffix().toUpper() == QLatin1String("TPJ"))
                Add(v);
            break;
        }
        case mltFolders:
            if (QFileInfo(v).isDir())
                Add(v);
            break;
        default: Add(v); break;
        }
    }
    r.CloseKey();
}

void TMRUList::FillComboBox()
{
    if (ComboBox)
        ComboBox(toQStringList(), -1);
}

QString TMRUList::GelLastProjectName() const
{
    return isEmpty() ? QString() : (*this)[0];
}

TMRUList& ProjectsMRUList()
{
    static TMRUList* list = [] {
        auto* l = new TMRUList();
        l->RootKey = QStringLiteral("\\Software\\Tarnwell\\Projects");
        l->ListType = mltProjects;
        return l;
    }();
    return *list;
}

} // namespace tw
