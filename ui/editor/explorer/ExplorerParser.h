#pragma once
// One outline run's working tree and the PL/SQL outline recognizer that
// fills it: a forgiving keyword-driven scan over the SQL tokenizer that
// finds unit heads, declarations, bodies, embedded queries and SQL or
// SQL*Plus statements, and marks what it finds faulty instead of stopping.
#include "analysis/SqlTokenizer.h"
#include "common/NonVisualTree.h"
#include "ui/editor/explorer/ExplorerNodeData.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tw {

class IEditorText;

// What a run reads of the explorer frame, copied when the run starts.
struct TOutlineRunSettings {
    const IEditorText* ObjectBodyEditor = nullptr;
    int SortMode = 1; // CODEEXPLORERSORT: 1 source, 2 name, 3 type and name
    bool FirstStart = true;
    bool RecognizeCondDefines = false;
    TObjectType DBObjectType = ttUnknown;
    QString DBObjectOwner;
    QString DBObjectName;
    bool DBObjectValid = true;
    bool DBObjectNoCreateClause = false;
};

// The working tree of one run: TTree nodes whose Data is a TExplorerNodeData
// owned by the run, and the one way nodes are made.
class TOutlineWorkTree {
public:
    explicit TOutlineWorkTree(const TOutlineRunSettings& settings);
    ~TOutlineWorkTree();

    TTree* Root() const { return m_root.get(); }
    static TExplorerNodeData* D(const TTree* n) { return static_cast<TExplorerNodeData*>(n->Data()); }
    const TOutlineRunSettings& Settings() const { return m_settings; }

    TTree* AddNode(TTree* parent, const IEditorText* editor, const QString& owner, const QString& name,
                   TObjectType kind, int linesFrom, int linesTo, bool incUpdatable,
                   TExplorerStructureType structure);
    // A node with a copy of another's data, for the snapshot of the view.
    TTree* AddCopy(TTree* parent, const QString& text, const TExplorerNodeData& data);
    // The kind of the first type or subtype node of that name, 0 when none.
    TObjectType FindTypeByName(const QString& name) const;
    // True when any node below the root reads Invalid.
    bool HasInvalid() const;

private:
    TExplorerNodeData* newData();

    TOutlineRunSettings m_settings;
    std::unique_ptr<TTree> m_root;
    std::vector<std::unique_ptr<TExplorerNodeData>> m_data;
};

// Drops conditional-compilation directives and the branches that are not
// taken: of $IF ... $THEN ... [$ELSIF ... $THEN ...] [$ELSE ...] $END the
// first branch is kept and every $ELSIF and $ELSE branch dropped, since the
// condition cannot be evaluated here; $ERROR ... $END is dropped whole.
// Directives nest inside kept and dropped branches alike.
class TOraclePPSimpleFilter {
public:
    void Start() { m_stack.clear(); }
    // True when the token is a directive or lies in a dropped part.
    bool ProcessToken(const QString& upperToken);

private:
    enum Mode : quint8 { mCondition, mKept, mDropped, mError };
    bool dropping() const;
    QList<quint8> m_stack;
};

class TOutlineRecognizer {
public:
    TOutlineRecognizer(TOutlineWorkTree& tree, const IEditorText* editor, const QStringList& lines,
                       const QList<TSqlLineTokenizer::RangeState>& ranges, std::function<bool()> terminated);

    // Parses lines AFirst to ALast under AParent; ALine and APos (1-based
    // character) give where to start and receive where the reader stopped.
    TTree* ParseBlock(TTree* AParent, int AFirst, int ALast, int& ALine, int& APos);

private:
    struct Reader {
        TSqlLineTokenizer hl;
        int line = 0;
        int pos = 1;
        int lastLine = -1;
        QString tok, tokU, prev, prevU;
        TSqlLineTokenizer::TokenKind kind = TSqlLineTokenizer::tkSpace;
        int sLine = 0, sCol = 0, eLine = 0, eCol = 0; // current token's start and end (0-based)
        int pEndLine = 0, pEndCol = 0;                 // end of the previous token
        bool skipRegion = false;
        TOraclePPSimpleFilter filter;
    };
    struct Level {
        TTree* parent = nullptr;
        TTree* node = nullptr;
        TObjectType pending = ttUnknown;
        bool pendingInvalid = false;
        QString modifiers;
        int bodyLine = -1, bodyCol = -1;
        bool done = false; // the level returns
    };
    enum class Use { ParIn, ParInOut, ParOut, Var, Result };

    bool terminated() const { return m_terminated && m_terminated(); }
    bool atEnd() const { return r.line > r.lastLine; }
    bool readRaw(Reader& rd, bool significant, bool peek) const;
    bool ReadToken(bool significant = true);
    QString PeekToken(int n, bool significant = true) const;
    void RestoreTokenPosition() { r = m_saved; }
    bool isSymbol() const { return r.kind == TSqlLineTokenizer::tkSymbol; }

    void parseLevel(TTree* parent);
    void statement(Level& lv);
    bool sqlStatement(Level& lv);
    void ruleUnit(Level& lv, bool isType);
    void ruleSubprogram(Level& lv, bool isFunction);
    void rulePragma(Level& lv);
    void ruleTrigger(Level& lv);
    void codeHolderStatement(Level& lv);
    void bodyScan(Level& lv);
    void ruleTypeDecl(Level& lv, bool subtype);
    void ruleVariable(Level& lv);
    void readOwnerName(QString& owner, QString& name, bool significant);
    void markInvalidSymbol(Level& lv);
    void ParseParameterList(TTree* node, TExplorerStructureType mode);
    void ParseUnitAttributes(TTree* node, bool typeMethod);
    void ParseTypeModifiers(TTree* node);
    void ResolveTypeReference(QString& typeText, TObjectType& kind) const;
    void externalCall(TTree* node, bool wholeLine, bool& external, bool& noBody);
    void skipParens(); // from "(" to its matching ")", which becomes current
    TObjectType dataTypeKind(const QString& word, Use use, QString* shown) const;
    bool isBlockKeyword() const;
    void closeDeclaration(Level& lv, bool external, bool endAtTokenEnd);
    void objectTypeEnd(Level& lv);
    void setEnd(TTree* n, int line, int col) const;
    TExplorerNodeData* D(TTree* n) const { return TOutlineWorkTree::D(n); }

    TOutlineWorkTree& m_tree;
    const IEditorText* m_editor;
    const QStringList& m_lines;
    const QList<TSqlLineTokenizer::RangeState>& m_ranges;
    std::function<bool()> m_terminated;
    Reader r;
    Reader m_saved;
};

} // namespace tw
