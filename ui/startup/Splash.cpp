#include "ui/startup/Splash.h"

#include "app/AppFileRoutines.h"
#include "app/ProgramSettings.h"
#include "common/LangText.h"
#include "common/TimeTexts.h"
#include "ui/text/KvrShrink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tw::ui {

namespace {

class TFontMeasurer final : public ITextMeasurer {
public:
    explicit TFontMeasurer(const QFont& font) : FMetrics(font) {}
    int width(const QString& text) const override { return FMetrics.horizontalAdvance(text); }

private:
    QFontMetrics FMetrics;
};

QString colorStyle(int r, int g, int b)
{
    return QStringLiteral("color: rgb(%1, %2, %3);").arg(r).arg(g).arg(b);
}

} // namespace

TFSplash::TFSplash(TSplashHost host, QWidget* parent) : QDialog(parent), FHost(std::move(host))
{
    auto* top = new QVBoxLayout(this);
    auto* pTop = new QWidget(this);
    auto* tl = new QVBoxLayout(pTop);
    lWelcome = new QLabel(pTop);
    QFont big = lWelcome->font();
    big.setPointSize(big.pointSize() + 10);
    lWelcome->setFont(big);
    lWelcome->setAlignment(Qt::AlignCenter);
    lTagLine = new QLabel(pTop);
    lTagLine->setAlignment(Qt::AlignCenter);
    shTop = new QFrame(pTop);
    shTop->setFixedHeight(4);
    tl->addWidget(lWelcome);
    tl->addWidget(lTagLine);
    tl->addWidget(shTop);

    auto* pProject = new QWidget(this);
    pProject->setMinimumHeight(90);
    bCreateProject = new QPushButton(pProject);
    bOpenRecent = new QPushButton(pProject);
    bOpenFromFile = new QPushButton(pProject);
    for (QPushButton* b : {bCreateProject, bOpenRecent, bOpenFromFile}) {
        b->setFlat(true);
        b->setMinimumSize(170, 60);
    }
    pmRecentProjects = new QMenu(this);

    auto* pBottom = new QWidget(this);
    auto* bl = new QHBoxLayout(pBottom);
    lVersion = new QLabel(pBottom);
    lVersion->setTextFormat(Qt::RichText);
    cbShowSplashOnStart = new QCheckBox(pBottom);
    bl->addWidget(cbShowSplashOnStart);
    bl->addStretch();
    bl->addWidget(lVersion);

    top->addWidget(pTop);
    top->addWidget(pProject);
    top->addWidget(pBottom);

    aCreateProject = new QAction(this);
    aOpenRecent = new QAction(this);
    aOpenFromFile = new QAction(this);
    connect(aCreateProject, &QAction::triggered, this, [this] { aCreateProjectExecute(); });
    connect(aOpenRecent, &QAction::triggered, this, [this] { aOpenRecentExecute(); });
    connect(aOpenFromFile, &QAction::triggered, this, [this] { aOpenFromFileExecute(); });
    connect(bCreateProject, &QPushButton::clicked, aCreateProject, &QAction::trigger);
    connect(bOpenRecent, &QPushButton::clicked, aOpenRecent, &QAction::trigger);
    connect(bOpenFromFile, &QPushButton::clicked, aOpenFromFile, &QAction::trigger);

    // FormCreate
    cbShowSplashOnStart->setChecked(FHost.ShowSplashOnStart && *FHost.ShowSplashOnStart);
    SetSplashCaptions();
    resize(760, 330);
}

TFSplash::~TFSplash()
{
    if (FHost.ShowSplashOnStart)
        *FHost.ShowSplashOnStart = cbShowSplashOnStart->isChecked();
}

bool TFSplash::Show(const TSplashHost& host, QWidget* parent)
{
    TFSplash form(host, parent);
    form.ApplySplashStyle();
    return form.exec() == QDialog::Accepted;
}

void TFSplash::ApplySplashStyle()
{
    lWelcome->setStyleSheet(colorStyle(244, 79, 127));
    lTagLine->setStyleSheet(colorStyle(51, 51, 51));
    shTop->setStyleSheet(QStringLiteral("background: rgb(162, 202, 248); border: 1px solid rgb(162, 202, 248);"));
    bCreateProject->setStyleSheet(colorStyle(244, 79, 127) + QStringLiteral(" font-weight: bold;"));
    for (QWidget* w : {static_cast<QWidget*>(bOpenRecent), static_cast<QWidget*>(bOpenFromFile),
                       static_cast<QWidget*>(cbShowSplashOnStart), static_cast<QWidget*>(lVersion)})
        w->setStyleSheet(colorStyle(51, 51, 51) + (qobject_cast<QPushButton*>(w) ? QStringLiteral(" font-weight: bold;")
                                                                                 : QString()));
}

