// The pixels that the Qt drawing implementation gives a frame.
#include <QGuiApplication>
#include <QtTest>

#include "sim/Frame.h"
#include "tests/support/ComposedFrame.h"
#include "ui/QImageCanvas.h"

using namespace quelvar;

namespace {

const QRgb kSilverPixel = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kWhitePixel = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kRedPixel = qRgb(0xFF, 0x00, 0x00);
const QRgb kBluePixel = qRgb(0x00, 0x00, 0xFF);

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// Bounding box of the pixels of one colour, empty if there are none.
QRect BoxOf(const QImage& image, QRgb color, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (At(image, x, y) == color) box |= QRect(x, y, 1, 1);
  return box;
}

// A fresh 100 x 60 picture on a silver ground, drawing tools as given.
class Fixture {
 public:
  explicit Fixture(int penWidth, Rgb pen = kRed, Rgb brush = kWhite) {
    canvas.CreatePicture(100, 60);
    canvas.SetPenColor(kSilver);
    canvas.SetBrushColor(kSilver);
    canvas.Rectangle(0, 0, 100, 60);
    canvas.SetPenWidth(penWidth);
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
  }
  QImageCanvas canvas;
};


}  // namespace

class FramePixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void newPictureIsWhite();
  void rectangleExcludesRightAndBottomEdges();
  void ellipseOutlineStaysInsideItsBox_data();
  void ellipseOutlineStaysInsideItsBox();
  void lineExcludesItsEndPoint_data();
  void lineExcludesItsEndPoint();
  void arrowHeadsAreMirrorImages();
  void textOnOpaqueCellAtFourteenPixels();
  void firstFrame();
  void copyKeepsTheLeftmost600Columns();
};

void FramePixelsTest::newPictureIsWhite() {
  QImageCanvas canvas;
  canvas.CreatePicture(620, 200);
  const QImage& image = canvas.Finish();
  QCOMPARE(image.size(), QSize(620, 200));
  QCOMPARE(BoxOf(image, kWhitePixel, image.rect()), image.rect());
}

void FramePixelsTest::rectangleExcludesRightAndBottomEdges() {
  QImageCanvas canvas;
  canvas.CreatePicture(620, 200);
  canvas.SetPenColor(kSilver);
  canvas.SetBrushColor(kSilver);
  canvas.Rectangle(0, 0, 620, 200);
  canvas.SetPenWidth(1);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(40, 0, 560, 200);
  const QImage& image = canvas.Finish();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 620; ++x) {
      const bool white = x >= 41 && x <= 558 && y >= 1 && y <= 198;
      if (At(image, x, y) != (white ? kWhitePixel : kSilverPixel))
        QFAIL(qPrintable(QString("pixel %1,%2 is %3").arg(x).arg(y).arg(At(image, x, y), 0, 16)));
    }
  }
}

void FramePixelsTest::ellipseOutlineStaysInsideItsBox_data() {
  QTest::addColumn<QRect>("box");  // as x1, y1 and size
  QTest::newRow("radius 15") << QRect(20, 10, 30, 30);
  QTest::newRow("radius 27") << QRect(10, 2, 54, 54);
  QTest::newRow("odd size") << QRect(5, 5, 17, 11);
}

