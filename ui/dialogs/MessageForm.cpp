#include "ui/dialogs/MessageForm.h"

#include "common/LangText.h"
#include "project/model/ProjectHost.h"
#include "ui/controls/HtmlLabelRenderer.h"
#include "ui/dialogs/HtmlLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace tw::ui {

MessageBoxHost& messageBoxHost()
{
    static MessageBoxHost host;
    return host;
}

namespace {

class TFormMeasurer final : public IMessageMeasurer {
public:
    explicit TFormMeasurer(const QFont& font) : FFont(font) {}
    QSize measureHtml(const QString& html, int widthLimit) override
    {
        // The natural width when it fits, else the wrapped block at the limit.
        FRenderer.prepare(html, FFont);
        const QSize natural = FRenderer.size();
        if (natural.width() <= widthLimit)
            return natural;
        FRenderer.prepare(html, FFont, widthLimit, true);
        return QSize(qMin(widthLimit, FRenderer.size().width()), FRenderer.size().height());
    }
    QSize measurePlain(const QString& text, const QSize& area) override
    {
        return QFontMetrics(FFont).boundingRect(QRect(QPoint(0, 0), area), Qt::TextWordWrap, text).size();
    }

private:
    QFont FFont;
    HtmlLabelRenderer FRenderer;
};

QRect workAreaOfMainWindow()
{
    if (messageBoxHost().workArea)
        return messageBoxHost().workArea();
    QWidget* w = QApplication::activeWindow();
    QScreen* s = w ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

int textWidth(const QFont& f, const QString& s)
{
    QString t = s;
    t.remove(u'&');
    return QFontMetrics(f).horizontalAdvance(t);
}

} // namespace

TMessageForm::TMessageForm(const MessageBoxRequest& r, QWidget* parent) : QDialog(parent), FRequest(r)
{
    setObjectName(QStringLiteral("MessageForm"));
    setLayoutDirection(QApplication::layoutDirection());
    FLocked = r.locked;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (!FLocked)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    // Layout units from the average letter of the form's font.
    const QFontMetrics fm(font());
    FUnits.cx = fm.horizontalAdvance(AverageCharSample()) / 52;
    FUnits.cy = fm.height();
    int buttonWidth = FUnits.buttonWidth();
    const QList<MsgButtonSpec> specs = MessageButtons(r.buttons, r.customCaptions);
    for (const MsgButtonSpec& b : specs) {
        const QString standard = PickLangText(ButtonCaptionLiteral(b.kind));
        const int w = ButtonWidthCache::width(b.kind, [this](const QString& c) { return textWidth(font(), c); }, standard);
        buttonWidth = qMax(buttonWidth, w);
    }
    const bool hasIcon = r.type != mtCustom;

    FCheckBox = new THtmlCheckBox(this);
    FCheckBox->setObjectName(QStringLiteral("CheckBox"));
    const QString checkCaption = r.checkBoxCaption.isEmpty() ? DefaultCheckBoxCaption() : r.checkBoxCaption;
    FCheckBox->setCaption(checkCaption);
    FCheckBox->setVisible(r.showCheckBox);

    // The size search.
    MsgSizeInput in;
    in.message = r.text;
    in.hasIcon = hasIcon;
    in.showCheckBox = r.showCheckBox;
    in.checkBoxCaption = checkCaption;
    in.checkBoxHeight = FCheckBox->sizeHint().height();
    in.buttonCount = int(specs.size());
    in.buttonWidth = buttonWidth;
    in.units = FUnits;
    in.workArea = workAreaOfMainWindow();
    TFormMeasurer measurer(font());
    FSize = RunMessageSizeSearch(in, measurer);
    const int clientW = FSize.client.width();
    setFixedSize(FSize.client);
    const QRect screen = in.workArea;
    move(screen.x() + screen.width() / 2 - clientW / 2, screen.y() + screen.height() / 2 - FSize.client.height() / 2);

    setWindowTitle(MessageBoxTitle(r.type, messageBoxHost().applicationTitle));

    if (hasIcon) {
        FImage = new QLabel(this);
        FImage->setObjectName(QStringLiteral("Image"));
        FImage->setPixmap(style()->standardIcon(iconOf(r.type), nullptr, this).pixmap(32, 32));
        FImage->setGeometry(FUnits.hMargin(), FUnits.vMargin(), 32, 32);
    }

    FMessage = new THtmlLabel(this);
    FMessage->setObjectName(QStringLiteral("Message"));
    FMessage->setWordWrap(true);
    FMessage->setCaption(MessageLabelCaption(r.text));
    if (IsHtmlMessage(r.text))
        FMessage->onLinkClicked = [this](const QString& target) { handleLink(target); };
    int left = FUnits.hMargin() + (hasIcon ? 32 + FUnits.hSpacing() : 0);
    if (layoutDirection() == Qt::RightToLeft)
        left = clientW - left - FSize.textWidth;
    FMessage->setGeometry(left, FUnits.vMargin() + FSize.textOffset, FSize.textWidth, FSize.textHeight);

    const MsgRoles roles = StandardRoles(r.buttons);
    FRowTop = FSize.textBlockHeight + FUnits.vMargin() + FUnits.vSpacing();
    int x = (clientW - FSize.buttonGroupWidth) / 2;
    const int firstLeft = x;
    int d = 0;
    if (r.delaySeconds > 0) {
        QFont bold = font();
        bold.setBold(true);
        d = QFontMetrics(bold).horizontalAdvance(QString::number(r.delaySeconds));
    }
    for (const MsgButtonSpec& b : specs) {
        auto* button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setAutoDefault(false);
        int bw = buttonWidth;
        int bx = x;
        if (FLocked) {
            button->setFocusPolicy(Qt::ClickFocus);
        } else if (b.kind == roles.defaultKind) {
            button->setDefault(true);
        }
        if (specs.size() == 1 && r.delaySeconds > 0) {
            const int free = (bw - textWidth(font(), b.caption)) / 2;
            if (free < d + 8) {
                bw += 2 * (d + 8) - free;
                bx -= d / 2;
            }
        }
        button->setGeometry(bx, FRowTop, bw, FUnits.buttonHeight());
        x += buttonWidth + FUnits.buttonSpacing();
        if (r.delaySeconds > 0)
            button->setEnabled(false);
        const TMsgDlgBtn kind = b.kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { press(kind); });
        FButtons.append(button);
        FKinds.append(b.kind);
    }
    if (!FLocked) {
        FDefaultKind = roles.defaultKind;
        FEscapeKind = roles.escapeKind;
    }
    if (FButtons.size() == 1 && FDefaultKind >= 0)
        FButtons.first()->setFocus();

