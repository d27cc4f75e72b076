#include "ui/dialogs/ProgressWindows.h"

#include "app/DataFile.h"
#include "common/LangText.h"
#include "project/model/ProjectHost.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tw::ui {

TFOpenProjectProgress* FOpenProjectProgress = nullptr;

namespace {

bool hiddenJobRuns()
{
    const TCommandLineJobState& job = CommandLineJobState();
    return job.Active && job.Silent;
}

void centreOn(QWidget* w, QWidget* owner)
{
    const QRect area = owner ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 1024, 768));
    w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

} // namespace

TFOpenProjectProgress::TFOpenProjectProgress(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FOpenProjectProgress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(0);

    auto* loading = new QFrame(this);
    loading->setObjectName(QStringLiteral("pProjectLoading"));
    loading->setFrameShape(QFrame::Panel);
    loading->setFrameShadow(QFrame::Sunken);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(4, 4, 4, 4);
    FLabel = new QLabel(loading);
    FLabel->setObjectName(QStringLiteral("lProjectLoading"));
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setWordWrap(true);
    FLabel->setTextFormat(Qt::PlainText);
    loadingLayout->addWidget(FLabel);
    layout->addWidget(loading, 1);

    FProgressPanel = new QWidget(this);
    FProgressPanel->setObjectName(QStringLiteral("pProgress"));
    FProgressPanel->setFixedHeight(kProgressPanelHeight);
    auto* progressLayout = new QVBoxLayout(FProgressPanel);
    progressLayout->setContentsMargins(8, 6, 8, 7);
    FBar = new QProgressBar(FProgressPanel);
    FBar->setObjectName(QStringLiteral("pbLoading"));
    FBar->setFixedHeight(32);
    FBar->setRange(0, 100);
    FBar->setValue(0);
    progressLayout->addWidget(FBar);
    layout->addWidget(FProgressPanel);

    FBreakPanel = new QWidget(this);
    FBreakPanel->setObjectName(QStringLiteral("pBreakBtn"));
    FBreakPanel->setFixedHeight(kBreakPanelHeight);
    auto* breakLayout = new QHBoxLayout(FBreakPanel);
    breakLayout->setContentsMargins(0, 6, 0, 6);
    FBreak = new QPushButton(QStringLiteral("Break"), FBreakPanel);
    FBreak->setObjectName(QStringLiteral("bBreak"));
    FBreak->setFixedSize(75, 25);
    FBreak->setAutoDefault(false);
    breakLayout->addStretch();
    breakLayout->addWidget(FBreak);
    breakLayout->addStretch();
    layout->addWidget(FBreakPanel);
    connect(FBreak, &QPushButton::clicked, this, [this] { FBroken = true; });

    setFixedSize(kClientWidth, kClientHeight);
}

TFOpenProjectProgress::~TFOpenProjectProgress()
{
    // A later window may be current by now: only clear the one that names us.
    if (FOpenProjectProgress == this)
        FOpenProjectProgress = nullptr;
}

void TFOpenProjectProgress::showBarPosition()
{
    if (!FIndeterminate)
        FBar->setValue(qMin(FThrottle.curPos, FBar->maximum()));
}

void TFOpenProjectProgress::pump()
{
    ++pumps;
    QCoreApplication::processEvents();
}

void TFOpenProjectProgress::refreshBar()
{
    if (FThrottle.refreshBar(ProgressTicks())) {
        showBarPosition();
        pump();
    }
}

void TFOpenProjectProgress::Step()
{
    ++FThrottle.curPos;
    refreshBar();
}

void TFOpenProjectProgress::WritePosition(int position)
{
    if (position == FThrottle.curPos)
        return;
    FThrottle.curPos = position;
    refreshBar();
}

int TFOpenProjectProgress::ReadMax() const { return FThrottle.barMax; }

void TFOpenProjectProgress::WriteMax(int max)
{
    if (max == -1) {
        FIndeterminate = true;
        FThrottle.barMax = 0;
        FBar->setRange(0, 0); // the marquee
        return;
    }
    FIndeterminate = false;
    FThrottle.barMax = max;
    // The bar takes a maximum of 0 as 1.
    FBar->setRange(0, qMax(1, max));
    showBarPosition();
}

void TFOpenProjectProgress::WriteLabelCaption(const QString& text)
{
    switch (FThrottle.labelChange(text, FLabelCaption, ProgressTicks())) {
    case TProgressThrottle::LabelAction::Unchanged:
        return;
    case TProgressThrottle::LabelAction::TextOnly:
        FLabel->setText(text);
        return;
    case TProgressThrottle::LabelAction::Refresh:
        FLabel->setText(text);
        showBarPosition();
        if (FOptions & oppBreakButton) {
            pump();
        } else {
            ++repaints;
            FLabel->repaint();
        }
        return;
    }
}

