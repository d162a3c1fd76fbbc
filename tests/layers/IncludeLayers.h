#pragma once

// The layers of the source tree as its includes must keep them. A row of the layer table is a
// room: a top folder, or a folder inside one that keeps apart from the rest of it
// ("engine/dialogs"). A file belongs to the room of the longest row its path lies in, and may
// include headers of its own room and of the rooms its row names; a widget-free room includes
// no header of Qt's widget or GUI modules.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace layers {

struct LayerRow {
    const char* folder;
    // The other rooms its files may include, blank-separated; "*" for any room.
    const char* mayInclude;
    // Whether its files may include no header of Qt's widget or GUI modules.
    bool widgetFree = false;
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

// The folders of Qt's widget and GUI module headers (QtWidgets, QtGui) under a Qt include root.
QStringList WidgetHeaderFolders(const QString& qtIncludeRoot);

class LayerCheck {
public:
    // widgetHeaderFolders: where the headers a widget-free room may not include lie.
    LayerCheck(QString sourceRoot, const std::vector<LayerRow>& rows, QStringList widgetHeaderFolders = {});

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
    struct Room {
        QString folder;
        QStringList mayInclude;
        bool widgetFree = false;
    };

    // The file of the tree an include names, relative to the root; nullopt for headers outside
    // it (Qt, the system, generated forms).
    std::optional<QString> TargetFile(const QString& includingFile, const QString& include) const;
    // The room of a path of the tree: its longest row; null when no row holds it.
    const Room* RoomOf(const QString& relativePath) const;
    bool HasRow(const QString& folder) const;
    bool Allows(const Room& from, const Room& to) const;
    bool IsWidgetHeader(const QString& include) const;

    QString m_root;
    std::vector<Room> m_rooms;
    QStringList m_widgetHeaderFolders;
};

}  // namespace layers
