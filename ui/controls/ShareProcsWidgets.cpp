#include "ui/controls/ShareProcsWidgets.h"

#include "analysis/CheckItems.h"
#include "app/QkIniFile.h"
#include "common/AppMessages.h"
#include "common/FormatRoutines.h"
#include "common/LangText.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Format.h"
#include "ui/controls/KvrCheckListBox.h"
#include "ui/controls/KvrFindDialog.h"
#include "ui/controls/KvrImageList.h"
#include "ui/controls/QkStatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <cmath>

namespace tw::ui {

// ---- tree grids ------------------------------------------------------------------------

void GridModelFromTree(const QTreeWidget* tree, TGridModel& model)
{
    const QHeaderView* h = tree->header();
    const QTreeWidgetItem* hi = tree->headerItem();
    model.Sections.clear();
    model.Positions.clear();
    model.Roots.clear();
    for (int i = 0; i < tree->columnCount(); ++i) {
        TGridSection s;
        s.Text = hi->text(i);
        s.Hint = hi->toolTip(i);
        s.Width = h->sectionSize(i);
        s.Visible = !tree->isColumnHidden(i);
        const int a = hi->data(i, Qt::TextAlignmentRole).toInt();
        s.Alignment = (a & Qt::AlignRight) ? 2 : (a & Qt::AlignHCenter) ? 1 : 0;
        model.Sections.push_back(s);
    }
    for (int p = 0; p < tree->columnCount(); ++p)
        model.Positions.push_back(h->logicalIndex(p));
    model.ItemIndent = tree->indentation();
    model.ShowButtons = tree->rootIsDecorated();
    model.HeaderHeight = h->height();
    std::function<void(const QTreeWidgetItem*, TGridRow&)> fill = [&](const QTreeWidgetItem* it, TGridRow& row) {
        row.Text = it->text(0);
        for (int c = 1; c < it->columnCount(); ++c)
            row.ColumnTexts << it->text(c);
        row.Checked = it->data(0, Qt::CheckStateRole).isValid() && it->checkState(0) == Qt::Checked;
        if (it->data(0, Qt::CheckStateRole).isValid())
            model.ShowCheckBoxes = true;
        row.Hidden = it->isHidden();
        row.Expanded = it->isExpanded();
        row.IsHTML = row.Text.startsWith(QLatin1String("<html>"), Qt::CaseInsensitive);
        for (int i = 0; i < it->childCount(); ++i)
            fill(it->child(i), *row.AddChild(QString()));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        fill(tree->topLevelItem(i), *model.AddRoot(QString()));
}

int FindHeaderSectionByText(const QTreeWidget* tree, const QString& text)
{
    for (int i = 0; i < tree->columnCount(); ++i)
        if (tree->headerItem()->text(i) == text)
            return i;
    return -1;
}

void SaveTreeColumnLayoutToIni(const QHeaderView* header, const QString& key, TQkIniFile& ini, bool withVisibility)
{
    ini.SetRootKey(reg::HKEY_CURRENT_USER);
    if (!ini.OpenKey(key, true))
        return;
    for (int n = 0; n < header->count(); ++n) {
        if (header->sectionsMovable())
            ini.WriteInteger(QStringLiteral("col_idx_%1").arg(n), header->visualIndex(n));
        int width = header->sectionSize(n);
        if (header->isSectionHidden(n)) {
            // A hidden section reports no size; its width is the one it shows with.
            auto* h = const_cast<QHeaderView*>(header);
            const QSignalBlocker block(h);
            h->setSectionHidden(n, false);
            width = h->sectionSize(n);
            h->setSectionHidden(n, true);
        }
        ini.WriteInteger(QStringLiteral("col_width_%1").arg(n), width);
        if (withVisibility)
            ini.WriteBool(QStringLiteral("col_visible_%1").arg(n), !header->isSectionHidden(n));
    }
}

void LoadTreeColumnLayoutFromIni(QHeaderView* header, const QString& key, TQkIniFile& ini, bool withVisibility)
{
    ini.SetRootKey(reg::HKEY_CURRENT_USER);
    if (!ini.OpenKey(key, false))
        return;
    // Values of sections the grid no longer has are passed over.
    for (int n = 0; n < header->count(); ++n) {
        const QString idx = QStringLiteral("col_idx_%1").arg(n);
        if (header->sectionsMovable() && ini.ValueExists(idx)) {
            const int to = std::clamp(ini.ReadInteger(idx), 0, header->count() - 1);
            header->moveSection(header->visualIndex(n), to);
        }
        const QString w = QStringLiteral("col_width_%1").arg(n);
        if (ini.ValueExists(w))
            header->resizeSection(n, std::max(0, ini.ReadInteger(w)));
        const QString v = QStringLiteral("col_visible_%1").arg(n);
        if (withVisibility && ini.ValueExists(v))
            header->setSectionHidden(n, !ini.ReadBool(v));
    }
}

void SaveTreeColumnLayout(const QHeaderView* header, const QString& key, const QString& iniFileName, bool withVisibility)
{
    TQkIniFile ini(iniFileName);
    SaveTreeColumnLayoutToIni(header, key, ini, withVisibility);
}

void LoadTreeColumnLayout(QHeaderView* header, const QString& key, const QString& iniFileName, bool withVisibility)
{
    TQkIniFile ini(iniFileName);
    ini.SetNotNeedUpdate(true);
    LoadTreeColumnLayoutFromIni(header, key, ini, withVisibility);
}

// ---- recent-file menus -----------------------------------------------------------------

namespace {
constexpr int kMaxRecent = 10;

QString doubled(QString s) { return s.replace(QLatin1Char('&'), QStringLiteral("&&")); }
QString withoutAmp(QString s) { return s.remove(QLatin1Char('&')); }
// Names are compared as paths: the same file written two ways is one entry.
QString pathKey(const QString& name) { return QDir::cleanPath(QFileInfo(name).absoluteFilePath()); }
int indexOfPath(const QStringList& list, const QString& name)
{
    const QString key = pathKey(name);
    for (int i = 0; i < list.size(); ++i)
        if (pathKey(list[i]) == key)
            return i;
    return -1;
}
void setCaptionAndHint(QAction* a, const QString& text)
{
    a->setText(text);
    a->setToolTip(text);
    a->setStatusTip(text);
}
} // namespace

QString EmptyRecentListCaption() { return PickLangText(QStringLiteral("< Empty List >/< Пустой список >/")); }

QAction* AddRecentMenuItem(QMenu* menu, const QString& fileName, const TRecentClick& onClick)
{
    if (fileName.isEmpty())
        return nullptr;
    QList<QAction*> items = menu->actions();
    if (items.size() == 4) {
        QAction* sep = new QAction(menu);
        sep->setSeparator(true);
        sep->setToolTip(QStringLiteral("-"));
        menu->insertAction(items[3], sep);
        items = menu->actions();
    }
    const QString text = QStringLiteral("0 ") + doubled(fileName);
    if (items.size() == 1 && withoutAmp(items[0]->text()) == withoutAmp(EmptyRecentListCaption())) {
        setCaptionAndHint(items[0], text);
        QObject::disconnect(items[0], &QAction::triggered, nullptr, nullptr);
        QAction* a = items[0];
        QObject::connect(a, &QAction::triggered, a, [a, onClick] {
            if (onClick)
                onClick(a);
        });
        return a;
    }
    auto* a = new QAction(menu);
    a->setCheckable(true);
    setCaptionAndHint(a, text);
    QObject::connect(a, &QAction::triggered, a, [a, onClick] {
        if (onClick)
            onClick(a);
    });
    menu->insertAction(items.isEmpty() ? nullptr : items[0], a);
    return a;
}

void RenumberRecentMenu(QMenu* menu, const QStringList& list)
{
    if (list.isEmpty())
        return;
    QList<QAction*> items = menu->actions();
    for (int p = 0; p < items.size(); ++p) {
        QAction* a = items[p];
        if (p == 4) {
            a->setSeparator(true);
            a->setText(QStringLiteral("-"));
            a->setToolTip(QString());
            continue;
        }
        const int entry = p <= 3 ? p : p - 1;
        if (entry >= list.size())
            continue;
        a->setSeparator(false);
        setCaptionAndHint(a, QString::number(entry) + QLatin1Char(' ') + doubled(list[entry]));
    }
    while (menu->actions().size() > kMaxRecent + 1) {
        QAction* last = menu->actions().last();
        menu->removeAction(last);
        delete last;
    }
}

void AddToRecentMenu(QMenu* menu, QStringList& list, const QString& fileName, const TRecentClick& onClick, bool checked)
{
    if (fileName.isEmpty())
        return;
    for (QAction* a : menu->actions())
        a->setChecked(false);
    const int i = indexOfPath(list, fileName);
    if (i >= 0) {
        const QList<QAction*> items = menu->actions();
        const int at = i <= 3 ? i : i + 1;
        if (at < items.size())
            items[at]->setChecked(checked);
    } else {
        list.prepend(fileName);
        if (QAction* a = AddRecentMenuItem(menu, fileName, onClick))
            a->setChecked(checked);
        while (list.size() > kMaxRecent)
            list.removeLast();
        RenumberRecentMenu(menu, list);
    }
    while (list.size() > kMaxRecent)
        list.removeLast();
}

QString RecentItemFileName(const QAction* item)
{
    if (!item)
        return QString();
    QString t = item->toolTip().isEmpty() ? item->text() : item->toolTip();
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const int blank = int(t.indexOf(QLatin1Char(' ')));
    return blank >= 0 ? t.mid(blank + 1) : QString();
}

void SaveRecentList(const QString& key, const QStringList* list, bool existingFilesOnly)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    r.DeleteKey(key);
    if (!r.OpenKey(key, true))
        return;
    if (list)
        for (int i = 0; i < list->size(); ++i)
            if (!existingFilesOnly || QFileInfo::exists(list->at(i)))
                r.WriteString(QString::number(i), list->at(i));
    r.CloseKey();
}

void LoadRecentList(const QString& key, QMenu* menu, QStringList& list, const TRecentClick& onClick, bool existingFilesOnly)
{
    reg::Registry r(reg::HKEY_CURRENT_USER);
    if (!r.OpenKey(key, false))
        return;
    const QStringList names = r.GetValueNames();
    for (int k = int(names.size()) - 1; k >= 0; --k) {
        const QString n = QString::number(k);
        if (!r.ValueExists(n))
            continue;
        const QString file = r.ReadString(n);
        if (existingFilesOnly && !QFileInfo::exists(file))
            continue; // a missing file is dropped
        if (indexOfPath(list, file) >= 0)
            continue;
        list.prepend(file);
        AddRecentMenuItem(menu, file, onClick);
    }
    while (list.size() > kMaxRecent)
        list.removeLast();
    RenumberRecentMenu(menu, list);
    r.CloseKey();
}

// ---- the extended hint window -----------------------------------------------------------

TExtHintWindow::TExtHintWindow(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TExtHintWindow::setHighlightedLine(int v)
{
    if (v != FHighlightedLine) {
        FHighlightedLine = v;
        repaint();
    }
}

QStringList TExtHintWindow::SplitLine(const QString& line)
{
    const int a = int(line.indexOf(QLatin1Char('~')));
    if (a < 0)
        return {line, QString(), QString()};
    const int b = int(line.indexOf(QLatin1Char('~'), a + 1));
    if (b < 0)
        return {line.left(a), line.mid(a + 1), QString()};
    return {line.left(a), line.mid(a + 1, b - a - 1), line.mid(b + 1)};
}

void TExtHintWindow::MeasureHintText(QRect& r, const QString& text) const
{
    QFont plain = font(), bold = font();
    plain.setBold(false);
    bold.setBold(true);
    const QFontMetrics fp(plain), fb(bold);
    int widest = 0, heights = 0;
    const QStringList lines = (text + QLatin1Char('\r')).split(QLatin1Char('\r'));
    const int count = int(text.count(QLatin1Char('\r'))) + 1;
    for (int i = 0; i < count; ++i) {
        const QStringList parts = SplitLine(lines[i]);
        heights += fp.height();
        widest = std::max(widest, fp.horizontalAdvance(parts[0]) + fb.horizontalAdvance(parts[1]) + fp.horizontalAdvance(parts[2]));
    }
    r.setRight(r.left() + widest + 4 - 1);
    r.setBottom(r.top() + heights + 3 - 1);
}

void TExtHintWindow::NormalizeRect(QPoint p, QRect& r, const QString& text, const QRect& W) const
{
    MeasureHintText(r, text);
    p += QPoint(-15, 20);
    r.setBottom(r.bottom() + 4);
    const int B = W.bottom() + 1 - p.y();
    if (r.height() > B) {
        const int A = p.y() - W.top() - 20;
        if (B > A) {
            r.setHeight(B);
        } else {
            if (r.height() > A)
                r.setHeight(A);
            p.setY(p.y() - (r.height() + 24));
        }
    }
    r.moveTopLeft(p);
    r.setBottom(r.bottom() - 4);
    // Kept inside the work area sideways too, so a hint near the right edge stays readable.
    if (r.right() > W.right())
        r.moveRight(W.right());
    if (r.left() < W.left())
        r.moveLeft(W.left());
}

void TExtHintWindow::NormalizeRect(QPoint p, QRect& r, const QString& text) const
{
    QScreen* s = QGuiApplication::screenAt(p);
    if (!s)
        s = QGuiApplication::primaryScreen();
    NormalizeRect(p, r, text, s ? s->availableGeometry() : QRect(0, 0, 1024, 768));
}

void TExtHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    r.setLeft(r.left() + 1);
    r.setTop(r.top() + 2);
    const int left = r.left();
    const QFontMetrics fm(font());
    const int h = fm.height();
    const QStringList lines = (Caption + QLatin1Char('\r')).split(QLatin1Char('\r'));
    const int count = int(Caption.count(QLatin1Char('\r'))) + 1;
    r.setHeight(h);
    for (int i = 1; i <= count; ++i) {
        p.fillRect(QRect(0, r.top(), width(), h), palette().color(QPalette::ToolTipBase));
        const bool high = i == FHighlightedLine && SynEdit;
        QFont f = font();
        f.setUnderline(high);
        p.setPen(high ? palette().color(QPalette::Highlight) : palette().color(QPalette::ToolTipText));
        r.setLeft(left);
        const QStringList parts = SplitLine(lines[i - 1]);
        for (int k = 0; k < 3; ++k) {
            if (parts[k].isEmpty())
                continue;
            f.setBold(k == 1);
            p.setFont(f);
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, parts[k]);
            r.setLeft(r.left() + QFontMetrics(f).horizontalAdvance(parts[k]));
        }
        r.translate(0, h);
    }
}

