// A small window of another program, for the placing walk: a green picture
// of 120 x 80 that a press of the left button drags out as an image (the
// desktop's image/png and image/bmp), to be dropped on Pagora's page.
//
//   pagora_drag_source

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    DragSource() : picture(120, 80, QImage::Format_RGB32)
    {
        picture.fill(QColor(0x00, 0xA0, 0x00));
        setWindowTitle("Drag Source");
        setFixedSize(200, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawImage(40, 40, picture);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) return;
        auto* data = new QMimeData;
        data->setImageData(picture);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

private:
    QImage picture;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DragSource window;
    window.show();
    return app.exec();
}
