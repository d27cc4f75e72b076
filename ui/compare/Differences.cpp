#include "ui/compare/Differences.h"

#include "app/Preferences.h"
#include "common/LangText.h"
#include "ui/controls/AdvancedSplitter.h"
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/dialogs/SyntaxFindDialog.h"
#include "ui/editor/widget/EditorFind.h"
#include "ui/dialogs/HtmlLabel.h"
#include "ui/text/KvrShrink.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

// Markers: 0 to 2 the gutter marks (the images 0 to 2), 3 to 6 the line backgrounds.
constexpr int kMarkInserted = 0, kMarkDeleted = 1, kMarkChanged = 2;
constexpr int kBackBase = 3; // + state - 1
// Text styles by state (1 to 4); 0 is the default.
const QColor kStateColors[5] = {QColor(), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0), QColor()};

QPixmap glyph(const QString& text, const QColor& color, bool bold = true, int pointSize = 9)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pointSize + 4);
    f.setBold(bold);
    g.setFont(f);
    g.setPen(color);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return p;
}

QPixmap markImage(const QColor& color, const QString& sign)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(color.darker(130));
    g.setBrush(color.lighter(185));
    g.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    g.setFont(f);
    g.setPen(color);
    g.drawText(QRect(1, 0, 15, 15), Qt::AlignCenter, sign);
    return p;
}

QPixmap magnifier(const QString& arrow)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 90), 1.6));
    g.setBrush(QColor(200, 225, 255));
    g.drawEllipse(QRectF(1.5, 1.5, 8.5, 8.5));
    g.setPen(QPen(QColor(90, 60, 20), 2.4));
    g.drawLine(QPointF(9, 9), QPointF(14, 14));
    if (!arrow.isEmpty()) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(9);
        f.setBold(true);
        g.setFont(f);
        g.setPen(QColor(0, 110, 0));
        g.drawText(QRect(8, 0, 8, 9), Qt::AlignCenter, arrow);
    }
    return p;
}

QColor buttonFace(const QWidget* w) { return w->palette().color(QPalette::Button); }

} // namespace

// ---- status bar -------------------------------------------------------------------------

TDiffStatusBar::TDiffStatusBar(const TKvrImageList& AImages, QWidget* parent) : QWidget(parent), FImages(AImages)
{
    setFixedHeight(22);
    QFont f = font();
    f.setPointSizeF(std::max(7.0, f.pointSizeF() - 2));
    setFont(f);
}

void TDiffStatusBar::setPanelText(int APanel, const QString& AText)
{
    if (FTexts[APanel] == AText)
        return;
    FTexts[APanel] = AText;
    update();
}

int TDiffStatusBar::panelLeft(int APanel) const
{
    int x = 0;
    for (int i = 0; i < APanel; ++i)
        x += kPanelWidths[i];
    return x;
}

int TDiffStatusBar::panelAt(int x) const
{
    int right = 4;
    for (int i = 0; i < 6; ++i) {
        right += kPanelWidths[i];
        if (x < right)
            return i;
    }
    return -1;
}

QSize TDiffStatusBar::sizeHint() const { return QSize(panelLeft(6), 22); }

void TDiffStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    static const QColor textColors[3] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)};
    for (int i = 0; i < 6; ++i) {
        const QRect r(panelLeft(i), 1, kPanelWidths[i] - 2, height() - 2);
        p.setClipRect(r.adjusted(0, 0, 1, 0));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.topRight() + QPoint(1, 0), r.bottomRight() + QPoint(1, 0));
        if (i <= 2) {
            FImages.Draw(p, r.left() + 4, r.top() + (r.height() - FImages.Height()) / 2, i);
            const int tw = fontMetrics().horizontalAdvance(FTexts[i]);
            const QRect box(r.left() + FImages.Width() + 8, r.top() + 1, tw + 8, r.height() - 2);
            p.fillRect(box, buttonFace(this));
            p.setPen(textColors[i]);
            p.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, FTexts[i]);
        } else {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, FTexts[i]);
        }
        p.setClipping(false);
    }
}

bool TDiffStatusBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        QToolTip::showText(he->globalPos(), TDifferencesModel::StatusHint(panelAt(he->pos().x())), this);
        return true;
    }
    return QWidget::event(e);
}

// ---- the frame -----------------------------------------------------------------------------