void FramePixelsTest::ellipseOutlineStaysInsideItsBox() {
  QFETCH(QRect, box);
  Fixture f(2);
  f.canvas.Ellipse(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
  const QImage& image = f.canvas.Finish();
  const QRect red = BoxOf(image, kRedPixel, image.rect());
  QCOMPARE(red, box);  // touches all four sides of its box and goes no further
  QCOMPARE(At(image, box.center().x(), box.center().y()), kWhitePixel);
  // Symmetric within its box, left to right and top to bottom.
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const int mx = box.left() + box.right() - x, my = box.top() + box.bottom() - y;
      QVERIFY2(At(image, x, y) == At(image, mx, y) && At(image, x, y) == At(image, x, my),
               qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
  // The rim is two pixels wide on the horizontal axis through the centre.
  const int y = box.top() + box.height() / 2;
  QCOMPARE(At(image, box.left(), y), kRedPixel);
  QCOMPARE(At(image, box.left() + 1, y), kRedPixel);
  QCOMPARE(At(image, box.left() + 2, y), kWhitePixel);
}

void FramePixelsTest::lineExcludesItsEndPoint_data() {
  QTest::addColumn<QPoint>("from");
  QTest::addColumn<QPoint>("to");
  QTest::addColumn<QRect>("covered");
  // A 2-pixel pen covers the row (or column) of the line and the one before.
  QTest::newRow("to the right") << QPoint(10, 20) << QPoint(30, 20) << QRect(10, 19, 20, 2);
  QTest::newRow("to the left") << QPoint(30, 40) << QPoint(10, 40) << QRect(11, 39, 20, 2);
  QTest::newRow("upwards") << QPoint(50, 30) << QPoint(50, 26) << QRect(49, 27, 2, 4);
  QTest::newRow("downwards") << QPoint(70, 10) << QPoint(70, 20) << QRect(69, 10, 2, 10);
  QTest::newRow("zero length") << QPoint(80, 30) << QPoint(80, 30) << QRect();
}

void FramePixelsTest::lineExcludesItsEndPoint() {
  QFETCH(QPoint, from);
  QFETCH(QPoint, to);
  QFETCH(QRect, covered);
  Fixture f(2);
  f.canvas.MoveTo(from.x(), from.y());
  f.canvas.LineTo(to.x(), to.y());
  const QImage& image = f.canvas.Finish();
  QCOMPARE(BoxOf(image, kRedPixel, image.rect()), covered);
  if (!covered.isEmpty())
    QCOMPARE(BoxOf(image, kSilverPixel, covered), QRect());  // solid, no gaps
}

void FramePixelsTest::arrowHeadsAreMirrorImages() {
  // Heads to the right and to the left of the tip x = 50, on the line
  // y = 30, drawn like the frame's: a 2-pixel rim centred on the edges.
  Fixture f(2);
  f.canvas.Polygon({Point{57, 30}, Point{50, 34}, Point{50, 26}});
  f.canvas.Polygon({Point{43, 30}, Point{50, 34}, Point{50, 26}});
  const QImage& image = f.canvas.Finish();
  // The rims cover the pixels on both sides of each edge: rows 25..34 and
  // columns 42..57, as a 2-pixel line on x or y covers x - 1 and x.
  QCOMPARE(BoxOf(image, kRedPixel, image.rect()), QRect(42, 25, 16, 10));
  for (int y = 20; y < 40; ++y) {
    for (int x = 35; x < 65; ++x) {
      const QString where = QString("%1,%2").arg(x).arg(y);
      QVERIFY2(At(image, x, y) == At(image, x, 59 - y), qPrintable(where));  // about y = 30
      QVERIFY2(At(image, x, y) == At(image, 99 - x, y), qPrintable(where));  // about x = 50
    }
  }
  // White inside each head, as the brush fills it.
  QCOMPARE(At(image, 52, 29), kWhitePixel);
  QCOMPARE(At(image, 47, 30), kWhitePixel);
}

void FramePixelsTest::textOnOpaqueCellAtFourteenPixels() {
  QImageCanvas canvas;
  canvas.CreatePicture(300, 60);
  canvas.SetPenColor(kSilver);
  canvas.SetBrushColor(kSilver);
  canvas.Rectangle(0, 0, 300, 60);
  canvas.SetBrushColor(kWhite);
  canvas.SetFontHeight(14);
  canvas.SetFontColor(kBlue);
  canvas.TextOut(20, 10, " v2 = -3.00");
  const QImage& image = canvas.Finish();

  QFont font = QImageCanvas::DefaultFont();
  font.setPixelSize(14);
  const QFontMetrics metrics(font);
  const QRect cell(20, 10, metrics.horizontalAdvance(" v2 = -3.00"), metrics.height());
  // The cell is opaque white with blue glyphs; nothing outside it changes;
  // the glyphs are drawn crisp, in the font colour only.
  QCOMPARE(BoxOf(image, kWhitePixel, image.rect()) | BoxOf(image, kBluePixel, image.rect()), cell);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = At(image, x, y);
      QVERIFY(p == (cell.contains(x, y) ? (p == kBluePixel ? kBluePixel : kWhitePixel) : kSilverPixel));
    }
  // A 14-pixel em: digits stand about 10 pixels tall, and the cell holds
  // the font's ascent and descent.
  const QRect digit = BoxOf(image, kBluePixel, QRect(cell.right() - 8, cell.top(), 9, cell.height()));
  QVERIFY2(digit.height() >= 9 && digit.height() <= 12, qPrintable(QString::number(digit.height())));
  QCOMPARE(metrics.ascent() + metrics.descent(), metrics.height());
}

void FramePixelsTest::firstFrame() {
  const QImage frame = ComposedFirstFrame();
  QCOMPARE(frame.size(), QSize(620, 200));
  // Margins silver, track white with a silver outline.
  QCOMPARE(At(frame, 20, 100), kSilverPixel);
  QCOMPARE(At(frame, 40, 100), kSilverPixel);
  QCOMPARE(At(frame, 41, 180), kWhitePixel);
  QCOMPARE(At(frame, 559, 100), kSilverPixel);
  QCOMPARE(At(frame, 610, 100), kSilverPixel);
  // Ball 1: red rim in the box 145..174 x 95..124, white inside.
  QCOMPARE(BoxOf(frame, kRedPixel, QRect(100, 60, 60, 80)), QRect(145, 95, 15, 30));
  QCOMPARE(At(frame, 152, 104), kWhitePixel);
  // Its arrow: a shaft on rows 109 and 110 from the centre to x 199, the
  // head's rim around the points (207, 110), (200, 114), (200, 106).
  QCOMPARE(At(frame, 190, 109), kRedPixel);
  QCOMPARE(At(frame, 190, 110), kRedPixel);
  QCOMPARE(At(frame, 190, 111), kWhitePixel);
  QCOMPARE(At(frame, 190, 108), kWhitePixel);
  QCOMPARE(BoxOf(frame, kRedPixel, QRect(176, 100, 40, 20)), QRect(176, 105, 32, 10));
  // Ball 2 in blue around 400, its arrow to the left with the apex at 363.
  QCOMPARE(BoxOf(frame, kBluePixel, QRect(400, 60, 60, 80)), QRect(400, 95, 15, 30));
  QCOMPARE(BoxOf(frame, kBluePixel, QRect(355, 100, 30, 20)), QRect(362, 105, 23, 10));
  // The two texts: red near x 145, blue near x 350, on white, at y 30.
  const QRect redText = BoxOf(frame, kRedPixel, QRect(145, 25, 150, 30));
  const QRect blueText = BoxOf(frame, kBluePixel, QRect(350, 25, 150, 30));
  QVERIFY(!redText.isEmpty() && !blueText.isEmpty());
  QVERIFY(redText.top() >= 30 && blueText.top() >= 30);
  QVERIFY(redText.bottom() < 30 + 20 && blueText.bottom() < 30 + 20);
}

void FramePixelsTest::copyKeepsTheLeftmost600Columns() {
  const QImage frame = ComposedFirstFrame();
  QImage view = NewViewPicture(600, 200);
  QCOMPARE(BoxOf(view, kWhitePixel, view.rect()), view.rect());
  CopyFrameInto(frame, view);
  QCOMPARE(view.size(), QSize(600, 200));
  QCOMPARE(view, frame.copy(0, 0, 600, 200));
}

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  FramePixelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_frame_pixels.moc"
