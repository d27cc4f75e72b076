#pragma once
#include "ui/editor/explorer/CodeExplorer.h"
#include "ui/editor/text/EditorText.h"

#include <QStringList>

#include <memory>

namespace tw::test {

// An explorer bound to an in-memory editor, outlined once.
struct Outlined {
    std::unique_ptr<TFakeEditorText> Editor;
    std::unique_ptr<TCodeExplorerModel> Model;

    explicit Outlined(const QString& text, int sort = 1)
        : Editor(std::make_unique<TFakeEditorText>(text)), Model(std::make_unique<TCodeExplorerModel>())
    {
        Model->SetObjectBodyEditor(Editor.get());
        Model->SortMode = sort;
        Model->FirstStart();
    }
    TOutlineViewNode* Root() const { return Model->View().First(); }
    // The first node in tree order whose display text is `text`.
    TOutlineViewNode* Find(const QString& text) const
    {
        for (TOutlineViewNode* n = Root(); n; n = n->GetNext())
            if (n->Text() == text)
                return n;
        return nullptr;
    }
    static QStringList ChildTexts(const TOutlineViewNode* n)
    {
        QStringList l;
        for (int i = 0; n && i < n->Count(); ++i)
            l << n->Child(i)->Text();
        return l;
    }
};

} // namespace tw::test
