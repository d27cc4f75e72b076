#include "ui/dialogs/SmallDialogs.h"

#include "common/AppMessages.h"
#include "common/DisplayFormats.h"
#include "common/LangText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tw::ui {

namespace {

TCalendarForm* g_calendar = nullptr;

// A spin edit that shows its value through a format of its own.
class TFormattedSpin : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<QString(int)> format;

protected:
    QString textFromValue(int v) const override { return format ? format(v) : QSpinBox::textFromValue(v); }
};

TFormattedSpin* spin(QWidget* parent, const char* name, int lo, int hi, std::function<QString(int)> fmt = {})
{
    auto* s = new TFormattedSpin(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->format = std::move(fmt);
    return s;
}

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

void centreOnScreen(QWidget* w, QWidget* owner)
{
    const QRect area = owner ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 1024, 768));
    w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

} // namespace

// ---- calendar ---------------------------------------------------------------

TCalendarForm::TCalendarForm() : QDialog(nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CalendarForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* pFrame = new QFrame(this);
    pFrame->setObjectName(QStringLiteral("pFrame"));
    pFrame->setFrameShape(QFrame::Box);
    outer->addWidget(pFrame);
    auto* frame = new QHBoxLayout(pFrame);
    frame->setContentsMargins(3, 3, 3, 3);
    auto* panels = new QVBoxLayout;
    panels->setSpacing(2);
    FCalendar = new QCalendarWidget(this);
    FCalendar->setObjectName(QStringLiteral("mcCalendar"));
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    panels->addWidget(FCalendar);

    auto* timeRow = new QWidget(this);
    auto* tl = new QHBoxLayout(timeRow);
    tl->setContentsMargins(0, 0, 0, 0);
    FTimeLabel = new QLabel(timeRow);
    FHours = spin(timeRow, "seHours", 0, 23);
    FMinutes = spin(timeRow, "seMinutes", 0, 59, twoDigits);
    FSeconds = spin(timeRow, "seSeconds", 0, 59, twoDigits);
    tl->addWidget(FTimeLabel);
    tl->addStretch();
    tl->addWidget(FHours);
    tl->addWidget(new QLabel(QStringLiteral(":"), timeRow));
    tl->addWidget(FMinutes);
    tl->addWidget(new QLabel(QStringLiteral(":"), timeRow));
    tl->addWidget(FSeconds);
    panels->addWidget(timeRow);

    FFracRow = new QWidget(this);
    FFracRow->setObjectName(QStringLiteral("pFracSeconds"));
    auto* fl = new QHBoxLayout(FFracRow);
    fl->setContentsMargins(0, 0, 0, 0);
    FFracLabel = new QLabel(FFracRow);
    FFrac = spin(FFracRow, "seFracSeconds", 0, 999999999, [this](int v) { return PadFraction(v, FFPrecision); });
    fl->addWidget(FFracLabel);
    fl->addStretch();
    fl->addWidget(FFrac);
    panels->addWidget(FFracRow);

    FZoneRow = new QWidget(this);
    FZoneRow->setObjectName(QStringLiteral("pTimeZone"));
    auto* zl = new QHBoxLayout(FZoneRow);
    zl->setContentsMargins(0, 0, 0, 0);
    FZoneLabel = new QLabel(FZoneRow);
    FTzh = spin(FZoneRow, "seTimeZoneHours", -12, 13, ZoneHourField);
    FTzm = spin(FZoneRow, "seTimeZoneMinutes", 0, 59, twoDigits);
    zl->addWidget(FZoneLabel);
    zl->addStretch();
    zl->addWidget(FTzh);
    zl->addWidget(new QLabel(QStringLiteral(":"), FZoneRow));
    zl->addWidget(FTzm);
    panels->addWidget(FZoneRow);
    panels->addStretch();
    frame->addLayout(panels, 1);

    auto* buttons = new QVBoxLayout;
    FOk = new QPushButton(this);
    FOk->setObjectName(QStringLiteral("bOk"));
    FOk->setDefault(true);
    FCancel = new QPushButton(this);
    FCancel->setObjectName(QStringLiteral("bCancel"));
    FToday = new QPushButton(this);
    FToday->setObjectName(QStringLiteral("bToday"));
    FReset = new QPushButton(this);
    FReset->setObjectName(QStringLiteral("bReset"));
    for (QPushButton* b : {FOk, FCancel, FToday, FReset}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    frame->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, [this] { confirm(); });
    connect(FCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(FToday, &QPushButton::clicked, this, [this] { today(); });
    connect(FReset, &QPushButton::clicked, this, [this] { reset(); });
    for (QSpinBox* s : {FHours, FMinutes, FSeconds, FFrac, FTzh, FTzm})
        s->installEventFilter(this);
    resize(380, 300);
    g_calendar = this;
}

TCalendarForm::~TCalendarForm()
{
    if (g_calendar == this)
        g_calendar = nullptr;
}

TCalendarForm* TCalendarForm::current() { return g_calendar; }

void TCalendarForm::setControls(rtl::TDateTime dt, int ff, int tzh, int tzm)
{
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    FCalendar->setSelectedDate(QDate(y, mo, d));
    FHours->setValue(h);
    FMinutes->setValue(mi);
    FSeconds->setValue(s);
    for (QSpinBox* sp : {FHours, FMinutes, FSeconds})
        sp->setEnabled(FTimeAllowed);
    int maxFraction = 1;
    for (int i = 0; i < FFPrecision; ++i)
        maxFraction *= 10;
    FFrac->setRange(0, maxFraction - 1);
    FFrac->setValue(ff);
    FFrac->setEnabled(FFracSecondsAllowed);
    FTzh->setValue(tzh);
    FTzm->setValue(tzm);
    FTzh->setEnabled(FTimeZoneAllowed);
    FTzm->setEnabled(FTimeZoneAllowed);
}

void TCalendarForm::prepare(int left, int top)
{
    FTimeLabel->setText(PickLangText(QStringLiteral("Time:/Время:/")));
    FFracLabel->setText(PickLangText(QStringLiteral("Fractional seconds:/Дробные секунды:/")));
    FZoneLabel->setText(PickLangText(QStringLiteral("Time zone:/Часовой пояс:/")));
    FOk->setText(PickLangText(QStringLiteral("&OK/OK/")));
    FCancel->setText(PickLangText(QStringLiteral("&Cancel/Отмена/")));
    FReset->setText(PickLangText(QStringLiteral("Reset/Сбросить/")));
    FToday->setText(PickLangText(QStringLiteral("Today/Сегодня/")));
    setControls(FDefaultDatetime, FDefaultFF, FDefaultTZH, FDefaultTZM);
    FOk->setEnabled(!FReadonly);
    FToday->setEnabled(!FReadonly);
    move(left, top);
}

void TCalendarForm::activateLayouts()
{
    layout()->activate();
    if (auto* frame = findChild<QFrame*>(QStringLiteral("pFrame")))
        frame->layout()->activate();
}

void TCalendarForm::cutBelowTime()
{
    activateLayouts();
    FFracRow->hide();
    FZoneRow->hide();
    setFixedHeight(FFracRow->mapTo(this, QPoint(0, 0)).y() + 6);
}

void TCalendarForm::cutBelowFraction()
{
    activateLayouts();
    FZoneRow->hide();
    setFixedHeight(FZoneRow->mapTo(this, QPoint(0, 0)).y() + 6);
}

void TCalendarForm::cutBelowZone()
{
    activateLayouts();
    setFixedHeight(FZoneRow->mapTo(this, QPoint(0, FZoneRow->height())).y() + 6);
}

void TCalendarForm::confirm()
{
    if (FReadonly)
        return;
    FFormResult = true;
    hide();
}

void TCalendarForm::cancel()
{
    FFormResult = false;
    hide();
}

void TCalendarForm::today()
{
    if (FReadonly)
        return;
    setControls(rtl::Now(), 0, FDefaultTZH, FDefaultTZM);
    confirm();
}

void TCalendarForm::reset() { setControls(FDefaultDatetime, FDefaultFF, FDefaultTZH, FDefaultTZM); }

rtl::TDateTime TCalendarForm::chosenDateTime() const
{
    const QDate d = FCalendar->selectedDate();
    return rtl::ComposeDateTime(rtl::EncodeDate(d.year(), d.month(), d.day()),
                                rtl::EncodeTime(FHours->value(), FMinutes->value(), FSeconds->value(), 0));
}

int TCalendarForm::fraction() const { return FFrac->value(); }
int TCalendarForm::zoneHours() const { return FTzh->value(); }
int TCalendarForm::zoneMinutes() const { return FTzm->value(); }

bool TCalendarForm::waitForAnswer()
{
    show();
    while (isVisible()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return FFormResult;
}

void TCalendarForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TCalendarForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirm();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool TCalendarForm::ShowCalendar(rtl::TDateTime& dt, int top, int left, bool readOnly)
{
    if (g_calendar)
        return false;
    TCalendarForm form;
    form.FDefaultDatetime = dt == 0 ? rtl::Now() : dt;
    form.FReadonly = readOnly;
    form.FTimeAllowed = true;
    form.prepare(left, top);
    form.cutBelowTime();
    const bool ok = form.waitForAnswer();
    if (ok)
        dt = form.chosenDateTime();
    return ok;
}

bool TCalendarForm::ShowCalendarTimestamp(int typeCode, QString& text, int top, int left, bool readOnly)
{
    if (g_calendar)
        return false;
    TCalendarForm form;
    const TimestampParts parts = SplitTimestampText(typeCode, text);
    form.FDefaultFF = parts.fraction;
    form.FDefaultTZH = parts.zoneHours;
    form.FDefaultTZM = parts.zoneMinutes;
    form.FTimeZoneAllowed = parts.hasZone;
    form.FDefaultDatetime = TimestampDefaultDateTime(parts, rtl::Now());
    form.FFPrecision = parts.precision;
    const bool withTime = !currentDisplayFormats().date.isEmpty();
    form.FTimeAllowed = withTime;
    form.FFracSecondsAllowed = withTime;
    form.FReadonly = readOnly;
    form.prepare(left, top);
    if (form.FTimeZoneAllowed)
        form.cutBelowZone();
    else
        form.cutBelowFraction();
    const bool ok = form.waitForAnswer();
    if (ok)
        text = BuildTimestampText(form.chosenDateTime(), form.FFracSecondsAllowed, form.fraction(), form.FFPrecision,
                                  form.FTimeZoneAllowed, form.zoneHours(), form.zoneMinutes());
    return ok;
}

void TCalendarForm::HideCalendar()
{
    if (g_calendar)
        g_calendar->cancel();
}

// ---- go to line ------------------------------------------------------------------

TGoLineForm::TGoLineForm(QWidget* owner, const EditorLines& lines) : QDialog(owner), FMaxLine(lines.maxLine())
{
    setObjectName(QStringLiteral("GoLineForm"));
    setWindowTitle(PickLangText(QStringLiteral("Go to Line Number/Переход к строке/")));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(PickLangText(QStringLiteral("Enter new line number:/Номер строки:/")), this);
    label->setObjectName(QStringLiteral("lLineNumber"));
    FEdit = new QLineEdit(this);
    FEdit->setObjectName(QStringLiteral("eLineNumber"));
    row->addWidget(label);
    row->addWidget(FEdit, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(PickLangText(QStringLiteral("&OK/OK/")), this);
    ok->setObjectName(QStringLiteral("bOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(PickLangText(QStringLiteral("&Cancel/Отмена/")), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    setFixedSize(qMax(239, layout->sizeHint().width() + 40), qMax(84, layout->sizeHint().height()));
    FEdit->setFocus();
    centreOnScreen(this, owner);
}

void TGoLineForm::bOKClick()
{
    const int n = CheckLineNumber(FEdit->text(), FMaxLine);
    if (n < 0) {
        AppMessageBox(LineRangeMessage(FMaxLine), mtError, mbOKOnly);
        return;
    }
    FLine = n;
    accept();
}

int TGoLineForm::GetLineNumber(QWidget* owner, const EditorLines& lines)
{
    TGoLineForm form(owner, lines);
    return form.exec() == QDialog::Accepted ? form.lineNumber() : -1;
}

// ---- change password -----------------------------------------------------------------

TFChangePassword::TFChangePassword(const QString& message, int messageType) : QDialog(nullptr)
{
    setObjectName(QStringLiteral("FChangePassword"));
    setWindowTitle(PickLangText(QStringLiteral("Change Password/Изменение пароля/")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    FNew = new QLineEdit(group);
    FNew->setObjectName(QStringLiteral("eNewPassword"));
    FNew->setEchoMode(QLineEdit::Password);
    FVer = new QLineEdit(group);
    FVer->setObjectName(QStringLiteral("eVerPassword"));
    FVer->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(PickLangText(QStringLiteral("New password:/Новый пароль:/")), group), 0, 0);
    grid->addWidget(FNew, 0, 1);
    grid->addWidget(new QLabel(PickLangText(QStringLiteral("Retype new password:/Повторите новый пароль:/")), group), 1, 0);
    grid->addWidget(FVer, 1, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 0, 8, 0);
    row->addWidget(group, 1);
    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton(PickLangText(QStringLiteral("&OK/OK/")), this);
    ok->setObjectName(QStringLiteral("bOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(PickLangText(QStringLiteral("&Cancel/Отмена/")), this);
    cancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    FColour = new QWidget(status);
    FColour->setObjectName(QStringLiteral("ColourPanel"));
    FColour->setFixedSize(10, 14);
    FColour->setAutoFillBackground(true);
    QPalette pal = FColour->palette();
    pal.setColor(QPalette::Window, messageType == 1 ? QColor(Qt::red) : QColor(Qt::yellow));
    FColour->setPalette(pal);
    status->addWidget(FColour);
    auto* text = new QLabel(message, status);
    text->setObjectName(QStringLiteral("StatusText"));
    status->addWidget(text, 1);
    layout->addWidget(status);
    connect(ok, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    setFixedSize(416, 144);
    centreOnScreen(this, nullptr);
}

void TFChangePassword::bOkClick()
{
    if (FNew->text() != FVer->text()) {
        AppMessageBox(PickLangText(QStringLiteral("Passwords mismatch/Новые пароли не совпадают. Пароль не изменился/")),
                      mtError, mbOKOnly);
        return;
    }
    accept();
}

bool TFChangePassword::Show(const QString& message, int messageType, QString& newPassword)
{
    TFChangePassword form(message, messageType);
    if (form.exec() != QDialog::Accepted)
        return false;
    newPassword = form.newPassword()->text();
    return true;
}

// ---- registration notice -----------------------------------------------------------

TFOSDRegConfirmationDlg::TFOSDRegConfirmationDlg(const QString& message)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FOSDRegConfirmationDlg"));
    setWindowTitle(PickLangText(QStringLiteral("Confirmation/Подтверждение/")));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    auto* pl = new QHBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("iConfirmation"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->hide();
    auto* text = new QLabel(message, panel);
    text->setObjectName(QStringLiteral("lText"));
    text->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    text->setWordWrap(true);
    QFont f = text->font();
    f.setPointSize(12);
    text->setFont(f);
    pl->addWidget(icon);
    pl->addWidget(text, 1);
    layout->addWidget(panel);

    auto* no = new QPushButton(PickLangText(QStringLiteral("&Abort/Прервать/")), this);
    no->setObjectName(QStringLiteral("bNo"));
    no->hide();
    auto* yes = new QPushButton(PickLangText(QStringLiteral("&Yes/Да/")), this);
    yes->setObjectName(QStringLiteral("bYes"));
    yes->hide();
    auto* later = new QToolButton(this);
    later->setObjectName(QStringLiteral("bAskMeLater"));
    later->setText(PickLangText(QStringLiteral("Ask Me &Later/Спросить позже/")));
    later->hide();
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("pmAskInterval"));
    const char* const entries[] = {"Next Run/При следующем запуске/", "In a Week/Через неделю/", "In a Month/Через месяц/"};
    for (int tag = 0; tag < 3; ++tag) {
        QAction* a = FMenu->addAction(PickLangText(QString::fromUtf8(entries[tag])));
        connect(a, &QAction::triggered, this, [this, tag] { chooseInterval(tag); });
    }
    connect(later, &QToolButton::clicked, this, [this, later] { FMenu->popup(later->mapToGlobal(QPoint(0, later->height()))); });
    connect(no, &QPushButton::clicked, this, [this] { done(mrNo); });
    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("ProgressBar1"));
    FBar->setRange(0, TNoticeCountdown::kTicks);
    FBar->hide();
    FTimer = new QTimer(this);
    FTimer->setInterval(100);
    connect(FTimer, &QTimer::timeout, this, [this] {
        const bool end = FCountdown.tick();
        FBar->setValue(FCountdown.position());
        if (end) {
            FTimer->stop();
            done(mrYes);
        }
    });
    setFixedSize(395, 68);
}

void TFOSDRegConfirmationDlg::chooseInterval(int tag)
{
    FAskMeIn = tag;
    done(mrAskLater);
}

void TFOSDRegConfirmationDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FTimer->start();
}

void TFOSDRegConfirmationDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(mrNo);
        return;
    }
    // The default button is hidden: Enter does nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

int TFOSDRegConfirmationDlg::Show(const QString& message, int& askMeIn)
{
    TFOSDRegConfirmationDlg dlg(message);
    centreOnScreen(&dlg, QApplication::activeWindow());
    const int result = dlg.exec();
    askMeIn = dlg.FAskMeIn;
    return result;
}

// ---- wrappers ---------------------------------------------------------------------------

bool ShowCalendarTimestampPopup(int typeCode, QString& text, int top, int left, bool readOnly)
{
    return TCalendarForm::ShowCalendarTimestamp(typeCode, text, top, left, readOnly);
}
void HideCalendarPopup() { TCalendarForm::HideCalendar(); }
int AskGoToLine(QWidget* owner, const EditorLines& lines) { return TGoLineForm::GetLineNumber(owner, lines); }
bool ShowChangePasswordDialog(const QString& message, int messageType, QString& newPassword)
{
    return TFChangePassword::Show(message, messageType, newPassword);
}
int ShowSupportRegistrationReminder(const QString& message, int& askMeIn)
{
    return TFOSDRegConfirmationDlg::Show(message, askMeIn);
}

} // namespace tw::ui
