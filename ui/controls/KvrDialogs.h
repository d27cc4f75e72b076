#pragma once
// The open and save dialogs for text files with the encoding combo box and,
// in the save dialog, the byte-order-mark and Unix line-break boxes; the
// folder dialog; and help requests mapped to local help pages.
#include "common/TextFileInfo.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QWidget;

namespace tw::ui {

enum class TKvrFileDialogKind { Open, Save };

// The encoding names of a dialog kind with their idents.
class TKvrFileOptionsEncoding {
public:
    explicit TKvrFileOptionsEncoding(TKvrFileDialogKind kind);
    QStringList Names() const { return FNames; }
    QList<std::int32_t> Idents() const { return FIdents; }
    int Index = 0;
    // The ident at Index (the last name for an Index beyond the list).
    std::int32_t Ident() const;
    void setIdent(std::int32_t ident);
    static void GetEncodings(QStringList& names, QList<std::int32_t>& idents, TKvrFileDialogKind kind);

private:
    QStringList FNames;
    QList<std::int32_t> FIdents;
};

// The hook tests and callers use to watch or drive a dialog while it shows.
using FileDialogShownHook = std::function<void(QFileDialog*)>;
void SetFileDialogShownHook(FileDialogShownHook hook);

class TQtFileOpenDialog : public TKvrFileOpenDialog {
public:
    explicit TQtFileOpenDialog(QWidget* parent = nullptr) : FParent(parent) {}
    bool Execute() override;
    std::function<void(bool& canClose)> OnFileOkClick;

private:
    QWidget* FParent;
};

class TQtFileSaveDialog : public TKvrFileSaveDialog {
public:
    explicit TQtFileSaveDialog(QWidget* parent = nullptr) : FParent(parent) {}
    bool Execute() override;
    std::function<void(bool& canClose)> OnFileOkClick;

private:
    QWidget* FParent;
};

// Names of the extra controls inside the dialogs (for the hook).
inline const char* kEncodingComboName = "twEncodingCombo";
inline const char* kWriteBOMName = "twWriteBOM";
inline const char* kUnixFormatName = "twUnixFormat";

struct TFolderDialogOptions {
    bool NewFolder = false;
    bool ShowEditBox = false;
};
// A missing directory is cleared first (no preselection); true with a choice.
bool BrowseForFolderDialog(const QString& DialogTitle, const QString& Caption, const QString& Root, QString& Directory,
                           const TFolderDialogOptions& Options = {}, QWidget* Parent = nullptr);

// Help requests: context ids map to pages of a local help folder, opened
// through an opener (the desktop's browser unless a caller sets its own).
class THtmlHelp {
public:
    using Opener = std::function<bool(const QUrl&)>;
    THtmlHelp();
    ~THtmlHelp();
    // The help folder (or its start page).
    QString ChmFile;
    QString DefaultPage = QStringLiteral("index.html");
    void setContextMap(const QHash<int, QString>& map) { FMap = map; }
    void setOpener(Opener o) { FOpener = std::move(o); }
    bool HelpContext(int contextId);
    bool HelpTopic(const QString& topic);
    bool ShowTableofContents() { return HelpTopic(QString()); }
    // The URL a topic opens.
    QUrl TopicUrl(const QString& topic) const;

private:
    QHash<int, QString> FMap;
    Opener FOpener;
};

} // namespace tw::ui
