#pragma once
// The most-recently-used lists of the current user: the shared list of
// project files ("\Software\Tarnwell\Projects") and lists of folders.
#include "platform/rtl/StringList.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tw {

enum TMRUListType { mltProjects, mltFolders, mltUndefined };

class TMRUList : public rtl::StringList {
public:
    static constexpr int MaxEntries = 30;
    TMRUList();

    QString RootKey;
    TMRUListType ListType = mltUndefined;
    // The combo box FillComboBox fills (the window binds it); not owned.
    std::function<void(const QStringList& items, int itemIndex)> ComboBox;

    int Add(const QString& text);
    void DeleteItem(const QString& text);
    void SaveToReg();
    void LoadFromReg();
    void FillComboBox();
    QString GelLastProjectName() const;
};

// The program's list of project files.
TMRUList& ProjectsMRUList();

} // namespace tw
