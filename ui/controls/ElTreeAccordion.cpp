#include "ui/controls/ElTreeAccordion.h"

#include "analysis/Metrics.h"
#include "analysis/TechnicalDebt.h"
#include "app/QkIniFile.h"
#include "common/Escaping.h"
#include "common/HtmlText.h"
#include "common/LangText.h"
#include "common/ReportPieces.h"
#include "review/rules/RuleTypes.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

namespace tw::ui {

namespace {
constexpr int kImage = 10;

QPixmap buttonImage(int kind)
{
    QPixmap p(kImage, kImage);
    p.fill(Qt::transparent);
    QPainter g(&p);
    switch (kind) {
    case 0: // collapsed group: plus
    case 1: // expanded group: minus
        g.setPen(QColor(40, 40, 40));
        g.drawRect(0, 0, kImage - 1, kImage - 1);
        g.drawLine(2, kImage / 2, kImage - 3, kImage / 2);
        if (kind == 0)
            g.drawLine(kImage / 2, 2, kImage / 2, kImage - 3);
        break;
    case 4: // info
        g.setBrush(QColor(40, 90, 200));
        g.setPen(Qt::NoPen);
        g.drawEllipse(0, 0, kImage, kImage);
        g.setPen(Qt::white);
        g.drawLine(kImage / 2, 4, kImage / 2, kImage - 2);
        g.drawPoint(kImage / 2, 2);
        break;
    case 5: // red flag
        g.setPen(QColor(60, 60, 60));
        g.drawLine(1, 0, 1, kImage - 1);
        g.fillRect(2, 0, kImage - 3, kImage / 2, QColor(220, 0, 0));
        break;
    default: break;
    }
    return p;
}

QColor qcolor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
TColor tcolor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }
QColor averageQ(const QColor& a, const QColor& b) { return qcolor(AverageColor(tcolor(a), tcolor(b))); }

const TAccordionExtraButton kOrder[] = {TAccordionExtraButton::aebToggle, TAccordionExtraButton::aebInfo,
                                        TAccordionExtraButton::aebRedFlag};
} // namespace

// ---- header view ------------------------------------------------------------------

TAccordionHeaderView::TAccordionHeaderView(TElTreeAccordionConductor* c, QWidget* parent)
    : TSortHeaderView(Qt::Horizontal, parent), FConductor(c)
{
    setMouseTracking(true);
    setSectionsMovable(false);
}

void TAccordionHeaderView::paintSection(QPainter* p, const QRect& rect, int logicalIndex) const
{
    FConductor->PaintHeaderSection(p, rect, logicalIndex);
}

void TAccordionHeaderView::mousePressEvent(QMouseEvent* e)
{
    FButtonDown = false;
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        FButtonDown = FConductor->CheckAccordionMouseDown(p.x(), p.y());
        if (FButtonDown)
            return;
    }
    TSortHeaderView::mousePressEvent(e);
}

void TAccordionHeaderView::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const bool took = e->button() == Qt::LeftButton && FConductor->CheckAccordionMouseUp(p.x(), p.y());
    if (took)
        return;
    if (FButtonDown) {
        // Pressed on a button, released elsewhere: an ordinary header click.
        FButtonDown = false;
        const int s = logicalIndexAt(p);
        if (s >= 0)
            emit sectionClicked(s);
        return;
    }
    TSortHeaderView::mouseReleaseEvent(e);
}

void TAccordionHeaderView::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    FConductor->OnTreeHeaderColumnMouseMove(p.x(), p.y());
    TSortHeaderView::mouseMoveEvent(e);
}

// ---- the conductor -------------------------------------------------------------

TElTreeAccordionConductor::TElTreeAccordionConductor(QTreeWidget* tree, TSortList* sortList, const QString& iniFileName,
                                                     const QString& iniSection, const TAccordionFieldsAssocList& fields)
    : FAssoc(fields), FElTree(tree), FSortList(sortList), FIniFileName(iniFileName), FIniFileSection(iniSection)
{
    for (int i : {0, 1, 4, 5})
        FImages[size_t(i)] = buttonImage(i);
    FHeader = new TAccordionHeaderView(this, tree);
    FHeader->SortList = sortList;
    tree->setHeader(FHeader);
    FTimer.setInterval(100);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { DoHintTimer(); });
    FTimer.start();
}

TElTreeAccordionConductor::~TElTreeAccordionConductor()
{
    FTimer.stop();
    try {
        SaveState();
    } catch (...) {
        // The INI class reports its own write failures; a destructor must not throw.
    }
}

