#include "ui/editor/completion/widgets/CodeInsightWindow.h"

#include "ui/editor/completion/CompletionFilter.h"
#include "ui/editor/completion/widgets/CodeInsightContext.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

namespace tw {

namespace {

constexpr int kEntryRole = Qt::UserRole + 1;

// Draws a row: topic, colon and caption, the caption in bold or from HTML.
class TCaptionDelegate : public QStyledItemDelegate {
public:
    explicit TCaptionDelegate(TFCodeInsightWindow* AWindow) : QStyledItemDelegate(AWindow), FWindow(AWindow) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override
    {
        const TCodeInsightData* d = FWindow->EntryAt(index.row());
        const bool selected = opt.state & QStyle::State_Selected;
        p->save();
        p->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        if (!d) {
            p->restore();
            return;
        }
        const QColor ink = selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text);
        const TFCodeInsightWindow::TRowLayout L = FWindow->RowLayout(opt.rect);
        const QFontMetrics fm(opt.font);
        p->setFont(opt.font);
        p->setPen(ink);
        // The topic is not shortened: the colon and the caption draw over a wide one.
        p->drawText(L.Topic.x(), L.Topic.y() + fm.ascent(), d->Topic);
        p->drawText(opt.rect.left() + L.ColonX, L.Topic.y() + fm.ascent(), QStringLiteral(": "));
        const QRect cap(opt.rect.left() + L.CaptionX, opt.rect.top() + 1,
                        opt.rect.width() - FWindow->MaxTopicWidth() - 10, opt.rect.height() - 1);
        if (d->CaptionText.startsWith(QLatin1String("<html>"))) {
            QString html = d->CaptionText.mid(6);
            if (selected)
                html = TFCodeInsightWindow::StripFontTags(html);
            QTextDocument doc;
            doc.setDefaultFont(opt.font);
            doc.setDocumentMargin(0);
            doc.setHtml(html);
            doc.setTextWidth(-1); // no wrapping
            p->translate(cap.topLeft());
            const QRect clip(0, 0, cap.width(), cap.height());
            p->setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.palette = opt.palette;
            ctx.palette.setColor(QPalette::Text, ink);
            ctx.clip = clip;
            doc.documentLayout()->draw(p, ctx);
        } else {
            QFont bold = opt.font;
            bold.setBold(true);
            p->setFont(bold);
            p->drawText(cap, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, d->CaptionText);
        }
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex&) const override
    {
        return {100, QFontMetrics(opt.font).height() + 3};
    }

private:
    TFCodeInsightWindow* FWindow;
};

} // namespace

TFCodeInsightWindow::TFCodeInsightWindow(QWidget* AOwner, QsciScintilla* AMemo, TCustomCodeInsightModuleContext* AContext,
                                         const QString& AStartValue)
    // A tool-tip kind of window is never activated: the focus stays in the editor.
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FMemo(AMemo),
      FStartValue(AStartValue),
      FModuleContext(AContext)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("FCodeInsightWindow"));
    resize(427, 186);
    setMinimumSize(400, 170);

    lbCaption = new QListWidget(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    lbCaption->setUniformItemSizes(true);
    lbCaption->setFocusPolicy(Qt::NoFocus);
    lbCaption->setItemDelegate(new TCaptionDelegate(this));
    lbCaption->installEventFilter(this);
    seHTMLValue = new QTextBrowser(this);
    seHTMLValue->setObjectName(QStringLiteral("seHTMLValue"));
    seHTMLValue->setFocusPolicy(Qt::NoFocus);
    seHTMLValue->setLineWrapMode(QTextEdit::WidgetWidth);
    spCaption = new QSplitter(Qt::Vertical, this);
    spCaption->setObjectName(QStringLiteral("spCaption"));
    spCaption->setHandleWidth(3);
    spCaption->addWidget(lbCaption);
    spCaption->addWidget(seHTMLValue);
    spCaption->setStretchFactor(0, 1);
    spCaption->setStretchFactor(1, 0);
    spCaption->setSizes({186 - 52 - 3, 52});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(spCaption);
    // A borderless window the user can still size.
    auto* grip = new QSizeGrip(this);
    auto* gripRow = new QHBoxLayout();
    gripRow->setContentsMargins(0, 0, 0, 0);
    gripRow->addStretch(1);
    gripRow->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addLayout(gripRow);

    connect(lbCaption, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { lbCaptionClick(lbCaption->row(it)); });
    connect(lbCaption, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { lbCaptionDblClick(); });
    connect(lbCaption, &QListWidget::currentRowChanged, this, [this](int row) { ShowDescription(row); });
    ApplyPreferences();
}

TFCodeInsightWindow::~TFCodeInsightWindow()
{
    if (TCustomCodeInsightModuleContext* ctx = FModuleContext) {
        FModuleContext = nullptr;
        ctx->BreakCodeInsightThreads(false, false);
        ctx->WindowDestroyed(this);
    }
    ResetCodeInsightCursor();
}

void TFCodeInsightWindow::ApplyPreferences()
{
    seHTMLValue->setFont(lbCaption->font());
    seHTMLValue->document()->setDefaultFont(lbCaption->font());
}

QString TFCodeInsightWindow::StripFontTags(const QString& AHtml)
{
    static const QRegularExpression fontTag(QStringLiteral("(<[\\/]?font.*>)"), QRegularExpression::InvertedGreedinessOption);
    return QString(AHtml).remove(fontTag);
}

TFCodeInsightWindow::TRowLayout TFCodeInsightWindow::RowLayout(const QRect& r) const
{
    return {r.topLeft() + QPoint(1, 1), FMaxTopicWidth + 5, FMaxTopicWidth + 10};
}

