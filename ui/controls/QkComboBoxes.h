#pragma once
// Combo boxes of the forms: one whose list items carry check boxes and whose
// closed box shows the checked texts joined; one that shows an item's whole
// text in a hint when it does not fit; and the date-time picker that keeps
// its whole value whatever part it edits.
#include <QComboBox>
#include <QDateTimeEdit>

#include <functional>

class QStandardItemModel;

namespace tw::ui {

enum class TATCBQuoteStyle { qsNone, qsSingle, qsDouble };

class TQkCheckedComboBox : public QComboBox {
public:
    explicit TQkCheckedComboBox(QWidget* parent = nullptr);

    int AddChecked(const QString& value, bool checked);
    void SetCheck(int nIndex, bool checked);
    bool IsChecked(int nIndex) const;
    void CheckAll(bool checked);
    void InvalidateText();
    // The joined text, quoted by QuoteStyle.
    QString Text();
    int CheckedCount();

    TATCBQuoteStyle QuoteStyle = TATCBQuoteStyle::qsNone;
    QString NotCheckedText;
    QString HintSeparator;
    bool ShowTextAsHint = true;
    QString Version() const { return QStringLiteral("1.2"); }
    std::function<void(TQkCheckedComboBox*, int index, bool checked)> OnCheckClick;
    std::function<void(TQkCheckedComboBox*, int index, QString& text)> OnIsNeedItemText;
    std::function<void(TQkCheckedComboBox*, int index, bool& enabled)> OnIsEnabledItem;

    void hidePopup() override;
    // The list closes only through this (a click on an item keeps it open).
    void ClosePopup();
    bool ItemEnabled(int index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    QString JoinedText();
    QStandardItemModel* FModel;
    QString m_strText;
    bool m_bTextUpdated = false;
    int FCheckedCount = 0;
    bool FAllowClose = false;
};

class TTooltipComboBox : public QComboBox {
public:
    explicit TTooltipComboBox(QWidget* parent = nullptr);
    int HintXOffset = 0;
    bool MouseWheelAllowed = true;
    std::function<void(TTooltipComboBox*, QString& hint)> OnGetHintValue;

    // Width available to item text.
    int CmbWidth() const { return FCmbWidth; }
    // The text a hint would show for an item, empty when it fits.
    QString HintFor(int index);
    bool HintShown() const { return FHintWin != nullptr; }
    QString CurHint() const { return FCurHint; }
    void ReleaseHintWindow();
    // What a mouse rest over the edit part does.
    void HoverEditPart(const QPoint& pos);
    // What a mouse rest over an item of the dropped-down list does.
    void HoverListItem(int index);
    void showPopup() override;
    void hidePopup() override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void leaveEvent(QEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void UpdateCmbWidth();
    void showHint(const QString& text, const QPoint& at);
    QWidget* FHintWin = nullptr;
    QString FCurHint;
    int FCmbWidth = 0;
};

enum class TDateTimeKind { dtkDate, dtkTime };

class TGDateTimePicker : public QDateTimeEdit {
public:
    explicit TGDateTimePicker(QWidget* parent = nullptr);
    TDateTimeKind Kind() const { return FKind; }
    void setKind(TDateTimeKind k);
    QDateTime DateTime() const { return FValue; }
    void setDateTimeValue(const QDateTime& v);
    bool ShowCheckbox = false;
    bool Checked = true;
    // The user cleared the check box.
    void ClearCheck() { if (ShowCheckbox) Checked = false; }
    std::function<void(TGDateTimePicker*)> OnChange;
    std::function<void(TGDateTimePicker*)> OnDropDown;

private:
    void userChanged(const QDateTime& shown);
    TDateTimeKind FKind = TDateTimeKind::dtkDate;
    QDateTime FValue;
    bool FSetting = false;
};

} // namespace tw::ui