TExtHintWindow& ExtHintWindow()
{
    static TExtHintWindow* w = new TExtHintWindow();
    return *w;
}

void ShowExtHintText(QWidget* control, const QString& text, const QPoint& screenPoint)
{
    if (text.isEmpty())
        return;
    TExtHintWindow& w = ExtHintWindow();
    QScreen* screen = QGuiApplication::screenAt(screenPoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // Lines wider than the screen wrap with an indented continuation.
    const QFontMetrics fm(w.font());
    QStringList out;
    for (QString line : QString(text).replace(QLatin1Char('\r'), QStringLiteral("\r\n")).split(QStringLiteral("\r\n"))) {
        while (fm.horizontalAdvance(line) > screenWidth && line.size() > 1) {
            int cut = int(line.size()) - 1;
            while (cut > 1 && fm.horizontalAdvance(line.left(cut)) >= screenWidth)
                --cut;
            int brk = cut;
            while (brk > 1 && !QStringLiteral("\t -.").contains(line[brk - 1]))
                --brk;
            if (brk <= 1)
                brk = cut;
            out << line.left(brk);
            line = QStringLiteral("     ") + line.mid(brk);
        }
        out << line;
    }
    w.Caption = out.join(QLatin1Char('\r'));
    w.setHighlightedLine(0);
    w.SynEdit = control && control->inherits("QPlainTextEdit") ? control : nullptr;
    w.CursorChanged = false;
    QRect r;
    w.NormalizeRect(screenPoint, r, w.Caption);
    w.setGeometry(r);
    w.show();
    w.update();
    w.Shown = true;
}

void HideExtHint()
{
    TExtHintWindow& w = ExtHintWindow();
    if (!w.Shown)
        return;
    w.hide();
    w.Caption.clear();
    w.setHighlightedLine(0);
    w.SynEdit = nullptr;
    if (w.CursorChanged) {
        QApplication::restoreOverrideCursor();
        w.CursorChanged = false;
    }
    w.Shown = false;
}

void MoveExtHint(QWidget* control, const QPoint& screenPoint)
{
    (void)control;
    TExtHintWindow& w = ExtHintWindow();
    if (w.Caption.isEmpty())
        return;
    QRect r;
    w.NormalizeRect(screenPoint, r, w.Caption);
    w.setGeometry(r);
    w.show();
}

// ---- form, control and colour routines ------------------------------------------------------

void AutoSizeCheckControl(QAbstractButton* c)
{
    if (!c || !(qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c)))
        return;
    const QFontMetrics fm(c->font());
    int w = c->height() - 2;
    QString t = c->text();
    if (!t.isEmpty()) {
        t.replace(QLatin1Char('\''), QLatin1Char('-')).replace(QLatin1Char('"'), QStringLiteral("--")).replace(QLatin1Char('*'), QLatin1Char('-'));
        int tw = 0;
        if (t.contains(QStringLiteral("\n\r"))) {
            for (const QString& piece : (t + QStringLiteral("\n\r")).split(QLatin1Char('\n')))
                tw = std::max(tw, fm.horizontalAdvance(piece));
        } else {
            tw = fm.horizontalAdvance(t);
        }
        w += tw + 8;
    }
    c->resize(w, c->height());
}