TFDifferences::TFDifferences(QWidget* parent) : QWidget(parent)
{
    buildImages();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Panel6: the tool bar and the (often invisible) check box.
    auto* panel6 = new QWidget(this);
    panel6->setFixedHeight(24);
    auto* p6 = new QHBoxLayout(panel6);
    p6->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(panel6);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setFixedHeight(24);
    p6->addWidget(ToolBar1);
    chRestoreResult = new QCheckBox(panel6);
    chRestoreResult->setChecked(true);
    p6->addWidget(chRestoreResult, 1);
    root->addWidget(panel6);

    buildActions();

    Splitter1 = new TAdvancedSplitter(TSplitterAlign::alLeft, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    pSynEdit1 = buildSide(0);
    pSynEdit2 = buildSide(1);
    Splitter1->addWidget(pSynEdit1);
    Splitter1->addWidget(pSynEdit2);
    Splitter1->OnMaximizeTop = [this](TAdvancedSplitter*) { SynEdit1->viewport()->update(); };
    Splitter1->OnMaximizeBottom = [this](TAdvancedSplitter*) { SynEdit2->viewport()->update(); };
    root->addWidget(Splitter1, 1);

    sbMain = new TDiffStatusBar(FImages, this);
    root->addWidget(sbMain);

    FModel.OnCleared = [this] { onCleared(); };
    FModel.OnRowsAppended = [this](int a, int b) { onRowsAppended(a, b); };
    FModel.OnStatusChanged = [this] { onStatusChanged(); };
    FModel.OnGutterChanged = [this] { UpdateGutterWidth(); };
    FModel.OnLayoutRequested = [this] { FormResize(); };

    ApplyCaptions();
    onStatusChanged();
    UpdateGutterWidth();
    UpdateActions(true);
}

TFDifferences::~TFDifferences()
{
    FModel.StopComparison();
    FModel.OnCleared = nullptr;
    FModel.OnRowsAppended = nullptr;
    FModel.OnStatusChanged = nullptr;
}

void TFDifferences::buildImages()
{
    FImages.Add(markImage(QColor(0, 0, 255), QStringLiteral("+")));        // 0 inserted
    FImages.Add(markImage(QColor(255, 0, 0), QStringLiteral("\u2212")));   // 1 deleted
    FImages.Add(markImage(QColor(0, 128, 0), QStringLiteral("\u2260")));   // 2 changed
    FImages.Add(glyph(QStringLiteral("\u2194"), QColor(60, 60, 60)));      // 3 columns auto-size
    FImages.Add(magnifier(QString()));                                     // 4 find
    FImages.Add(magnifier(QStringLiteral("\u25B8")));                      // 5 find next
    FImages.Add(glyph(QStringLiteral("#"), QColor(60, 60, 120)));          // 6 line numbers
    FImages.Add(glyph(QString(), Qt::black));                              // 7 unused
    FImages.Add(glyph(QStringLiteral("\u21E7"), QColor(0, 90, 160)));      // 8 previous difference
    FImages.Add(glyph(QStringLiteral("\u21E9"), QColor(0, 90, 160)));      // 9 next difference
    FImages.Add(glyph(QStringLiteral("Aa"), QColor(90, 40, 0), true, 7));  // 10 case sensitive
    FImages.Add(glyph(QStringLiteral("\u2423"), QColor(90, 40, 0)));       // 11 ignore whitespaces
    FImages.Add(magnifier(QStringLiteral("\u25C2")));                      // 12 find previous
    for (int i : {10, 11, 6, 3})                                            // 13 to 16: their disabled forms
        FImages.Add(GrayedImage(FImages.Image(i)));
}

void TFDifferences::buildActions()
{
    auto make = [this](const char* name, int image, const QKeySequence& key, bool checkable, bool checked) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setIcon(QIcon(FImages.Image(image)));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        a->setCheckable(checkable);
        a->setChecked(checked);
        addAction(a);
        return a;
    };
    SearchFindAction = make("SearchFindAction", 4, QKeySequence(Qt::CTRL | Qt::Key_F), false, false);
    SearchNextAction = make("SearchNextAction", 5, QKeySequence(Qt::Key_F3), false, false);
    SearchPreviousAction = make("SearchPreviousAction", 12, QKeySequence(Qt::SHIFT | Qt::Key_F3), false, false);
    GotoNextDiffAction = make("GotoNextDiffAction", 9, QKeySequence(), false, false);
    GotoPrevDiffAction = make("GotoPrevDiffAction", 8, QKeySequence(), false, false);
    ShowLineNumbersAction = make("ShowLineNumbersAction", 6, QKeySequence(), true, FModel.ShowLineNumbers);
    AutoResizeAction = make("AutoResizeAction", 3, QKeySequence(), true, FModel.AutoResize);
    CaseSensitiveAction = make("CaseSensitiveAction", 10, QKeySequence(), true, FModel.CaseSensitive);
    IgnoreWhitespacesAction = make("IgnoreWhitespacesAction", 11, QKeySequence(), true, FModel.IgnoreWhitespaces);

    connect(SearchFindAction, &QAction::triggered, this, [this] { ShowFind(); });
    connect(SearchNextAction, &QAction::triggered, this, [this] { SearchAgain(false); });
    connect(SearchPreviousAction, &QAction::triggered, this, [this] { SearchAgain(true); });
    connect(GotoNextDiffAction, &QAction::triggered, this, [this] { GotoNextDiff(); });
    connect(GotoPrevDiffAction, &QAction::triggered, this, [this] { GotoPrevDiff(); });
    // Each option toggles its check mark, then the model acts on it.
    connect(ShowLineNumbersAction, &QAction::triggered, this, [this] {
        FModel.ToggleShowLineNumbers();
        UpdateToggleButtons();
    });
    connect(AutoResizeAction, &QAction::triggered, this, [this] {
        FModel.ToggleAutoResize();
        UpdateToggleButtons();
    });
    connect(CaseSensitiveAction, &QAction::triggered, this, [this] {
        FModel.ToggleCaseSensitive();
        UpdateToggleButtons();
    });
    connect(IgnoreWhitespacesAction, &QAction::triggered, this, [this] {
        FModel.ToggleIgnoreWhitespaces();
        UpdateToggleButtons();
    });

    ToolBar1->addAction(SearchFindAction);
    ToolBar1->addAction(SearchNextAction);
    ToolBar1->addAction(SearchPreviousAction);
    ToolBar1->addSeparator();
    ToolBar1->addAction(GotoPrevDiffAction);
    ToolBar1->addAction(GotoNextDiffAction);
    ToolBar1->addSeparator();
    // The four toggles are buttons of their own: a click runs the action when it is enabled.
    auto toggle = [this](QAction* action) {
        auto* b = new QToolButton(ToolBar1);
        b->setCheckable(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, b, action] {
            if (action->isEnabled())
                action->trigger();
            b->setChecked(action->isChecked());
        });
        ToolBar1->addWidget(b);
        return b;
    };
    tbCaseSensitive = toggle(CaseSensitiveAction);
    tbIngoreWhitespaces = toggle(IgnoreWhitespacesAction);
    tbLinenums = toggle(ShowLineNumbersAction);
    tbAutowidth = toggle(AutoResizeAction);
    ToolButton1 = ToolBar1->addSeparator();
    UpdateToggleButtons();
}

