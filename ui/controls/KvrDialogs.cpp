#include "ui/controls/KvrDialogs.h"
#include "common/Encodings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace tw::ui {

using TCodePage = TKvrEncoding::TCodePage;

namespace {
FileDialogShownHook g_hook;

QString filterOf(const QList<TFileTypeItem>& types)
{
    QStringList parts;
    for (const TFileTypeItem& t : types)
        parts << QStringLiteral("%1 (%2)").arg(t.DisplayName, QString(t.FileMask).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return parts.join(QStringLiteral(";;"));
}

QFileDialog* makeDialog(QWidget* parent, const TKvrFileDialog& d, bool save)
{
    auto* dlg = new QFileDialog(parent);
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!d.FileTypes.isEmpty())
        dlg->setNameFilter(filterOf(d.FileTypes));
    if (!d.DefaultExt.isEmpty())
        dlg->setDefaultSuffix(d.DefaultExt);
    if (!d.DefaultFolder.isEmpty())
        dlg->setDirectory(d.DefaultFolder);
    if (!d.Title.isEmpty())
        dlg->setWindowTitle(d.Title);
    if (!d.FileName.isEmpty())
        dlg->selectFile(d.FileName);
    return dlg;
}

// Extra controls go below the dialog's own rows.
void addRow(QFileDialog* dlg, QWidget* label, QWidget* field)
{
    auto* grid = qobject_cast<QGridLayout*>(dlg->layout());
    if (!grid)
        return;
    const int row = grid->rowCount();
    if (label)
        grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, grid->columnCount() > 1 ? grid->columnCount() - 1 : 1);
}

QComboBox* addEncoding(QFileDialog* dlg, const TKvrFileOptionsEncoding& enc, const QString& caption)
{
    auto* combo = new QComboBox(dlg);
    combo->setObjectName(QLatin1String(kEncodingComboName));
    combo->addItems(enc.Names());
    combo->setCurrentIndex(std::min(enc.Index, int(enc.Names().size()) - 1));
    addRow(dlg, new QLabel(caption.isEmpty() ? QStringLiteral("Encoding:") : caption, dlg), combo);
    return combo;
}

bool runDialog(QFileDialog* dlg, const std::function<void(bool&)>& okClick)
{
    if (g_hook)
        QTimer::singleShot(0, dlg, [dlg] {
            if (g_hook)
                g_hook(dlg);
        });
    for (;;) {
        if (dlg->exec() != QDialog::Accepted)
            return false;
        bool canClose = true;
        if (okClick)
            okClick(canClose);
        if (canClose)
            return true;
    }
}
} // namespace

void SetFileDialogShownHook(FileDialogShownHook hook) { g_hook = std::move(hook); }

// ---- encoding option ---------------------------------------------------------

TKvrFileOptionsEncoding::TKvrFileOptionsEncoding(TKvrFileDialogKind kind)
{
    GetEncodings(FNames, FIdents, kind);
    if (FNames.isEmpty())
        throw rtl::Exception(QStringLiteral("TKvrFileOptionsEncoding.Names is empty"));
}

void TKvrFileOptionsEncoding::GetEncodings(QStringList& names, QList<std::int32_t>& idents, TKvrFileDialogKind kind)
{
    rtl::StringList items;
    const TCodePage::TKinds forced =
        kind == TKvrFileDialogKind::Open ? TCodePage::Kinds({TCodePage::TKind::Autodetect}) : TCodePage::TKinds(0);
    TCodePage::FillItems(items, forced);
    names.clear();
    idents.clear();
    for (int i = 0; i < items.count(); ++i) {
        names << items[i];
        idents << TCodePage::ItemIdent(items, i);
    }
}

std::int32_t TKvrFileOptionsEncoding::Ident() const
{
    if (FIdents.isEmpty())
        return TCodePage::IdentUnknown;
    return FIdents[std::clamp(Index, 0, int(FIdents.size()) - 1)];
}

void TKvrFileOptionsEncoding::setIdent(std::int32_t ident)
{
    // An ident this kind does not list leaves the selection as it was.
    const int at = int(FIdents.indexOf(ident));
    if (at >= 0)
        Index = at;
}

// ---- dialogs -------------------------------------------------------------------