void AutoSizeCheckBoxes(QWidget* form)
{
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        AutoSizeCheckControl(b);
}

int GetFormShowState(const QWidget* form)
{
    if (!form)
        return 1;
    if (form->isMinimized())
        return 0;
    if (form->isMaximized())
        return 3;
    return 1;
}

void SetFormShowState(QWidget* form, int code, TFullScreenManager* manager)
{
    if (!form)
        return;
    switch (code) {
    case 0: form->setWindowState(Qt::WindowMinimized); break;
    case 1: form->setWindowState(Qt::WindowNoState); break;
    case 3:
        if (manager && form->window() != form)
            manager->SetMaximize(form, true);
        else
            form->setWindowState(Qt::WindowMaximized);
        break;
    default: break;
    }
}

void CenterFormOverWindow(const QWidget* window, QWidget* form)
{
    if (!window)
        return;
    const QRect W = window->frameGeometry();
    const int left = (W.width() - form->width()) / 2 + W.left();
    int top = (W.height() - form->height()) / 2 + W.top();
    if (top <= 0)
        top = 0;
    form->move(left, top);
}

bool PointOnAnyMonitor(int x)
{
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        if (g.left() <= x && x <= g.left() + g.width())
            return true;
    }
    return false;
}

void ExpandElTreeParents(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
        if (!p->isExpanded())
            p->setExpanded(true);
}