    if (r.delaySeconds > 0) {
        if (FButtons.size() == 1) {
            QPushButton* b = FButtons.first();
            createTimerControls(r.delaySeconds, QPoint(b->width() - d / 2 - 1, b->height() / 2), b);
        } else {
            createTimerControls(r.delaySeconds, QPoint(firstLeft - 12, FRowTop + FUnits.buttonHeight() / 2), this);
        }
    }

    const int checkTop = FSize.textBlockHeight + FUnits.buttonHeight() +
                         int(std::nearbyint(3.5 * FUnits.vSpacing())) - 3;
    FCheckBox->setGeometry(FUnits.vMargin(), checkTop, clientW, in.checkBoxHeight);

    FExpanded = false;
    if (!r.details1.isEmpty())
        buildDetails(r.details1, r.details2, r.detailsHint);
    if (FButtons.size() > 0 && FDefaultKind >= 0)
        if (QPushButton* def = button(static_cast<TMsgDlgBtn>(FDefaultKind)))
            def->setFocus();
}

TMessageForm::~TMessageForm() = default;

QPushButton* TMessageForm::button(TMsgDlgBtn kind) const
{
    const int i = int(FKinds.indexOf(kind));
    return i >= 0 ? FButtons.at(i) : nullptr;
}

void TMessageForm::createTimerControls(int delay, const QPoint& pos, QWidget* parent)
{
    FBtnTimerLabel = new QLabel(QString::number(delay), parent);
    FBtnTimerLabel->setObjectName(QStringLiteral("BtnTimer"));
    QFont bold = FBtnTimerLabel->font();
    bold.setBold(true);
    FBtnTimerLabel->setFont(bold);
    FBtnTimerLabel->setStyleSheet(QStringLiteral("color: red"));
    FBtnTimerLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetrics fm(bold);
    const int w = fm.horizontalAdvance(FBtnTimerLabel->text());
    FBtnTimerLabel->setGeometry(pos.x() - w, pos.y() - fm.height() / 2, w, fm.height());
    FCounter = delay;
    FTimer = new QTimer(this);
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, [this] {
        --FCounter;
        if (FCounter >= 1) {
            FBtnTimerLabel->setText(QString::number(FCounter));
            return;
        }
        FTimer->stop();
        for (QPushButton* b : findChildren<QPushButton*>())
            b->setEnabled(true);
        FBtnTimerLabel->setText(QString());
    });
    FTimer->start();
}

