#include "tests/layers/IncludeLayers.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace layers {

namespace {

// The record-set layer's rooms, bottom to top: its words, what a value is to it, the providers'
// interface, the rows a set holds, the writers, the objects a caller opens; the engines beside
// the writers, on the rows; the repair tool on them all.
#define TW_ADODB_BASE "platform platform/adodb/types platform/adodb/values platform/adodb/provider"
#define TW_ADODB_ROWS TW_ADODB_BASE " platform/adodb/rows"
#define TW_ADODB_ENGINES "platform/adodb/foxpro platform/adodb/odbc"
#define TW_ADODB TW_ADODB_ROWS " platform/adodb/writers platform/adodb/recordset " TW_ADODB_ENGINES
#define TW_PLATFORM TW_ADODB " platform/repair"
#define TW_BELOW_FRAMEWORK TW_PLATFORM " platform/ui/widgets dataaccess libraries controls"
// The framework's rooms, each on the value helpers and on those before it that its row names:
// the form controls and the rich text box, what a control is to the control state, then the combo
// handlers and the error trap apart from the rest, the editor contract and the tree editors on
// top. Its root holds no code.
#define TW_FRAMEWORK_BASE TW_BELOW_FRAMEWORK " framework/values"
#define TW_FRAMEWORK_CONTROLS "framework/controls framework/richtext"
#define TW_FRAMEWORK                                                                                                   \
    TW_FRAMEWORK_BASE " " TW_FRAMEWORK_CONTROLS                                                                        \
                      " framework/state framework/combos framework/errors framework/editors framework/trees"
// The engine's rooms, in the order of a run's stages: each may include those before it that its
// row names, never one after it.
#define TW_ENGINE_BASE TW_PLATFORM " dataaccess framework/values"
#define TW_ENGINE_CORE                                                                                                 \
    "engine/text engine/codes engine/run engine/runlog engine/reader engine/import engine/export engine/drivers"
#define TW_EDITORS TW_FRAMEWORK " staging definitions elements " TW_ENGINE_CORE " engine/dialogs"

const QStringList kSourceSuffixes = {QStringLiteral("h"),  QStringLiteral("hpp"), QStringLiteral("cpp"),
                                     QStringLiteral("cc"), QStringLiteral("c"),   QStringLiteral("inl")};

// Folders of the tree that hold no program code of their own.
const QSet<QString> kOutsideTheLayers = {QStringLiteral("build"), QStringLiteral("cmake"), QStringLiteral("docs"),
                                         QStringLiteral("scripts")};

// Blanks out comments, keeping every line break, so that an include inside one is not read.
QByteArray WithoutComments(const QByteArray& text)
{
    QByteArray out = text;
    enum class State { Code, Line, Block, Quote };
    State state = State::Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
        case State::Code:
            if (c == '/' && next == '/') {
                state = State::Line;
                out[i] = ' ';
            } else if (c == '/' && next == '*') {
                state = State::Block;
                out[i] = out[i + 1] = ' ';
                ++i;
            } else if (c == '"') {
                state = State::Quote;
            }
            break;
        case State::Line:
            if (c == '\n')
                state = State::Code;
            else
                out[i] = ' ';
            break;
        case State::Block:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = State::Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case State::Quote:
            if (c == '\\')
                ++i;
            else if (c == '"' || c == '\n')
                state = State::Code;
            break;
        }
    }
    return out;
}

QString TopFolder(const QString& relativePath)
{
    const qsizetype slash = relativePath.indexOf(u'/');
    return slash < 0 ? QString() : relativePath.left(slash);
}

}  // namespace