namespace {
int red(TColor c) { return ColorToRGB(c) & 0xFF; }
int green(TColor c) { return (ColorToRGB(c) >> 8) & 0xFF; }
int blue(TColor c) { return (ColorToRGB(c) >> 16) & 0xFF; }
} // namespace

TColor BlendColor(TColor a, TColor b, int alpha)
{
    alpha &= 0xFF;
    auto ch = [alpha](int x, int y) { return y + ((x - y) * alpha >> 8); }; // arithmetic shift: floor
    return RGBColor(ch(red(a), red(b)), ch(green(a), green(b)), ch(blue(a), blue(b)));
}

TColor LightenColorPct(TColor c, int redPct, int greenPct, int bluePct)
{
    auto ch = [](int v, int pct) {
        const int d = int(std::rint(v * pct / 100.0));
        return v + d >= 255 ? 255 : v + d;
    };
    return RGBColor(ch(red(c), redPct), ch(green(c), greenPct), ch(blue(c), bluePct));
}

TColor EditBackColor(bool readOnly)
{
    const QPalette p = QApplication::palette();
    const QColor face = p.color(QPalette::Button), window = p.color(QPalette::Base);
    const TColor f = RGBColor(face.red(), face.green(), face.blue()), w = RGBColor(window.red(), window.green(), window.blue());
    return readOnly ? AverageColor(f, w) : w;
}