bool TFCodeInsightWindow::LoadData(const QList<TCodeInsightData>& AEntries)
{
    FLocalDataList.clear();
    const QFontMetrics fm(lbCaption->font());
    for (const TCodeInsightData& d : AEntries) {
        TCodeInsightData copy;
        copy.Assign(d);
        FLocalDataList << copy;
        FMaxTopicWidth = qMin(kMaxTopicWidth, qMax(FMaxTopicWidth, fm.horizontalAdvance(d.Topic)));
    }
    return !FLocalDataList.isEmpty();
}

const TCodeInsightData* TFCodeInsightWindow::EntryAt(int ARow) const
{
    QListWidgetItem* it = ARow >= 0 ? lbCaption->item(ARow) : nullptr;
    if (!it)
        return nullptr;
    const int i = it->data(kEntryRole).toInt();
    return i >= 0 && i < FLocalDataList.size() ? &FLocalDataList[i] : nullptr;
}

int TFCodeInsightWindow::SelectedRow() const
{
    const int row = lbCaption->currentRow();
    return row >= 0 && lbCaption->item(row) && lbCaption->item(row)->isSelected() ? row : -1;
}

QStringList TFCodeInsightWindow::ShownValues() const
{
    QStringList l;
    for (int r = 0; r < lbCaption->count(); ++r)
        if (const TCodeInsightData* d = EntryAt(r))
            l << d->Value;
    return l;
}

bool TFCodeInsightWindow::FilterList(const QString& APrefix)
{
    lbCaption->setUpdatesEnabled(false);
    lbCaption->clear();
    for (int i : FilterCompletionEntries(FLocalDataList, APrefix)) {
        auto* it = new QListWidgetItem();
        it->setData(kEntryRole, i);
        lbCaption->addItem(it);
    }
    lbCaption->setUpdatesEnabled(true);
    return lbCaption->count() > 0;
}

bool TFCodeInsightWindow::SelectBestMatch(const QString& AText)
{
    const QString f = FModuleContext ? FModuleContext->PrepareFilterValue(AText) : AText.toUpper();
    if (!f.isEmpty()) {
        for (int r = 0; r < lbCaption->count(); ++r) {
            const TCodeInsightData* d = EntryAt(r);
            if (d && CompletionValueMatches(d->Value, f)) {
                lbCaption->setCurrentRow(r);
                ShowDescription(r);
                return d->Value.size() == f.size();
            }
        }
    }
    lbCaption->setCurrentRow(-1);
    lbCaption->clearSelection();
    return false;
}

void TFCodeInsightWindow::ShowDescription(int AIndex)
{
    const TCodeInsightData* d = EntryAt(AIndex);
    if (!d) {
        seHTMLValue->clear();
        return;
    }
    if (d->Comments.startsWith(QLatin1String("<html>")))
        seHTMLValue->setHtml(d->Comments);
    else
        seHTMLValue->setHtml(QString(d->Comments).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
}

void TFCodeInsightWindow::EnableEditor(bool AFlag)
{
    if (!FMemo)
        return;
    FMemo->setEnabled(AFlag);
    if (AFlag)
        FMemo->setFocus();
}

void TFCodeInsightWindow::SendKeyToList(int AKey)
{
    QKeyEvent ev(QEvent::KeyPress, AKey, Qt::NoModifier);
    QCoreApplication::sendEvent(lbCaption, &ev);
}

void TFCodeInsightWindow::EntriesLoaded()
{
    // Late, or the context has let the window go.
    if (isVisible() || !FModuleContext)
        return;
    const QString f = FModuleContext->PrepareFilterValue(FStartValue);
    lbCaption->clear();
    if (!FilterList(f) && !f.isEmpty())
        FilterList(QString());
    if (lbCaption->count() == 0) {
        close();
        return;
    }
    if (SelectedRow() < 0)
        lbCaption->setCurrentRow(0);
    ShowDescription(lbCaption->currentRow());
    show();
    ResetCodeInsightCursor();
    // The focus stays with the editor's form, even where showing activates.
    if (FMemo && QApplication::activeWindow() == this)
        FMemo->window()->activateWindow();
    EnableEditor(true);
}

void TFCodeInsightWindow::customEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Type(WM_ENTRIES_LOADED))
        EntriesLoaded();
    else
        QWidget::customEvent(AEvent);
}

void TFCodeInsightWindow::showEvent(QShowEvent* AEvent)
{
    ResetCodeInsightCursor();
    QWidget::showEvent(AEvent);
}

void TFCodeInsightWindow::closeEvent(QCloseEvent* AEvent)
{
    // Freed on close (later); the context forgets the window now.
    if (TCustomCodeInsightModuleContext* ctx = FModuleContext) {
        FModuleContext = nullptr;
        ctx->BreakCodeInsightThreads(false, false);
        ctx->WindowDestroyed(this);
    }
    ResetCodeInsightCursor();
    AEvent->accept();
}

void TFCodeInsightWindow::lbCaptionClick(int ARow)
{
    ShowDescription(ARow);
    EnableEditor(true);
}

void TFCodeInsightWindow::lbCaptionDblClick()
{
    if (FModuleContext)
        FModuleContext->ChooseSelectedEntry(false);
}

bool TFCodeInsightWindow::lbCaptionKeyDown(int AKey)
{
    switch (AKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (FModuleContext)
            FModuleContext->ChooseSelectedEntry(false);
        return true;
    case Qt::Key_Escape:
        if (FModuleContext)
            FModuleContext->CancelCodeInsight();
        return true;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right: close(); return true;
    default: return false;
    }
}

bool TFCodeInsightWindow::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lbCaption && AEvent->type() == QEvent::KeyPress)
        return lbCaptionKeyDown(static_cast<QKeyEvent*>(AEvent)->key());
    return QWidget::eventFilter(AWatched, AEvent);
}

} // namespace tw