void TFSplash::SetSplashCaptions()
{
    setWindowTitle(PickLangText(QStringLiteral("Tarnwell Startup Window/Начальное окно Tarnwell/")));
    lWelcome->setText(PickLangTextFmt(QStringLiteral("Welcome to %s %s\tДобро пожаловать в %s %s\t"),
                                      {FHost.ProductName, QString::number(FHost.Version.Major)}));
    lTagLine->setText(PickLangText(
        QStringLiteral("Improve code quality, detect code smells and bugs, visualize logic.\tУлучшить качество кода, "
                       "обнаружить ошибки кода, визуализировать логику.\t")));
    aCreateProject->setText(PickLangText(QStringLiteral("CREATE A PROJECT\tСОЗДАТЬ ПРОЕКТ\t")));
    aOpenRecent->setText(PickLangText(QStringLiteral("OPEN RECENT\tОТКРЫТЬ НЕДАВНИЕ\t")));
    aOpenFromFile->setText(PickLangText(QStringLiteral("OPEN FROM FILE\tОТКРЫТЬ ИЗ ФАЙЛА\t")));
    bCreateProject->setText(aCreateProject->text());
    bOpenRecent->setText(aOpenRecent->text());
    bOpenFromFile->setText(aOpenFromFile->text());
    cbShowSplashOnStart->setText(PickLangText(QStringLiteral(
        "Show this message at application launch (Save in Preferences)\tПоказывать это сообщение при запуске "
        "приложения (Сохранить в Настройках)\t")));
    lVersion->setText(PickLangText(QStringLiteral("Version:/Версия:/")) + QLatin1Char(' ') +
                      VersionLongText(FHost.Version));
}

int TFSplash::TextWidth() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    return qMax(100, screenWidth - bOpenRecent->mapToGlobal(QPoint(0, 0)).x() - 30);
}

void TFSplash::FillRecentProjectsMenu()
{
    pmRecentProjects->clear();
    QStringList recent = FHost.RecentProjects ? FHost.RecentProjects() : QStringList();
    if (recent.isEmpty() && FHost.LastProjectName && FHost.LastProjectName().isEmpty() &&
        FHost.AddDemoProjectToProjectMRUList && FHost.AddDemoProjectToProjectMRUList()) {
        if (FHost.FillComboBox)
            FHost.FillComboBox();
        if (FHost.SetLastProjectName && FHost.GetDemoProjectName)
            FHost.SetLastProjectName(FHost.GetDemoProjectName());
        recent = FHost.RecentProjects ? FHost.RecentProjects() : QStringList();
    }
    const TFontMeasurer measurer(pmRecentProjects->font());
    const int width = TextWidth();
    for (int i = 0; i < recent.size(); ++i) {
        const QString text =
            TKvrShrink::FileNameToWidth(ProjectCaptionFromFileName(recent[i]), measurer, width, TKvrShrink::sdRight);
        const int slash = text.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : text.left(slash + 1);
        const QString name = text.mid(slash + 1);
        const QString caption = QStringLiteral("<font color=\"gray\">%1</font>%2").arg(folder, name);
        auto* item = new QWidgetAction(pmRecentProjects);
        auto* label = new QLabel(caption);
        label->setContentsMargins(8, 3, 8, 3);
        item->setDefaultWidget(label);
        item->setText(folder + name);
        item->setProperty("Caption", caption);
        item->setToolTip(recent[i]); // the Hint
        item->setStatusTip(recent[i]);
        item->setData(i); // the Tag
        connect(item, &QAction::triggered, this, [this, item] { RecentMenuItemClick(item); });
        pmRecentProjects->addAction(item);
    }
}

void TFSplash::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    SetSplashCaptions();
    FillRecentProjectsMenu();
    formResize();
}

void TFSplash::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    formResize();
}

void TFSplash::formResize()
{
    QWidget* parent = bOpenRecent->parentWidget();
    const int w = parent->width();
    bOpenRecent->move((w - bOpenRecent->width()) / 2, 10);
    bCreateProject->move(bOpenRecent->x() - 20 - bCreateProject->width(), 10);
    bOpenFromFile->move(bOpenRecent->x() + bOpenRecent->width() + 20, 10);
    const int margin = (shTop->parentWidget()->width() - 150) / 2;
    shTop->setGeometry(margin, shTop->y(), 150, shTop->height());
}

void TFSplash::aCreateProjectExecute()
{
    hide();
    accept();
    if (FHost.NewProject)
        FHost.NewProject();
}

void TFSplash::aOpenRecentExecute()
{
    FillRecentProjectsMenu();
    pmRecentProjects->popup(bOpenRecent->mapToGlobal(QPoint(0, bOpenRecent->height())));
}

void TFSplash::RecentMenuItemClick(QAction* item)
{
    pmRecentProjects->hide();
    hide();
    if (!item->property("Caption").toString().trimmed().isEmpty() && FHost.OpenRecentProject)
        FHost.OpenRecentProject(item->data().toInt());
    accept();
}

void TFSplash::aOpenFromFileExecute()
{
    const QString title = PickLangTextFmt(QStringLiteral("Open %s Project\tОткрыть проект %s\t"), {FHost.ProductName});
    const QString filter = PickLangText(ProjectFilesFilterName()) + QStringLiteral(" (*.tpj)");
    const QString file = FHost.ChooseProjectFile
                             ? FHost.ChooseProjectFile(title, ProjectLocationFolder, filter)
                             : QFileDialog::getOpenFileName(this, title, ProjectLocationFolder, filter);
    if (file.isEmpty())
        return; // the window stays
    hide();
    accept();
    if (FHost.OpenProject)
        FHost.OpenProject(file);
}

} // namespace tw::ui