bool TElTreeAccordionConductor::StoredVisible(const QString& field) const
{
    return FState.value(field + QStringLiteral("_visible"), true);
}

bool TElTreeAccordionConductor::StoredExpanded(const QString& field) const
{
    return FState.value(field + QStringLiteral("_expanded"), false);
}

void TElTreeAccordionConductor::InitAccordion()
{
    FState.clear();
    {
        TQkIniFile ini(FIniFileName);
        ini.SetNotNeedUpdate(true);
        for (const TAccordionFieldsAssoc& f : FAssoc)
            for (const QString& suffix : {QStringLiteral("_visible"), QStringLiteral("_expanded")})
                if (ini.ValueExists(FIniFileSection, f.FieldName + suffix))
                    FState[f.FieldName + suffix] = ini.ReadBool(FIniFileSection, f.FieldName + suffix, false);
    }
    QTreeWidgetItem* header = FElTree->headerItem();
    if (FElTree->columnCount() < int(FAssoc.size()))
        FElTree->setColumnCount(int(FAssoc.size()));
    for (int i = 0; i < int(FAssoc.size()); ++i) {
        TAccordionFieldsAssoc& f = FAssoc[size_t(i)];
        f.DisplayIdx = FHeader->visualIndex(i);
        bool visible;
        if (f.ParentFieldName.isEmpty())
            visible = StoredVisible(f.FieldName);
        else
            visible = StoredVisible(f.ParentFieldName) && StoredExpanded(f.ParentFieldName) && StoredVisible(f.FieldName);
        FElTree->setColumnHidden(i, !visible);
        header->setText(i, PickLangText(f.Caption));
        if (header->data(i, Qt::TextAlignmentRole).isNull())
            header->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        if (IsAccordionItemField(f.FieldName))
            f.ExtraButtons |= aeb(TAccordionExtraButton::aebToggle);
    }
    FDirty = false;
}

void TElTreeAccordionConductor::SaveState()
{
    if (!FDirty || FIniFileName.isEmpty())
        return;
    TQkIniFile ini(FIniFileName);
    for (auto it = FState.constBegin(); it != FState.constEnd(); ++it)
        ini.WriteBool(FIniFileSection, it.key(), it.value());
    ini.UpdateFile();
    ini.Close();
    FDirty = false;
}

bool TElTreeAccordionConductor::IsAccordionItemField(const QString& fieldName) const
{
    for (const TAccordionFieldsAssoc& f : FAssoc)
        if (f.ParentFieldName == fieldName && !fieldName.isEmpty())
            return true;
    return false;
}

bool TElTreeAccordionConductor::IsAccordionItemColumn(int section) const
{
    return section >= 0 && section < int(FAssoc.size()) && IsAccordionItemField(FAssoc[size_t(section)].FieldName);
}

bool TElTreeAccordionConductor::IsAccordionItemExpanded(int section) const
{
    if (!IsAccordionItemColumn(section))
        return false;
    const QString name = FAssoc[size_t(section)].FieldName;
    for (int j = 0; j < int(FAssoc.size()); ++j) {
        if (FAssoc[size_t(j)].ParentFieldName != name)
            continue;
        if (!FElTree->isColumnHidden(j))
            return true;
        if (IsAccordionItemExpanded(j))
            return true;
    }
    return false;
}

TAccordionColumnState TElTreeAccordionConductor::GetAccordionColumnState(int section) const
{
    if (!IsAccordionItemColumn(section))
        return TAccordionColumnState::asUndefined;
    return IsAccordionItemExpanded(section) ? TAccordionColumnState::asExpanded : TAccordionColumnState::asCollapsed;
}

int TElTreeAccordionConductor::GetFieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < int(FAssoc.size()); ++i)
        if (FAssoc[size_t(i)].FieldName == fieldName)
            return i;
    return -1;
}

QString TElTreeAccordionConductor::GetFieldName(int fieldIndex) const
{
    return fieldIndex >= 0 && fieldIndex < int(FAssoc.size()) ? FAssoc[size_t(fieldIndex)].FieldName : QString();
}

QString TElTreeAccordionConductor::GetParentFieldName(const QString& fieldName) const
{
    const int i = GetFieldIndex(fieldName);
    return i >= 0 ? FAssoc[size_t(i)].ParentFieldName : QString();
}