// ---- full screen ------------------------------------------------------------------------------

TFullScreenManager::TFullScreenManager(QWidget* mainForm) : FMainForm(mainForm) {}

TFullScreenManager::~TFullScreenManager()
{
    for (TFullScreenForm& f : FForms)
        if (f.Form && f.FullScreen)
            SetFullScreen(f.Form, false);
}

TFullScreenManager::TFullScreenForm* TFullScreenManager::find(const QWidget* form)
{
    for (TFullScreenForm& f : FForms)
        if (f.Form == form)
            return &f;
    return nullptr;
}

const TFullScreenManager::TFullScreenForm* TFullScreenManager::find(const QWidget* form) const
{
    return const_cast<TFullScreenManager*>(this)->find(form);
}

bool TFullScreenManager::GetFullScreen(QWidget* form) const
{
    const TFullScreenForm* f = find(form);
    return f && f->FullScreen;
}

void TFullScreenManager::SetFullScreen(QWidget* form, bool value)
{
    if (!form || GetFullScreen(form) == value)
        return;
    if (value) {
        TFullScreenForm rec;
        rec.Form = form;
        rec.Geometry = form->geometry();
        rec.Flags = form->windowFlags();
        rec.States = form->windowState();
        rec.FullScreen = true;
        if (OnFullScreenNotice)
            OnFullScreenNotice(form, -1);
        QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
        form->setWindowFlags(rec.Flags | Qt::FramelessWindowHint);
        form->setGeometry(s->geometry());
        form->show();
        if (TFullScreenForm* old = find(form))
            *old = rec;
        else
            FForms.push_back(rec);
        if (form == FMainForm)
            FMainFullScreen = true;
    } else {
        TFullScreenForm* rec = find(form);
        if (OnFullScreenNotice)
            OnFullScreenNotice(form, 0);
        form->setWindowFlags(rec->Flags);
        form->setWindowState(rec->States);
        form->setGeometry(rec->Geometry);
        form->show();
        if (form == FMainForm)
            FMainFullScreen = false;
        std::erase_if(FForms, [form](const TFullScreenForm& f) { return f.Form == form; });
    }
    FFullScreenCount = int(std::count_if(FForms.begin(), FForms.end(), [](const TFullScreenForm& f) { return f.FullScreen; }));
}

bool TFullScreenManager::GetMaximize(QWidget* form) const
{
    const TFullScreenForm* f = find(form);
    return f && f->Maximize;
}

void TFullScreenManager::SetMaximize(QWidget* form, bool value)
{
    if (!form)
        return;
    TFullScreenForm* rec = find(form);
    if (value) {
        if (!rec) {
            FForms.push_back({form, form->geometry(), form->windowFlags(), form->windowState(), false, true});
            rec = &FForms.back();
        }
        rec->Maximize = true;
        form->setWindowState(Qt::WindowMaximized);
    } else if (rec) {
        rec->Maximize = false;
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(rec->Geometry);
        if (!rec->FullScreen)
            std::erase_if(FForms, [form](const TFullScreenForm& f) { return f.Form == form; });
    }
}

// ---- print margins ---------------------------------------------------------------------------

