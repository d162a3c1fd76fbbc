#pragma once

// The layers of the source tree as its includes must keep them: a file of one top folder may
// include headers of its own folder and of the folders its row in the layer table names.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace layers {

struct LayerRow {
    const char* folder;
    // The other top folders its files may include, blank-separated; "*" for any folder.
    const char* mayInclude;
};

// The one table of allowed edges.
const std::vector<LayerRow>& AllowedEdges();

struct IncludeLine {
    int line = 0;  // 1-based
    QString path;  // as written between the quotes or angle brackets
};

// The #include lines of a source text, outside comments.
std::vector<IncludeLine> IncludesOf(const QByteArray& text);

struct Violation {
    QString file;  // relative to the source root
    int line = 0;
    QString include;
    QString reason;
    QString toString() const;
};

class LayerCheck {
public:
    LayerCheck(QString sourceRoot, const std::vector<LayerRow>& rows);

    // Every include of every source file under the root that runs against the table, and
    // every top folder holding sources that has no row.
    std::vector<Violation> CheckTree() const;
    // The includes of one file (path relative to the root) that run against the table.
    std::vector<Violation> CheckFile(const QString& relativePath, const QByteArray& text) const;
    // The source file names that stand in more than one place of the tree ("name: path, path"),
    // so that an include or a search names one file. A program's entry, main.cpp, may repeat.
    QStringList RepeatedFileNames() const;

private:
    // The source files of every top folder that takes part in the layers, by folder.
    std::vector<std::pair<QString, QStringList>> SourcesByFolder() const;
    // The top folder an include names, when it names a file of the tree; nullopt for
    // headers outside it (Qt, the system, generated forms).
    std::optional<QString> TargetFolder(const QString& includingFile, const QString& include) const;
    bool HasRow(const QString& folder) const;
    bool Allows(const QString& from, const QString& to) const;

    QString m_root;
    std::vector<std::pair<QString, QStringList>> m_rows;
};

}  // namespace layers