bool TQtFileOpenDialog::Execute()
{
    TKvrFileOptionsEncoding enc(TKvrFileDialogKind::Open);
    enc.setIdent(EncodingIdent);
    std::unique_ptr<QFileDialog> dlg(makeDialog(FParent, *this, false));
    QComboBox* combo = EncodingVisible ? addEncoding(dlg.get(), enc, EncodingCaption) : nullptr;
    if (!runDialog(dlg.get(), OnFileOkClick))
        return false;
    if (combo) {
        enc.Index = combo->currentIndex();
        EncodingIdent = enc.Ident();
    }
    const QStringList files = dlg->selectedFiles();
    FileName = files.isEmpty() ? QString() : files.first();
    return true;
}

bool TQtFileSaveDialog::Execute()
{
    TKvrFileOptionsEncoding enc(TKvrFileDialogKind::Save);
    enc.setIdent(EncodingIdent);
    std::unique_ptr<QFileDialog> dlg(makeDialog(FParent, *this, true));
    auto* unix = new QCheckBox(UnixCaption.isEmpty() ? QStringLiteral("Unix format") : UnixCaption, dlg.get());
    unix->setObjectName(QLatin1String(kUnixFormatName));
    unix->setChecked(UnixChecked);
    auto* bom = new QCheckBox(BOMCaption.isEmpty() ? QStringLiteral("Write BOM") : BOMCaption, dlg.get());
    bom->setObjectName(QLatin1String(kWriteBOMName));
    bom->setChecked(BOMChecked);
    addRow(dlg.get(), nullptr, unix);
    addRow(dlg.get(), nullptr, bom);
    QComboBox* combo = addEncoding(dlg.get(), enc, EncodingCaption);
    const QList<std::int32_t> idents = enc.Idents();
    auto follow = [bom, combo, idents] {
        const int i = combo->currentIndex();
        // ANSI takes no byte-order mark.
        bom->setVisible(!(i >= 0 && i < idents.size() && idents[i] == TCodePage::IdentANSI));
    };
    follow();
    QObject::connect(combo, &QComboBox::currentIndexChanged, bom, follow);
    if (!runDialog(dlg.get(), OnFileOkClick))
        return false;
    UnixChecked = unix->isChecked();
    BOMChecked = bom->isChecked();
    enc.Index = combo->currentIndex();
    EncodingIdent = enc.Ident();
    const QStringList files = dlg->selectedFiles();
    FileName = files.isEmpty() ? QString() : files.first();
    return true;
}

bool BrowseForFolderDialog(const QString& DialogTitle, const QString& Caption, const QString& Root, QString& Directory,
                           const TFolderDialogOptions& Options, QWidget* Parent)
{
    if (!Directory.isEmpty() && !QFileInfo(Directory).isDir())
        Directory.clear();
    QFileDialog dlg(Parent);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setWindowTitle(DialogTitle.isEmpty() ? Caption : DialogTitle);
    dlg.setLabelText(QFileDialog::LookIn, Caption.isEmpty() ? dlg.labelText(QFileDialog::LookIn) : Caption);
    if (!Directory.isEmpty())
        dlg.setDirectory(Directory);
    else if (!Root.isEmpty())
        dlg.setDirectory(Root);
    (void)Options;
    if (g_hook)
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (g_hook)
                g_hook(&dlg);
        });
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    Directory = dlg.selectedFiles().first();
    return true;
}

// ---- help ------------------------------------------------------------------------

THtmlHelp::THtmlHelp()
{
    FOpener = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

THtmlHelp::~THtmlHelp() = default;

QUrl THtmlHelp::TopicUrl(const QString& topic) const
{
    QString base = ChmFile;
    const QFileInfo fi(base);
    const bool isFolder = fi.isDir() || base.endsWith(QLatin1Char('/'));
    const QString folder = isFolder ? base : fi.absolutePath();
    const QString page = topic.isEmpty() ? (isFolder ? DefaultPage : fi.fileName()) : topic;
    return QUrl::fromLocalFile(QDir(folder).filePath(page));
}

bool THtmlHelp::HelpTopic(const QString& topic)
{
    if (ChmFile.isEmpty() || !FOpener)
        return false;
    return FOpener(TopicUrl(topic));
}

bool THtmlHelp::HelpContext(int contextId)
{
    const auto it = FMap.constFind(contextId);
    if (it == FMap.constEnd())
        return false;
    return HelpTopic(*it);
}

} // namespace tw::ui