namespace {
double twoMillimetres(TUnitSystem u)
{
    switch (u) {
    case TUnitSystem::usMM: return 2;
    case TUnitSystem::usCM: return 2.0 / 10;
    case TUnitSystem::usInch: return 2 / 25.4;
    case TUnitSystem::muThousandthsOfInches: return 2 * 1000 / 25.4;
    }
    return 2;
}

bool readNumber(QLineEdit* e, double& out)
{
    double v = 0;
    // The program's number format, as the edits show the margins.
    if (!rtl::TryStrToFloat(e->text().trimmed(), v)) {
        AppMessageBox(PickLangText(QStringLiteral("Invalid number \"%s\"/Неверное число \"%s\"/")).replace(QStringLiteral("%s"), e->text()),
                      mtError, mbOKOnly);
        e->setFocus();
        return false;
    }
    out = v;
    return true;
}
} // namespace

bool ApplyPrintMargins(TPrintMargins& m, TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left, QLineEdit* right,
                       bool keepUnit)
{
    if (!keepUnit)
        m.UnitSystem = unit;
    const double two = twoMillimetres(m.UnitSystem);
    double v;
    if (!readNumber(left, v))
        return false;
    m.Left = v;
    if (!readNumber(right, v))
        return false;
    m.Right = v;
    if (!readNumber(top, v))
        return false;
    m.Header = v;
    m.Top = v + two;
    if (!readNumber(bottom, v))
        return false;
    m.Footer = v;
    m.Bottom = v + two;
    return true;
}

namespace {
double toMM(double v, TUnitSystem u)
{
    switch (u) {
    case TUnitSystem::usMM: return v;
    case TUnitSystem::usCM: return v * 10;
    case TUnitSystem::usInch: return v * 25.4;
    case TUnitSystem::muThousandthsOfInches: return v * 25.4 / 1000;
    }
    return v;
}
QString marginText(double v) { return PrintMarginText(v); }
} // namespace

void ShowPrintMargins(TPrintMargins& m, TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left, QLineEdit* right)
{
    // The stored values keep their size: the unit change converts them.
    if (m.UnitSystem != unit) {
        auto conv = [&](double& v) { v = toMM(v, m.UnitSystem) / toMM(1, unit); };
        conv(m.Left), conv(m.Right), conv(m.Top), conv(m.Bottom), conv(m.Header), conv(m.Footer);
        m.UnitSystem = unit;
    }
    left->setText(marginText(m.Left));
    right->setText(marginText(m.Right));
    top->setText(marginText(m.Header));
    bottom->setText(marginText(m.Footer));
}

// ---- status panels, tree checks, menus and edits ---------------------------------------------

int StatusPanelAtCursor(const TQkStatusBar* bar, const QPoint& pos)
{
    for (int i = 0; i < bar->PanelCount(); ++i)
        if (bar->PartRect(i).contains(pos))
            return i;
    return -1;
}

int StatusPanelAtCursor(const TQkStatusBar* bar) { return StatusPanelAtCursor(bar, bar->mapFromGlobal(QCursor::pos())); }

void FitStatusPanels(TQkStatusBar* bar, const QList<int>& indexes, bool growOnly, int extra)
{
    const QFontMetrics fm(bar->font());
    for (int i : indexes) {
        if (i < 0 || i >= bar->PanelCount())
            continue;
        const int w = std::max(10, extra + fm.horizontalAdvance(bar->Panel(i).Text) + 8);
        if (growOnly && bar->Panel(i).Width >= w)
            continue;
        bar->setPanelWidth(i, w);
    }
}

namespace {
int countChildren(const QTreeWidgetItem* item, Qt::CheckState state)
{
    int n = 0;
    for (int i = 0; item && i < item->childCount(); ++i)
        if (item->child(i)->data(0, Qt::CheckStateRole).isValid() && item->child(i)->checkState(0) == state)
            ++n;
    return n;
}
} // namespace

int CountCheckedChildren(const QTreeWidgetItem* item) { return countChildren(item, Qt::Checked); }
int CountGrayedChildren(const QTreeWidgetItem* item) { return countChildren(item, Qt::PartiallyChecked); }

void RemoveNestedTreeItems(QList<QTreeWidgetItem*>& items)
{
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        for (QTreeWidgetItem* p = items[i]->parent(); p; p = p->parent())
            if (items.contains(p)) {
                items.removeAt(i);
                break;
            }
    }
}

void UncheckMenuItems(QMenu* menu)
{
    for (QAction* a : menu->actions())
        a->setChecked(false);
}

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* e, bool decimal, bool a, bool b) : QObject(e), FDecimal(decimal), FA(a), FB(b) {}

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->text().isEmpty() || ke->text().at(0).unicode() >= 0xF700)
            return false;
        auto* e = static_cast<QLineEdit*>(o);
        QString text = e->text();
        const QChar k = FDecimal ? FilterDecimalKey(ke->text().at(0), text, FA) : FilterIntegerKey(ke->text().at(0), text, FA, FB);
        if (text != e->text())
            e->setText(text);
        return k.isNull();
    }

private:
    bool FDecimal, FA, FB;
};
} // namespace

