#pragma once
// The completion popup: one line per entry (topic, a colon and the caption,
// plain in bold or rendered from HTML) above a pane with the selected entry's
// description. The focus stays in the editor; the context forwards the list
// keys and refilters as the user types.
#include "common/FormatRoutines.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QListWidget;
class QSplitter;
class QTextBrowser;
class QsciScintilla;

namespace tw {

class TCustomCodeInsightModuleContext;

class TFCodeInsightWindow : public QWidget {
public:
    // The message a list thread posts when the entries are loaded.
    static constexpr int WM_ENTRIES_LOADED = 1024 + 403;
    static constexpr int kMaxTopicWidth = 115;

    TFCodeInsightWindow(QWidget* AOwner, QsciScintilla* AMemo, TCustomCodeInsightModuleContext* AContext,
                        const QString& AStartValue);
    ~TFCodeInsightWindow() override;

    bool Processing() const { return FProcessing; }
    void SetProcessing(bool v) { FProcessing = v; }
    // The context lets the window go: its destruction then does not call back.
    void ReleaseContext() { FModuleContext = nullptr; }
    TCustomCodeInsightModuleContext* ModuleContext() const { return FModuleContext; }
    QsciScintilla* Memo() const { return FMemo; }
    const QString& StartValue() const { return FStartValue; }
    int MaxTopicWidth() const { return FMaxTopicWidth; }
    QListWidget* List() const { return lbCaption; }
    QTextBrowser* DescriptionPane() const { return seHTMLValue; }

    bool LoadData(const QList<TCodeInsightData>& AEntries);
    bool FilterList(const QString& APrefix);
    bool SelectBestMatch(const QString& AText);
    void ShowDescription(int AIndex);
    void EnableEditor(bool AFlag);
    void ApplyPreferences();
    // The entry of a list row, none when there is none.
    const TCodeInsightData* EntryAt(int ARow) const;
    int SelectedRow() const;
    QStringList ShownValues() const;
    void SendKeyToList(int AKey);

    // Where a row draws its parts: the topic's point, the colon's and the caption's left edge.
    struct TRowLayout {
        QPoint Topic;
        int ColonX;
        int CaptionX;
    };
    TRowLayout RowLayout(const QRect& ARect) const;
    static QString StripFontTags(const QString& AHtml);

protected:
    void customEvent(QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void EntriesLoaded();
    void lbCaptionClick(int ARow);
    void lbCaptionDblClick();
    bool lbCaptionKeyDown(int AKey);

    QListWidget* lbCaption;
    QSplitter* spCaption;
    QTextBrowser* seHTMLValue;
    QPointer<QsciScintilla> FMemo;
    int FMaxTopicWidth = 0;
    QString FStartValue;
    bool FProcessing = true;
    QList<TCodeInsightData> FLocalDataList;
    TCustomCodeInsightModuleContext* FModuleContext;
};

} // namespace tw