const std::vector<LayerRow>& AllowedEdges()
{
    // platform < dataaccess, libraries, controls < framework < staging, definitions, elements,
    // engine < shell < app; the benches and fuzz targets use the tests' support too. Inside the
    // floors: the record-set layer's rooms (above; its root holds no code) and the repair tool
    // over the rest of the platform; the UI service's widgets above the rest of the
    // platform, the fakes of the data-access layer and the scripted responder of the UI service for
    // tests (and fuzz targets) alone, the widget-free value
    // helpers below the framework's widgets, and the engine's core below its dialogs; the
    // engine's core and everything it stands on load no widget. The engine's core is kept in rooms
    // by the stage of a run, each above those it uses: the text encodings under them all, code
    // look-up and translation, the run's settings, staging transaction and the file record the
    // reader and the writer log to, then the run log beside the reader (neither includes the
    // other), the import of a file's lines and the export of a table (which reads no file), and
    // the drivers of a run on top; its root holds no code. The file elements read the data
    // dictionary of the definitions, the one edge between two editor folders. The layout tool of
    // data/ stands on the platform alone.
    static const std::vector<LayerRow> rows = {
        {"platform", "", true},
        {"platform/adodb", "platform", true},
        {"platform/adodb/types", "platform", true},
        {"platform/adodb/values", "platform platform/adodb/types", true},
        {"platform/adodb/provider", "platform platform/adodb/types platform/adodb/values", true},
        {"platform/adodb/rows", TW_ADODB_BASE, true},
        {"platform/adodb/writers", TW_ADODB_ROWS, true},
        {"platform/adodb/recordset", TW_ADODB_ROWS " platform/adodb/writers", true},
        {"platform/adodb/foxpro", TW_ADODB_ROWS, true},
        {"platform/adodb/odbc", TW_ADODB_ROWS, true},
        {"platform/adodb/testing", TW_ADODB_ROWS, true},
        {"platform/repair", TW_ADODB, true},
        {"platform/ui/widgets", TW_PLATFORM},
        {"platform/ui/testing", TW_PLATFORM},
        {"dataaccess", TW_PLATFORM, true},
        {"libraries", TW_PLATFORM " platform/ui/widgets"},
        {"controls", TW_PLATFORM " platform/ui/widgets"},
        {"data", TW_PLATFORM, true},
        {"framework/values", TW_PLATFORM " dataaccess", true},
        {"framework", TW_FRAMEWORK_BASE},
        {"framework/controls", TW_FRAMEWORK_BASE},
        {"framework/richtext", TW_FRAMEWORK_BASE},
        {"framework/state", TW_FRAMEWORK_BASE " " TW_FRAMEWORK_CONTROLS},
        {"framework/combos", TW_FRAMEWORK_BASE},
        {"framework/errors", TW_FRAMEWORK_BASE},
        {"framework/editors", TW_FRAMEWORK_BASE " " TW_FRAMEWORK_CONTROLS " framework/state"},
        {"framework/trees", TW_FRAMEWORK_BASE " " TW_FRAMEWORK_CONTROLS " framework/state framework/editors"},
        {"staging", TW_FRAMEWORK},
        {"definitions", TW_FRAMEWORK},
        {"elements", TW_FRAMEWORK " definitions"},
        {"engine", TW_ENGINE_BASE, true},
        {"engine/text", "", true},
        {"engine/codes", TW_ENGINE_BASE, true},
        {"engine/run", TW_ENGINE_BASE " engine/codes", true},
        {"engine/runlog", TW_ENGINE_BASE " engine/codes engine/run", true},
        {"engine/reader", TW_ENGINE_BASE " engine/text engine/codes engine/run", true},
        {"engine/import", TW_ENGINE_BASE " engine/text engine/codes engine/run engine/runlog engine/reader", true},
        {"engine/export", TW_ENGINE_BASE " engine/text engine/codes engine/run engine/runlog", true},
        {"engine/drivers", TW_ENGINE_BASE " " TW_ENGINE_CORE, true},
        {"engine/dialogs", TW_FRAMEWORK " " TW_ENGINE_CORE},
        {"shell", TW_EDITORS},
        {"app", TW_EDITORS " shell"},
        {"tests", "*"},
        {"bench", TW_EDITORS " shell tests"},
        {"fuzz", TW_EDITORS " shell tests platform/ui/testing"},
    };
    return rows;
}

QStringList WidgetHeaderFolders(const QString& qtIncludeRoot)
{
    return {qtIncludeRoot + QStringLiteral("/QtWidgets"), qtIncludeRoot + QStringLiteral("/QtGui")};
}

std::vector<IncludeLine> IncludesOf(const QByteArray& text)
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*["<]([^">]+)[">])"));
    std::vector<IncludeLine> found;
    const QList<QByteArray> lines = WithoutComments(text).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(QString::fromUtf8(lines[i]));
        if (match.hasMatch())
            found.push_back({int(i + 1), match.captured(1)});
    }
    return found;
}

QString Violation::toString() const
{
    return QStringLiteral("%1:%2: %3 (%4)").arg(file).arg(line).arg(include, reason);
}

LayerCheck::LayerCheck(QString sourceRoot, const std::vector<LayerRow>& rows, QStringList widgetHeaderFolders)
    : m_root(std::move(sourceRoot)), m_widgetHeaderFolders(std::move(widgetHeaderFolders))
{
    for (const LayerRow& row : rows)
        m_rooms.push_back({QString::fromLatin1(row.folder),
                           QString::fromLatin1(row.mayInclude).split(u' ', Qt::SkipEmptyParts), row.widgetFree});
}

const LayerCheck::Room* LayerCheck::RoomOf(const QString& relativePath) const
{
    const Room* found = nullptr;
    for (const Room& room : m_rooms) {
        const bool inside = relativePath.startsWith(room.folder + u'/');
        if (inside && (!found || room.folder.size() > found->folder.size()))
            found = &room;
    }
    return found;
}

