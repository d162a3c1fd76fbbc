#pragma once

#include <QListWidget>
#include <QString>

namespace framework {

// A file list box: the names of the files of one folder that match a pattern, in name order.
class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    void SetPath(const QString& value);
    // One or more wildcard patterns separated by ";", "*.*" by default.
    QString Pattern() const { return m_pattern; }
    void SetPattern(const QString& value);
    // The selected file name, or an empty text.
    QString FileName() const;
    // Reads the folder again.
    void Refresh();

private:
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

}  // namespace framework