TFOpenProjectProgress* ShowOpenProjectProgress(const QString& caption, const QString& label, QWidget* owner,
                                               TOpenProjectProgressOptions options, int max)
{
    auto* w = new TFOpenProjectProgress(owner);
    FOpenProjectProgress = w;
    w->FOptions = options;
    w->setWindowTitle(caption);
    w->FLabelCaption = label;
    w->FLabel->setText(label);
    int height = TFOpenProjectProgress::kClientHeight;
    if (!(options & oppProgressBar)) {
        w->FProgressPanel->hide();
        height -= TFOpenProjectProgress::kProgressPanelHeight;
    }
    if (!(options & oppBreakButton)) {
        w->FBreakPanel->hide();
        height -= TFOpenProjectProgress::kBreakPanelHeight;
    }
    w->setFixedSize(TFOpenProjectProgress::kClientWidth, height);
    if (max >= 0) {
        w->FThrottle.barMax = max;
        w->FBar->setMaximum(qMax(1, max));
    }
    w->FThrottle.curPos = 0;
    w->FThrottle.lastUpdate = 0;
    centreOn(w, owner);
    if (options & oppCreateHidden)
        return w;
    if (!hiddenJobRuns()) {
        w->show();
        w->repaint();
    }
    return w;
}

TFOpenProjectProgress* ShowOpenProjectProgressEx(const QString& caption, const QString& label, QWidget* owner,
                                                 bool withBar, bool withBreakButton, int max, bool createHidden)
{
    TOpenProjectProgressOptions o = 0;
    if (withBar)
        o |= oppProgressBar | oppShowOnWin7TaskBar;
    if (withBreakButton)
        o |= oppBreakButton;
    if (createHidden)
        o |= oppCreateHidden;
    return ShowOpenProjectProgress(caption, label, owner, o, max);
}

// ---- the modal wait window ---------------------------------------------------

