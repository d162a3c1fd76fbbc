#pragma once

#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <map>

// The style's standard pictures, each asked of the style once, and only when it is first drawn or
// measured: every ask of the style decodes every size of its picture (128 pixels among them), and
// the pictures of the list bar's closed groups are not drawn at start.
class StandardPictures {
public:
    explicit StandardPictures(QStyle& style) : m_style(&style) {}

    QIcon Of(QStyle::StandardPixmap kind);

private:
    QPointer<QStyle> m_style;
    std::map<QStyle::StandardPixmap, QIcon> m_pictures;
};