void InstallDecimalKeyFilter(QLineEdit* edit, bool allowMinus) { edit->installEventFilter(new KeyFilter(edit, true, allowMinus, false)); }
void InstallIntegerKeyFilter(QLineEdit* edit, bool noMinus, bool noZero) { edit->installEventFilter(new KeyFilter(edit, false, noMinus, noZero)); }

bool ValidatePrintMargins(TUnitSystem unit, QLineEdit* top, QLineEdit* bottom, QLineEdit* left, QLineEdit* right)
{
    TPrintMargins m;
    if (!ApplyPrintMargins(m, unit, top, bottom, left, right, false))
        return false;
    const double perInch = toMM(1, TUnitSystem::usInch) / toMM(1, unit);
    PrintMargins inches{RoundToDigits(m.Header / perInch, 2), RoundToDigits(m.Footer / perInch, 2), RoundToDigits(m.Left / perInch, 2),
                        RoundToDigits(m.Right / perInch, 2)};
    if (PrintMarginsInRange(inches))
        return true;
    if (AppMessageBox(PickLangText(QStringLiteral("One or more page margins is out of range.\r\nCorrect them?/"
                                                  "Одно или несколько полей лежат вне области печати.\r\nИсправить?/")),
                      mtWarning, mbYesNo) != mrYes)
        return true;
    const PrintMargins min = MinimumPrintMargins();
    auto fix = [&](QLineEdit* e, double value, double minimum) {
        if (value < minimum)
            e->setText(PrintMarginText(RoundToDigits(minimum * perInch, 2)));
    };
    fix(top, inches.top, min.top);
    fix(bottom, inches.bottom, min.bottom);
    fix(left, inches.left, min.left);
    fix(right, inches.right, min.right);
    return false;
}

// ---- small control routines -----------------------------------------------------------------

QString CheckStatesText(const TKvrCheckListBox* box)
{
    QString t;
    for (int i = 0; i < box->count(); ++i)
        t += box->isChecked(i) ? QStringLiteral("1~") : QStringLiteral("0~");
    return t;
}

void InvalidateElTreeItem(QTreeWidgetItem* item)
{
    if (!item || !item->treeWidget())
        return;
    QTreeWidget* tree = item->treeWidget();
    QRect r = tree->visualItemRect(item);
    r.setLeft(0);
    r.setRight(tree->viewport()->width());
    tree->viewport()->update(r);
}

void ExpandTreeViewRoots(QTreeWidget* tree, bool expand, const std::function<void(QTreeWidgetItem*)>& onChange)
{
    QTreeWidgetItem* selected = tree->currentItem();
    QTreeWidgetItem* root = selected;
    while (root && root->parent())
        root = root->parent();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        std::function<void(QTreeWidgetItem*)> all = [&](QTreeWidgetItem* it) {
            it->setExpanded(expand);
            for (int c = 0; c < it->childCount(); ++c)
                all(it->child(c));
        };
        all(tree->topLevelItem(i));
    }
    if (!expand && selected && selected->parent() && onChange) {
        tree->setCurrentItem(root);
        root->setSelected(true);
        onChange(root);
    }
}

QChar UpperLogonNameKey(const QString& editText, int selStart, int selLength, QChar key)
{
    QString text = editText;
    if (selLength > 0)
        text.remove(selStart, selLength);
    const QString up = QString(key).toUpper().trimmed();
    if (!text.contains(QLatin1Char('"')) && up.size() == 1 && up.toLower() == QString(key))
        return up.at(0);
    return key;
}

QImage ImageListToBitmap(const QPixmap& image)
{
    QImage out(image.size(), QImage::Format_RGB888);
    out.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter p(&out);
    p.drawPixmap(0, 0, image);
    return out;
}

int HeaderSectionsWidth(const QHeaderView* header, int n)
{
    int w = 0;
    for (int i = 0; i <= n && i < header->count(); ++i)
        w += header->sectionSize(i);
    return w;
}

void FixHeaderSectionWidth(QHeaderView* header, int index, int value)
{
    // The maximal, then the minimal width, then the width: one fixed size.
    header->setSectionResizeMode(index, QHeaderView::Fixed);
    header->resizeSection(index, value);
}

bool ElTreeItemMatches(const QTreeWidgetItem* item, const QString& upperText, bool skipHidden, bool searchColumns)
{
    if (skipHidden && item->isHidden())
        return false;
    if (item->text(0).toUpper().contains(upperText))
        return true;
    if (!searchColumns)
        return false;
    for (int c = 1; c < item->columnCount(); ++c)
        if (item->text(c).toUpper().contains(upperText))
            return true;
    return false;
}