TFProgress::TFProgress(QWidget* owner, int itemCount, const QString& caption, const QString& title1,
                       const QString& title2)
    : QDialog(nullptr), FParent(owner)
{
    setObjectName(QStringLiteral("FProgress"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    FCommandsTime = ProgressTicks();
    if (itemCount > 0)
        FItemCount = itemCount;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    auto* panel1 = new QFrame(this);
    panel1->setFrameShape(QFrame::Panel);
    panel1->setFrameShadow(QFrame::Sunken);
    outer->addWidget(panel1);
    auto* inner = new QVBoxLayout(panel1);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    FTitlePanel = new QWidget(panel1);
    FTitlePanel->setObjectName(QStringLiteral("pTitle"));
    FTitle1 = new QLabel(FTitlePanel);
    FTitle1->setObjectName(QStringLiteral("lTitle1"));
    FTitle1->setAlignment(Qt::AlignCenter);
    FTitle2 = new QLabel(FTitlePanel);
    FTitle2->setObjectName(QStringLiteral("lTitle2"));
    FTitle2->setAlignment(Qt::AlignCenter);
    inner->addWidget(FTitlePanel, 1);
    auto* panel3 = new QWidget(panel1);
    panel3->setFixedHeight(41);
    auto* l3 = new QHBoxLayout(panel3);
    FSweep = new QProgressBar(panel3);
    FSweep->setObjectName(QStringLiteral("SDProgress1"));
    FSweep->setFixedSize(191, 20);
    FSweep->setRange(0, 50);
    FSweep->setValue(0);
    FSweep->setTextVisible(false);
    l3->addStretch();
    l3->addWidget(FSweep);
    l3->addStretch();
    inner->addWidget(panel3);
    auto* panel4 = new QWidget(panel1);
    panel4->setFixedHeight(32);
    auto* l4 = new QHBoxLayout(panel4);
    FElapsed = new QLabel(panel4);
    FElapsed->setObjectName(QStringLiteral("lTimeElapsed"));
    FElapsed->setAlignment(Qt::AlignCenter);
    l4->addWidget(FElapsed);
    inner->addWidget(panel4);

    setWindowTitle(caption.isEmpty() ? PickLangText(QStringLiteral("Processing.../Обработка.../")) : caption);
    FTitle1->setText(title1.isEmpty() ? PickLangText(QStringLiteral(
                                            "Depending on the object complexity/В зависимости от сложности объекта/"))
                                      : title1);
    FTitle2->setText(title2 == QLatin1String(" ")
                         ? QStringLiteral(" ")
                         : PickLangText(QStringLiteral("diagram generation may take a longer time/генерация диаграммы "
                                                       "может занять много времени/")));
    int width = 273 + 10;
    const int widest = qMax(FTitle1->sizeHint().width(), FTitle2->sizeHint().width());
    if (273 - 12 < widest + 32)
        width = widest + 42;
    setFixedSize(qMax(width, 273 + 10), 138 + 10);
    updateElapsed();

    if (FParent) {
        const QRect g = FParent->geometry();
        move(g.x() + qMax(0, (g.width() - this->width()) / 2), g.y() + qMax(0, (FParent->height() - height()) / 2));
        FParent->setEnabled(false);
    } else {
        centreOn(this, nullptr);
    }

    FElapsedTimer = new QTimer(this);
    FElapsedTimer->setInterval(300);
    connect(FElapsedTimer, &QTimer::timeout, this, [this] { updateElapsed(); });
    FElapsedTimer->start();
    FProgressTimer = new QTimer(this);
    FProgressTimer->setInterval(20);
    connect(FProgressTimer, &QTimer::timeout, this, [this] {
        const int next = FSweep->value() + 1;
        FSweep->setValue(next > FSweep->maximum() ? 0 : next);
    });
    FShowTimer = new QTimer(this);
    FShowTimer->setSingleShot(true);
    FShowTimer->setInterval(1000);
    connect(FShowTimer, &QTimer::timeout, this, [this] {
        FProgressTimer->start();
        // Modal for the whole application while the caller's own loop waits.
        setWindowModality(Qt::ApplicationModal);
        show();
    });
    FShowTimer->start();
}

TFProgress::~TFProgress()
{
    FElapsedTimer->stop();
    FProgressTimer->stop();
    FShowTimer->stop();
    if (FParent)
        FParent->setEnabled(true);
}

void TFProgress::updateElapsed()
{
    FElapsed->setText(ElapsedTimeText(int((ProgressTicks() - FCommandsTime) / 1000)));
}

void TFProgress::showEvent(QShowEvent* e)
{
    FShown = true;
    QDialog::showEvent(e);
    layoutTitles();
}

void TFProgress::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    layoutTitles();
}

void TFProgress::layoutTitles()
{
    const int w = FTitlePanel->width();
    const int h = FTitlePanel->height();
    const int lh = FTitle1->sizeHint().height();
    if (FTitle2->text() == QLatin1String(" ")) {
        // A blank second line: the first stands in the middle.
        FTitle1->setGeometry(0, (h - lh) / 2, w, lh);
        FTitle2->setGeometry(0, (h - lh) / 2 + lh, w, lh);
    } else {
        const int top = qMax(0, (h - 2 * lh) / 2);
        FTitle1->setGeometry(0, top, w, lh);
        FTitle2->setGeometry(0, top + lh, w, lh);
    }
}

void TFProgress::closeEvent(QCloseEvent* e)
{
    e->accept();
    deleteLater();
}

TFProgress* CreateProgressForm(QWidget* owner, int itemCount, const QString& caption, const QString& title1,
                               const QString& title2)
{
    return new TFProgress(owner, itemCount, caption, title1, title2);
}

// ---- the loading panel ---------------------------------------------------------

QFrame* CreateLoadingPanel(QWidget* control, const QColor& color, const QString& dataFileName)
{
    auto* panel = new QFrame(control);
    panel->setObjectName(QStringLiteral("LoadingPanel"));
    panel->hide();
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, color);
    panel->setPalette(pal);
    panel->setFrameShape(QFrame::NoFrame);

    TDataFile file(dataFileName.isEmpty() ? ProgramDataFileName() : dataFileName, false);
    bool found = false;
    const QByteArray bytes = file.ReadBytes(QStringLiteral("HTMLREPORT"), QStringLiteral("summary_loading"), &found);
    auto* buffer = new QBuffer(panel);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("LoadingImage"));
    image->setAttribute(Qt::WA_TranslucentBackground);
    auto* movie = new QMovie(buffer, QByteArray("gif"), image);
    if (!found || !movie->isValid())
        throw rtl::Exception(QStringLiteral("The loading picture is not a valid GIF image."));
    image->setMovie(movie);
    movie->start();
    const QSize size = movie->currentPixmap().size();
    image->setGeometry(0, 0, size.width(), size.height());
    panel->resize(size);
    return panel;
}

} // namespace tw::ui