void TMessageForm::buildDetails(const QString& details1In, const QString& details2In, const QString& hint)
{
    QString details1 = details1In;
    QString details2 = details2In;
    const int clientW = width();
    FExpandButton = new QToolButton(this);
    FExpandButton->setObjectName(QStringLiteral("ExpandButton"));
    FExpandButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FExpandButton->setToolTip(hint.isEmpty() ? PickLangText(QStringLiteral("Expand/Развернуть/")) : hint);
    FExpandButton->setGeometry(clientW - 28 - 10, FRowTop, 28, FUnits.buttonHeight());
    FExpandButton->setVisible(!HasExpandCollapseLink(FRequest.text));
    connect(FExpandButton, &QToolButton::clicked, this, [this] { toggleDetails(); });

    const QString title1 = TakeDetailsTitle(details1);
    const QString title2 = details2.isEmpty() ? QString() : TakeDetailsTitle(details2);
    const bool two = !details2.isEmpty();
    const int column = two ? (clientW - 36) / 2 : clientW - 24;
    HtmlLabelRenderer r;
    auto heightOf = [&](const QString& s) {
        if (s.isEmpty())
            return 0;
        r.prepare(s, font(), column, true);
        return r.size().height();
    };
    const int content = qMax(heightOf(details1), heightOf(details2)) + 12;
    const int titleH = title1.isEmpty() ? 0 : qMax(heightOf(title1), heightOf(title2));
    const int top = height();
    auto label = [this](const QString& name, const QString& text) {
        auto* l = new THtmlLabel(this);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setCaption(IsHtmlMessage(text) ? text : PlainMessageToHtml(text));
        return l;
    };
    if (two) {
        int titleBlock = 0;
        if (!title1.isEmpty()) {
            label(QStringLiteral("HiddenTextTitle1"), title1)->setGeometry(12, top, column, titleH);
            label(QStringLiteral("HiddenTextTitle2"), title2)->setGeometry(column + 24, top, column, titleH);
            titleBlock = titleH + 4;
        }
        FHidden1 = label(QStringLiteral("HiddenText1"), details1);
        FHidden1->setGeometry(12, top + titleBlock, column, content);
        FHidden2 = label(QStringLiteral("HiddenText2"), details2);
        FHidden2->setGeometry(column + 24, top + titleBlock, column, content);
        FHidden1->hide();
        FHidden2->hide();
    } else {
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("HiddenText1"));
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        panel->setPalette(pal);
        int y = 12;
        if (!title1.isEmpty()) {
            auto* t = new THtmlLabel(panel);
            t->setObjectName(QStringLiteral("HiddenTextTitle1"));
            t->setCaption(title1);
            t->setGeometry(12, y, clientW - 24, titleH);
            y += titleH + 4;
        }
        auto* body = new THtmlLabel(panel);
        body->setWordWrap(true);
        body->setCaption(IsHtmlMessage(details1) ? details1 : PlainMessageToHtml(details1));
        body->setGeometry(12, y, clientW - 24, content - 12);
        panel->setGeometry(0, top, clientW, y + content);
        FHidden1 = panel;
        FHidden1->hide();
    }
}

void TMessageForm::toggleDetails()
{
    if (!FHidden1)
        return;
    if (!FExpanded) {
        FCollapsedHeight = height();
        setFixedHeight(FHidden1->y() + FHidden1->height() + FHidden1->x());
        FHidden1->show();
        if (FHidden2)
            FHidden2->show();
        FExpandButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    } else {
        setFixedHeight(FCollapsedHeight);
        FHidden1->hide();
        if (FHidden2)
            FHidden2->hide();
        FExpandButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    }
    FExpanded = !FExpanded;
}

void TMessageForm::handleLink(const QString& target)
{
    const MsgLinkAction a = ClassifyMessageLink(target, messageBoxHost().webPrefixes);
    switch (a.kind) {
    case MsgLinkKind::ExpandCollapse:
        toggleDetails();
        if (FExpandButton && FExpandButton->isHidden())
            FMessage->setCaption(SwitchExpandCollapseCaption(FMessage->caption(), FExpanded));
        break;
    case MsgLinkKind::PostMessage:
        if (messageBoxHost().postToMainWindow)
            messageBoxHost().postToMainWindow(a.messageId, this);
        break;
    case MsgLinkKind::WebLink:
        if (messageBoxHost().openWebLink)
            messageBoxHost().openWebLink(target);
        break;
    case MsgLinkKind::None:
        break;
    }
    if (FRequest.link)
        FRequest.link(target);
}

QString TMessageForm::copyText() const
{
    QStringList captions;
    for (QPushButton* b : FButtons)
        captions << b->text();
    return MessageCopyText(windowTitle(), FMessage->caption(), captions);
}