void ElTreeFindText(QTreeWidget* tree, bool skipHidden, bool searchColumns, const TKvrFindDialog& dialog, bool noStartWithoutFocus)
{
    const QString text = dialog.FindText();
    if (text.isEmpty())
        return;
    const bool down = dialog.Options & TKvrFindDialog::frDown;
    std::vector<QTreeWidgetItem*> all;
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it)
        all.push_back(*it); // the full depth-first order, whatever is expanded
    if (all.empty())
        return;
    QTreeWidgetItem* focused = tree->currentItem();
    int start = -1;
    if (focused) {
        const int at = int(std::find(all.begin(), all.end(), focused) - all.begin());
        start = down ? at + 1 : at - 1;
    } else if (!noStartWithoutFocus) {
        start = down ? 0 : int(all.size()) - 1;
    }
    const QString upper = text.toUpper();
    QTreeWidgetItem* found = nullptr;
    for (int i = start; start >= 0 && i >= 0 && i < int(all.size()); i += down ? 1 : -1)
        if (ElTreeItemMatches(all[size_t(i)], upper, skipHidden, searchColumns)) {
            found = all[size_t(i)];
            break;
        }
    if (start >= 0 || focused) {
        tree->clearSelection();
        tree->setCurrentItem(found, 0, QItemSelectionModel::NoUpdate);
        if (!found)
            tree->setCurrentIndex(QModelIndex());
    }
    if (found) {
        found->setSelected(true);
        ExpandElTreeParents(found);
        tree->scrollToItem(found);
    } else {
        AppMessageBox(PickLangText(QStringLiteral("No further occurrence of '%s' found./Не удается найти '%s'/")).replace(QStringLiteral("%s"), text),
                      mtInformation, mbOKOnly);
    }
}

// ---- named click handlers, owner form, product title ------------------------------------------

TMenuItemClickList::TMenuItemClickList() : FPopupMenu(new QMenu()) {}

TMenuItemClickList::~TMenuItemClickList()
{
    Clear();
    delete FPopupMenu;
}

void TMenuItemClickList::Add(const QString& name, TClick click) { FList.emplace_back(name, std::move(click)); }

void TMenuItemClickList::Clear() { FList.clear(); }

TMenuItemClickList::TClick TMenuItemClickList::GetClickByName(const QString& name) const
{
    for (const auto& [n, c] : FList)
        if (n == name)
            return c;
    return {};
}

QWidget* GetOwnerForm(QWidget* w) { return w ? w->window() : nullptr; }

QString ProductTitleText(const QString& productName, const QString& version, bool withoutVersion, bool dropBeta)
{
    QString text = withoutVersion ? productName : productName + QLatin1Char(' ') + version;
    const int at = int(text.indexOf(QLatin1String(".0")));
    if (at >= 0)
        text.remove(at, 2);
    if (dropBeta && text.toUpper().contains(QLatin1String("BETA"))) {
        QString out;
        for (const QString& word : text.split(QLatin1Char(' ')))
            if (!word.toUpper().contains(QLatin1String("BETA")))
                out += QLatin1Char(' ') + word;
        text = out;
    }
    return text;
}

// ---- format checks and grid panels --------------------------------------------------------------

void FillFormatCheckListView(QTreeWidget* view, QList<QStringList>* target, const QString& fileName,
                             Qt::CheckState checked, const TKvrImageList* images)
{
    if (target)
        target->clear();
    if (view)
        view->clear();
    TCheckCollection checks;
    if (!checks.loadXMLFile(fileName))
        return;
    for (int i = 0; i < checks.Count(); ++i) {
        QStringList texts;
        checks.Item(i)->ToStrings(texts, false, i);
        if (view) {
            auto* row = new QTreeWidgetItem(view);
            row->setText(0, QString());
            for (int c = 0; c < texts.size(); ++c)
                row->setText(c + 1, texts.at(c));
            row->setText(int(texts.size()) + 1, fileName);
            row->setData(0, Qt::UserRole, 2); // the image index
            if (images && images->Count() > 2)
                row->setIcon(0, QIcon(images->Image(2)));
            row->setCheckState(0, checked);
        }
        if (target)
            target->append(texts);
    }
}

void FitGridPanelValidateColumn(QWidget* gridPanel)
{
    auto* grid = gridPanel ? qobject_cast<QGridLayout*>(gridPanel->layout()) : nullptr;
    if (!grid || grid->columnCount() < 4)
        return;
    auto inColumn = [grid](int column) {
        QList<QWidget*> widgets;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            if (col == column && grid->itemAt(i)->widget())
                widgets << grid->itemAt(i)->widget();
        }
        return widgets;
    };
    int w = 0;
    for (QWidget* container : inColumn(1))
        for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->objectName().contains(QLatin1String("Validate")))
                w = std::max(w, child->x() + child->width() + 3);
    if (w <= 0)
        return;
    grid->setColumnMinimumWidth(2, std::max(0, w - grid->columnMinimumWidth(1)));
    const int column3 = std::max(0, gridPanel->width() - (grid->columnMinimumWidth(0) + w));
    grid->setColumnMinimumWidth(3, column3);
    for (QWidget* c : inColumn(3))
        c->setFixedWidth(std::max(0, column3 - 8));
}

} // namespace tw::ui