TElFieldType TElTreeAccordionConductor::GetFieldDataType(int section) const
{
    return section >= 0 && section < int(FAssoc.size()) ? FAssoc[size_t(section)].DataType : TElFieldType::sftText;
}

int TElTreeAccordionConductor::SectionIndexToFieldIndex(const QStringList& fieldNames, int sectionIndex,
                                                        const TElTreeAccordionConductor& c)
{
    for (int i = 0; i < fieldNames.size(); ++i)
        if (c.GetFieldIndex(fieldNames[i]) == sectionIndex)
            return i;
    throw ERangeError(QStringLiteral("SectionIndexToFieldIndex: ASectionIndex(%1) is out of bounds!").arg(sectionIndex));
}

void TElTreeAccordionConductor::AddTitleAttribute(QString& tag, const QString& text)
{
    const int at = int(tag.lastIndexOf(QLatin1Char('>')));
    if (at < 0)
        return;
    tag.insert(at, QStringLiteral(" title=\"") + text + QLatin1Char('"'));
}

void TElTreeAccordionConductor::applySubColumns(int group, bool parentVisible, bool expand)
{
    const QString name = FAssoc[size_t(group)].FieldName;
    for (int j = 0; j < int(FAssoc.size()); ++j) {
        if (FAssoc[size_t(j)].ParentFieldName != name)
            continue;
        const bool show = expand && parentVisible && StoredVisible(FAssoc[size_t(j)].FieldName);
        FElTree->setColumnHidden(j, !show);
        if (show) {
            const int right = FHeader->sectionViewportPosition(j) + FHeader->sectionSize(j);
            if (right > FElTree->viewport()->width())
                FElTree->horizontalScrollBar()->setValue(FElTree->horizontalScrollBar()->value() + right -
                                                         FElTree->viewport()->width());
        }
        if (IsAccordionItemColumn(j))
            applySubColumns(j, show, StoredExpanded(FAssoc[size_t(j)].FieldName));
    }
}

void TElTreeAccordionConductor::ToggleAccordionSectionChildren(int section, bool expand)
{
    if (section < 0 || section >= int(FAssoc.size()))
        return;
    const QString name = FAssoc[size_t(section)].FieldName;
    applySubColumns(section, StoredVisible(name), expand);
    FState[name + QStringLiteral("_expanded")] = expand;
    FDirty = true;
}

void TElTreeAccordionConductor::ToggleAccordionSectionVisibility(int section, bool visible)
{
    if (section < 0 || section >= int(FAssoc.size()))
        return;
    const QString name = FAssoc[size_t(section)].FieldName;
    FElTree->setColumnHidden(section, !visible);
    FState[name + QStringLiteral("_visible")] = visible;
    FDirty = true;
    for (int j = 0; j < int(FAssoc.size()); ++j)
        if (FAssoc[size_t(j)].ParentFieldName == name)
            FElTree->setColumnHidden(j, !(visible && StoredExpanded(name) && StoredVisible(FAssoc[size_t(j)].FieldName)));
}

bool TElTreeAccordionConductor::shows(int section, TAccordionExtraButton b) const
{
    if (section < 0 || section >= int(FAssoc.size()))
        return false;
    if (b == TAccordionExtraButton::aebToggle)
        return IsAccordionItemColumn(section);
    return FAssoc[size_t(section)].ExtraButtons & aeb(b);
}

QRect TElTreeAccordionConductor::GetAccordionButtonRect(int section, TAccordionExtraButton button) const
{
    if (section < 0 || section >= int(FAssoc.size()) || button == TAccordionExtraButton::aebUndefined)
        return {};
    const QRect S(FHeader->sectionViewportPosition(section), 0, FHeader->sectionSize(section), FHeader->height());
    const int w = kImage, h = kImage;
    const int right = S.left() + S.width() - 3;
    const int bottom = S.top() + S.height() - 4;
    QRect r(QPoint(right - (w + 6), bottom - (h + 6)), QPoint(right - 1, bottom - 1));
    if (button == TAccordionExtraButton::aebToggle)
        return IsAccordionItemColumn(section) ? r : QRect();
    for (TAccordionExtraButton before : kOrder) {
        if (before == button)
            break;
        if (shows(section, before))
            r.translate(-(w + 6), 0);
    }
    return r;
}

int TElTreeAccordionConductor::GetAccordionButtonsWidth(int section) const
{
    int w = 0;
    for (TAccordionExtraButton b : kOrder)
        if (shows(section, b))
            w += GetAccordionButtonRect(section, b).width();
    if (FSortList && ListSortIndexOfColumn(*FSortList, section) >= 0)
        w += FHeader->ArrowAsc.width() + 8;
    return w;
}