bool LayerCheck::HasRow(const QString& folder) const
{
    return std::any_of(m_rooms.begin(), m_rooms.end(), [&](const Room& r) { return r.folder == folder; });
}

bool LayerCheck::Allows(const Room& from, const Room& to) const
{
    return &from == &to || from.mayInclude.contains(QStringLiteral("*")) || from.mayInclude.contains(to.folder);
}

bool LayerCheck::IsWidgetHeader(const QString& include) const
{
    return std::any_of(m_widgetHeaderFolders.begin(), m_widgetHeaderFolders.end(), [&](const QString& folder) {
        // <QWidget> lies in the module's folder, <QtWidgets/QWidget> beside it.
        return QFileInfo::exists(folder + u'/' + include) || QFileInfo::exists(folder + QStringLiteral("/../") + include);
    });
}

std::optional<QString> LayerCheck::TargetFile(const QString& includingFile, const QString& include) const
{
    const QDir root(m_root);
    // From the root, as the build's include path reads it; then beside the including file.
    for (const QString& candidate :
         {QDir::cleanPath(include), QDir::cleanPath(QFileInfo(includingFile).path() + u'/' + include)}) {
        if (candidate.startsWith(QLatin1String("../")) || !QFileInfo::exists(root.filePath(candidate)))
            continue;
        return TopFolder(candidate).isEmpty() ? std::nullopt : std::optional<QString>(candidate);
    }
    return std::nullopt;
}

std::vector<Violation> LayerCheck::CheckFile(const QString& relativePath, const QByteArray& text) const
{
    std::vector<Violation> violations;
    const Room* from = RoomOf(relativePath);
    if (!from) {
        violations.push_back({relativePath, 0, QString(),
                              QStringLiteral("the folder %1 has no row in the layer table").arg(TopFolder(relativePath))});
        return violations;
    }
    for (const IncludeLine& include : IncludesOf(text)) {
        const std::optional<QString> target = TargetFile(relativePath, include.path);
        if (!target) {
            if (from->widgetFree && IsWidgetHeader(include.path))
                violations.push_back({relativePath, include.line, include.path,
                                      QStringLiteral("%1 may not include a widget or GUI header").arg(from->folder)});
            continue;
        }
        const Room* to = RoomOf(*target);
        if (to && !Allows(*from, *to))
            violations.push_back({relativePath, include.line, include.path,
                                  QStringLiteral("%1 may not include %2").arg(from->folder, to->folder)});
    }
    return violations;
}

std::vector<std::pair<QString, QStringList>> LayerCheck::SourcesByFolder() const
{
    std::vector<std::pair<QString, QStringList>> folders;
    const QDir root(m_root);
    for (const QString& top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (top.startsWith(u'.') || top.startsWith(QLatin1String("build")) || kOutsideTheLayers.contains(top))
            continue;
        QStringList sources;
        QDirIterator it(root.filePath(top), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (kSourceSuffixes.contains(QFileInfo(path).suffix()))
                sources << root.relativeFilePath(path);
        }
        if (!sources.isEmpty())
            folders.emplace_back(top, sources);
    }
    return folders;
}

std::vector<Violation> LayerCheck::CheckTree() const
{
    std::vector<Violation> violations;
    const QDir root(m_root);
    QStringList files;
    for (const auto& [top, sources] : SourcesByFolder()) {
        if (!HasRow(top))
            violations.push_back(
                {top, 0, QString(), QStringLiteral("the folder %1 has no row in the layer table").arg(top)});
        else
            files << sources;
    }
    files.sort();
    for (const QString& file : files) {
        QFile source(root.filePath(file));
        if (!source.open(QIODevice::ReadOnly)) {
            violations.push_back({file, 0, QString(), QStringLiteral("cannot be read")});
            continue;
        }
        for (Violation& v : CheckFile(file, source.readAll()))
            violations.push_back(std::move(v));
    }
    return violations;
}

QStringList LayerCheck::RepeatedFileNames() const
{
    QMap<QString, QStringList> placesOf;
    for (const auto& [top, sources] : SourcesByFolder())
        for (const QString& file : sources)
            placesOf[QFileInfo(file).fileName()] << file;
    QStringList repeated;
    for (auto it = placesOf.cbegin(); it != placesOf.cend(); ++it) {
        if (it.value().size() < 2 || it.key() == QLatin1String("main.cpp"))
            continue;
        QStringList places = it.value();
        places.sort();
        repeated << it.key() + QStringLiteral(": ") + places.join(QStringLiteral(", "));
    }
    return repeated;
}

}  // namespace layers
