#include "platform/registry/Registry.h"
#include "project/oldproj/OldProjectFixture.h"
#include "support/TestSupport.h"
#include "ui/project-tools/OldProjectConvertor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tw;

namespace {

void makeOld(const QString& dir, const QString& file)
{
    const QByteArray spec = QStringLiteral(R"({"file": "%1", "projectId": 1, "items": [
      {"level": 0, "caption": "r"}, {"level": 1, "caption": "s.sql", "codeId": 1}],
      "files": {"s.txt": "begin null; end;"}})")
                                .arg(file)
                                .toUtf8();
    WriteOldProjectFixture(QJsonDocument::fromJson(spec).object(), dir);
}

} // namespace

TEST(OldProjectConvertorWindow, ShowsRowsInTheirColoursAndConvertsTheVisibleTickedOnes)
{
    const QString user = twtest::scratchDir() + QStringLiteral("/window-user/");
    QDir(user).removeRecursively();
    const QString olds = user + QStringLiteral("Tarnwell/Data");
    makeOld(olds, "billing.twp");
    makeOld(olds, "Billing.kst");
    makeOld(olds, "payroll.twp");
    makeOld(olds, "archive.kst");
    QDir().mkpath(user + "Data");
    for (const char* n : {"payroll", "archive"})
        QFile(user + "Data/" + n + ".tpj").open(QIODevice::WriteOnly);
    {
        reg::Registry reg;
        ASSERT_TRUE(reg.OpenKey(kOldVerProjectConvKey, true));
        reg.WriteString("payroll", "Failed - 14.12.2026 09:12");
        reg.WriteString("archive", "OK - 15.12.2026 17:40");
    }

    ui::TFOldProjectConvertor w(user);
    w.show();
    w.BuildProjectList();
    QTreeWidget* list = w.List();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "archive");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "billing");
    EXPECT_EQ(list->topLevelItem(2)->text(3), "Failed - 14.12.2026 09:12");
    EXPECT_EQ(list->topLevelItem(2)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(list->topLevelItem(0)->foreground(0).color(), QColor(Qt::blue));
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(w.NoProjectsPanel()->isVisible());
    EXPECT_TRUE(w.ConvertButton()->isEnabled());

    const QString png = QDir::currentPath() + QStringLiteral("/ui_project_tools_png");
    QDir().mkpath(png);
    w.grab().save(png + QStringLiteral("/old_project_convertor.png"));

    // Tick the failed row too, then show only the not imported ones.
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    w.Filter()->setCurrentIndex(2);
    EXPECT_TRUE(list->topLevelItem(2)->isHidden());
    w.Model().FinishedBox = [](const QString&) { return false; };
    w.ConvertActionExecute();
    EXPECT_TRUE(list->topLevelItem(1)->text(3).startsWith("OK - "));
    EXPECT_EQ(list->topLevelItem(2)->text(3), "Failed - 14.12.2026 09:12");
    EXPECT_TRUE(QFile::exists(user + "Data/billing.tpj"));
    w.Filter()->setCurrentIndex(0);
    w.grab().save(png + QStringLiteral("/old_project_convertor_after.png"));
}