TAccordionExtraButton TElTreeAccordionConductor::buttonAt(int section, const QPoint& p) const
{
    for (TAccordionExtraButton b : kOrder)
        if (shows(section, b) && GetAccordionButtonRect(section, b).contains(p))
            return b;
    return TAccordionExtraButton::aebUndefined;
}

void TElTreeAccordionConductor::invalidateButtons(int section) const
{
    for (TAccordionExtraButton b : kOrder) {
        const QRect r = GetAccordionButtonRect(section, b);
        if (!r.isEmpty())
            FHeader->viewport()->update(r);
    }
}

bool TElTreeAccordionConductor::CheckAccordionMouseDown(int x, int y)
{
    FGridActiveColumn = -1;
    FFocusedButton = TAccordionExtraButton::aebUndefined;
    FButtonIsPushed = false;
    const int s = FHeader->logicalIndexAt(QPoint(x, y));
    if (s < 0)
        return false;
    const TAccordionExtraButton b = buttonAt(s, QPoint(x, y));
    if (b == TAccordionExtraButton::aebUndefined)
        return false;
    FGridActiveColumn = s;
    FFocusedButton = b;
    FButtonIsPushed = true;
    FHeader->viewport()->update(GetAccordionButtonRect(s, b));
    return true;
}

bool TElTreeAccordionConductor::CheckAccordionMouseUp(int x, int y)
{
    if (FHintWindow)
        FHintWindow->hide();
    bool took = false;
    const int s = FHeader->logicalIndexAt(QPoint(x, y));
    if (s >= 0 && s == FGridActiveColumn && FButtonIsPushed && buttonAt(s, QPoint(x, y)) == FFocusedButton) {
        if (FFocusedButton == TAccordionExtraButton::aebToggle) {
            ToggleAccordionSectionChildren(s, !IsAccordionItemExpanded(s));
            FElTree->viewport()->update();
            took = true;
        } else if (FFocusedButton == TAccordionExtraButton::aebInfo || FFocusedButton == TAccordionExtraButton::aebRedFlag) {
            if (OnInfoButtonClickEvent)
                OnInfoButtonClickEvent(this, s, FFocusedButton);
            took = true;
        }
    }
    FButtonIsPushed = false;
    if (FGridActiveColumn >= 0 && FGridActiveColumn < int(FAssoc.size()))
        FHeader->viewport()->update(GetAccordionButtonRect(FGridActiveColumn, FFocusedButton));
    return took;
}

void TElTreeAccordionConductor::OnTreeHeaderColumnMouseMove(int x, int y)
{
    const QPoint p(x, y);
    const int s = FHeader->logicalIndexAt(p);
    FCurrentSection = s;
    FCurrentCursorPos = p;
    FCurrentExtraButton = s >= 0 ? buttonAt(s, p) : TAccordionExtraButton::aebUndefined;
    const QDateTime now = QDateTime::currentDateTime();
    if (!FLastExtraButtonCheck.isValid() || FLastExtraButtonCheck.msecsTo(now) > 399)
        FLastExtraButtonCheck = now;
    const int newCol = FCurrentExtraButton == TAccordionExtraButton::aebUndefined ? -1 : s;
    if (newCol == FGridActiveColumn && FCurrentExtraButton == FFocusedButton && !FButtonIsPushed)
        return;
    if (s >= 0 && FGridActiveColumn >= 0 && FGridActiveColumn < int(FAssoc.size()) && FGridActiveColumn != newCol)
        invalidateButtons(FGridActiveColumn);
    FGridActiveColumn = newCol;
    FFocusedButton = FCurrentExtraButton;
    FButtonIsPushed = false;
    if (newCol != -1)
        invalidateButtons(newCol);
}

QString TElTreeAccordionConductor::ButtonHint(int section, TAccordionExtraButton b) const
{
    const QString text = FElTree->headerItem()->text(section);
    QString lit;
    switch (b) {
    case TAccordionExtraButton::aebToggle:
        lit = IsAccordionItemExpanded(section) ? QStringLiteral("Hide columns of the \"%s\" group\tHide columns of the \"%s\" group\t")
                                               : QStringLiteral("Show columns of the \"%s\" group\tShow columns of the \"%s\" group\t");
        break;
    case TAccordionExtraButton::aebInfo:
        lit = QStringLiteral("Show instant help dialog box for the \"%s\" metric/Show instant help dialog box for the \"%s\" metric/");
        break;
    case TAccordionExtraButton::aebRedFlag:
        lit = QStringLiteral("Click to filter by flagged \"%s\" values/Click to filter by flagged \"%s\" values/");
        break;
    default: return QString();
    }
    return PickLangText(lit).replace(QStringLiteral("%s"), text);
}

