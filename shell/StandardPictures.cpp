#include "shell/StandardPictures.h"

#include <QApplication>
#include <QIconEngine>
#include <memory>
#include <optional>

namespace {

// Stands in for one standard picture until it is first needed, then hands every question to the
// style's own picture, which the engine's copies share.
class StandardPictureEngine final : public QIconEngine {
public:
    StandardPictureEngine(QPointer<QStyle> style, QStyle::StandardPixmap kind)
        : m_picture(std::make_shared<Picture>(Picture{std::move(style), kind, {}}))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Decoded().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Decoded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Decoded().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Decoded().availableSizes(mode, state);
    }
    bool isNull() override { return Decoded().isNull(); }
    QString key() const override { return QStringLiteral("StandardPictureEngine"); }
    // Owned by the QIcon that asks for the copy.
    QIconEngine* clone() const override { return new StandardPictureEngine(*this); }

private:
    struct Picture {
        QPointer<QStyle> style;
        QStyle::StandardPixmap kind;
        std::optional<QIcon> decoded;
    };

    const QIcon& Decoded() const
    {
        Picture& picture = *m_picture;
        if (!picture.decoded) {
            // A style replaced since is gone: the application's own draws the picture then.
            const QStyle* style = picture.style ? picture.style.data() : QApplication::style();
            picture.decoded = style->standardIcon(picture.kind);
        }
        return *picture.decoded;
    }

    std::shared_ptr<Picture> m_picture;
};

}  // namespace

QIcon StandardPictures::Of(QStyle::StandardPixmap kind)
{
    auto found = m_pictures.find(kind);
    if (found == m_pictures.end())
        found = m_pictures.emplace(kind, QIcon(new StandardPictureEngine(m_style, kind))).first;
    return found->second;
}
