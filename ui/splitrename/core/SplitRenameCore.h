#pragma once
// Splitting a script into one file per stored object, or renaming it after
// its one object, without the dialog: the records per CREATE command with
// unique file names, their validation, writing them as UTF-8 with a byte
// order mark, and the text forms that hand the result on.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace tw {

class TSplitterFileItem {
public:
    TSplitterFileItem() = default;
    TSplitterFileItem(const QString& objectName, const QString& objectType, const QString& fileName)
        : ObjectName(objectName), ObjectType(objectType), FileName(fileName)
    {
    }
    QString ObjectName;
    QString ObjectType;
    QString FileName;
    QString FileContent;
    QString AsString(const QString& separator) const;
    static TSplitterFileItem CreateFromString(const QString& text, const QString& separator);
};

class TSplitterFileCollection : public QList<TSplitterFileItem> {
public:
    QString RecordsAsString() const;
    QString FilesAsString() const;
    void FromString(const QString& text);
};

class TScriptSplitRenameCore {
public:
    using TFileExistenceCheckCallback = std::function<bool(const QString& fileName)>;

    bool HasLinkedFile = false;
    bool ProjectScriptMode = false;
    QString SourceFileName;
    QString SourceDisplayFileName;
    TFileExistenceCheckCallback FileExistenceCheckCallback;
    bool DeleteOriginalChecked = false;
    bool DeleteToRecycleBinChecked = true;
    bool DeleteLinkedFileChecked = false;
    // Where the files go; the source's folder unless set.
    QString WorkFolder;

    TSplitterFileCollection& Records() { return FFileCollection; }
    bool RenameMode() const { return FFileCollection.size() == 1; }
    bool DeleteOriginal() const { return DeleteOriginalChecked; }
    bool MoveToRecycleBin() const { return DeleteOriginalChecked && DeleteToRecycleBinChecked; }
    bool DeleteLinkedFile() const { return HasLinkedFile && DeleteOriginalChecked && DeleteLinkedFileChecked; }

    // Reads the script and cuts it into records; shows the refusals and
    // returns false when there is nothing to do.
    bool Init();
    void CutScript(const QString& text);
    // The name of the record's object with number n ("Name (n).ext").
    static QString FileNameFor(const TSplitterFileItem& item, int n);
    QString UniqueFileName(const TSplitterFileItem& item, int self) const;
    // The message of the first rule a name breaks; empty when it is valid.
    QString ValidateFileName(const QString& name, int record) const;
    // An edit of a record's name: refused with a box when it is invalid.
    bool EditFileName(int record, const QString& text);
    // Validates and writes every record; false when the dialog stays open.
    bool Perform();
    QString GetResults() const
    {
        return ProjectScriptMode ? FFileCollection.RecordsAsString() : FFileCollection.FilesAsString();
    }
    QString ColumnCaption3() const;

private:
    bool fileTestApplies() const { return !(ProjectScriptMode && !HasLinkedFile); }
    bool writeRecord(const TSplitterFileItem& item);
    TSplitterFileCollection FFileCollection;
};

} // namespace tw