void TElTreeAccordionConductor::DoHintTimer()
{
    if (FCurrentExtraButton == TAccordionExtraButton::aebUndefined) {
        if (FHintWindow)
            FHintWindow->hide();
        FLastCheckedExtraButton = TAccordionExtraButton::aebUndefined;
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const bool same = FCurrentExtraButton == FLastCheckedExtraButton && FCurrentSection == FLastCheckedSection;
    if (same || !FLastExtraButtonCheck.isValid() || FLastExtraButtonCheck.msecsTo(now) <= 399)
        return;
    if (!FHintWindow) {
        auto* l = new QLabel(nullptr, Qt::ToolTip);
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
        l->setPalette(pal);
        l->setMaximumWidth(640);
        l->setWordWrap(true);
        FHintWindow.reset(l);
    }
    auto* l = static_cast<QLabel*>(FHintWindow.get());
    l->setText(ButtonHint(FCurrentSection, FCurrentExtraButton));
    l->adjustSize();
    l->move(FHeader->mapToGlobal(FCurrentCursorPos) + QPoint(0, QCursor().pixmap().height() / 2 + 8));
    l->show();
    FLastExtraButtonCheck = now;
    FLastCheckedExtraButton = FCurrentExtraButton;
    FLastCheckedSection = FCurrentSection;
}

bool TElTreeAccordionConductor::HintShowing() const { return FHintWindow && FHintWindow->isVisible(); }

QString TElTreeAccordionConductor::HintText() const
{
    return FHintWindow ? static_cast<QLabel*>(FHintWindow.get())->text() : QString();
}

void TElTreeAccordionConductor::PaintHeaderSection(QPainter* p, const QRect& rect, int section) const
{
    if (!rect.isValid())
        return;
    const bool sub = section >= 0 && section < int(FAssoc.size()) && !FAssoc[size_t(section)].ParentFieldName.isEmpty();
    if (sub) {
        // Sub-column titles: subdued italics under a line.
        p->save();
        FHeader->paintEmpty(p, rect, section);
        const QColor c = averageQ(FHeader->palette().color(QPalette::Dark), FHeader->palette().color(QPalette::WindowText));
        QRect r = rect;
        r.setTop(r.top() + 5 * FAssoc[size_t(section)].Level);
        p->setPen(QPen(c, 2));
        p->drawLine(r.left(), r.top() - 1, r.right(), r.top() - 1);
        r.adjust(0, 1, -2, 0);
        QFont f = p->font();
        f.setItalic(true);
        p->setFont(f);
        p->setPen(c);
        const QVariant a = FElTree->headerItem()->data(section, Qt::TextAlignmentRole);
        p->drawText(r, (a.isValid() ? a.toInt() : int(Qt::AlignRight | Qt::AlignVCenter)) | Qt::TextWordWrap,
                    FElTree->headerItem()->text(section));
        p->restore();
    }
    if (!sub)
        FHeader->paintBase(p, rect, section);
    FHeader->paintMark(p, rect, section);
    for (TAccordionExtraButton b : kOrder) {
        if (!shows(section, b))
            continue;
        const QRect r = GetAccordionButtonRect(section, b);
        if (section == FGridActiveColumn && b == FFocusedButton) {
            p->setPen(FButtonIsPushed ? FHeader->palette().color(QPalette::Dark) : FHeader->palette().color(QPalette::Light));
            p->drawLine(r.topLeft(), r.topRight());
            p->drawLine(r.topLeft(), r.bottomLeft());
            p->setPen(FButtonIsPushed ? FHeader->palette().color(QPalette::Light) : FHeader->palette().color(QPalette::Dark));
            p->drawLine(r.bottomLeft(), r.bottomRight());
            p->drawLine(r.topRight(), r.bottomRight());
        }
        const int img = b == TAccordionExtraButton::aebToggle ? (IsAccordionItemExpanded(section) ? 1 : 0)
                        : b == TAccordionExtraButton::aebInfo ? 4
                                                              : 5;
        const QPixmap& pm = FImages[size_t(img)];
        p->drawPixmap(r.left() + (r.width() - pm.width()) / 2, r.top() + (r.height() - pm.height()) / 2, pm);
    }
}

void TElTreeAccordionConductor::FillAccordionColumnsPopup(QMenu* menu, const QString& parentFieldName)
{
    if (parentFieldName.isEmpty())
        menu->clear();
    for (int i = 0; i < int(FAssoc.size()); ++i) {
        const TAccordionFieldsAssoc& f = FAssoc[size_t(i)];
        if (f.ParentFieldName != parentFieldName)
            continue;
        const QString caption = (f.Level != 0 ? QStringLiteral("     ") : QString()) + PickLangText(f.Caption);
        if (IsAccordionItemField(f.FieldName) && f.Level == 0) {
            QMenu* sub = menu->addMenu(caption);
            QAction* vis = sub->addAction(PickLangText(QStringLiteral("Visible/Отображен/")));
            vis->setCheckable(true);
            vis->setChecked(StoredVisible(f.FieldName));
            vis->setData(i);
            QObject::connect(vis, &QAction::triggered, [this, vis, i](bool checked) {
                ToggleAccordionSectionVisibility(i, checked);
                if (OnColVisibleMIClick)
                    OnColVisibleMIClick(vis);
            });
            QAction* exp = sub->addAction(PickLangText(QStringLiteral("Expanded/Развернут/")));
            exp->setCheckable(true);
            exp->setChecked(StoredExpanded(f.FieldName));
            exp->setData(i);
            QObject::connect(exp, &QAction::triggered, [this, exp, i](bool) {
                ToggleAccordionSectionChildren(i, !IsAccordionItemExpanded(i));
                if (OnColExpandedMIClick)
                    OnColExpandedMIClick(exp);
            });
            sub->addSeparator();
            sub->addAction(PickLangText(QStringLiteral("Sub Columns:/Подстолбцы:/")))->setEnabled(false);
            FillAccordionColumnsPopup(sub, f.FieldName);
        } else {
            QAction* a = menu->addAction(caption);
            a->setCheckable(true);
            a->setChecked(StoredVisible(f.FieldName));
            a->setData(i);
            QObject::connect(a, &QAction::triggered, [this, a, i](bool checked) {
                ToggleAccordionSectionVisibility(i, checked);
                if (OnColVisibleMIClick)
                    OnColVisibleMIClick(a);
            });
        }
    }
}

// ---- the code-metrics grid ----------------------------------------------------------

namespace {
const QColor kFlaggedExport(255, 127, 127);

class MetricsDelegate : public QStyledItemDelegate {
public:
    MetricsDelegate(TCodeMetricsAccordionConductor* c, QObject* parent) : QStyledItemDelegate(parent), FC(c) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* tree = FC->Tree();
        const QTreeWidgetItem* item = tree->itemFromIndex(index);
        if (!item) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        FC->OnCodeMetricsItemDraw(*p, option.rect, item, index.column());
        if (option.state & QStyle::State_Selected)
            p->fillRect(option.rect, QColor(0, 120, 215, 60));
    }

private:
    TCodeMetricsAccordionConductor* FC;
};
} // namespace

