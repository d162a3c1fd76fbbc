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

constexpr const char* kBelowFramework = "platform dataaccess libraries controls";
constexpr const char* kBelowEditors = "platform dataaccess libraries controls framework";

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
    // engine < shell < app. The file elements read the data dictionary of the definitions, the
    // one edge between two editor folders. The layout tool of data/ stands on the platform alone.
    static const std::vector<LayerRow> rows = {
        {"platform", ""},
        {"dataaccess", "platform"},
        {"libraries", "platform"},
        {"controls", "platform"},
        {"data", "platform"},
        {"framework", kBelowFramework},
        {"staging", kBelowEditors},
        {"definitions", kBelowEditors},
        {"elements", "platform dataaccess libraries controls framework definitions"},
        {"engine", kBelowEditors},
        {"shell", "platform dataaccess libraries controls framework staging definitions elements engine"},
        {"app", "platform dataaccess libraries controls framework staging definitions elements engine shell"},
        {"tests", "*"},
        {"bench", "*"},
        {"fuzz", "*"},
    };
    return rows;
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

LayerCheck::LayerCheck(QString sourceRoot, const std::vector<LayerRow>& rows) : m_root(std::move(sourceRoot))
{
    for (const LayerRow& row : rows)
        m_rows.emplace_back(QString::fromLatin1(row.folder),
                            QString::fromLatin1(row.mayInclude).split(u' ', Qt::SkipEmptyParts));
}

bool LayerCheck::HasRow(const QString& folder) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& r) { return r.first == folder; });
}

bool LayerCheck::Allows(const QString& from, const QString& to) const
{
    if (from == to)
        return true;
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto& r) { return r.first == from; });
    return row != m_rows.end() && (row->second.contains(QStringLiteral("*")) || row->second.contains(to));
}

std::optional<QString> LayerCheck::TargetFolder(const QString& includingFile, const QString& include) const
{
    const QDir root(m_root);
    // From the root, as the build's include path reads it; then beside the including file.
    for (const QString& candidate :
         {QDir::cleanPath(include), QDir::cleanPath(QFileInfo(includingFile).path() + u'/' + include)}) {
        if (candidate.startsWith(QLatin1String("../")) || !QFileInfo::exists(root.filePath(candidate)))
            continue;
        const QString top = TopFolder(candidate);
        return top.isEmpty() ? std::nullopt : std::optional<QString>(top);
    }
    return std::nullopt;
}

std::vector<Violation> LayerCheck::CheckFile(const QString& relativePath, const QByteArray& text) const
{
    std::vector<Violation> violations;
    const QString from = TopFolder(relativePath);
    if (!HasRow(from)) {
        violations.push_back(
            {relativePath, 0, QString(), QStringLiteral("the folder %1 has no row in the layer table").arg(from)});
        return violations;
    }
    for (const IncludeLine& include : IncludesOf(text)) {
        const std::optional<QString> to = TargetFolder(relativePath, include.path);
        if (to && !Allows(from, *to))
            violations.push_back(
                {relativePath, include.line, include.path, QStringLiteral("%1 may not include %2").arg(from, *to)});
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