QsciScintilla* TFDifferences::buildEditor()
{
    auto* e = new QsciScintilla(this);
    setupEditor(e);
    return e;
}

QWidget* TFDifferences::buildSide(int ASide)
{
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* title = new THtmlLabel(panel);
    title->setContentsMargins(0, 8, 0, 0);
    title->setMinimumHeight(22);
    v->addWidget(title);
    v->addSpacing(6);
    auto* nameFrame = new QFrame(panel);
    nameFrame->setFrameShape(QFrame::Panel);
    nameFrame->setFrameShadow(QFrame::Sunken);
    nameFrame->setFixedHeight(17);
    auto* nl = new QHBoxLayout(nameFrame);
    nl->setContentsMargins(1, 0, 1, 0);
    auto* name = new QLabel(nameFrame);
    name->setWordWrap(true);
    nl->addWidget(name);
    nameFrame->installEventFilter(this);
    v->addWidget(nameFrame);
    QsciScintilla* editor = buildEditor();
    v->addWidget(editor, 1);
    if (ASide == 0) {
        lSynEditTitle1 = title;
        stSynEdit1 = nameFrame;
        lSynEdit1 = name;
        SynEdit1 = editor;
    } else {
        lSynEditTitle2 = title;
        stSynEdit2 = nameFrame;
        lSynEdit2 = name;
        SynEdit2 = editor;
    }
    return panel;
}