TCodeMetricsAccordionConductor::~TCodeMetricsAccordionConductor() = default;

void TCodeMetricsAccordionConductor::InitAccordion()
{
    const QString prefix = QStringLiteral("VIOLATIONS_SEVERITY_");
    for (int i = 0; i < int(FAssoc.size()); ++i) {
        TAccordionFieldsAssoc& f = FAssoc[size_t(i)];
        if (f.FieldName.startsWith(prefix)) {
            bool ok = false;
            const int sev = f.FieldName.mid(prefix.size()).toInt(&ok);
            if (!ok)
                throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(f.FieldName.mid(prefix.size())));
            f.Caption = TIssueSeverity::DisplayName(sev);
        }
        if (i < FElTree->columnCount() && f.DefColumnWidth > 0)
            FElTree->header()->resizeSection(i, f.DefColumnWidth);
    }
    TElTreeAccordionConductor::InitAccordion();
}

void TCodeMetricsAccordionConductor::InstallDelegate()
{
    if (!FDelegate) {
        FDelegate = new MetricsDelegate(this, FElTree);
        FElTree->setItemDelegate(FDelegate);
    }
}

int TCodeMetricsAccordionConductor::GetCodeMetricsItemLevel(const TSortRow& row) const
{
    if (LevelColumnIndex < 0 || LevelColumnIndex + 1 >= row.Texts.size())
        return -1;
    return LenientIntValue(row.Texts[LevelColumnIndex + 1]);
}

