// QPainter filling polygons into an image: the peer of drawing benchmarks.

#include "platform/testing/PolygonFillPeer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

// Fills polygons into a QImage with QPainter. The image lives as long as the object, so each Draw
// paints over the earlier ones until Clear makes it white again.
struct PolygonFillPeer::Image {
    QImage pixels;
};

PolygonFillPeer::PolygonFillPeer(int width, int height) : image_(std::make_unique<Image>())
{
    image_->pixels = QImage(width, height, QImage::Format_RGB32);
    Clear();
}

// Defined here, where Image is complete, as unique_ptr needs for deleting it.
PolygonFillPeer::~PolygonFillPeer() = default;

void PolygonFillPeer::Clear()
{
    image_->pixels.fill(Qt::white);
}

void PolygonFillPeer::Draw(const std::vector<int>& xy, const std::vector<int>& counts, std::uint32_t fill,
                           std::uint32_t line, bool outline, int penWidth)
{
    auto colour = [](std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    QPainter p(&image_->pixels);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    // All polygons share one path, so one lying inside another cuts a hole in it.
    path.setFillRule(Qt::OddEvenFill);
    std::vector<QPolygon> polygons;
    std::size_t at = 0;
    for (int n : counts) {
        QPolygon poly;
        // Counts {3, 4} take xy[0..5], then xy[6..13]; a polygon is cut short when the coordinates
        // run out.
        for (int i = 0; i < n && at + 1 < xy.size(); ++i, at += 2) poly << QPoint(xy[at], xy[at + 1]);
        path.addPolygon(QPolygonF(poly));
        polygons.push_back(poly);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour(fill));
    p.drawPath(path);
    if (outline) {
        p.setPen(QPen(colour(line), penWidth > 1 ? penWidth : 1));
        p.setBrush(Qt::NoBrush);
        // A polyline does not join its last point to the first, though the fill closes each
        // polygon.
        for (const QPolygon& poly : polygons) p.drawPolyline(poly);
    }
}
