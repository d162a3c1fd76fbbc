#pragma once

#include <QIcon>
#include <QStyle>
#include <map>

// The style's standard pictures, each asked of the style once: every ask of the style decodes
// every size of its picture again.
class StandardPictures {
public:
    explicit StandardPictures(const QStyle& style) : m_style(style) {}

    QIcon Of(QStyle::StandardPixmap kind)
    {
        auto found = m_pictures.find(kind);
        if (found == m_pictures.end())
            found = m_pictures.emplace(kind, m_style.standardIcon(kind)).first;
        return found->second;
    }

private:
    const QStyle& m_style;
    std::map<QStyle::StandardPixmap, QIcon> m_pictures;
};