void TFDifferences::setupEditor(QsciScintilla* e)
{
    e->setReadOnly(true);
    e->setUtf8(true);
    e->setWrapMode(QsciScintilla::WrapNone);
    e->setCaretLineVisible(false);
    e->setTabWidth(8);
    e->setIndentationsUseTabs(false);
    e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTHTRACKING, 0L);
    // Margin 0: the state marks; margin 1: the line numbers, right-aligned, skipping fillers.
    e->setMarginType(0, QsciScintilla::SymbolMargin);
    e->setMarginMarkerMask(0, (1 << kMarkInserted) | (1 << kMarkDeleted) | (1 << kMarkChanged));
    e->setMarginType(1, QsciScintilla::TextMarginRightJustified);
    e->setMarginMarkerMask(1, 0);
    for (int m = 2; m < e->margins(); ++m)
        e->setMarginWidth(m, 0);
    e->setMarginsBackgroundColor(palette().color(QPalette::Button));
    e->markerDefine(FImages.Image(0), kMarkInserted);
    e->markerDefine(FImages.Image(1), kMarkDeleted);
    e->markerDefine(FImages.Image(2), kMarkChanged);
    for (int s = 1; s <= 4; ++s) {
        e->markerDefine(QsciScintilla::Background, kBackBase + s - 1);
        e->setMarkerBackgroundColor(buttonFace(this), kBackBase + s - 1);
    }
    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint& pos) {
        QMenu m(this);
        m.addAction(SearchFindAction);
        m.addAction(SearchNextAction);
        m.addAction(SearchPreviousAction);
        m.addSeparator();
        m.addAction(GotoPrevDiffAction);
        m.addAction(GotoNextDiffAction);
        m.addSeparator();
        m.addAction(CaseSensitiveAction);
        m.addAction(IgnoreWhitespacesAction);
        m.addAction(ShowLineNumbersAction);
        m.addAction(AutoResizeAction);
        m.exec(e->mapToGlobal(pos));
    });
    connect(e->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, e] { SyncEditors(e); });
    connect(e->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, e] { SyncEditors(e); });
    connect(e, &QsciScintilla::cursorPositionChanged, this, [this, e](int, int) {
        SyncEditors(e);
        if (e == SynEdit1) {
            // The left caret's line decides the two jumps at once.
            const int line = caretLine(e);
            GotoNextDiffAction->setEnabled(FModel.FindNextDiff(0, line) >= 0);
            GotoPrevDiffAction->setEnabled(FModel.FindPrevDiff(0, line) >= 0);
        }
    });
    connect(e, &QsciScintilla::textChanged, this, [e] {
        e->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, long(QsciScintilla::SC_SEL_STREAM));
    });
    e->installEventFilter(this);
}

