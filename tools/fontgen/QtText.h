#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace quelvar::fontgen {

// The font Quelvar's frames were drawn with through Qt: the desktop's
// stand-in for "MS Shell Dlg 2" (else for "MS Sans Serif") at `pixelHeight`
// pixels, without antialiasing, unkerned.
QFont FrameQFont(int pixelHeight);

// `text` drawn in `font` as the frames' text was drawn through Qt: on a cell
// of the colour `cell`, its top-left corner at (x, y), as high as the font's
// ascent plus descent and as wide as the text's advances, the glyphs in
// `ink`. Plain ASCII that the font has goes glyph after glyph at the font's
// advances, without shaping; anything else through Qt's text layout on an
// opaque background.
void DrawQtText(QImage& image, int x, int y, const QString& text, const QFont& font,
                const QColor& ink, const QColor& cell);

}  // namespace quelvar::fontgen
