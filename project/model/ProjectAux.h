#pragma once
// Small classes of the project model: a hit of the find-in-project search,
// the counter of numbered file copies of older projects, and the base of the
// import wizards' sources.
#include <QString>
#include <array>

namespace tw {

class TCheckTreeNode;

class TSPrimKeyItem {
public:
    explicit TSPrimKeyItem(int value) : m_value(value) {}
    int Value() const { return m_value; }
    int LineNo = 0;
    int ColNo = 0;
    int TextLength = 0;
    bool IsRegExpr = false;
    bool IsWildCard = false;
    bool WholeWords = false;
    void* Data = nullptr;

private:
    int m_value;
};

class TVerCounter {
public:
    TVerCounter() { Clear(); }
    void Clear();
    // The numbers of the files named like fileName with the extension ".0*"
    // in the folder, ascending. A match whose extension is no decimal number
    // raises rtl::EConvertError. More than 100 copies keep the first 100.
    void GetVerInfo2(const QString& folder, const QString& fileName);
    int GetNextNumber(int current) const;
    int GetPrevNumber(int current) const;
    int GetLastNumber() const;
    quint8 Count = 0;
    std::array<quint8, 100> Numbers{};
};

class TImportWizardSourceItem {
public:
    TImportWizardSourceItem() = default;
    virtual ~TImportWizardSourceItem() = default;
    // The node of the wizard's project tree this source is linked to.
    TCheckTreeNode* RightTreeItem = nullptr;
};

} // namespace tw