void TFDifferences::ApplyPreferences()
{
    const TPreferencesRec& prefs = GlobalPreferencesRec();
    QFont font(prefs.SQLFontName.isEmpty() ? QStringLiteral("Courier New") : prefs.SQLFontName,
               prefs.SQLFontSize > 0 ? prefs.SQLFontSize : 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setStyleStrategy(QFont::NoAntialias);
    QFont gutter(font.family(), 8);
    gutter.setStyleHint(QFont::TypeWriter);
    for (QsciScintilla* e : {SynEdit1, SynEdit2}) {
        e->setFont(font);
        e->SendScintilla(QsciScintilla::SCI_STYLECLEARALL);
        for (int s = 1; s <= 4; ++s) {
            const QColor c = s == lsFiller ? e->palette().color(QPalette::Base) : kStateColors[s];
            e->SendScintilla(QsciScintilla::SCI_STYLESETFORE, s, c);
        }
        e->setMarginsFont(gutter);
        e->SendScintilla(QsciScintilla::SCI_STYLESETBACK, QsciScintilla::STYLE_LINENUMBER,
                         palette().color(QPalette::Button));
    }
    ApplyCaptions();
    UpdateGutterWidth();
}

void TFDifferences::ApplyCaptions()
{
    for (QAction* a : {SearchFindAction, SearchNextAction, SearchPreviousAction, GotoNextDiffAction, GotoPrevDiffAction,
                       ShowLineNumbersAction, AutoResizeAction, CaseSensitiveAction, IgnoreWhitespacesAction}) {
        const QByteArray n = a->objectName().toLatin1();
        a->setText(TDifferencesModel::Caption(n.constData()));
        a->setToolTip(TDifferencesModel::Hint(n.constData()));
    }
    tbCaseSensitive->setToolTip(CaseSensitiveAction->toolTip());
    tbIngoreWhitespaces->setToolTip(IgnoreWhitespacesAction->toolTip());
    tbLinenums->setToolTip(ShowLineNumbersAction->toolTip());
    tbAutowidth->setToolTip(AutoResizeAction->toolTip());
    chRestoreResult->setText(TDifferencesModel::Caption("chRestoreResult"));
    if (lSynEditTitle1) {
        lSynEditTitle1->setCaption(QStringLiteral("  ") + PickLangText(FModel.ObjectTitle1()));
        lSynEditTitle2->setCaption(QStringLiteral("  ") + PickLangText(FModel.ObjectTitle2()));
        ShortenName(0);
        ShortenName(1);
    }
}

void TFDifferences::UpdateToggleButtons()
{
    const bool enabled = ShowLineNumbersAction->isEnabled();
    const struct {
        QToolButton* button;
        QAction* action;
        int image, disabledImage;
    } rows[] = {{tbCaseSensitive, CaseSensitiveAction, 10, 13},
                {tbIngoreWhitespaces, IgnoreWhitespacesAction, 11, 14},
                {tbLinenums, ShowLineNumbersAction, 6, 15},
                {tbAutowidth, AutoResizeAction, 3, 16}};
    for (const auto& r : rows) {
        r.button->setChecked(r.action->isChecked());
        r.button->setIcon(QIcon(FImages.Image(enabled ? r.image : r.disabledImage)));
    }
}

void TFDifferences::ShowObjectDifferences(const QString& AObjectTitle1, const QString& AObjectName1,
                                          const QString& ASource1, const QString& AObjectTitle2,
                                          const QString& AObjectName2, const QString& ASource2)
{
    lSynEditTitle1->setCaption(QStringLiteral("  ") + PickLangText(AObjectTitle1));
    lSynEditTitle2->setCaption(QStringLiteral("  ") + PickLangText(AObjectTitle2));
    lSynEdit1->setToolTip(AObjectName1);
    lSynEdit2->setToolTip(AObjectName2);
    ShortenName(0);
    ShortenName(1);
    FModel.ScreenLines = int(SynEdit1->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    FModel.RestoreResultVisible = chRestoreResult->isVisibleTo(this);
    FModel.ShowObjectDifferences(AObjectTitle1, AObjectName1, ASource1, AObjectTitle2, AObjectName2, ASource2);
    // The names may need two lines now.
    FormResize();
}

void TFDifferences::CompareTexts()
{
    FModel.ScreenLines = int(SynEdit1->SendScintilla(QsciScintilla::SCI_LINESONSCREEN));
    FModel.CompareTexts();
}

void TFDifferences::ShortenName(int ASide)
{
    QLabel* label = ASide == 0 ? lSynEdit1 : lSynEdit2;
    const QString full = label->toolTip();
    const TFontTextMeasurer measure(label->font());
    label->setText(QStringLiteral("  ")
                   + TKvrShrink::FileNameToWidth(full, measure, label->width() - 8, TKvrShrink::sdRight));
}

void TFDifferences::onCleared()
{
    for (QsciScintilla* e : {SynEdit1, SynEdit2}) {
        e->setReadOnly(false);
        e->clear();
        e->setReadOnly(true);
        e->markerDeleteAll();
        e->clearMarginText();
    }
}

void TFDifferences::onRowsAppended(int AFirst, int ALast)
{
    for (int side = 0; side < 2; ++side) {
        QsciScintilla* e = side == 0 ? SynEdit1 : SynEdit2;
        const TDiffSide& s = FModel.Side(side);
        QString chunk = AFirst > 0 ? QStringLiteral("\n") : QString();
        chunk += s.Lines.mid(AFirst, ALast - AFirst + 1).join(QLatin1Char('\n'));
        const QByteArray bytes = chunk.toUtf8();
        e->setReadOnly(false);
        e->SendScintilla(QsciScintilla::SCI_APPENDTEXT, (unsigned long)bytes.size(), bytes.constData());
        e->setReadOnly(true);
        for (int row = AFirst; row <= ALast; ++row) {
            const TLineState state = s.States.at(row);
            if (state == lsEqual)
                continue;
            e->markerAdd(row, kBackBase + state - 1);
            if (state != lsFiller)
                e->markerAdd(row, state == lsInserted ? kMarkInserted : state == lsDeleted ? kMarkDeleted : kMarkChanged);
            const long start = e->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, row);
            const long end = e->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, row);
            if (end > start) {
                e->SendScintilla(QsciScintilla::SCI_STARTSTYLING, start, 0L);
                e->SendScintilla(QsciScintilla::SCI_SETSTYLING, end - start, long(state));
            }
        }
        applyLineNumbers(e, side, AFirst, ALast);
        const int charWidth = int(e->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, (unsigned long)0, "M"));
        e->SendScintilla(QsciScintilla::SCI_SETSCROLLWIDTH,
                         (side == 0 ? FModel.MaxWidth1() : FModel.MaxWidth2()) * std::max(1, charWidth) + 4);
    }
}