bool TCodeMetricsAccordionConductor::IsTotalMetricsItem(const TSortRow& row) const
{
    const int l = GetCodeMetricsItemLevel(row);
    return l == 0 || l == 1 || l == 3;
}

bool TCodeMetricsAccordionConductor::IsTotalPctField(const QString& n)
{
    return n == QLatin1String("Vg") || n == QLatin1String("MI") || n == QLatin1String("Volume") || n == QLatin1String("Interface_comp");
}

int TCodeMetricsAccordionConductor::GetFieldValue(const TSortRow& row, int fieldIndex) const
{
    if (fieldIndex < 0 || fieldIndex >= row.Texts.size())
        return 0;
    return LenientIntValue(row.Texts[fieldIndex]);
}

int TCodeMetricsAccordionConductor::GetFieldValue(const TSortRow& row, const QString& fieldName) const
{
    const int i = GetFieldIndex(fieldName);
    return i < 0 ? 0 : GetFieldValue(row, i);
}

bool TCodeMetricsAccordionConductor::IsRedFlagged(const TSortRow& row, int fieldIndex) const
{
    const QString name = GetFieldName(fieldIndex);
    if (!IsTotalPctField(name))
        return false;
    const int v = GetFieldValue(row, fieldIndex);
    if (IsTotalMetricsItem(row))
        return v > 0;
    if (name == QLatin1String("Vg"))
        return v > Options.M_Max_V_G;
    if (name == QLatin1String("MI"))
        return v < Options.M_Min_MI;
    if (name == QLatin1String("Volume"))
        return v > Options.M_Max_HVolume;
    return v > Options.M_Max_Interface_Cmplx;
}

QColor TCodeMetricsAccordionConductor::CellColor(const TSortRow& row, int fieldIndex, const QColor& background, bool forExport) const
{
    const QString name = GetFieldName(fieldIndex);
    if (IsRedFlagged(row, fieldIndex))
        return forExport ? kFlaggedExport : averageQ(background, QColor(255, 0, 0));
    if (name == QLatin1String("Vg"))
        return QColor(255, 239, 239);
    if (name == QLatin1String("MI"))
        return QColor(199, 238, 253);
    if (name == QLatin1String("Volume"))
        return QColor(254, 236, 184);
    if (name == QLatin1String("Interface_comp"))
        return QColor(202, 250, 207);
    const QString parent = GetParentFieldName(name);
    if (parent == QLatin1String("MI"))
        return QColor(230, 247, 254);
    if (parent == QLatin1String("Volume"))
        return QColor(255, 255, 201);
    if (parent == QLatin1String("Interface_comp"))
        return QColor(233, 253, 235);
    return QColor();
}

QString TCodeMetricsAccordionConductor::CellText(const TSortRow& row, int fieldIndex) const
{
    QString text = row.ColumnText(fieldIndex);
    const QString name = GetFieldName(fieldIndex);
    if (name == QLatin1String("Comments_prc"))
        return text + QLatin1Char('%');
    if (name == QLatin1String("TechDebt"))
        return TTechnicalDebt::FormatCurrencyValue(text, Options);
    if (IsTotalMetricsItem(row) && IsTotalPctField(name))
        return PickLangText(QStringLiteral("%s%% flagged/%s%% с флагами/")).replace(QStringLiteral("%s"), text).replace(QStringLiteral("%%"), QStringLiteral("%"));
    return text;
}

void TCodeMetricsAccordionConductor::OnCodeMetricsItemDraw(QPainter& p, const QRect& R, const QTreeWidgetItem* item,
                                                           int section) const
{
    if (!item || item->columnCount() <= 1 || item->columnCount() - 1 < section)
        return;
    const TSortRow row = SortRowOf(item);
    const QVariant a = FElTree->headerItem()->data(section, Qt::TextAlignmentRole);
    const int align = a.isValid() ? a.toInt() & Qt::AlignHorizontal_Mask : int(Qt::AlignLeft);
    QRect tr = R;
    if (align & Qt::AlignRight)
        tr.setRight(tr.right() - 2);
    if (IsTotalMetricsItem(row) && IsTotalPctField(GetFieldName(section))) {
        const int level = GetCodeMetricsItemLevel(row);
        const int shift = level == 0 ? FElTree->indentation() : level == 1 ? 2 * FElTree->indentation() : 0;
        tr.setRight(std::max(tr.left(), tr.right() - shift));
    }
    const QColor bg = FElTree->palette().color(QPalette::Base);
    const QColor c = CellColor(row, section, bg, false);
    p.save();
    p.setFont(FElTree->font());
    p.fillRect(R, c.isValid() ? c : bg);
    p.setPen(item->foreground(section).style() != Qt::NoBrush ? item->foreground(section).color() : FElTree->palette().color(QPalette::Text));
    p.drawText(tr.adjusted(1, 1, -1, -1), align | Qt::AlignVCenter | Qt::TextSingleLine, CellText(row, section));
    p.restore();
}