void TMessageForm::applyCustomButtons(const QStringList& captions, int escapeIndex, int defaultIndex, bool autoSize)
{
    for (int i = 0; i < captions.size() && i < FButtons.size(); ++i)
        FButtons.at(i)->setText(captions.at(i));
    const MsgRoles roles = CustomRoles(int(captions.size()), defaultIndex, escapeIndex);
    FDefaultKind = roles.defaultKind;
    FEscapeKind = roles.escapeKind;
    for (int i = 0; i < FButtons.size(); ++i)
        FButtons.at(i)->setDefault(FKinds.at(i) == FDefaultKind);
    if (!autoSize || FButtons.isEmpty())
        return;
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QList<int> widths;
    int total = 0;
    for (QPushButton* b : FButtons) {
        const int w = textWidth(font(), b->text()) + 2 * edge + 12;
        widths << w;
        total += w;
    }
    total += 4 * (int(FButtons.size()) - 1);
    if (width() < total + 16)
        setFixedWidth(total + 16);
    int x = (width() - total) / 2;
    for (int i = 0; i < FButtons.size(); ++i) {
        QPushButton* b = FButtons.at(i);
        b->setGeometry(x, b->y(), widths.at(i), b->height());
        x += widths.at(i) + 4;
    }
}

void TMessageForm::press(TMsgDlgBtn kind)
{
    const int result = PressResult(kind);
    if (result < 0) {
        if (messageBoxHost().showHelp)
            messageBoxHost().showHelp(FRequest.helpContext, FRequest.helpFile);
        return;
    }
    done(result);
}

void TMessageForm::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!FLocked && mods == Qt::ControlModifier && (e->key() == Qt::Key_C || e->key() == Qt::Key_Insert)) {
        if (QClipboard* c = QGuiApplication::clipboard())
            c->setText(copyText());
        return;
    }
    if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (FEscapeKind >= 0)
            if (QPushButton* b = button(static_cast<TMsgDlgBtn>(FEscapeKind)); b && b->isEnabled())
                b->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && FButtons.contains(focused) && !FLocked) {
            if (focused->isEnabled())
                focused->click();
        } else if (FDefaultKind >= 0) {
            if (QPushButton* b = button(static_cast<TMsgDlgBtn>(FDefaultKind)); b && b->isEnabled())
                b->click();
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void TMessageForm::closeEvent(QCloseEvent* e)
{
    if (FLocked) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TMessageForm::reject()
{
    // The title bar's close box: Cancel.
    if (!FLocked)
        done(mrCancel);
}

int ShowMessageRequest(MessageBoxRequest& r)
{
    TMessageForm form(r, nullptr);
    if (!r.customCaptions.isEmpty()) {
        form.applyCustomButtons(r.customCaptions, r.escapeIndex, r.defaultIndex, r.autoSizeButtons);
    } else if (r.left >= 0 || r.top >= 0) {
        form.move(r.left >= 0 ? r.left : form.x(), r.top >= 0 ? r.top : form.y());
    }
    if (!r.caption.isEmpty())
        form.setWindowTitle(r.caption);
    if (r.showCheckBox)
        form.checkBox()->setChecked(r.checked);
    const int result = form.exec();
    if (r.showCheckBox)
        r.checked = form.checkBox()->isChecked();
    return result;
}

int ShowMessageBox(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                   const QString& caption, int delaySeconds)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.caption = caption;
    r.delaySeconds = delaySeconds;
    return ShowMessageRequest(r);
}

int ShowMessageBoxCheck(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext,
                        bool& checked, const QString& checkBoxCaption, const QString& caption)
{
    MessageBoxRequest r;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.helpContext = helpContext;
    r.showCheckBox = true;
    r.checked = checked;
    r.checkBoxCaption = checkBoxCaption;
    r.caption = caption;
    const int result = ShowMessageRequest(r);
    checked = r.checked;
    return result;
}

int ShowMessageBoxCustom(const QString& text, TMsgDlgType type, const QStringList& captions, MessageBoxRequest options)
{
    options.text = text;
    options.type = type;
    options.customCaptions = captions.mid(0, 12);
    options.buttons = 0;
    for (int i = 0; i < options.customCaptions.size(); ++i)
        options.buttons |= btnSet(static_cast<TMsgDlgBtn>(i));
    options.helpFile.clear();
    options.delaySeconds = 0;
    return ShowMessageRequest(options);
}

void InitMessageBoxOption(int& index) { index = -1; }

int TWidgetMessagePresenter::present(MessageBoxRequest& request)
{
    const TCommandLineJobState& job = CommandLineJobState();
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || (job.Active && job.Silent)) {
        HeadlessMessagePresenter headless;
        return headless.present(request);
    }
    return ShowMessageRequest(request);
}

void InstallWidgetMessagePresenter()
{
    static TWidgetMessagePresenter presenter;
    setMessagePresenter(&presenter);
}

} // namespace tw::ui