void TFDifferences::applyLineNumbers(QsciScintilla* e, int ASide, int AFirst, int ALast)
{
    if (!FModel.ShowLineNumbers)
        return;
    const TDiffSide& s = FModel.Side(ASide);
    for (int row = AFirst; row <= ALast && row < s.Count(); ++row)
        if (s.LineNums.at(row) != 0)
            e->setMarginText(row, QString::number(s.LineNums.at(row)) + QStringLiteral("  "),
                             QsciScintilla::STYLE_LINENUMBER);
}

QString TFDifferences::GutterNumber(int ASide, int ARow) const
{
    const TDiffSide& s = FModel.Side(ASide);
    if (!FModel.ShowLineNumbers || ARow < 0 || ARow >= s.Count() || s.LineNums.at(ARow) == 0)
        return QString();
    return QString::number(s.LineNums.at(ARow));
}

int TFDifferences::RowCount(int ASide) const { return FModel.Side(ASide).Count(); }

void TFDifferences::UpdateGutterWidth()
{
    const int imageWidth = FImages.Width();
    for (QsciScintilla* e : {SynEdit1, SynEdit2}) {
        const int charWidth =
            int(e->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, (unsigned long)QsciScintilla::STYLE_LINENUMBER, "9"));
        const int total = FModel.GutterWidth(charWidth, imageWidth);
        e->setMarginWidth(0, imageWidth + 6);
        e->setMarginWidth(1, std::max(0, total - imageWidth - 6));
        e->clearMarginText();
        applyLineNumbers(e, sideOf(e), 0, FModel.Side(sideOf(e)).Count() - 1);
    }
}

void TFDifferences::onStatusChanged()
{
    for (int i = 0; i < 4; ++i)
        sbMain->setPanelText(i, FModel.StatusText(i));
    if (FModel.ProgressVisible()) {
        if (!FProgressBar) {
            FProgressBar = new QProgressBar(sbMain);
            FProgressBar->setRange(0, 100);
            FProgressBar->setTextVisible(false);
            FProgressBar->setGeometry(sbMain->panelLeft(4) + 2, 3, TDiffStatusBar::kPanelWidths[4] - 6,
                                      sbMain->height() - 6);
            FProgressBar->show();
        }
        FProgressBar->setValue(FModel.ProgressPosition());
        FProgressBar->repaint();
    } else if (FProgressBar) {
        delete FProgressBar;
        FProgressBar = nullptr;
    }
}

int TFDifferences::caretLine(const QsciScintilla* e) const
{
    int line = 0, col = 0;
    e->getCursorPosition(&line, &col);
    return line;
}

QsciScintilla* TFDifferences::ActiveSynedit() const
{
    if (SynEdit1->hasFocus())
        return SynEdit1;
    if (SynEdit2->hasFocus())
        return SynEdit2;
    return FActive;
}

void TFDifferences::UpdateActions(bool AEnabled)
{
    QsciScintilla* e = ActiveSynedit();
    const int side = e ? sideOf(e) : -1;
    const TDiffActionStates a = FModel.UpdateActions(AEnabled, side, e ? caretLine(e) : -1);
    SearchFindAction->setEnabled(a.Find);
    SearchNextAction->setEnabled(a.FindNext);
    SearchPreviousAction->setEnabled(a.FindPrevious);
    GotoNextDiffAction->setEnabled(a.NextDiff);
    GotoPrevDiffAction->setEnabled(a.PrevDiff);
    const bool lineNumbersWas = ShowLineNumbersAction->isEnabled();
    ShowLineNumbersAction->setEnabled(a.ShowLineNumbers);
    AutoResizeAction->setEnabled(a.AutoResize);
    CaseSensitiveAction->setEnabled(a.CaseSensitive);
    IgnoreWhitespacesAction->setEnabled(a.IgnoreWhitespaces);
    chRestoreResult->setEnabled(true);
    if (lineNumbersWas != a.ShowLineNumbers)
        UpdateToggleButtons();
}