void TCodeMetricsAccordionConductor::OnCodeMetricsExportProcessValue(QString& tag, QString& value, const TSortRow& row, int c,
                                                                     TExportFormat format, const QString& dataFolder) const
{
    const bool total = IsTotalMetricsItem(row);
    const QString field = GetFieldName(c);
    const bool percent = total && IsTotalPctField(field);
    if (format == TExportFormat::CSV || format == TExportFormat::XML)
        value = RemoveHTMLTags(value);
    if (format == TExportFormat::HTML) {
        auto style = [&](const QColor& col) {
            MergeStyleAttribute(tag, QStringLiteral("background-color: ") + ColorToHex(tcolor(col)));
        };
        const QString parent = GetParentFieldName(field);
        if (percent && GetFieldValue(row, c) > 0) {
            style(kFlaggedExport);
        } else if (!total && IsRedFlagged(row, c)) {
            style(kFlaggedExport);
        } else if (field == QLatin1String("MI") || parent == QLatin1String("MI") || field == QLatin1String("Vg") ||
                   field == QLatin1String("Volume") || parent == QLatin1String("Volume") ||
                   field == QLatin1String("Interface_comp") || parent == QLatin1String("Interface_comp")) {
            style(CellColor(row, c, QColor(), true));
        } else if (field == QLatin1String("SUB_NAME")) {
            value = RemoveHTMLTags(value);
            if (IsMetricsFlagged(total, GetFieldValue(row, QStringLiteral("Vg")), GetFieldValue(row, QStringLiteral("MI")),
                                 GetFieldValue(row, QStringLiteral("Volume")),
                                 GetFieldValue(row, QStringLiteral("Interface_comp")), Options))
                tag += QStringLiteral("<img border=\"0\" src=\"%1\" alt=\"\" title=\"\">").arg(dataFolder + QStringLiteral("redflag.gif")) +
                       QStringLiteral("&nbsp;");
        }
    }
    if (field == QLatin1String("Comments_prc")) {
        value += QLatin1Char('%');
    } else if (field == QLatin1String("TechDebt")) {
        value = TTechnicalDebt::FormatCurrencyValue(value, Options);
    } else if (percent) {
        const QString title = PickLangText(QStringLiteral(
            "%s%% of code violates the Code Metrics limits defined at \"Code Analyzer Options\" on the \"Code Metrics Options\" page/"
            "%s%% кода нарушает пределы метрик кода, определенных в \"Опциях анализатора кода\" на странице \"Опции метрик кода\"/"));
        AddTitleAttribute(tag, HTMLEscape(QString(title).replace(QStringLiteral("%s"), value).replace(QStringLiteral("%%"), QStringLiteral("%"))));
        value = PickLangText(QStringLiteral("%s%% flagged/%s%% с флагами/")).replace(QStringLiteral("%s"), value).replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
}

int TCodeMetricsAccordionConductor::OnElTreeCompareItems(const TSortRow& a, const TSortRow& b, const TElTreeTypeList& types) const
{
    int r = 0;
    if (!SortList())
        return 0;
    for (const TSortEntry& e : *SortList()) {
        if (r != 0)
            break;
        const bool desc = e.Order == QLatin1String("DESC");
        const bool ta = IsTotalMetricsItem(a), tb = IsTotalMetricsItem(b);
        if (ta != tb && e.Column >= 0 && e.Column < int(FAssoc.size()) && IsTotalPctField(GetFieldName(e.Column))) {
            r = ta ? 1 : -1;
            if (desc)
                r = -r;
        } else {
            const TElFieldType t = e.Column >= 0 && size_t(e.Column) < types.size() ? types[size_t(e.Column)] : TElFieldType::sftText;
            r = ListSortCompareColumn(a, b, e.Column, t, !desc);
        }
    }
    return r;
}

} // namespace tw::ui