void TFDifferences::SyncEditors(QsciScintilla* AFrom)
{
    if (FSyncing)
        return;
    FSyncing = true;
    QsciScintilla* other = AFrom == SynEdit1 ? SynEdit2 : SynEdit1;
    int line = 0, col = 0, oline = 0, ocol = 0;
    AFrom->getCursorPosition(&line, &col);
    other->getCursorPosition(&oline, &ocol);
    if (line != oline || col != ocol)
        other->setCursorPosition(std::min(line, std::max(0, other->lines() - 1)), col);
    const long top = AFrom->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE);
    if (other->SendScintilla(QsciScintilla::SCI_GETFIRSTVISIBLELINE) != top)
        other->SendScintilla(QsciScintilla::SCI_SETFIRSTVISIBLELINE, top);
    const long x = AFrom->SendScintilla(QsciScintilla::SCI_GETXOFFSET);
    if (other->SendScintilla(QsciScintilla::SCI_GETXOFFSET) != x)
        other->SendScintilla(QsciScintilla::SCI_SETXOFFSET, x);
    FSyncing = false;
}

void TFDifferences::GotoNextDiff() { gotoDiff(true); }

void TFDifferences::GotoPrevDiff() { gotoDiff(false); }

void TFDifferences::gotoDiff(bool next)
{
    QsciScintilla* e = ActiveSynedit();
    if (!e)
        return;
    const int side = sideOf(e);
    const int found = next ? FModel.FindNextDiff(side, caretLine(e)) : FModel.FindPrevDiff(side, caretLine(e));
    if (found < 0)
        return;
    // Line mode from the block's far end to the found line: the caret stays on the found line.
    const int from = next ? FModel.DiffBlockEnd(side, found) : FModel.DiffBlockStart(side, found);
    e->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, long(QsciScintilla::SC_SEL_LINES));
    e->setSelection(from, 0, found, 0);
    SyncEditors(e);
}

void TFDifferences::ShowFind()
{
    QsciScintilla* e = ActiveSynedit();
    if (!e)
        return;
    // Replace off: the editors are read-only.
    e->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, long(QsciScintilla::SC_SEL_STREAM));
    SearchOptions &= ~(sobReplace | sobReplaceAll);
    TQsciFindEditor finder(e);
    ShowEditorFindDialog(&finder, SearchOptions);
    SyncEditors(e);
}

void TFDifferences::SearchAgain(bool ABackwards)
{
    QsciScintilla* e = ActiveSynedit();
    if (!e)
        return;
    e->SendScintilla(QsciScintilla::SCI_SETSELECTIONMODE, long(QsciScintilla::SC_SEL_STREAM));
    SearchOptions &= ~(sobReplace | sobReplaceAll);
    TQsciFindEditor finder(e);
    EditorSearchAgain(&finder, SearchOptions, ABackwards);
    SyncEditors(e);
}

void TFDifferences::FormResize()
{
    const int left = FModel.LeftPanelWidth(width(), Splitter1->handleWidth());
    if (left >= 0)
        Splitter1->setSizes({left, std::max(0, width() - Splitter1->handleWidth() - left)});
    const TFontTextMeasurer m1(lSynEdit1->font()), m2(lSynEdit2->font());
    const bool fit = m1.width(QStringLiteral("  ") + lSynEdit1->toolTip()) <= stSynEdit1->width() - 8
                     && m2.width(QStringLiteral("  ") + lSynEdit2->toolTip()) <= stSynEdit2->width() - 8;
    const int h = TDifferencesModel::NamePanelHeight(fit);
    stSynEdit1->setFixedHeight(h);
    stSynEdit2->setFixedHeight(h);
}

void TFDifferences::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

bool TFDifferences::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (o == SynEdit1 || o == SynEdit2))
        FActive = static_cast<QsciScintilla*>(o);
    if (e->type() == QEvent::Resize && (o == stSynEdit1 || o == stSynEdit2))
        ShortenName(o == stSynEdit1 ? 0 : 1);
    return QWidget::eventFilter(o, e);
}

} // namespace tw::ui
